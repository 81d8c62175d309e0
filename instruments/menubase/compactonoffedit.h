#pragma once

#include "menubase/event.h"

class BoolAttribute;
class MenuButton;
class MenuScreen;
class Widget;

// A switch as one compact field button showing label and "on" or "off": each press
// inverts the setting and empties the page's detail content.
//
// init hands the editor to its button, which owns it from then on (call init once).
class CompactOnOffEdit : public Event
{
public:
    CompactOnOffEdit(MenuScreen* page, Widget* fieldParent, BoolAttribute* attribute);
    ~CompactOnOffEdit() override;

    void process() override;
    MenuButton* init();
    void updateButtonText();

private:
    // Not owned.
    MenuScreen* page;
    Widget* fieldParent;
    BoolAttribute* attribute;
    MenuButton* fieldButton = nullptr;
};
