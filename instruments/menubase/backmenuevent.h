#pragma once

#include "menubase/event.h"

// Goes back one page, or saves on the first page.
class BackMenuEvent : public Event
{
public:
    BackMenuEvent();
    ~BackMenuEvent() override;

    void process() override;
};
