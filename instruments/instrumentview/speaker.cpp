/*
 * Fills a square sprite with its key colour and paints a loudspeaker outline over it once, in the
 * constructor, from eight corner points turned about the centre.
 */
#include "instrumentview/speaker.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The symbol in unit coordinates around its centre.
constexpr double SpeakerPoints[Speaker::PointCount][2] = {
    {-0.26, -0.44}, {0.26, -0.44}, {0.26, 0.0}, {0.61, 0.32}, {0.61, 0.44}, {-0.61, 0.44}, {-0.61, 0.32}, {-0.26, 0.0},
};
constexpr double DegreeInRadians = 0.017453292519943295;
constexpr double StepDegrees = 45.0;

} // namespace

Speaker::Speaker(int rotation, int size, uint32_t key)
    : VramSprite(size, size, key, nullptr)
{
    QPainter* painter = startPainting();
    if (!painter)
        return;
    painter->fillRect(0, 0, getWidth(), getHeight(), QColor::fromRgba(key));
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path(outlinePoint(0, rotation, getWidth()));
    for (int i = 1; i < PointCount; ++i)
        path.lineTo(outlinePoint(i, rotation, getWidth()));
    path.closeSubpath();
    painter->fillPath(path, QBrush(QColor(130, 181, 77, 255)));
    finishPainting();
}

// Unit coordinates from -1 to 1 span the sprite, with y growing downward. The farthest corner lies
// about 0.75 from the centre, so no rotation pushes the outline over the edge. For size 70, corner
// 1 lands at (44.1, 19.6) unturned and at (50.4, 44.1) for rotation 2.
QPointF Speaker::outlinePoint(int index, int rotation, int size)
{
    if (index < 0 || index >= PointCount)
        return QPointF();
    const float angle = float(rotation * DegreeInRadians * StepDegrees);
    const double u = SpeakerPoints[index][0];
    const double v = SpeakerPoints[index][1];
    const float turnedU = float(u * std::cos(double(angle)) - v * std::sin(double(angle)));
    const float turnedV = float(u * std::sin(double(angle)) + v * std::cos(double(angle)));
    const float side = float(size);
    return QPointF(side / 2 + side * turnedU / 2, side / 2 + side * turnedV / 2);
}
