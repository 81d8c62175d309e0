/*
 * Lays out the settings of a loudness sum in rows of three compact cells. The first two rows edit
 * the instrument and its bar configuration, and the tolerance rows edit the standard of its group.
 * show() runs from top to bottom, and each newRow() must come before the cells meant for that row.
 */
#include "loudnesssummenu.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "instrument/barconfig.h"
#include "instrument/loudnesssuminstrument.h"
#include "menu/loudnessbasemenu.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

LoudnessSumMenu::LoudnessSumMenu(LoudnessSumInstrument* instrument)
    : InstrumentMenu(instrument)
    , sum(instrument)
{
    TRACE_FUNCTION();
}

LoudnessSumMenu::~LoudnessSumMenu()
{
    TRACE_FUNCTION();
}

void LoudnessSumMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    newRow();
    addCompactFieldRow(sum->getBarOrientationAttribute());
    addCompactFieldRow(sum->getNumericOnAttribute(), QCoreApplication::translate("Menu", "on"),
                       QCoreApplication::translate("Menu", "off"));
    // Fills the third cell, so that the two fields above keep the width of the cells in the next
    // row.
    addEmptyCompactFieldRow();

    // Colours and active bars are two views of this one attribute; peak hold is an attribute
    // inside the bar configuration itself.
    DataAttribute<BarConfig>* bars = sum->getBarConfigDataAttribute();
    newRow();
    addCompactColorFieldRow(bars);
    addCompactActiveFieldRow(bars, QCoreApplication::translate("LoudnessSumMenu", "Active Bars"), nullptr);
    addCompactFieldRow(sum->getBarConfig()->getPeakholdFallbackTimeAttribute(), false);

    addToleranceRows();
    addButtonsPanel(false);
    finishContent();
}

QString LoudnessSumMenu::getTitle()
{
    return sum->getLabel();
}

QString LoudnessSumMenu::getHelpName()
{
    return QStringLiteral("LoudnessSumMenu");
}

void LoudnessSumMenu::addToleranceRows()
{
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(sum->getAudioGroup());
    // Returns before the subtitle, so no heading is left standing without rows.
    if (!standard)
        return;
    new Subtitle(mainContent, QCoreApplication::translate("LoudnessSumMenu", "Tolerance Levels (Audiogroup)"));
    newRow();
    // High and low levels are listed in the same order, momentary, short and integrated, so that
    // each low level stands under its high one. A change of order here must be made in the second
    // loop too.
    for (NumericAttribute<float>* high : {standard->getToleranceAttributeHighMomentary(),
                                          standard->getToleranceAttributeHighShort(),
                                          standard->getToleranceAttributeHighIntegrated()})
        addCompactFieldRow(high, ToleranceStep, true);
    newRow();
    for (NumericAttribute<float>* low : {standard->getToleranceAttributeLowMomentary(),
                                         standard->getToleranceAttributeLowShort(),
                                         standard->getToleranceAttributeLowIntegrated()})
        addCompactFieldRow(low, ToleranceStep, true);
}
