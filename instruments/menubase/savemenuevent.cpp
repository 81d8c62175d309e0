/*
 * Forwards to the menu frame's onSaveButtonImpl() when run, and does nothing without a frame.
 */
#include "savemenuevent.h"

#include "application/debug.h"
#include "menubase/menuframe.h"

SaveMenuEvent::SaveMenuEvent()
{
    TRACE_FUNCTION();
}

SaveMenuEvent::~SaveMenuEvent() = default;

void SaveMenuEvent::process()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->onSaveButtonImpl();
}
