#include "instrument/lradefines.h"

#include "application/debug.h"

EnumItemList<LraMode> g_lraModes;
EnumItemList<LraRange> g_lraRanges;
EnumItemList<LraColorAssignment> g_lraColorAssignments;

namespace {

const EnumItemRow<LraMode> LraModeRows[] = {
    {LraModeBar, "LraModeBar", "LRA Bar"},
    {LraModeMagicEyeAbsolute, "LraModeMagicEyeAbsolute", "MagicLRA"},
    {LraModeMagicEyeRelative, "LraModeMagicEyeRelative", "MagicLRA + I"},
    {LraModeMagicEyeRelativeNumeric, "LraModeMagicEyeRelativeNumeric", "MagicLRA + I + Num"},
};

const EnumItemRow<LraRange> LraRangeRows[] = {
    {LraRange6, "LraRange6", "6 LU"},
    {LraRange10, "LraRange10", "10 LU"},
    {LraRange20, "LraRange20", "20 LU"},
    {LraRange30, "LraRange30", "30 LU"},
};

const EnumItemRow<LraColorAssignment> LraColorAssignmentRows[] = {
    {LraColorAssignmentIndividual, "LraColorAssignmentIndividual", "Individual"},
    {LraColorAssignmentBlend, "LraColorAssignmentBlend", "Blend"},
    {LraColorAssignmentSwap, "LraColorAssignmentSwap", "Swap"},
};

} // namespace

void initLraDefines()
{
    TRACE_FUNCTION();
    appendEnumItemsOnce(g_lraModes, LraModeRows, QStringLiteral("LraMode"));
    appendEnumItemsOnce(g_lraRanges, LraRangeRows, QStringLiteral("LraRange"));
    appendEnumItemsOnce(g_lraColorAssignments, LraColorAssignmentRows, QStringLiteral("LraColorAssignment"));
}
