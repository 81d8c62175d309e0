/*
 * Shows the two load attributes of the diagnostics instrument in a single row, edited directly on
 * the instrument. The instrument pointer is used unchecked, so it has to be valid and outlive the
 * page.
 */
#include "menu/messageboxmenu.h"

#include "application/debug.h"
#include "instrument/messageboxinstrument.h"

MessageBoxMenu::MessageBoxMenu(MessageBoxInstrument* instrument)
    : instrument(instrument)
{
    TRACE_FUNCTION();
}

MessageBoxMenu::~MessageBoxMenu()
{
    TRACE_FUNCTION();
}

void MessageBoxMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    newRow();
    addCompactFieldRow(instrument->getSm502LastAttribute(), false);
    addCompactFieldRow(instrument->getAtmelLastAttribute(), false);
    addEmptyCompactFieldRow();
    finishContent();
}

QString MessageBoxMenu::getTitle()
{
    return instrument->getLabel();
}

QString MessageBoxMenu::getHelpName()
{
    return QStringLiteral("MessageBoxMenu");
}
