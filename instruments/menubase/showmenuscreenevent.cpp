/*
 * Calls the frame's showMenuScreenImpl() directly with the stored page when run; without a frame
 * nothing is shown.
 */
#include "showmenuscreenevent.h"

#include "application/debug.h"
#include "menubase/menuframe.h"

ShowMenuScreenEvent::ShowMenuScreenEvent(MenuScreen* screen)
    : menuScreen(screen)
{
    TRACE_FUNCTION();
}

ShowMenuScreenEvent::~ShowMenuScreenEvent() = default;

void ShowMenuScreenEvent::process()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->showMenuScreenImpl(menuScreen);
}
