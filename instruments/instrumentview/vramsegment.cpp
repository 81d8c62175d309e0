/*
 * Invalidates a vertical bar's segment by rows, any other's by columns.
 */
#include "instrumentview/vramsegment.h"

void VramSegment::invalidate(BarOrientation orientation, int x, int y, int w, int h)
{
    if (orientation == BarOrientationVertical)
        segment.invalidate(y, h);
    else
        segment.invalidate(x, w);
}
