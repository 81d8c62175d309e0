/*
 * Hands MenuPages the functions that create or recognise the concrete pages, so that code using
 * the seam needs none of their headers. The makers return a new page at each call, while the tab
 * opener and the main menu test work on a page that already exists.
 */
#include "menupageregistry.h"

#include "application/debug.h"
#include "menu/helpmenu.h"
#include "menu/infomenu.h"
#include "menu/mainmenu.h"
#include "menu/menulockmenu.h"
#include "menu/presetsmenu.h"
#include "menu/systemmenu.h"
#include "menubase/menupages.h"

namespace {

// Only a page that the system maker made reaches here.
void openSystemTab(MenuScreen* page, MenuPages::SystemTab tab)
{
    // The cast yields null for a null page as well as for one of another type, and both are left
    // alone.
    auto* system = dynamic_cast<SystemMenu*>(page);
    if (!system)
        return;
    // A value outside these four cases opens no tab and leaves the page as it is.
    switch (tab) {
    case MenuPages::SystemTabGeneral:
        system->onGeneral();
        break;
    case MenuPages::SystemTabAudio:
        system->onAudio();
        break;
    case MenuPages::SystemTabMonitoring:
        system->onMonitoring();
        break;
    case MenuPages::SystemTabSpecial:
        system->onSpecial();
        break;
    }
}

} // namespace

void registerMenuPages()
{
    TRACE_FUNCTION();
    MenuPages::setMainMenuMaker([]() -> MenuScreen* { return new MainMenu; });
    // Recognises the page by its type, so a null pointer answers false.
    MenuPages::setMainMenuTest([](MenuScreen* page) { return dynamic_cast<MainMenu*>(page) != nullptr; });
    MenuPages::setMenuLockMenuMaker([]() -> MenuScreen* { return new MenuLockMenu; });
    MenuPages::setInfoMenuMaker([]() -> MenuScreen* { return new InfoMenu; });
    MenuPages::setSystemMenuMaker([](bool referenceFocus) -> MenuScreen* {
        auto* page = new SystemMenu;
        // Set before the page is handed out, so the request is in place before anybody can show
        // it.
        if (referenceFocus)
            page->setReferenceFocus();
        return page;
    });
    MenuPages::setSystemTabOpener(openSystemTab);
    // A mode the page does not know opens the plain load mode.
    MenuPages::setPresetsMenuMaker([](int mode) -> MenuScreen* {
        // The check takes ModeManage as the lowest mode and ModeExport as the highest. A mode
        // added outside these bounds would open as ModeLoad until they are moved.
        const bool known = mode >= PresetsMenu::ModeManage && mode <= PresetsMenu::ModeExport;
        return new PresetsMenu(known ? static_cast<PresetsMenu::Mode>(mode) : PresetsMenu::ModeLoad);
    });
    MenuPages::setHelpMenuMaker(
        [](const QString& file, const QString& anchor) -> MenuScreen* { return new HelpMenu(file, anchor); });
}
