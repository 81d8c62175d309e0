/*
 * Keeps the chart's choices as static rows and turns them into the global item lists that settings
 * are built on. The style list is cut to the running model, while lookups by name or value search
 * the whole table, so a stored style is recognised even where the model does not offer it. Chart
 * settings are handed these lists when they are constructed, so both init functions have to run
 * before that.
 */
#include "instrument/chartdefines.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "hardware/hardwaresimulated.h"

EnumItemList<ChartTimeResolution> g_chartTimeResolutions;
EnumItemList<ChartTimeRange> g_chartTimeRanges;
EnumItemList<ChartGraphStyle> g_chartGraphStyles;
EnumItemList<ChartGraphToleranceStyle> g_chartGraphToleranceStyles;

namespace {

// QT_TRANSLATE_NOOP only marks a label for the translation tools, so these rows hold the
// untranslated text.
const EnumItemRow<ChartTimeResolution> ChartTimeResolutionRows[] = {
    {ChartTimeResHour, "ChartTimeResHour", QT_TRANSLATE_NOOP("SettingsChartTimeResolution", "Hour")},
    {ChartTimeResMin, "ChartTimeResMin", QT_TRANSLATE_NOOP("SettingsChartTimeResolution", "Min")},
};

const EnumItemRow<ChartTimeRange> ChartTimeRangeRows[] = {
    {ChartTimeRange1m, "ChartTimeRange1m", QT_TRANSLATE_NOOP("SettingsChartTimeRange", "1m")},
    {ChartTimeRange5m, "ChartTimeRange5m", QT_TRANSLATE_NOOP("SettingsChartTimeRange", "5m")},
    {ChartTimeRange1h, "ChartTimeRange1h", QT_TRANSLATE_NOOP("SettingsChartTimeRange", "1h")},
};

// The second column is the text ChartGraphStyleAttribute saves and reads, so renaming an entry
// makes stored settings miss their style.
const EnumItemRow<ChartGraphStyle> ChartGraphStyleRows[] = {
    {ChartGraphStyleBarOutline, "ChartGraphStyleBarOutline", QT_TRANSLATE_NOOP("SettingsChartGraphStyle", "Rectangular")},
    {ChartGraphStyleBarOutlineOver, "ChartGraphStyleBarOutlineOver",
     QT_TRANSLATE_NOOP("SettingsChartGraphStyle", "Rectangular + Over")},
    {ChartGraphStyleLine, "ChartGraphStyleLine", QT_TRANSLATE_NOOP("SettingsChartGraphStyle", "Line")},
    {ChartGraphStyleDots, "ChartGraphStyleDots", QT_TRANSLATE_NOOP("SettingsChartGraphStyle", "Dots")},
    {ChartGraphStyleFillRect, "ChartGraphStyleFillRect", QT_TRANSLATE_NOOP("SettingsChartGraphStyle", "Rectangular Fill")},
    {ChartGraphStyleFillLinear, "ChartGraphStyleFillLinear", QT_TRANSLATE_NOOP("SettingsChartGraphStyle", "Linear Fill")},
    {ChartGraphStyleOff, "ChartGraphStyleOff", QT_TRANSLATE_NOOP("SettingsChartGraphStyle", "Graph Off")},
};

const EnumItemRow<ChartGraphToleranceStyle> ChartGraphToleranceStyleRows[] = {
    {ChartGraphToleranceStyleOff, "ChartGraphToleranceStyleOff", QT_TRANSLATE_NOOP("SettingsChartGraphToleranceStyle", "Off")},
    {ChartGraphToleranceStyleLine, "ChartGraphToleranceStyleLine",
     QT_TRANSLATE_NOOP("SettingsChartGraphToleranceStyle", "Line")},
    {ChartGraphToleranceStyleFill, "ChartGraphToleranceStyleFill",
     QT_TRANSLATE_NOOP("SettingsChartGraphToleranceStyle", "Fill")},
};

// Null for a value that is none of the seven styles.
const EnumItemRow<ChartGraphStyle>* styleRow(ChartGraphStyle style)
{
    for (const EnumItemRow<ChartGraphStyle>& row : ChartGraphStyleRows) {
        if (row.value == style)
            return &row;
    }
    return nullptr;
}

} // namespace

std::vector<ChartGraphStyle> chartGraphStylesFor(bool largerModel, bool smartDevice, bool servedModel)
{
    // Tested first, so a larger smart model gets the single style even if servedModel is also
    // true.
    if (largerModel && smartDevice)
        return {ChartGraphStyleFillLinear};
    // The linear fill comes before the line, and initChartGraphDefines keeps that order, so it is
    // the first item offered.
    if (servedModel)
        return {ChartGraphStyleFillLinear, ChartGraphStyleLine};
    std::vector<ChartGraphStyle> all;
    for (const EnumItemRow<ChartGraphStyle>& row : ChartGraphStyleRows)
        all.push_back(row.value);
    return all;
}

QString chartGraphStyleName(ChartGraphStyle style)
{
    const EnumItemRow<ChartGraphStyle>* row = styleRow(style);
    // The empty string tells ChartGraphStyleAttribute::getAsString to fall back to its base class.
    return row ? QString::fromLatin1(row->name) : QString();
}

bool chartGraphStyleByName(const QString& name, ChartGraphStyle* style)
{
    for (const EnumItemRow<ChartGraphStyle>& row : ChartGraphStyleRows) {
        // The match is exact and case-sensitive; without one, *style keeps what the caller put
        // there.
        if (name == QLatin1String(row.name)) {
            *style = row.value;
            return true;
        }
    }
    return false;
}

void initChartDefines()
{
    TRACE_FUNCTION();
    appendEnumItemsOnce(g_chartTimeResolutions, ChartTimeResolutionRows, QStringLiteral("ChartTimeResolution"));
    appendEnumItemsOnce(g_chartTimeRanges, ChartTimeRangeRows, QStringLiteral("ChartTimeRange"));
}

void initChartGraphDefines()
{
    TRACE_FUNCTION();
    // The list depends on the model, so it is filled by hand under its own guard; a later call
    // leaves a filled list as it is.
    if (g_chartGraphStyles.empty()) {
        // Without a configuration the device counts as not smart, so a larger model then skips the
        // single-style case.
        const bool smart = g_globalConfig && g_globalConfig->isSmartDevice();
        for (ChartGraphStyle style : chartGraphStylesFor(isOv68(), smart, isOv5() || isOv5Sdi())) {
            // Not checked for null: chartGraphStylesFor returns only styles that have a row in the
            // table. A style added there needs a row as well.
            const EnumItemRow<ChartGraphStyle>* row = styleRow(style);
            g_chartGraphStyles.push_back(std::make_shared<EnumItem<ChartGraphStyle>>(
                row->value, QString::fromLatin1(row->name), QString::fromLatin1(row->label),
                QStringLiteral("ChartGraphStyle")));
        }
    }
    appendEnumItemsOnce(g_chartGraphToleranceStyles, ChartGraphToleranceStyleRows,
                        QStringLiteral("ChartGraphToleranceStyle"));
}
