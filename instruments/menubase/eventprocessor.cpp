/*
 * Keeps an ordered list of shared events and, on signal, stamps each one with the sender and hands
 * it to the application. The list survives a signal, so the next one posts the same event objects
 * again.
 */
#include "eventprocessor.h"

#include "application/debug.h"
#include "application/instruments.h"

#include <algorithm>

EventProcessor::EventProcessor() = default;

EventProcessor::~EventProcessor() = default;

void EventProcessor::addEvent(const EventPtr& event)
{
    TRACE_FUNCTION();
    // A null event would stop the frame loop when it runs.
    if (!event)
        return;
    events.push_back(event);
}

void EventProcessor::removeAllEvents()
{
    TRACE_FUNCTION();
    events.clear();
}

void EventProcessor::removeEvent(const EventPtr& event)
{
    TRACE_FUNCTION();
    events.erase(std::remove(events.begin(), events.end(), event), events.end());
}

void EventProcessor::signal(Widget* sender)
{
    TRACE_FUNCTION();
    if (!g_instruments) {
        printf("EventProcessor::signal: no application, %d events dropped\n", int(events.size()));
        return;
    }
    for (const EventPtr& event : events) {
        // The sender is written into the shared event itself, so an event held by two processors
        // carries whichever sender signalled last.
        event->setSender(sender);
        g_instruments->addEvent(event);
    }
}

EventPtr EventProcessor::getEvent(int index) const
{
    TRACE_FUNCTION();
    return index >= 0 && index < int(events.size()) ? events[size_t(index)] : EventPtr();
}
