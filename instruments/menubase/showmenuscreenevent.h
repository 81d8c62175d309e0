#pragma once

// Smallest form of the show-page event until the real class replaces it: it shows nothing.

#include "menubase/event.h"

class MenuScreen;

// Shows one menu page when it runs.
class ShowMenuScreenEvent : public Event
{
public:
    explicit ShowMenuScreenEvent(MenuScreen* screen)
        : screen(screen)
    {
    }
    MenuScreen* getMenuScreen() const { return screen; }
    void process() override {}

private:
    MenuScreen* screen;
};
