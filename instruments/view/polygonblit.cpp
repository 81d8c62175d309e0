/*
 * Fills a polygon row by row with the pixels at the same coordinates of another surface, laid over
 * a background colour, and also works out a size that fits a box. The fill starts at the highest
 * vertex and walks the vertex list both ways at once, with one Edge per direction. When a row
 * reaches the end of an edge, that walk moves on to its next vertex, and the pixels between the
 * two edges are written. Bounds are checked once, before the first row, against the extents
 * g_FrameBuffer reports.
 */
#include "polygonblit.h"

#include "application/debug.h"
#include "utility/saturatedint.h"
#include "view/framebuffer.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>

namespace {

using i64 = long long;

// One side of the polygon, stepped one row at a time by an error term.
struct Edge
{
    i64 x = 0;
    // A row moves x by step or by big, which goes one pixel further in the edge's direction; error
    // decides which.
    i64 step = 0;
    i64 big = 0;
    i64 error = 0;
    i64 smallIncrement = 0;
    i64 bigIncrement = 0;
    bool negative = false;

    // Needs y0 and y1 to differ, since dy divides; the caller skips flat edges. Positions are
    // rounded up in both directions: from x 0 to 5 over 3 rows, x runs 0, 2, 4, 5, and from 0 to
    // -5 it runs 0, -1, -3, -5.
    void setUp(i64 x0, i64 y0, i64 x1, i64 y1)
    {
        const i64 dy = y1 - y0;
        const i64 dx = x1 - x0;
        x = x0;
        step = dx / dy;
        negative = dx < 0;
        if (!negative) {
            big = step + 1;
            error = 2 * dx - 2 * dy * step;
            smallIncrement = 2 * dx - 2 * dy * step;
            bigIncrement = 2 * dx - 2 * dy * (step + 1);
        } else {
            big = step - 1;
            error = 2 * (dy * step - dx) - 2 * dy;
            smallIncrement = 2 * (dy * step - dx);
            bigIncrement = 2 * (dy * (step - 1) - dx);
        }
    }

