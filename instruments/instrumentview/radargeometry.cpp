/*
 * Derives the measures of a radar picture from the available area and a rotation: of() fills in
 * the sizes and positions, and the other methods scale percentages and font sizes by them or count
 * pixels.
 */
#include "instrumentview/radargeometry.h"

#include "utility/saturatedint.h"

#include <algorithm>

namespace {

// Percent of R of the five rings.
const int RingPercent[RadarGeometry::RingCount] = {13, 26, 39, 52, 65};
const int MarkerCount = 100;

int evenBelow(int value)
{
    // Clearing the lowest bit rounds negative values down too: -3 becomes -4.
    return value & ~1;
}

} // namespace

RadarGeometry RadarGeometry::of(int width, int height, int rotation)
{
    RadarGeometry g;
    // An area of 401 by 300 gives side 292, radius 146 and a yOffset of -10.
    g.side = evenBelow(std::min(width, height)) - 8;
    g.radius = g.side / 2;
    g.yOffset = -(g.radius / 14);
    const float r = float(g.radius);
    for (int k = 0; k < RingCount; ++k)
        g.rings[k] = r * float(RingPercent[k]) / 100.0f;
    g.lineWidth = r * 1.3f / 100.0f;
    g.circleWidth = evenBelow(saturatedTruncation(2.0f * g.rings[4] + 16.0f));
    g.centre = g.circleWidth / 2;
    // The picture moves up on the screen, wherever that lies in the stored square.
    const int corner = (g.side - g.circleWidth) / 2;
    // The upward shift is turned with the picture: for a corner of 44 and a yOffset of -10,
    // rotation 0 gives 44, 34 and rotation 1 gives 54, 44.
    const int shiftX[] = {0, -g.yOffset, 0, g.yOffset};
    const int shiftY[] = {g.yOffset, 0, -g.yOffset, 0};
    const int turn = rotation >= 0 && rotation <= 3 ? rotation : 0;
    g.pictureX = corner + shiftX[turn];
    g.pictureY = corner + shiftY[turn];
    g.labelRadius = r * 84.0f / 100.0f;
    g.markerInner = r * 70.0f / 100.0f;
    g.markerOuter = r * 75.0f / 100.0f;
    g.spriteSide = evenBelow(saturatedTruncation(2.0f * g.markerLength()));
    const float s = float(g.side);
    g.lampX = saturatedTruncation(s * 97.0f / 100.0f);
    g.lampY = saturatedTruncation(s * 2.75f / 100.0f);
    g.lampSide = saturatedTruncation(s * 2.8f / 100.0f);
    return g;
}

int RadarGeometry::percentToPixel(int percent) const
{
    return saturatedTruncation(float(percent) * float(side) / 100.0f);
}

int RadarGeometry::fontPixelSize(int size) const
{
    return saturatedTruncation(float(size) * float(radius) / 200.0f);
}

long long RadarGeometry::surfacePixels() const
{
    return hasRoom() ? (long long)side * side : 0;
}

long long RadarGeometry::spriteBankPixels() const
{
    // Starting with 2LL makes the whole product 64-bit.
    return hasRoom() ? 2LL * MarkerCount * spriteSide * spriteSide : 0;
}
