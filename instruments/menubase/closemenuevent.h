#pragma once

#include "menubase/event.h"

// Closes the menu and returns to the instrument screen.
class CloseMenuEvent : public Event
{
public:
    CloseMenuEvent();
    ~CloseMenuEvent() override;

    void process() override;
};
