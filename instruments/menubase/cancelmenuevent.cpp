/*
 * Passes a cancel on to the menu frame; without a frame the event does nothing.
 */
#include "cancelmenuevent.h"

#include "application/debug.h"
#include "menubase/menuframe.h"

CancelMenuEvent::CancelMenuEvent()
{
    TRACE_FUNCTION();
}

CancelMenuEvent::~CancelMenuEvent() = default;

void CancelMenuEvent::process()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->onCancelButtonImpl();
}
