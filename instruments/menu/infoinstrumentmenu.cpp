/*
 * Shows a page titled with the instrument's label and without any rows: the columns are opened,
 * the toolbar is started and the content is finished straight away.
 */
#include "infoinstrumentmenu.h"

#include "application/debug.h"
#include "instrument/infoinstrument.h"

InfoInstrumentMenu::InfoInstrumentMenu(InfoInstrument* instrument)
    : instrument(instrument)
{
    TRACE_FUNCTION();
}

InfoInstrumentMenu::~InfoInstrumentMenu()
{
    TRACE_FUNCTION();
}

void InfoInstrumentMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    finishContent();
}

QString InfoInstrumentMenu::getTitle()
{
    return instrument->getLabel();
}

QString InfoInstrumentMenu::getHelpName()
{
    return QStringLiteral("InfoInstrumentMenu");
}
