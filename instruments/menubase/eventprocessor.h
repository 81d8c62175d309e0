#pragma once

#include "menubase/event.h"

#include <vector>

class Widget;

// The events a control or action posts when it is triggered. Used on the GUI thread
// only; it shares its events with the queues instead of copying them.
class EventProcessor
{
public:
    EventProcessor();
    ~EventProcessor();

    // The same event added twice is posted twice.
    void addEvent(const EventPtr& event);
    void removeAllEvents();
    // Every entry of that event.
    void removeEvent(const EventPtr& event);
    // Posts every event in list order with the given sender.
    void signal(Widget* sender);

    int getEventCount() const { return int(events.size()); }
    // Null for a position outside the list.
    EventPtr getEvent(int index) const;

private:
    std::vector<EventPtr> events;
};
