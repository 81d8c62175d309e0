/*
 * Supplies the choices for four vectorscope settings: grid lines, grid type, gain speed and
 * channel mode. Constant rows join an enum value, a name and a label, and initVectorscopeDefines
 * puts them into the global lists. It has to run before a VectorscopeInstrument is built, because
 * that constructor hands the lists to its settings.
 */
#include "instrument/vectorscopedefines.h"

#include "application/debug.h"

EnumItemList<VectorscopeGridLine> g_vectorscopeGridLines;
EnumItemList<VectorscopeGridType> g_vectorscopeGridTypes;
EnumItemList<VectorscopeAgc> g_vectorscopeAgcs;
EnumItemList<VectorscopeChannelMode> g_vectorscopeChannelModes;

namespace {

// QT_TRANSLATE_NOOP marks the label for translation but leaves the text as it is. The later lookup
// must use the same context, here SettingsVectorscopeGridLine.
const EnumItemRow<VectorscopeGridLine> VectorscopeGridLineRows[] = {
    {VectorscopeGridLineFine, "VectorscopeGridLineFine", QT_TRANSLATE_NOOP("SettingsVectorscopeGridLine", "fine")},
    {VectorscopeGridLineNormal, "VectorscopeGridLineNormal",
     QT_TRANSLATE_NOOP("SettingsVectorscopeGridLine", "coarse")},
};

const EnumItemRow<VectorscopeGridType> VectorscopeGridTypeRows[] = {
    {VectorscopeGridTypeLR, "VectorscopeGridTypeLR", QT_TRANSLATE_NOOP("SettingsVectorscopeGridType", "L/R")},
    {VectorscopeGridTypeMS, "VectorscopeGridTypeMS", QT_TRANSLATE_NOOP("SettingsVectorscopeGridType", "M/S")},
};

const EnumItemRow<VectorscopeAgc> VectorscopeAgcRows[] = {
    {VectorscopeAgcFast, "VectorscopeAgcFast", QT_TRANSLATE_NOOP("SettingsVectorscopeAgc", "fast")},
    {VectorscopeAgcSlow, "VectorscopeAgcSlow", QT_TRANSLATE_NOOP("SettingsVectorscopeAgc", "slow")},
};

const EnumItemRow<VectorscopeChannelMode> VectorscopeChannelModeRows[] = {
    {VectorscopeChannelMode2, "VectorscopeChannelMode2",
     QT_TRANSLATE_NOOP("SettingsVectorscopeChannelMode", "2 Channel")},
    {VectorscopeChannelMode4, "VectorscopeChannelMode4",
     QT_TRANSLATE_NOOP("SettingsVectorscopeChannelMode", "4 Channel")},
};

} // namespace

void initVectorscopeDefines()
{
    TRACE_FUNCTION();
    // A list that already has entries is left alone, so a repeated call adds no duplicates.
    appendEnumItemsOnce(g_vectorscopeGridLines, VectorscopeGridLineRows, QStringLiteral("VectorscopeGridLine"));
    appendEnumItemsOnce(g_vectorscopeGridTypes, VectorscopeGridTypeRows, QStringLiteral("VectorscopeGridType"));
    appendEnumItemsOnce(g_vectorscopeAgcs, VectorscopeAgcRows, QStringLiteral("VectorscopeAgc"));
    appendEnumItemsOnce(g_vectorscopeChannelModes, VectorscopeChannelModeRows,
                        QStringLiteral("VectorscopeChannelMode"));
}
