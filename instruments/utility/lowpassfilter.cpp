/*
 * Smooths a reading by moving a stored value part of the way towards each input.
 */
#include "lowpassfilter.h"

#include "application/debug.h"

LowpassFilter::LowpassFilter(float k)
    : m_coefficient(k)
{
    TRACE_FUNCTION();
}

void LowpassFilter::update(float x)
{
    TRACE_FUNCTION();
    // With k 0.25, input 8 takes 0 to 2, then to 3.5.
    m_filtered = m_filtered + m_coefficient * (x - m_filtered);
}

void LowpassFilter::set(float x)
{
    TRACE_FUNCTION();
    m_filtered = x;
}