    void next()
    {
        // The tests differ at zero so that both directions round alike and x lands exactly on x1
        // after dy calls.
        const bool takeBig = negative ? error >= 0 : error > 0;
        if (takeBig) {
            x += big;
            error += bigIncrement;
        } else {
            x += step;
            error += smallIncrement;
        }
    }
};

inline uint32_t polygonPixel(uint32_t source, uint32_t red, uint32_t green, uint32_t blue)
{
    const uint32_t a = source >> 24;
    if (a == 0)
        return 0xFF000000u | red << 16 | green << 8 | blue;
    if (a == 0xFF)
        return source | 0xFF000000u;
    // The weights a and 256 - a add up to 256, so the shift divides exactly by their sum: source
    // 200 over background 100 with a = 128 gives 38400 >> 8 = 150.
    const uint32_t r = (((source >> 16) & 0xFF) * a + red * (256 - a)) >> 8;
    const uint32_t g = (((source >> 8) & 0xFF) * a + green * (256 - a)) >> 8;
    const uint32_t b = ((source & 0xFF) * a + blue * (256 - a)) >> 8;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// Lines of a surface given by its pitch; unknown memory is not limited.
i64 surfaceRows(const uint32_t* pixels, int pitch)
{
    // The division drops an incomplete last line. The pitch must not be zero, which the caller has
    // already checked.
    const i64 extent = g_FrameBuffer.extentFrom(pixels);
    return extent >= 0 ? extent / pitch : i64(INT_MAX);
}

} // namespace

void polygonBlitAlpha(QPoint* points, int count, uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int red,
                      int green, int blue)
{
    if (!points || count < 3 || !src || !dst || srcPitch <= 0 || dstPitch <= 0)
        return;
    int top = 0;
    i64 maxY = points[0].y();
    i64 minX = points[0].x();
    i64 maxX = minX;
    for (int i = 1; i < count; ++i) {
        if (points[i].y() < points[top].y())
            top = i;
        maxY = std::max<i64>(maxY, points[i].y());
        minX = std::min<i64>(minX, points[i].x());
        maxX = std::max<i64>(maxX, points[i].x());
    }
    const i64 topY = points[top].y();
    const i64 width = std::min(srcPitch, dstPitch);
    // Source and destination share coordinates, so the smaller surface limits both.
    const i64 rows = std::min(surfaceRows(src, srcPitch), surfaceRows(dst, dstPitch));
    // The last row and the right end are not filled, so they may touch the edge.
    if (topY < 0 || maxY > rows || minX < 0 || maxX > width) {
        printf("polygonBlit: polygon out of range\n");
        return;
    }
    const uint32_t r = uint32_t(std::clamp(red, 0, 255));
    const uint32_t g = uint32_t(std::clamp(green, 0, 255));
    const uint32_t b = uint32_t(std::clamp(blue, 0, 255));

    int forward = top;
    int backward = top;
    Edge forwardEdge;
    Edge backwardEdge;
    forwardEdge.x = backwardEdge.x = points[top].x();
    i64 j = topY;
    while (j < maxY) {
        // A flat edge is stepped over without setUp: n is then 0 and the next pass takes the
        // following vertex. For (2,1) (6,1) (6,4) (2,4) the forward walk skips the top side, then
        // rows 1 to 3 get pixels 2 to 5.
        if (j == points[forward].y()) {
            const int previous = forward;
            forward = (forward + 1) % count;
            if (points[forward].y() != points[previous].y())
                forwardEdge.setUp(points[previous].x(), points[previous].y(), points[forward].x(),
                                  points[forward].y());
        }
        if (j == points[backward].y()) {
            const int previous = backward;
            backward = (backward + count - 1) % count;
            if (points[backward].y() != points[previous].y())
                backwardEdge.setUp(points[previous].x(), points[previous].y(), points[backward].x(),
                                   points[backward].y());
        }
        // Rows until the nearer of the two edge ends. It turns negative when a chain runs upwards,
        // and the fill stops there.
        const i64 n = std::min<i64>(points[forward].y(), points[backward].y()) - j;
        if (n < 0)
            break;
        for (i64 k = 0; k < n; ++k) {
            // Taking the smaller and larger x makes the fill work for either winding of the
            // vertices.
            const i64 from = std::clamp<i64>(std::min(forwardEdge.x, backwardEdge.x), 0, width);
            const i64 to = std::clamp<i64>(std::max(forwardEdge.x, backwardEdge.x), 0, width);
            const uint32_t* s = src + j * srcPitch;
            uint32_t* d = dst + j * dstPitch;
            for (i64 x = from; x < to; ++x)
                d[x] = polygonPixel(s[x], r, g, b);
            ++j;
            forwardEdge.next();
            backwardEdge.next();
        }
    }
}

void polygonBlit(QPoint* points, int count, uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int red,
                 int green, int blue)
{
    polygonBlitAlpha(points, count, src, srcPitch, dst, dstPitch, red, green, blue);
}

void proportionalScaling(int boxWidth, int boxHeight, int& width, int& height)
{
    TRACE_FUNCTION();
    // A zero side would divide by zero below, so width and height stay as they were.
    if (width == 0 || height == 0 || boxWidth == 0 || boxHeight == 0)
        return;
    const float boxRatio = float(boxWidth) / float(boxHeight);
    const float ratio = float(width) / float(height);
    // Kept in float until clamped, so a wild size cannot overflow the conversion.
    float newWidth = 0;
    float newHeight = 0;
    // A box relatively wider than the picture is limited by its height: 200 x 200 in a 100 x 50
    // box becomes 50 x 50. Otherwise the width limits: 400 x 200 in 100 x 100 becomes 100 x 50.
    if (boxRatio > ratio) {
        newWidth = std::trunc(float(width) * (float(boxHeight) / float(height)));
        newHeight = float(boxHeight);
    } else {
        newWidth = float(boxWidth);
        newHeight = std::trunc(float(height) * (float(boxWidth) / float(width)));
    }
    newWidth = std::max(std::min(newWidth, float(boxWidth)), 1.0f);
    newHeight = std::max(std::min(newHeight, float(boxHeight)), 1.0f);
    width = saturatedTruncation(newWidth);
    height = saturatedTruncation(newHeight);
}
