#pragma once

class BarGraphicsInfo;

// The zones of a bar image lit up to level, as a bar view asks for them: normal up to
// the operation start a, operation up to the over start b, over above it, each cut at
// the level. The level is also the image's position.
void setBarZones(BarGraphicsInfo& info, int a, int b, int level);
