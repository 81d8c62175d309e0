#pragma once

#include "menubase/event.h"

// Saves and closes the menu, asking first when a change needs a reboot.
class SaveMenuEvent : public Event
{
public:
    SaveMenuEvent();
    ~SaveMenuEvent() override;

    void process() override;
};
