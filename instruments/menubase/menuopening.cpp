/*
 * Makes a page's lock page ahead of time when a PIN is set and holds both until show passes them
 * to the menu frame, which empties the opening, so that isReady is false from then on.
 */
#include "menuopening.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"

MenuOpening::MenuOpening(MenuScreen* page, bool useMenuLock)
    : page(page)
{
    TRACE_FUNCTION();
    const bool locked = useMenuLock && g_globalConfig && int(g_globalConfig->getMenuLockPin()) != 0;
    if (!locked || !page)
        return;
    lockPage.reset(MenuPages::createMenuLockMenu());
    // Set only when a lock page was needed and could not be made. A null lockPage alone would not
    // tell this from an opening that needs no lock.
    lockPageMissing = !lockPage;
}

MenuOpening::~MenuOpening() = default;

MenuOpening::MenuOpening(MenuOpening&&) noexcept = default;

bool MenuOpening::isReady() const
{
    TRACE_FUNCTION();
    return g_menuFrame && page && !lockPageMissing;
}

void MenuOpening::show()
{
    TRACE_FUNCTION();
    if (!isReady())
        return;
    g_menuFrame->showMenuWithLockPage(page.release(), lockPage.release());
}
