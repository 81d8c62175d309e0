#pragma once

#include "menubase/stringlistmenu.h"

// The choice of the global key that drives an action, over "off" and the key names.
// "off" stores the empty name, which binds the action to no key; a stored name that no
// key has shows "off".
class GlobalKeyChoiceMenu : public StringListMenu
{
public:
    // The first choice is "off".
    GlobalKeyChoiceMenu(Widget* fieldParent, Widget* detailContent, const QString& title, const QStringList& choices,
                        MenuScreen* screen, StringAttribute* attribute);
    ~GlobalKeyChoiceMenu() override;

    void setItemIndex(int index) override;
};
