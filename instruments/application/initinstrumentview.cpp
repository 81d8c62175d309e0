// Smallest form of the instrument screen rebuild until the real one replaces this
// file: it only leaves the menu.
#include "application/instruments.h"

#include "application/debug.h"

void Instruments::initInstrumentView(bool menuShown, bool reloadPreset, bool loadArgument)
{
    TRACE_FUNCTION();
    (void)reloadPreset;
    (void)loadArgument;
    showNewMenu(menuShown);
}
