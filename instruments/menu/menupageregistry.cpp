#include "menupageregistry.h"

#include "application/debug.h"
#include "menu/infomenu.h"
#include "menu/menulockmenu.h"
#include "menubase/menupages.h"

void registerMenuPages()
{
    TRACE_FUNCTION();
    MenuPages::setMenuLockMenuMaker([]() -> MenuScreen* { return new MenuLockMenu; });
    MenuPages::setInfoMenuMaker([]() -> MenuScreen* { return new InfoMenu; });
}
