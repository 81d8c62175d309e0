/*
 * Hands the event to the global menu frame, or does nothing without one.
 */
#include "backmenuevent.h"

#include "application/debug.h"
#include "menubase/menuframe.h"

BackMenuEvent::BackMenuEvent()
{
    TRACE_FUNCTION();
}

BackMenuEvent::~BackMenuEvent() = default;

void BackMenuEvent::process()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->onBackButtonImpl();
}
