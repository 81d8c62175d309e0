/*
 * Builds the choice lists for the display mode, scale range and colour assignment of the
 * loudness-range meter. Each constant row ties an enum value to its name as text and to a label
 * marked for translation, and initLraDefines appends the rows to the three global lists. The
 * meter's constructor hands those lists to its attributes.
 */
#include "instrument/lradefines.h"

#include "application/debug.h"

EnumItemList<LraMode> g_lraModes;
EnumItemList<LraRange> g_lraRanges;
EnumItemList<LraColorAssignment> g_lraColorAssignments;

namespace {

// QT_TRANSLATE_NOOP only marks a label for the translation tools; the table holds the source text,
// to be looked up later under the same context.
const EnumItemRow<LraMode> LraModeRows[] = {
    {LraModeBar, "LraModeBar", QT_TRANSLATE_NOOP("SettingsLraMode", "LRA Bar")},
    {LraModeMagicEyeAbsolute, "LraModeMagicEyeAbsolute", QT_TRANSLATE_NOOP("SettingsLraMode", "MagicLRA")},
    {LraModeMagicEyeRelative, "LraModeMagicEyeRelative", QT_TRANSLATE_NOOP("SettingsLraMode", "MagicLRA + I")},
    {LraModeMagicEyeRelativeNumeric, "LraModeMagicEyeRelativeNumeric",
     QT_TRANSLATE_NOOP("SettingsLraMode", "MagicLRA + I + Num")},
};

const EnumItemRow<LraRange> LraRangeRows[] = {
    {LraRange6, "LraRange6", QT_TRANSLATE_NOOP("SettingsLraRange", "6 LU")},
    {LraRange10, "LraRange10", QT_TRANSLATE_NOOP("SettingsLraRange", "10 LU")},
    {LraRange20, "LraRange20", QT_TRANSLATE_NOOP("SettingsLraRange", "20 LU")},
    {LraRange30, "LraRange30", QT_TRANSLATE_NOOP("SettingsLraRange", "30 LU")},
};

const EnumItemRow<LraColorAssignment> LraColorAssignmentRows[] = {
    {LraColorAssignmentIndividual, "LraColorAssignmentIndividual",
     QT_TRANSLATE_NOOP("SettingsLraColorAssignment", "Individual")},
    {LraColorAssignmentBlend, "LraColorAssignmentBlend", QT_TRANSLATE_NOOP("SettingsLraColorAssignment", "Blend")},
    {LraColorAssignmentSwap, "LraColorAssignmentSwap", QT_TRANSLATE_NOOP("SettingsLraColorAssignment", "Swap")},
};

} // namespace

// A repeated call leaves a list that already has rows as it is, so no choice appears twice.
void initLraDefines()
{
    TRACE_FUNCTION();
    appendEnumItemsOnce(g_lraModes, LraModeRows, QStringLiteral("LraMode"));
    appendEnumItemsOnce(g_lraRanges, LraRangeRows, QStringLiteral("LraRange"));
    appendEnumItemsOnce(g_lraColorAssignments, LraColorAssignmentRows, QStringLiteral("LraColorAssignment"));
}
