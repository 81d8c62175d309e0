#pragma once

#include "menubase/event.h"

class MenuScreen;

// Posts a show of its page, so the page is rebuilt by a second event later in the same pass.
class ShowThisMenuEvent : public Event
{
public:
    explicit ShowThisMenuEvent(MenuScreen* screen);
    ~ShowThisMenuEvent() override;

    void process() override;
    MenuScreen* getMenuScreen() const { return menuScreen; }

private:
    // Not owned; the frame drops the event before it frees the page.
    MenuScreen* menuScreen;
};
