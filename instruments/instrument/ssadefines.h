#pragma once

#include "instrument/issainstrument.h"
#include "utility/enumitem.h"

// Empty until initSsaDefines fills it once at start-up; read-only afterwards.
extern EnumItemList<SsaScale> g_ssaScales;

// Fills the table when it is still empty.
void initSsaDefines();
