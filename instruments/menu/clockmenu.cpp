/*
 * Shows a bare page for the clock: the content is opened and finished with nothing between, and
 * the title is read from the instrument at each call.
 */
#include "menu/clockmenu.h"

#include "application/debug.h"
#include "instrument/clockinstrument.h"

ClockMenu::ClockMenu(ClockInstrument* instrument)
    : instrument(instrument)
{
    TRACE_FUNCTION();
}

ClockMenu::~ClockMenu()
{
    TRACE_FUNCTION();
}

void ClockMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    finishContent();
}

QString ClockMenu::getTitle()
{
    return instrument->getLabel();
}

QString ClockMenu::getHelpName()
{
    return QStringLiteral("ClockMenu");
}
