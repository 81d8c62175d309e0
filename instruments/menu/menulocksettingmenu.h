#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

// "Menu Lock Setting Menu": which PIN locks the menu, the custom PIN and its pad, and
// which preset operations stay free while the lock is on. Edits are live; the frame's
// Save and Cancel keep or discard them. GUI thread only.
class MenuLockSettingMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(MenuLockSettingMenu)

public:
    MenuLockSettingMenu();
    ~MenuLockSettingMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

private:
    void addSwitch(BoolAttribute* attribute);
};
