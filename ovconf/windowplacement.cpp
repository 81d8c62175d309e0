#include "ovconf/windowplacement.h"

#include <algorithm>

QPoint windowPlacement(const QRect& stored, const QRect& own, const QRect& geometry, const QRect& frame)
{
    QPoint correction(0, 0);
    const QPoint beyond = stored.bottomRight() - own.bottomRight();
    if (beyond.x() > geometry.right())
        correction.setX(beyond.x() - geometry.right());
    if (beyond.y() > geometry.bottom())
        correction.setY(beyond.y() - geometry.bottom());
    QPoint position = (stored.topLeft() - own.topLeft()) - correction;
    const int frameLeft = geometry.left() - frame.left();
    const int frameTop = geometry.top() - frame.top();
    position.setX(std::max(position.x(), frameLeft));
    position.setY(std::max(position.y(), frameTop));
    return position;
}
