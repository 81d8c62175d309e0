#pragma once

#include "menubase/event.h"

class MenuScreen;

// Shows its page now.
class ShowMenuScreenEvent : public Event
{
public:
    explicit ShowMenuScreenEvent(MenuScreen* screen);
    ~ShowMenuScreenEvent() override;

    void process() override;
    MenuScreen* getMenuScreen() const { return menuScreen; }

private:
    // Not owned; the frame drops the event before it frees the page.
    MenuScreen* menuScreen;
};
