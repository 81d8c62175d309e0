/*
 * Shows a page with the instrument's label as its title and no rows: show() opens the columns,
 * starts the toolbar and finishes the content with no field added in between.
 */
#include "menu/hardwarestatusmenu.h"

#include "application/debug.h"
#include "instrument/hardwarestatusinstrument.h"

HardwareStatusMenu::HardwareStatusMenu(HardwareStatusInstrument* instrument)
    : instrument(instrument)
{
    TRACE_FUNCTION();
}

HardwareStatusMenu::~HardwareStatusMenu()
{
    TRACE_FUNCTION();
}

void HardwareStatusMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    finishContent();
}

QString HardwareStatusMenu::getTitle()
{
    return instrument->getLabel();
}

QString HardwareStatusMenu::getHelpName()
{
    return QStringLiteral("HardwareStatusMenu");
}
