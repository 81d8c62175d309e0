/*
 * Wraps a plain function as a shared event; a null function is accepted and makes process do
 * nothing.
 */
#include "event.h"

#include "application/debug.h"

Event::~Event() = default;

SimpleCallEvent::SimpleCallEvent(void (*function)())
    : function(function)
{
}

SimpleCallEvent::~SimpleCallEvent() = default;

void SimpleCallEvent::process()
{
    TRACE_FUNCTION();
    if (function)
        function();
}

EventPtr createCallEvent(void (*function)())
{
    TRACE_FUNCTION();
    return std::make_shared<SimpleCallEvent>(function);
}
