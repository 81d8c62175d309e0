#pragma once

#include "menubase/event.h"

class MenuButton;

// A press of a menu button on its way through the delayed queue: when it runs, the
// button posts its events. The button is the event's sender, so that a button
// destroyed before the run takes its queued presses with it.
class PressedEvent : public Event
{
public:
    explicit PressedEvent(MenuButton* button);
    ~PressedEvent() override;

    void process() override;

private:
    // Not owned.
    MenuButton* button;
};
