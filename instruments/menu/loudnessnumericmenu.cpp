/*
 * Lays out the settings of a numeric loudness readout from two sources. The active readouts come
 * from the instrument's own bar configuration, the tolerance levels from the standard of its
 * group. show() adds them from top to bottom and ends with the buttons panel.
 */
#include "loudnessnumericmenu.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "instrument/loudnessnumericinstrument.h"
#include "menu/loudnessbasemenu.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

LoudnessNumericMenu::LoudnessNumericMenu(LoudnessNumericInstrument* instrument)
    : InstrumentMenu(instrument)
    , numeric(instrument)
{
    TRACE_FUNCTION();
}

LoudnessNumericMenu::~LoudnessNumericMenu()
{
    TRACE_FUNCTION();
}

void LoudnessNumericMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addActiveField(numeric->getBarConfigDataAttribute(),
                   QCoreApplication::translate("LoudnessNumericMenu", "Active Readouts"), nullptr);
    addToleranceRow();
    addButtonsPanel(true);
    finishContent();
}

QString LoudnessNumericMenu::getTitle()
{
    return numeric->getLabel();
}

QString LoudnessNumericMenu::getHelpName()
{
    return QStringLiteral("LoudnessNumericMenu");
}

void LoudnessNumericMenu::addToleranceRow()
{
    // Looked up at each build, so the rows bind the standard the group has now.
    LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(numeric->getAudioGroup());
    if (!standard)
        return;
    // The text is looked up in the context of the sum page; under another context its translation
    // would not be found.
    new Subtitle(mainContent, QCoreApplication::translate("LoudnessSumMenu", "Tolerance Levels (Audiogroup)"));
    newRow();
    addCompactFieldRow(standard->getToleranceAttributeHighMomentary(), ToleranceStep, true);
    addCompactFieldRow(standard->getToleranceAttributeHighShort(), ToleranceStep, true);
    // Takes the third place of the row, as only two levels are offered here.
    addEmptyCompactFieldRow();
}
