/*
 * Cuts three zones at the level, leaving unreached ones empty: with a = 10, b = 20 and level 15,
 * normal is 0 to 10, operation 10 to 15 and over 20 to 20.
 */
#include "barzones.h"

#include "instrumentview/bargraphicsinfo.h"

#include <algorithm>

void setBarZones(BarGraphicsInfo& info, int a, int b, int level)
{
    info.setPosition(level);
    info.setNormalStart(0);
    info.setNormalEnd(std::min(a, level));
    info.setOperationStart(a);
    info.setOperationEnd(a < level ? std::min(b, level) : a);
    info.setOverStart(b);
    info.setOverEnd(b < level ? level : b);
}
