/*
 * Offers the monitoring instrument's keys and nothing else, taking its title from the instrument's
 * label. Validity, Back and Save all run through onSave, which only answers true, so the base
 * class alone decides whether the page is valid.
 */
#include "monitoringmenu.h"

#include "application/debug.h"
#include "instrument/monitoringinstrument.h"

MonitoringMenu::MonitoringMenu(MonitoringInstrument* instrument)
    : InstrumentMenu(instrument)
    , monitoring(instrument)
{
    TRACE_FUNCTION();
}

MonitoringMenu::~MonitoringMenu()
{
    TRACE_FUNCTION();
}

void MonitoringMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addButtonsPanel(true);
    finishContent();
}

QString MonitoringMenu::getTitle()
{
    return monitoring->getLabel();
}

QString MonitoringMenu::getHelpName()
{
    return QStringLiteral("MonitoringMenu");
}

bool MonitoringMenu::isPageValid()
{
    onSave();
    return InstrumentMenu::isPageValid();
}

bool MonitoringMenu::onBack()
{
    return onSave();
}

bool MonitoringMenu::onSave()
{
    return true;
}
