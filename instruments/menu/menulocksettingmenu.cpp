/*
 * Shows the menu lock settings, with the rows depending on the lock chosen when show() runs. Off
 * gives the PIN choice alone, a fixed PIN adds the two preset restrictions, and the custom PIN
 * shows all five fields.
 */
#include "menulocksettingmenu.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

MenuLockSettingMenu::MenuLockSettingMenu()
{
    TRACE_FUNCTION();
}

MenuLockSettingMenu::~MenuLockSettingMenu()
{
    TRACE_FUNCTION();
}

void MenuLockSettingMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (!mainContent || !g_globalConfig)
        return;
    GlobalConfig* settings = g_globalConfig;
    addField(settings->getMenuLockPinAttribute(), true);
    const MenuLockPin lock = settings->getMenuLockPin();
    // The number and its pad switch matter only to the custom PIN; a fixed PIN brings its own
    // digits.
    if (lock == MenuLockPinCustom) {
        addNumericField(settings->getMenuLockCustomPinAttribute(), true);
        addSwitch(settings->getMenuLockPinPadAttribute());
    }
    // Covers the custom PIN as well, so its page gets this section below its own two fields.
    if (lock != MenuLockPinOff) {
        new Subtitle(mainContent,
                     QCoreApplication::translate("MenuLockSettingMenu", "Load or Edit Preset Restrictions"));
        addSwitch(settings->getMenuLockInternalAttribute());
        addSwitch(settings->getMenuLockExternalAttribute());
    }
    finishContent();
}

QString MenuLockSettingMenu::getTitle()
{
    return QCoreApplication::translate("MenuLockSettingMenu", "Menu Lock Setting Menu");
}

QString MenuLockSettingMenu::getHelpName()
{
    return QStringLiteral("MenuLockSettingMenu");
}

// Gives the three switches the same pair of state texts, so their wording is changed in one place.
void MenuLockSettingMenu::addSwitch(BoolAttribute* attribute)
{
    addField(attribute, QCoreApplication::translate("MenuLockSettingMenu", "Enabled"),
             QCoreApplication::translate("MenuLockSettingMenu", "Disabled"));
}
