/*
 * Holds only construction and destruction; the number stays 0 until setNumber is called.
 */
#include "numberchangeevent.h"

#include "application/debug.h"

NumberChangeEvent::NumberChangeEvent()
{
    TRACE_FUNCTION();
}

NumberChangeEvent::~NumberChangeEvent() = default;
