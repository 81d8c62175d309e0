/*
 * Builds the settings page of one status display: the field for its mode, then the key buttons,
 * between the calls that start and finish the content. The page title is the label of the
 * instrument itself.
 */
#include "aesebustatusmenu.h"

#include "application/debug.h"
#include "instrument/aesebustatusinstrument.h"
#include "menubase/subtitle.h"

AesEbuStatusMenu::AesEbuStatusMenu(AesEbuStatusInstrument* instrument)
    : InstrumentMenu(instrument)
    , status(instrument)
{
    TRACE_FUNCTION();
}

AesEbuStatusMenu::~AesEbuStatusMenu()
{
    TRACE_FUNCTION();
}

void AesEbuStatusMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    new Subtitle(mainContent, getKeySubtitleName());
    addField(status->getModeAttribute(), false);
    addButtonsPanel(true);
    finishContent();
}

QString AesEbuStatusMenu::getTitle()
{
    return status->getLabel();
}

QString AesEbuStatusMenu::getHelpName()
{
    return QStringLiteral("AesEbuStatusMenu");
}
