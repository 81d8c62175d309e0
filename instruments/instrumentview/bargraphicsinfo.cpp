/*
 * Renders bar images into video memory and hands the same image out again for an equal
 * description. create() searches the cache and, on a miss, allocates a surface and calls render(),
 * which paints background, body, the three zones and, for a solid bar, the scale ticks, later
 * steps covering earlier ones. Drawing works in unrotated coordinates, which the fill and pixel
 * helpers turn into the screen's layout when they write. The two cache lists are shared by the
 * whole process and run in parallel. createBarFramePathPath() stands apart and builds the outline
 * of a bar's frame.
 */
#include "instrumentview/bargraphicsinfo.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "instrumentview/scaleview.h"
#include "utility/scale.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "utility/saturatedint.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The image cache: entry i of the keys belongs to entry i of the images. Emptied at
// every rebuild of the screen; GUI thread only.
std::vector<BarGraphicsInfo> g_infos;
std::vector<uint32_t*> g_vrams;

// Opaque black by itself, so it serves as the ground of a segment picture; combined by "or" it
// makes a copied pixel opaque.
constexpr uint32_t OpaqueAlpha = 0xff000000u;
// Depth and half width of a frame notch.
constexpr int NotchSize = 3;
// A second mark nearer than this to the first is left out.
constexpr int MinMarkDistance = 9;

// A negative value becomes 0, a value not below the length the length.
int clampToLength(int value, int length)
{
    if (value < 0)
        return 0;
    return value >= length ? length : value;
}

