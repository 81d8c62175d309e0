/*
 * Edits rectangles on a raster of columns and rows and converts between raster cells and preview
 * pixels. move(), resize() and place() test the result first and leave the rectangle untouched
 * when they return false, while rotate() returns a new rectangle fitted to the raster. Raster sums
 * and products are worked out in long long, so int input near its limits does not overflow on the
 * way.
 */
#include "rasterlayout.h"

#include "application/instruments.h"
#include "view/polygonblit.h"

#include <QSize>

#include <algorithm>
#include <climits>

namespace {

int toInt(long long value)
{
    // Clamps rather than wraps: a value above INT_MAX becomes INT_MAX, not a negative number.
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool fits(long long x0, long long y0, long long width, long long height, int columns, int rows)
{
    // Touching the far edge still fits: in 10 columns a width of 4 fits at 6 but not at 7.
    return x0 >= 0 && x0 + width <= columns && y0 >= 0 && y0 + height <= rows;
}

// Moves the origin towards the top-left until the far edge lies inside, not past 0, then
// cuts what still sticks out.
void pullInside(long long& x0, long long& y0, long long& width, long long& height, int columns, int rows)
{
    // Moving comes before cutting, so that size is lost only when the raster is too small. In 10
    // columns, x0 = 8 with width 5 moves to 5 and keeps its width; width 12 goes to 0 and is cut
    // to 10.
    x0 = std::max(0LL, std::min(x0, columns - width));
    y0 = std::max(0LL, std::min(y0, rows - height));
    width = std::min(width, columns - x0);
    height = std::min(height, rows - y0);
}

RasterRect toRect(long long x0, long long y0, long long width, long long height)
{
    return RasterRect{toInt(x0), toInt(y0), toInt(width), toInt(height)};
}

// One axis of a cell range in pixels: first cell · length / count from the origin.
long long cellOffset(long long cell, int length, int count)
{
    // Multiplying before dividing keeps the rounding from adding up: cell 3 of 3 over 100 pixels
    // gives 100, where 3 times 33 would give 99.
    return count > 0 ? cell * length / count : 0;
}

} // namespace

QRect PixelSpan::clippedTo(const QRect& area) const
{
    const long long x1 = std::max<long long>(left, area.left());
    const long long y1 = std::max<long long>(top, area.top());
    // The far edges are exclusive, left plus width; QRect::right() lies one pixel before that. A
    // span that only touches the area therefore comes out empty.
    const long long x2 = std::min<long long>(left + width, area.left() + area.width());
    const long long y2 = std::min<long long>(top + height, area.top() + area.height());
    if (x2 <= x1 || y2 <= y1)
        return QRect();
    return QRect(int(x1), int(y1), int(x2 - x1), int(y2 - y1));
}

namespace RasterLayout {

bool move(RasterRect& rect, int dx, int dy, int columns, int rows)
{
    const long long x0 = static_cast<long long>(rect.x0) + dx;
    const long long y0 = static_cast<long long>(rect.y0) + dy;
    // Both axes are tested together, so a diagonal step blocked on one axis does not move along
    // the other.
    if (!fits(x0, y0, rect.width, rect.height, columns, rows))
        return false;
    rect.x0 = int(x0);
    rect.y0 = int(y0);
    return true;
}

bool resize(RasterRect& rect, int dw, int dh, int minWidth, int minHeight, int columns, int rows)
{
    long long x0 = rect.x0;
    long long y0 = rect.y0;
    long long width = std::max<long long>(static_cast<long long>(rect.width) + dw, minWidth);
    long long height = std::max<long long>(static_cast<long long>(rect.height) + dh, minHeight);
    pullInside(x0, y0, width, height, columns, rows);
    // Pulling inside can cut the size below the minimum, so it is tested again: with minWidth 12
    // in 10 columns the width becomes 12, is cut to 10 and the call fails, leaving rect as it was.
    if (!fits(x0, y0, width, height, columns, rows) || width < minWidth || height < minHeight)
        return false;
    rect = toRect(x0, y0, width, height);
    return true;
}

RasterRect rotate(const RasterRect& rect, int minWidth, int minHeight, int columns, int rows)
{
    long long x0 = rect.x0;
    long long y0 = rect.y0;
    // The sides trade places, and each is then raised to the minimum of its new axis. The raster
    // has the last word, since pullInside() may cut the result again.
    long long width = std::max<long long>(rect.height, minWidth);
    long long height = std::max<long long>(rect.width, minHeight);
    pullInside(x0, y0, width, height, columns, rows);
    return toRect(x0, y0, width, height);
}

bool place(RasterRect& rect, const QPoint& cell, int columns, int rows)
{
    if (!fits(cell.x(), cell.y(), rect.width, rect.height, columns, rows))
        return false;
    rect.x0 = cell.x();
    rect.y0 = cell.y();
    return true;
}

QPoint cellAt(int x, int y, const QRect& preview, int columns, int rows)
{
    // Not limited to the raster: with 10 columns over a preview 200 wide at x = 100, x = 150 gives
    // column 2 and x = 300 gives 10, which place() refuses. The max() prevents a division by zero
    // for an empty preview.
    const long long column = static_cast<long long>(columns) * (static_cast<long long>(x) - preview.x()) /
                             std::max(1, preview.width());
    const long long row = static_cast<long long>(rows) * (static_cast<long long>(y) - preview.y()) /
                          std::max(1, preview.height());
    return QPoint(toInt(column), toInt(row));
}

PixelSpan cellPixels(const RasterRect& rect, const QRect& preview, int columns, int rows)
{
    PixelSpan span;
    span.left = cellOffset(rect.x0, preview.width(), columns) + preview.x();
    span.top = cellOffset(rect.y0, preview.height(), rows) + preview.y();
    // Scaled from the cell count alone, so rectangles of equal width stay equal in pixels wherever
    // they stand.
    span.width = cellOffset(rect.width, preview.width(), columns);
    span.height = cellOffset(rect.height, preview.height(), rows);
    return span;
}

PixelSpan iconPixels(const RasterRect& rect, const QRect& preview, int columns, int rows)
{
    PixelSpan span = cellPixels(rect, preview, columns, rows);
    // Shifting by 4 and shrinking by 6 leaves 4 pixels free at the left and top and 2 at the right
    // and bottom: a width of 50 from 0 becomes 4 to 48. A tiny cell can end with a negative size,
    // which clippedTo() turns into an empty rectangle.
    span.left += 4;
    span.top += 4;
    span.width -= 6;
    span.height -= 6;
    return span;
}

QSize previewSize(int widgetWidth, int widgetHeight, int graphicsWidth, int graphicsHeight, bool controlbarPermanent,
                  bool portrait)
{
    if (widgetWidth <= 0 || widgetHeight <= 0)
        return QSize();
    int width = graphicsWidth;
    int height = graphicsHeight;
    if (controlbarPermanent)
        height -= portrait ? 2 * g_controlbarHeight : g_controlbarHeight;
    // Tested after the subtraction, because the control bar, counted twice in portrait, can use up
    // the height.
    if (width <= 0 || height <= 0)
        return QSize();
    proportionalScaling(widgetWidth, widgetHeight, width, height);
    return QSize(width, height);
}

} // namespace RasterLayout
