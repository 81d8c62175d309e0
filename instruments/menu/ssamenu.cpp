/*
 * Builds the surround analyser's settings page from fields bound directly to the instrument's
 * attributes. show() creates the content areas, adds the scale, the switches and the buttons
 * panel, and then finishes; without a main content area it stops early.
 */
#include "ssamenu.h"

#include "application/debug.h"
#include "instrument/ssainstrument.h"

#include <QCoreApplication>

#include <initializer_list>

SsaMenu::SsaMenu(SsaInstrument* instrument)
    : InstrumentMenu(instrument)
    , ssa(instrument)
{
    TRACE_FUNCTION();
}

SsaMenu::~SsaMenu()
{
    TRACE_FUNCTION();
}

void SsaMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (!mainContent)
        return;
    setMainSubtitle(getKeySubtitleName());
    addField(ssa->getScaleAttribute(), false);
    const QString on = QCoreApplication::translate("Menu", "on");
    const QString off = QCoreApplication::translate("Menu", "off");
    // The switches appear in the order of this list and share one pair of translated texts.
    for (BoolAttribute* toggle : {ssa->getPsiEnabledAttribute(), ssa->getDmiEnabledAttribute(),
                                  ssa->getCorrelatorEnabledAttribute(), ssa->getLfePhaseEnabledAttribute()})
        addField(toggle, on, off);
    addButtonsPanel(true);
    finishContent();
}

QString SsaMenu::getTitle()
{
    return ssa->getLabel();
}

QString SsaMenu::getHelpName()
{
    return QStringLiteral("SsaMenu");
}
