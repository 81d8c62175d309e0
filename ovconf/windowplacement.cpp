/*
 * Computes where to move a window so that it opens at a stored rectangle, in 64-bit arithmetic
 * narrowed to int at the very end.
 */
#include "ovconf/windowplacement.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace {

// A point computed in 64 bits, so that no stored rectangle can overflow the arithmetic.
struct WidePoint
{
    qint64 x;
    qint64 y;
};

WidePoint topLeftOf(const QRect& rect)
{
    return {rect.left(), rect.top()};
}

WidePoint bottomRightOf(const QRect& rect)
{
    return {rect.right(), rect.bottom()};
}

int toInt(qint64 value)
{
    // Clamped, as a plain cast could wrap a huge coordinate round to the opposite side.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

QPoint windowPlacement(const QRect& stored, const QRect& own, const QRect& geometry, const QRect& frame)
{
    const WidePoint storedEnd = bottomRightOf(stored);
    const WidePoint ownEnd = bottomRightOf(own);
    const WidePoint beyond{storedEnd.x - ownEnd.x, storedEnd.y - ownEnd.y};
    // With stored x from 900 to 1699, own x from 0 to 799 and geometry.right() 807, beyond.x is
    // 900, the correction 93 and the resulting x 807.
    const WidePoint correction{std::max<qint64>(beyond.x - geometry.right(), 0),
                               std::max<qint64>(beyond.y - geometry.bottom(), 0)};
    const WidePoint storedStart = topLeftOf(stored);
    const WidePoint ownStart = topLeftOf(own);
    // The frame's thickness at the left; with 8 here, a stored left of -50 yields 8.
    const qint64 frameLeft = qint64(geometry.left()) - frame.left();
    const qint64 frameTop = qint64(geometry.top()) - frame.top();
    return QPoint(toInt(std::max(storedStart.x - ownStart.x - correction.x, frameLeft)),
                  toInt(std::max(storedStart.y - ownStart.y - correction.y, frameTop)));
}

bool isPlaceableRect(const QRect& stored)
{
    // QRect's right edge is inclusive, hence the 1; QRect::width() would do this in int.
    const qint64 width = qint64(stored.right()) - stored.left() + 1;
    const qint64 height = qint64(stored.bottom()) - stored.top() + 1;
    const qint64 largest = std::numeric_limits<int>::max();
    return width > 0 && height > 0 && width <= largest && height <= largest;
}
