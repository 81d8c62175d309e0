#include "ovconf/blureffect.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double s_maxRadius = 4.0;
// Up to this base line a slide counts as the front slide and is drawn opaque.
constexpr double s_frontBaseLine = 1.02;
// The blur reaches this many pixels per unit of radius, as the standard blur's does.
constexpr double s_radiusScale = 2.5;
// What is left of a full pixel at the blur's reach, in 255ths.
constexpr double s_cutOffIntensity = 2.0;

// Fixed-point precision of the smoothing factor and of the running values.
constexpr int s_factorBits = 12;
constexpr int s_valueBits = 10;

// One exponential smoothing pass each way along a line of premultiplied pixels, each
// channel alike, starting from transparent; step is the distance of neighbouring pixels
// in bytes.
void smoothLine(uchar* first, int count, int step, int factor)
{
    // Running values carry the factor's bits as well, so that they reach a flat colour
    // exactly instead of stopping just below it.
    int value[4] = {0, 0, 0, 0};
    const auto smooth = [&](int i) {
        uchar* pixel = first + i * step;
        for (int c = 0; c < 4; ++c) {
            value[c] += factor * ((pixel[c] << s_valueBits) - (value[c] >> s_factorBits));
            pixel[c] = uchar(value[c] >> (s_valueBits + s_factorBits));
        }
    };
    for (int i = 0; i < count; ++i)
        smooth(i);
    for (int i = count - 2; i >= 0; --i)
        smooth(i);
}

// The exponential blur of the standard blur effect: rows, then columns.
void blurImage(QImage& image, double radius)
{
    const int factor = int(std::lround((1 << s_factorBits) * (1.0 - std::pow(s_cutOffIntensity / 255.0, 1.0 / radius))));
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y)
        smoothLine(image.scanLine(y), width, 4, factor);
    for (int x = 0; x < width; ++x)
        smoothLine(image.bits() + x * 4, height, int(image.bytesPerLine()), factor);
}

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

// Blurs the slide as it stands on screen, so that a slide shrunk to a tenth costs a
// tenth of the work; the result matches a blur of the unscaled slide.
void BlurEffect::draw(QPainter* painter)
{
    adjustForItem();
    painter->setOpacity(opacityFor(m_baseLine));
    if (blurRadius() <= 1.0) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    blurImage(image, s_radiusScale * blurRadius());
    const QTransform transform = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, image);
    painter->setWorldTransform(transform);
}
