#include "ovconf/blureffect.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double s_maxRadius = 4.0;
// Up to this base line a slide counts as the front slide and is drawn opaque.
constexpr double s_frontBaseLine = 1.02;

} // namespace

BlurEffect::BlurEffect(QGraphicsItem* item)
    : m_item(item)
{
}

void BlurEffect::setBaseLine(double baseLine)
{
    m_baseLine = baseLine;
    adjustForItem();
}

double BlurEffect::radiusFor(double baseLine)
{
    return std::clamp(baseLine, 0.0, s_maxRadius);
}

double BlurEffect::opacityFor(double baseLine)
{
    double opacity = 1.1 - baseLine / 4.0;
    if (opacity > 0.0)
        opacity = std::pow(opacity, 0.4);
    if (baseLine < s_frontBaseLine)
        opacity = 1.0;
    return std::clamp(opacity, 0.0, 1.0);
}

void BlurEffect::adjustForItem()
{
    setBlurRadius(radiusFor(m_baseLine));
}

void BlurEffect::draw(QPainter* painter)
{
    adjustForItem();
    painter->setOpacity(opacityFor(m_baseLine));
    QGraphicsBlurEffect::draw(painter);
}
