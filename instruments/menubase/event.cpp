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
    FunctionTracer tracer("menubase/event.cpp", "SimpleCallEvent::process");
    if (function)
        function();
}

EventPtr createCallEvent(void (*function)())
{
    FunctionTracer tracer("menubase/event.cpp", "createCallEvent");
    return std::make_shared<SimpleCallEvent>(function);
}
