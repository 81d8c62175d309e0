/*
 * Builds a short settings page whose two fields are bound directly to the instrument's attributes,
 * so no step is needed to write values back; show() creates the content areas first, adds the
 * fields and then finishes the page.
 */
#include "splsummenu.h"

#include "application/debug.h"
#include "instrument/splsuminstrument.h"

#include <QCoreApplication>

SplSumMenu::SplSumMenu(SplSumInstrument* instrument)
    : spl(instrument)
{
    TRACE_FUNCTION();
}

SplSumMenu::~SplSumMenu()
{
    TRACE_FUNCTION();
}

void SplSumMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addField(spl->getNumericOnAttribute(), QCoreApplication::translate("Menu", "on"),
             QCoreApplication::translate("Menu", "off"));
    addField(spl->getBarOrientationAttribute(), false);
    finishContent();
}

QString SplSumMenu::getTitle()
{
    return spl->getLabel();
}

QString SplSumMenu::getHelpName()
{
    return QStringLiteral("SplSumMenu");
}
