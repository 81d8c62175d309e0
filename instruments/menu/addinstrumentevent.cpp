/*
 * Passes the instrument that the event carries on to the page; without an instrument the touch
 * does nothing.
 */
#include "addinstrumentevent.h"

#include "application/debug.h"
#include "menu/viewmenu.h"

AddInstrumentEvent::AddInstrumentEvent(ViewMenu* page)
    : page(page)
{
    TRACE_FUNCTION();
}

AddInstrumentEvent::~AddInstrumentEvent()
{
    TRACE_FUNCTION();
}

void AddInstrumentEvent::process()
{
    TRACE_FUNCTION();
    if (getInstrument())
        page->onAddInstrument(getInstrument());
}
