#pragma once

#include "menubase/event.h"

// Reloads the stored settings and closes the menu.
class CancelMenuEvent : public Event
{
public:
    CancelMenuEvent();
    ~CancelMenuEvent() override;

    void process() override;
};
