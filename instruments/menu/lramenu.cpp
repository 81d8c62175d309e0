/*
 * Builds the loudness range page from the instrument's own attributes, general fields first, then
 * the range rows and the keys. What the colours button offers is worked out while show() runs,
 * from the colour assignment at that moment. Validity, Back and Save all pass through onSave.
 */
#include "lramenu.h"

#include "application/debug.h"
#include "instrument/lrainstrument.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

LraMenu::LraMenu(LraInstrument* instrument)
    : InstrumentMenu(instrument)
    , lra(instrument)
{
    TRACE_FUNCTION();
}

LraMenu::~LraMenu()
{
    TRACE_FUNCTION();
}

void LraMenu::show()
{
    TRACE_FUNCTION();
    // Comes first because addRangeRows places its subtitle in the mainContent this call prepares.
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addField(lra->getRangeAttribute(), false);
    addField(lra->getModeAttribute(), false);
    addField(lra->getBarDesignAttribute(), std::vector<BarDesign>{BarDesignSolid, BarDesignSegment}, false);
    addRangeRows();
    addButtonsPanel(true);
    finishContent();
}

QString LraMenu::getTitle()
{
    return lra->getLabel();
}

QString LraMenu::getHelpName()
{
    return QStringLiteral("LraMenu");
}

bool LraMenu::isPageValid()
{
    onSave();
    return InstrumentMenu::isPageValid();
}

bool LraMenu::onBack()
{
    return onSave();
}

bool LraMenu::onSave()
{
    return true;
}

void LraMenu::addRangeRows()
{
    new Subtitle(mainContent, QCoreApplication::translate("LraMenu", "Ranges"));
    newRow();
    addCompactFieldRow(lra->getColorAssignmentAttribute(), true);
    addColorsButtonRow(assignedColors(), QCoreApplication::translate("LraMenu", "Colors"), QString());
    // Both range rows hold two entries and close with an empty cell, which keeps their columns
    // aligned.
    addEmptyCompactFieldRow();
    newRow();
    addCompactFieldRow(lra->getCenterRangeAttribute(), RangeStep, true);
    addCompactFieldRow(lra->getComfortZoneAttribute(), RangeStep, true);
    addEmptyCompactFieldRow();
}

std::vector<InstrumentColorAttribute*> LraMenu::assignedColors() const
{
    // Only the blend assignment has a single colour; every other value falls through to the
    // center, comfort and warning colours, in that order.
    if (lra->getColorAssignment() == LraColorAssignmentBlend)
        return {lra->getBlendColorIndexAttribute()};
    return {lra->getCenterRangeColorIndexAttribute(), lra->getComfortZoneColorIndexAttribute(),
            lra->getWarningRangeColorIndexAttribute()};
}
