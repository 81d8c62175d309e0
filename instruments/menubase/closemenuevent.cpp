/*
 * Asks the menu frame to close the menu; without a frame nothing happens.
 */
#include "closemenuevent.h"

#include "application/debug.h"
#include "menubase/menuframe.h"

CloseMenuEvent::CloseMenuEvent()
{
    TRACE_FUNCTION();
}

CloseMenuEvent::~CloseMenuEvent() = default;

void CloseMenuEvent::process()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->closeMenuImpl();
}
