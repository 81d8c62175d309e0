/*
 * Fills a settings page with the limits of a loudness standard and one threshold that belongs to
 * the group itself. _createMenu() looks up the standard first and the group's own value last,
 * testing each separately, so the second part does not depend on the first. show() then finishes
 * the page.
 */
#include "tolerancerangemenu.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "menu/loudnessbasemenu.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

namespace {

// Shared by the eight limit rows; the threshold row at the end is added without it.
constexpr float ToleranceStep = 0.1f;

} // namespace

ToleranceRangeMenu::ToleranceRangeMenu(AudioGroup* group)
    : group(group)
{
    TRACE_FUNCTION();
}

ToleranceRangeMenu::~ToleranceRangeMenu()
{
    TRACE_FUNCTION();
}

void ToleranceRangeMenu::show()
{
    TRACE_FUNCTION();
    _createMenu();
    finishContent();
}

QString ToleranceRangeMenu::getTitle()
{
    return QCoreApplication::translate("LoudnessMenu", "Tolerance Levels");
}

QString ToleranceRangeMenu::getHelpName()
{
    return QStringLiteral("ToleranceMenu");
}

void ToleranceRangeMenu::_createMenu()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (LoudnessLoudnessType* standard = LoudnessBaseMenu::loudnessStandardOf(group)) {
        // Both loops go through the measures in the same order, which puts the upper and lower
        // limit of one measure in the same column. A measure added to one list needs the same
        // place in the other.
        newRow();
        for (NumericAttribute<float>* high :
             {standard->getToleranceAttributeHighTP(), standard->getToleranceAttributeHighMomentary(),
              standard->getToleranceAttributeHighShort(), standard->getToleranceAttributeHighIntegrated()})
            addCompactFieldRow(high, ToleranceStep, true);
        newRow();
        for (NumericAttribute<float>* low :
             {standard->getToleranceAttributeLowTP(), standard->getToleranceAttributeLowMomentary(),
              standard->getToleranceAttributeLowShort(), standard->getToleranceAttributeLowIntegrated()})
            addCompactFieldRow(low, ToleranceStep, true);
    }
    // Stands outside the block above because a missing standard must not hide the threshold.
    if (!group || !mainContent)
        return;
    new Subtitle(mainContent, QCoreApplication::translate("LoudnessMenu", "True Peak"));
    addField(group->getTruepeakOverSensitivityAttribute(), false);
}
