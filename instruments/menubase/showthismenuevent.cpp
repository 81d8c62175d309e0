/*
 * Goes through the frame's showMenuScreen() rather than its Impl counterpart; without a frame it
 * does nothing.
 */
#include "showthismenuevent.h"

#include "application/debug.h"
#include "menubase/menuframe.h"

ShowThisMenuEvent::ShowThisMenuEvent(MenuScreen* screen)
    : menuScreen(screen)
{
    TRACE_FUNCTION();
}

ShowThisMenuEvent::~ShowThisMenuEvent() = default;

void ShowThisMenuEvent::process()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->showMenuScreen(menuScreen);
}
