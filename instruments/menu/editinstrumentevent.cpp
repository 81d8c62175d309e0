/*
 * Passes an icon click on to the group page, which must open its edit list before it is shown
 * again.
 */
#include "editinstrumentevent.h"

#include "application/debug.h"
#include "menu/instrumentgroupmenu.h"

EditInstrumentEvent::EditInstrumentEvent(InstrumentGroupMenu* page)
    : page(page)
{
    TRACE_FUNCTION();
}

EditInstrumentEvent::~EditInstrumentEvent()
{
    TRACE_FUNCTION();
}

void EditInstrumentEvent::process()
{
    TRACE_FUNCTION();
    page->onEditInstrument();
    page->showThis();
}
