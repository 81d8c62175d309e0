/*
 * Shows five limits handed in by the caller as fields of one page. The title, the help name and
 * the attributes all come from the constructor, so the same class serves different sets of limits.
 * It keeps only pointers to the attributes, which therefore have to outlive the page.
 */
#include "limitsmenu.h"

#include "application/debug.h"
#include "datamodel/numericattribute.h"

namespace {

constexpr float LimitStep = 0.5f;
// Number of blank cells added after the five limit fields.
constexpr int EmptyCellCount = 6;

} // namespace

LimitsMenu::LimitsMenu(const QString& title, const QString& helpName, NumericAttribute<float>* maxTruePeak,
                       NumericAttribute<float>* maxMomentary, NumericAttribute<float>* maxShortterm,
                       NumericAttribute<float>* minIntegrated, NumericAttribute<float>* maxIntegrated)
    : title(title)
    , helpName(helpName)
    , maxTruePeak(maxTruePeak)
    , maxMomentary(maxMomentary)
    , maxShortterm(maxShortterm)
    , minIntegrated(minIntegrated)
    , maxIntegrated(maxIntegrated)
{
    TRACE_FUNCTION();
    // It edits an instrument of the loaded preset.
    setBoundToPreset(true);
}

LimitsMenu::~LimitsMenu()
{
    TRACE_FUNCTION();
}

void LimitsMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // The order of this list is the order of the fields on the page.
    for (NumericAttribute<float>* limit : {maxTruePeak, maxMomentary, maxShortterm, minIntegrated, maxIntegrated})
        addField(limit, LimitStep, true);
    for (int i = 0; i < EmptyCellCount; ++i)
        addEmptyCompactFieldRow();
    finishContent();
}

QString LimitsMenu::getTitle()
{
    return title;
}

QString LimitsMenu::getHelpName()
{
    return helpName;
}
