#pragma once

#include "utility/enumitem.h"

// How the loudness range is shown: a bar, or a magic eye absolute or relative to the
// integrated loudness.
enum LraMode : int {
    LraModeBar = 0,
    LraModeMagicEyeAbsolute = 1,
    LraModeMagicEyeRelative = 2,
    LraModeMagicEyeRelativeNumeric = 3,
};

enum LraRange : int {
    LraRange6 = 0,
    LraRange10 = 1,
    LraRange20 = 2,
    LraRange30 = 3,
};

// Individual uses the three range colours, Blend shades them from one colour, Swap
// paints the whole bar in the colour of the zone the value falls in.
enum LraColorAssignment : int {
    LraColorAssignmentIndividual = 0,
    LraColorAssignmentBlend = 1,
    LraColorAssignmentSwap = 2,
};

// Empty until initLraDefines fills them once at start-up; read-only afterwards.
extern EnumItemList<LraMode> g_lraModes;
extern EnumItemList<LraRange> g_lraRanges;
extern EnumItemList<LraColorAssignment> g_lraColorAssignments;

// Fills the tables when they are still empty.
void initLraDefines();
