#pragma once

#include <QBrush>
#include <QColor>
#include <QPen>

// A solid pen with bevelled joins, as the dial and radar faces draw their lines.
inline QPen solidPen(const QColor& colour, qreal width, Qt::PenCapStyle cap = Qt::SquareCap)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, cap, Qt::BevelJoin);
}
