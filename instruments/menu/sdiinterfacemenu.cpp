/*
 * Puts up a settings page that adds no fields of its own: show() creates the content areas, starts
 * the local toolbar and finishes, and the title is read from the instrument at each call.
 */
#include "sdiinterfacemenu.h"

#include "application/debug.h"
#include "instrument/sdiinterfaceinstrument.h"

SdiInterfaceMenu::SdiInterfaceMenu(SdiInterfaceInstrument* instrument)
    : instrument(instrument)
{
    TRACE_FUNCTION();
}

SdiInterfaceMenu::~SdiInterfaceMenu()
{
    TRACE_FUNCTION();
}

void SdiInterfaceMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    finishContent();
}

QString SdiInterfaceMenu::getTitle()
{
    return instrument->getLabel();
}

QString SdiInterfaceMenu::getHelpName()
{
    return QStringLiteral("SdiInterfaceMenu");
}
