#pragma once

#include "utility/enumitem.h"

// The on/off choices of the gates that a loudness standard lets the operator only
// switch: off, or on at the standard's level.
enum RelativeGate : int {
    RelativeGateOff = 0,
    RelativeGate10db = 1,
};

enum SilenceGate : int {
    SilenceGateOff = 0,
    SilenceGate70db = 1,
};

// Empty until initLoudnessTimeMenuDefines fills them at start-up. The items are shared
// with every copy: the time and gate page renames the silence gate's "on" item by the
// unit of the standard it shows.
extern EnumItemList<RelativeGate> g_relativeGates;
extern EnumItemList<SilenceGate> g_silenceGates;

void initLoudnessTimeMenuDefines();
