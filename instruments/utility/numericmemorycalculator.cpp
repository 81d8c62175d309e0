#include "numericmemorycalculator.h"

#include "application/debug.h"

#include <cstdio>

NumericMemoryCalculator::NumericMemoryCalculator()
{
    FunctionTracer tracer("utility/numericmemorycalculator.cpp", "NumericMemoryCalculator");
    reset();
}

void NumericMemoryCalculator::reset()
{
    FunctionTracer tracer("utility/numericmemorycalculator.cpp", "reset");
    m_maximum = -999.0f;
    m_text[0] = '\0';
}

void NumericMemoryCalculator::update(float value, const char* text)
{
    FunctionTracer tracer("utility/numericmemorycalculator.cpp", "update");
    if (!(value > m_maximum))
        return;
    m_maximum = value;
    std::snprintf(m_text, sizeof(m_text), "%s", text ? text : "");
}
