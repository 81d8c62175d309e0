#pragma once

#include "utility/enumitem.h"

// The spacing of the grid lines; value 1 is shown as "coarse".
enum VectorscopeGridLine : int {
    VectorscopeGridLineFine = 0,
    VectorscopeGridLineNormal = 1,
};

// The axes of the grid: left/right or mid/side.
enum VectorscopeGridType : int {
    VectorscopeGridTypeLR = 0,
    VectorscopeGridTypeMS = 1,
};

// How fast the automatic gain follows the level.
enum VectorscopeAgc : int {
    VectorscopeAgcFast = 0,
    VectorscopeAgcSlow = 1,
};

enum VectorscopeChannelMode : int {
    VectorscopeChannelMode2 = 0,
    VectorscopeChannelMode4 = 1,
};

// Empty until initVectorscopeDefines fills them once at start-up; read-only afterwards.
extern EnumItemList<VectorscopeGridLine> g_vectorscopeGridLines;
extern EnumItemList<VectorscopeGridType> g_vectorscopeGridTypes;
extern EnumItemList<VectorscopeAgc> g_vectorscopeAgcs;
extern EnumItemList<VectorscopeChannelMode> g_vectorscopeChannelModes;

// Fills the tables when they are still empty.
void initVectorscopeDefines();
