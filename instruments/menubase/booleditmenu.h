#pragma once

#include "menubase/onoffedit.h"

class BoolAttribute;
class MenuScreen;

// The short on/off field of a switch setting: pressing either button writes the
// setting and rebuilds the page with the setting as its focus.
class BoolEditMenu : public OnOffEdit
{
public:
    // The label is the setting's.
    BoolEditMenu(Widget* parent, MenuScreen* page, BoolAttribute* attribute);
    ~BoolEditMenu() override;

    bool isOn() override;
    void setOn(bool value) override;
    void onButton() override;

private:
    // Not owned.
    MenuScreen* page;
    BoolAttribute* attribute;
};
