/*
 * Remembers the text shown for the largest value since the last reset, starting from a floor of
 * -999.
 */
#include "numericmemorycalculator.h"

#include "application/debug.h"

#include <cstdio>

NumericMemoryCalculator::NumericMemoryCalculator()
{
    TRACE_FUNCTION();
    reset();
}

void NumericMemoryCalculator::reset()
{
    TRACE_FUNCTION();
    m_maximum = -999.0f;
    m_text[0] = '\0';
}

void NumericMemoryCalculator::update(float value, const char* text)
{
    TRACE_FUNCTION();
    // The negated comparison also turns away NaN.
    if (!(value > m_maximum))
        return;
    m_maximum = value;
    std::snprintf(m_text, sizeof(m_text), "%s", text ? text : "");
}
