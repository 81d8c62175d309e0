#include "lowpassfilter.h"

#include "application/debug.h"

LowpassFilter::LowpassFilter(float k)
    : m_coefficient(k)
{
    FunctionTracer tracer("utility/lowpassfilter.cpp", "LowpassFilter");
}

void LowpassFilter::update(float x)
{
    FunctionTracer tracer("utility/lowpassfilter.cpp", "update");
    m_filtered = m_filtered + m_coefficient * (x - m_filtered);
}

void LowpassFilter::set(float x)
{
    FunctionTracer tracer("utility/lowpassfilter.cpp", "set");
    m_filtered = x;
}
