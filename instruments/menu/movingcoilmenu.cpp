/*
 * Builds the moving coil page in parts whose fields depend on the instrument's mode, inputs and
 * peak indicator. show() first has the instrument validate itself, then lets each part read the
 * settings and add only the cells that apply. The parts share one cell counter: startPart resets
 * it, nextCell must precede each field, and closePart fills up the last row. Edits go straight to
 * the instrument's attributes, so onSave has nothing to write.
 */
#include "movingcoilmenu.h"

#include "application/debug.h"
#include "instrument/barconfig.h"
#include "instrument/movingcoilinstrument.h"
#include "menu/programmetermenu.h"
#include "menubase/subtitlewithouttext.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The threshold's range and unit on a scale: the British IIa scales count in marks.
struct ThresholdRange
{
    float minimum;
    float maximum;
    const char* unit;
};

// Looks for the text anywhere in the scale name, so variants of the British scale share the range
// from 4 to 7 without a unit. The unit points to a string literal and stays valid after the
// return.
ThresholdRange thresholdRangeFor(const QString& scaleName)
{
    if (scaleName.contains(QStringLiteral("British2a")))
        return {4.0f, 7.0f, ""};
    return {0.0f, 12.0f, "dB"};
}

} // namespace

MovingCoilMenu::MovingCoilMenu(MovingCoilInstrument* instrument)
    : InstrumentMenu(instrument)
    , coil(instrument)
{
    TRACE_FUNCTION();
}

MovingCoilMenu::~MovingCoilMenu()
{
    TRACE_FUNCTION();
}

void MovingCoilMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // Runs before the parts are built, because they read the mode, scale and indicator to choose
    // their cells and would otherwise show settings that validation then changes.
    coil->validate();
    addModePart();
    addSettingsPart();
    addIndicatorPart();
    // The threshold belongs to this one indicator, so its range is also adjusted only while that
    // indicator is chosen.
    if (coil->getMovingCoilPeakIndicator() == MovingCoilPeakIndicatorBrPeak)
        addThresholdPart();
    if (coil->getMovingCoilMode() == MovingCoilModePpmLoudness)
        addLoudnessTypePart();
    addButtonsPanel(true);
    finishContent();
}

QString MovingCoilMenu::getTitle()
{
    return coil->getLabel();
}

QString MovingCoilMenu::getHelpName()
{
    return QStringLiteral("MovingCoilMenu");
}

bool MovingCoilMenu::isPageValid()
{
    onSave();
    return InstrumentMenu::isPageValid();
}

bool MovingCoilMenu::onBack()
{
    return onSave();
}

bool MovingCoilMenu::onSave()
{
    return true;
}

void MovingCoilMenu::addModePart()
{
    startPart();
    nextCell();
    addCompactFieldRow(coil->getMovingCoilModeAttribute(), coil->getAllowedMovingCoilModes(), true);
    // The scale belongs to the PPM bar configuration and is left out in pure loudness mode; the
    // combined PPM and loudness mode still shows it.
    if (coil->getMovingCoilMode() != MovingCoilModeLoudness) {
        nextCell();
        addCompactScaleFieldRow(coil->getPpmBarConfig()->getScaleNameAttribute(), coil->getAllowedMovingCoilScales(),
                                true);
    }
    if (coil->isStereo()) {
        nextCell();
        addCompactFieldRow(coil->getMovingCoilArrangementAttribute(), coil->getAllowedMovingCoilArrangements(), true);
    }
    closePart();
}

void MovingCoilMenu::addSettingsPart()
{
    const MovingCoilMode mode = coil->getMovingCoilMode();
    startPart();
    if (coil->isDigital() && mode != MovingCoilModeLoudness) {
        NumericAttribute<int>* headroom = coil->getPpmBarConfig()->getHeadroomAttribute();
        // Relabels the instrument's own attribute, not a copy for this page. The text is already
        // translated, under the ProgramMeterMenu context, and the lookup is therefore set to take
        // it as it is.
        headroom->setLabel(QCoreApplication::translate("ProgramMeterMenu", "Headroom Ref"));
        headroom->setLabelLookup(Attribute::LabelLookup::AsItIs);
        nextCell();
        addCompactFieldRow(headroom, false);
    }
    if (coil->isMovingCoilTypeAvailable()) {
        nextCell();
        addCompactFieldRow(coil->getMovingCoilTypeAttribute(), coil->getAllowedMovingCoilTypes(), true);
    }
    if (mode == MovingCoilModeVu) {
        nextCell();
        addCompactFieldRow(coil->getVuLeadAttribute(), false);
    }
    if (mode == MovingCoilModePpm || mode == MovingCoilModePpmLoudness) {
        nextCell();
        addIntegrationFieldRow();
    }
    closePart();
}

void MovingCoilMenu::addIndicatorPart()
{
    new SubtitleWithoutText(mainContent);
    startPart();
    if (coil->isSModeAvailable()) {
        nextCell();
        addCompactFieldRow(coil->getSumDiffModeAttribute());
    }
    // The two cells from here on are unconditional, so this part is never empty; the sum and
    // difference cell before them depends on the instrument.
    nextCell();
    addCompactFieldRow(coil->getMovingCoilPeakIndicatorAttribute(), coil->getAllowedMovingCoilPeakIndicators(), true);
    nextCell();
    addCompactFieldRow(coil->getNumericEnabledAttribute(), QCoreApplication::translate("Menu", "on"),
                       QCoreApplication::translate("Menu", "off"));
    closePart();
}

void MovingCoilMenu::addThresholdPart()
{
    startPart();
    // Has to precede the field, so that the row is built with the limits and unit of the current
    // scale.
    applyThresholdRange();
    nextCell();
    addCompactFieldRow(coil->getBritishPeakThresholdAttribute(), ThresholdStep, true);
    closePart();
}

void MovingCoilMenu::addLoudnessTypePart()
{
    startPart();
    nextCell();
    addCompactFieldRow(coil->getMovingCoilLoudnessTypeAttribute(), coil->getAllowedMovingCoilLoudnessTypes(), false);
    closePart();
}

void MovingCoilMenu::addIntegrationFieldRow()
{
    // Uses the program meter page's row, passing this page as the place to add it, so both pages
    // offer the integration in the same way.
    ProgramMeterMenu::addIntegrationFieldRow(this, coil);
}

void MovingCoilMenu::applyThresholdRange()
{
    const ThresholdRange range = thresholdRangeFor(coil->getPpmBarConfig()->getScaleName());
    NumericAttribute<float>* threshold = coil->getBritishPeakThresholdAttribute();
    threshold->setMinValue(range.minimum);
    threshold->setMaxValue(range.maximum);
    threshold->setUnit(QString::fromLatin1(range.unit));
    // Brings a value from another scale into the new range. On a British IIa scale 9 becomes 7 and
    // 2 becomes 4; going back to a dB scale leaves 7 as it is, since the earlier value is not
    // kept.
    threshold->setValue(std::clamp(threshold->getValue(), range.minimum, range.maximum));
}

void MovingCoilMenu::startPart()
{
    partCells = 0;
}

void MovingCoilMenu::nextCell()
{
    // Opens a row at the first cell and again whenever the previous one is full, so a part without
    // cells opens none.
    if (partCells % CellsPerRow == 0)
        newRow();
    ++partCells;
}

void MovingCoilMenu::closePart()
{
    // Pads the last row with empty cells. If CellsPerRow is 3, a part with four cells gets two
    // more, while one with three or none gets nothing.
    for (; partCells % CellsPerRow != 0; ++partCells)
        addEmptyCompactFieldRow();
}