QPen segmentPen(uint32_t colour)
{
    // fromRgba() keeps the alpha byte, which the QColor constructor taking a QRgb ignores.
    return QPen(QBrush(QColor::fromRgba(colour)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

bool BarGraphicsInfo::operator==(const BarGraphicsInfo& other) const
{
    // The scale is compared by address, not by its ticks. A new field that changes the pixels has
    // to be added here, or bars that differ in it would share one image.
    return scale == other.scale && pitch.pitch == other.pitch.pitch && pitch.height == other.pitch.height
        && width == other.width && height == other.height && backgroundColor == other.backgroundColor
        && normalColor == other.normalColor && operationColor == other.operationColor
        && overColor == other.overColor && orientation == other.orientation && position == other.position
        && normalEnd == other.normalEnd && normalStart == other.normalStart && operationEnd == other.operationEnd
        && operationStart == other.operationStart && overEnd == other.overEnd && overStart == other.overStart
        && segmented == other.segmented && classic == other.classic && segmentHeight == other.segmentHeight
        && markerHeight == other.markerHeight;
}

uint32_t* BarGraphicsInfo::create()
{
    TRACE_FUNCTION();
    // A linear search; the index found in the keys is valid for the images because both lists grow
    // and are emptied together.
    for (size_t i = 0; i < g_infos.size(); ++i) {
        if (g_infos[i] == *this)
            return g_vrams[i];
    }
    if (width < 1 || height < 1) {
        printf("wrong bar dimension: width: %i, height: %i\n", width, height);
        return nullptr;
    }
    // Checked before allocating, so that a pitch that does not match the bar takes nothing from
    // the pool.
    const long long pixels = surfacePixels();
    if (pixels < 0) {
        printf("wrong bar pitch: pitch: %i, height: %i\n", pitch.pitch, pitch.height);
        return nullptr;
    }
    // The size is passed as an int, so a larger surface is treated like an exhausted pool instead
    // of being cut by the cast. A failure is not cached, and the next call tries again.
    uint32_t* image = pixels <= INT_MAX ? g_FrameBuffer.allocate(int(pixels)) : nullptr;
    if (!image) {
        puts("Bar alloc: out of VRAM memory");
        return nullptr;
    }
    // Room in both lists first, so that they cannot get out of step.
    g_infos.reserve(g_infos.size() + 1);
    g_vrams.reserve(g_vrams.size() + 1);
    g_infos.push_back(*this);
    g_vrams.push_back(image);
    render(image);
    return image;
}

long long BarGraphicsInfo::surfacePixels() const
{
    // On a vertical screen a stored line runs along the bar's height. A bar 20 wide and 300 high
    // then needs pitch 300 and height 20, which gives 6000 pixels; the unrotated screen needs 20
    // and 300. Other pitches are refused, since the fills compute addresses from the pitch without
    // a range check.
    const bool vertical = isVerticalScreen(g_screen_rotate);
    const int lineLength = vertical ? height : width;
    const int lines = vertical ? width : height;
    if (pitch.pitch != lineLength || pitch.height != lines)
        return -1;
    return static_cast<long long>(lineLength) * lines;
}

void BarGraphicsInfo::render(uint32_t* image)
{
    TRACE_FUNCTION();
    if (!image || width < 1 || height < 1 || surfacePixels() < 0)
        return;
    // The order matters where zones overlap: operation covers normal, and over covers both. Ticks
    // come last so that no zone hides them; a segmented bar gets its ticks inside the segment fill
    // instead.
    fillRectOffscreenDirect(image, 0, 0, width, height, backgroundColor);
    drawBody(image);
    drawZone(image, normalStart, normalEnd, normalColor, SegmentColorLit);
    drawZone(image, operationStart, operationEnd, operationColor, SegmentColorLit);
    drawZone(image, overStart, overEnd, overColor, SegmentColorLitOver);
    if (!segmented)
        drawScale(image);
}

// The unlit bar, leaving a 1-pixel edge of background along both long sides.
void BarGraphicsInfo::drawBody(uint32_t* image)
{
    TRACE_FUNCTION();
    const bool horizontal = isHorizontal();
    const int x = horizontal ? 0 : 1;
    const int y = horizontal ? 1 : 0;
    const int w = horizontal ? width : width - 2;
    const int h = horizontal ? height - 2 : height;
    if (!segmented) {
        fillRectOffscreenDirect(image, x, y, w, h, backgroundColor);
        return;
    }
    if (!classic) {
        fillRectOffscreenSegmented(image, x, y, w, h, backgroundColor);
        return;
    }
    // The classic bar shows its segments even when unlit, with the part from overStart up to the
    // high end in a second colour. That part ignores overEnd. In a vertical bar the high end is
    // the top, so it starts at row 0 and is height - over rows high.
    fillRectOffscreenSegmented(image, x, y, w, h, getSegmentColor(SegmentColorUnlit));
    const int over = clampToLength(overStart, length());
    const uint32_t overColour = getSegmentColor(SegmentColorUnlitOver);
    if (horizontal)
        fillRectOffscreenSegmented(image, over, 1, width - over, height - 2, overColour);
    else
        fillRectOffscreenSegmented(image, 1, 0, width - 2, height - over, overColour);
}

// A lit zone; litColor is the classic design's colour for it.
void BarGraphicsInfo::drawZone(uint32_t* image, int start, int end, uint32_t colour, SegmentColor litColor)
{
    TRACE_FUNCTION();
    // Clamping both ends first makes a zone that lies wholly outside the bar empty, and the test
    // below then drops it together with reversed zones.
    start = clampToLength(start, length());
    end = clampToLength(end, length());
    if (end <= start)
        return;
    const bool horizontal = isHorizontal();
    // Along the bar from low to high coordinates: a vertical bar grows upwards.
    int from = horizontal ? start : height - end;
    // With height 101, a zone from 10 to 40 covers rows 61 up to, but not including, 91.
    int to = horizontal ? end : height - start;
    if (segmented) {
        // Both ends are rounded by the same rule, so zones that share a boundary also share the
        // rounded one and leave neither gap nor overlap. With a step of 3, rows 61 and 91 become
        // 63 and 93.
        from = roundSegment(from);
        to = roundSegment(to);
        if (classic)
            colour = getSegmentColor(litColor);
    }
    // One pixel stays free along both long sides, as in drawBody(); a bar less than 3 pixels
    // across therefore gets no zone pixels.
    const int x = horizontal ? from : 1;
    const int y = horizontal ? 1 : from;
    const int w = horizontal ? to - from : width - 2;
    const int h = horizontal ? height - 2 : to - from;
    if (segmented)
        fillRectOffscreenSegmented(image, x, y, w, h, colour);
    else
        fillRectOffscreenDirect(image, x, y, w, h, colour);
}

void BarGraphicsInfo::fillRectOffscreenDirect(uint32_t* image, int x, int y, int w, int h, uint32_t colour)
{
    TRACE_FUNCTION();
    if (!image || w <= 0 || h <= 0)
        return;
    // From here on the rectangle is in the stored layout: w runs along a surface line and h counts
    // lines, whatever the bar's orientation.
    rotateRectPitch(pitch, x, y, w, h);
    for (int i = 0; i < h; ++i) {
        uint32_t* row = image + static_cast<long long>(y + i) * pitch.pitch + x;
        std::fill_n(row, w, colour);
    }
}

void BarGraphicsInfo::fillRectOffscreenSegmented(uint32_t* image, int x, int y, int w, int h, uint32_t colour)
{
    TRACE_FUNCTION();
    if (!image || width < 1 || height < 1)
        return;
    // The scratch picture has the size of the whole bar, not of the rectangle, so that segments
    // and ticks keep their bar coordinates and the copy below needs no offset.
    QImage segments(width, height, QImage::Format_ARGB32);
    if (segments.isNull())
        return;
    segments.fill(OpaqueAlpha);
    QPainter painter(&segments);
    // Smoothing would mix the segment colour with the black gaps.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(segmentPen(colour));
    const int step = segmentStep();
    // The rounded start also moves the rectangle that is copied at the end, while its size stays;
    // the final cut removes what then reaches past the bar.
    const bool horizontal = isHorizontal();
    if (horizontal)
        x = roundSegment(x);
    else
        y = roundSegment(y);
    const long long start = horizontal ? x : y;
    // A partly covered segment counts as a whole one: a width of 100 with a step of 3 rounds to
    // 102 and gives 34 segments, at 0, 3 and so on up to 99 from the start.
    const long long count = (horizontal ? roundSegment(w) : roundSegment(h)) / step;
    const long long extent = horizontal ? width : height;
    // Only the segments that can reach the bar are drawn.
    for (long long k = start < 0 ? -start / step : 0; k < count; ++k) {
        const long long at = start + k * step;
        if (at >= extent)
            break;
        // The position fits an int here because it is below the bar's extent. A classic segment is
        // a line one pixel thick; the other design fills step - 1 pixels and leaves one black. The
        // line's end point lies one pixel past the rectangle, and the copy drops it.
        const int s = int(at);
        if (horizontal && classic)
            painter.drawLine(s, y, s, saturatedToInt(static_cast<long long>(y) + h));
        else if (horizontal)
            painter.fillRect(s, y, step - 1, h, QColor::fromRgba(colour));
        else if (classic)
            painter.drawLine(x, s, saturatedToInt(static_cast<long long>(x) + w), s);
        else
            painter.fillRect(x, s, w, step - 1, QColor::fromRgba(colour));
    }
    // The colour tells which fill is running: unlit parts and the over zone of a classic bar use
    // other colours and get no scale lines.
    if (scale && colour == getSegmentColor(SegmentColorLit))
        drawSegmentScaleLines(painter, x, y, w, h);
    // Painting has to be finished before the picture's lines are read directly.
    painter.end();

    // Cut to the bar on every side, so that no pixel lands outside the image.
    const int firstRow = std::max(0, -y);
    const int firstColumn = std::max(0, -x);
    const int rows = int(std::min<long long>(h, static_cast<long long>(height) - y));
    const int columns = int(std::min<long long>(w, static_cast<long long>(width) - x));
    // Pixels go out one by one because each logical point is rotated separately. The black gaps
    // are copied too, so a fill replaces whatever an earlier one left in its rectangle.
    for (int i = firstRow; i < rows; ++i) {
        const auto* line = reinterpret_cast<const uint32_t*>(segments.constScanLine(y + i));
        for (int j = firstColumn; j < columns; ++j)
            setPixelDirect(image, pitch, x + j, y + i, line[x + j] | OpaqueAlpha);
    }
}

// Long ticks and the marker line over lit classic segments. The row (horizontal) or
// column (vertical) where a line ends is the fill's height or width argument.
void BarGraphicsInfo::drawSegmentScaleLines(QPainter& painter, int x, int y, int w, int h)
{
    TRACE_FUNCTION();
    // The lines are placed along the whole bar, but the caller copies only its rectangle, so the
    // ones outside the lit zone do not show. The callers start at 1 and pass the bar's size less
    // 2, which makes that argument also the last row or column inside the edge.
    painter.setPen(segmentPen(getSegmentColor(SegmentColorLitOver)));
    const bool horizontal = isHorizontal();
    const int extent = length();
    auto line = [&](long long at) {
        // Rounding puts a line exactly on a segment start, as the segments themselves are placed;
        // a position of 100 with a step of 3 lands on 102. The range test comes afterwards because
        // rounding can push it off the bar.
        const int c = roundSegment(saturatedToInt(at));
        if (c < 0 || c >= extent)
            return;
        if (horizontal)
            painter.drawLine(c, y, c, h);
        else
            painter.drawLine(x, c, w, c);
    };
    const int count = scale->getScalesCount();
    for (int i = 0; i < count; ++i) {
        const Scale::_scale& entry = scale->getScalesList()[i];
        if (!entry.major)
            continue;
        // The horizontal form maps 1000 to the last column: width 301 and per mille 500 give
        // column 150. The vertical form counts down from the bottom: height 300 and per mille 250
        // give row 225.
        const long long proMill = proMillOf(entry.position);
        line(horizontal ? (static_cast<long long>(width) - 1) * proMill / 1000
                        : height - static_cast<long long>(height) * proMill / 1000);
    }
    // The marker is measured from the high end: the right of a horizontal bar, the top of a
    // vertical one. Zero means no marker.
    if (markerHeight != 0 && classic)
        line(horizontal ? static_cast<long long>(width) - markerHeight - 1 : markerHeight);
}

void BarGraphicsInfo::drawScale(uint32_t* image)
{
    TRACE_FUNCTION();
    // A bar without a scale is a normal case and simply stays without ticks.
    if (!scale || !image)
        return;
    const bool horizontal = isHorizontal();
    const int count = scale->getScalesCount();
    for (int i = 0; i < count; ++i) {
        const Scale::_scale& entry = scale->getScalesList()[i];
        const long long proMill = proMillOf(entry.position);
        const bool shortTick = entry.minor || entry.secondMinor;
        // A tick off the bar, such as per mille 0 of a vertical bar one row below
        // it, is not drawn.
        const long long at = horizontal ? (static_cast<long long>(width) - 1) * proMill / 1000
                                        : height - static_cast<long long>(height) * proMill / 1000;
        if (at < 0 || at >= length())
            continue;
        const int across = horizontal ? height : width;
        // A long tick starts one pixel in and runs to the far edge. A short one covers about the
        // middle third: across 20 pixels it runs from 6 to 12. An entry flagged as both gets both.
        if (entry.major)
            drawTickAcross(image, int(at), 1, across - 1);
        if (shortTick)
            drawTickAcross(image, int(at), across / 3, 2 * (across / 3));
    }
}

// From one pixel across the bar to another, both included.
void BarGraphicsInfo::drawTickAcross(uint32_t* image, int at, int from, int to)
{
    const int across = isHorizontal() ? height : width;
    // Both ends are included, so the last usable pixel is across - 1. In a bar one pixel across, a
    // long tick has from 1 and to 0 and is left out.
    from = std::max(from, 0);
    to = std::min(to, across - 1);
    if (from > to)
        return;
    if (isHorizontal())
        drawPatternVLineOffscreen(image, pitch, at, from, to, BarTickColour, BarTickPattern);
    else
        drawPatternHLineOffscreen(image, pitch, from, at, to, BarTickColour, BarTickPattern);
}

int BarGraphicsInfo::segmentStep() const
{
    // The field's default is 0, which would otherwise be a divisor in roundSegment() and the
    // segment count.
    return std::max(segmentHeight, 1);
}

int BarGraphicsInfo::roundSegment(int v) const
{
    const long long step = segmentStep();
    // Adding step - 1 before the division rounds up: with a step of 3, 7 becomes 9 and 9 stays 9.
    // The sum is formed in 64 bits and saturated, so a value near the int limit cannot wrap.
    return saturatedToInt((static_cast<long long>(v) + step - 1) / step * step);
}

int BarGraphicsInfo::getSegment(int pos) const
{
    const int extent = length();
    // Zones are clamped as in drawZone(), but here both ends belong to the zone. An empty zone
    // contains no position.
    auto inZone = [&](int start, int end) {
        start = clampToLength(start, extent);
        end = clampToLength(end, extent);
        return end > start && pos >= start && pos <= end;
    };
    // Tested first so that a shared boundary goes to the over zone: with operation 60 to 80 and
    // over 80 to 100, position 80 gives 2.
    if (inZone(overStart, overEnd))
        return 2;
    if (inZone(operationStart, operationEnd))
        return 1;
    return 0;
}

uint32_t BarGraphicsInfo::getSegmentColor(SegmentColor color)
{
    switch (color) {
    case SegmentColorUnlitOver:
        return 0xff702000u;
    case SegmentColorLit:
        return 0xffdc6300u;
    case SegmentColorLitOver:
        return 0xffff8000u;
    default:
        return 0xff401d00u;
    }
}

// The pitch includes the dark gap: a classic line of one pixel leaves 2 dark at pitch 3, a filled
// segment has 4 lit and 1 dark at pitch 5.
int getSegmentHeight(BarDesign design)
{
    switch (design) {
    case BarDesignClassic:
        return 3;
    case BarDesignSegment:
        return 5;
    default:
        return 1;
    }
}

void setPixelDirect(uint32_t* image, const tagPitch& pitch, int x, int y, uint32_t colour)
{
    // x and y are the function's own copies, so turning them here leaves the caller's loop
    // counters alone.
    rotateCoordsPitch(pitch, x, y);
    image[static_cast<long long>(pitch.pitch) * y + x] = colour;
}

void clearBarGraphicsCache()
{
    TRACE_FUNCTION();
    // Both lists have to go together, since an index found in one is used in the other. Image
    // pointers handed out before belong to the old pool contents.
    g_infos.clear();
    g_vrams.clear();
}

QPainterPath createBarFramePathPath(int x, int y, int width, int height, int radius, int topMark1, int topMark2,
                                    int bottomMark, int leftMark1, int leftMark2, int rightMark)
{
    TRACE_FUNCTION();
    const int r = radius;
    // A notch may not sit in a rounded corner: with radius 5 and an extent of 100, marks from 5 to
    // 95 stay and others become 0, meaning no notch.
    auto validAlong = [r](int mark, int extent) {
        return r <= mark && mark <= static_cast<long long>(extent) - r ? mark : 0;
    };
    topMark1 = validAlong(topMark1, width);
    bottomMark = validAlong(bottomMark, width);
    leftMark1 = validAlong(leftMark1, height);
    rightMark = validAlong(rightMark, height);
    // A second mark too near the first is dropped; the larger mark is drawn first.
    auto orderPair = [](int& first, int& second) {
        if (std::abs(static_cast<long long>(first) - second) < MinMarkDistance)
            second = 0;
        if (first != 0 && second != 0 && first < second)
            std::swap(first, second);
    };
    // Marks 40 and 46 are 6 apart, so the second is dropped; 40 and 80 become 80 and 40. The path
    // below needs the larger one first on both edges.
    orderPair(leftMark1, leftMark2);
    orderPair(topMark1, topMark2);

    const qreal n = NotchSize;
    const qreal left = x;
    const qreal top = y;
    // The path runs along the last pixel row and column.
    const qreal right = qreal(x) + width - 1;
    const qreal bottom = qreal(y) + height - 1;
    QPainterPath path;
    path.moveTo(left, top + r);
    // Both control points lie on the corner itself, which gives a curve that hugs the corner more
    // closely than a circular arc would.
    path.cubicTo(left, top, left, top, left + r, top);
    // The top edge is drawn from left to right and its marks count from the right edge, so the
    // larger mark is met first.
    for (int mark : {topMark1, topMark2}) {
        if (mark == 0)
            continue;
        const qreal t = right - mark;
        path.lineTo(t - n, top);
        path.lineTo(t, top + n);
        path.lineTo(t + n, top);
    }
    path.lineTo(right - r, top);
    path.cubicTo(right, top, right, top, right, top + r);
    // The right edge runs downwards, so the notch is entered from above; the bottom edge below
    // runs leftwards and enters its notch from the right. Reversing the points would make the
    // outline cross itself.
    if (rightMark != 0) {
        const qreal v = top + rightMark;
        path.lineTo(right, v - n);
        path.lineTo(right - n, v);
        path.lineTo(right, v + n);
    }
    path.lineTo(right, bottom - r);
    path.cubicTo(right, bottom, right, bottom, right - r, bottom);
    if (bottomMark != 0) {
        const qreal t = right - bottomMark;
        path.lineTo(t + n, bottom);
        path.lineTo(t, bottom - n);
        path.lineTo(t - n, bottom);
    }
    path.lineTo(left + r, bottom);
    path.cubicTo(left, bottom, left, bottom, left, bottom - r);
    // The left edge is drawn upwards and its marks count from the top, so here too the larger
    // mark, being lower, comes first.
    for (int mark : {leftMark1, leftMark2}) {
        if (mark == 0)
            continue;
        const qreal v = top + mark;
        path.lineTo(left, v + n);
        path.lineTo(left + n, v);
        path.lineTo(left, v - n);
    }
    path.closeSubpath();
    return path;
}
