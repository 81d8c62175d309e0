#include "instrumentview/overindicator.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "instrumentview/bargraphicsinfo.h"
#include "view/fastfont.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QByteArray>
#include <QRect>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int LampRadius = 5;
constexpr int GradientFactor = 160;
// The least contrast a caption keeps to its lamp.
constexpr double LeastCaptionContrast = 4.5;
// The outline with its antialiased edge, pixels from the sprite's border.
constexpr int LampRim = 2;
constexpr uint32_t BlackPixel = 0xFF000000u;
constexpr uint32_t WhitePixel = 0xFFFFFFFFu;

// Steps of a lamp on a painter of its size: key, gradient fill and outline.
void paintLamp(QPainter* painter, const QColor& colour, int width, int height, bool lit)
{
    TRACE_FUNCTION();
    painter->fillRect(0, 0, width, height, getQColorSchemeColor(SchemeColor1));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath outline = createBarFramePathPath(1, 1, width - 1, height - 1, LampRadius, 0, 0, 0, 0, 0, 0);
    const QPointF centre(width / 2, height / 2);
    QRadialGradient gradient(centre, std::max(width, height), centre);
    gradient.setColorAt(0, lit ? colour.lighter(GradientFactor) : colour.darker(GradientFactor));
    gradient.setColorAt(1, colour);
    painter->fillPath(outline, QBrush(gradient));
    painter->strokePath(outline, QPen(QBrush(colour), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

// WCAG 2 relative luminance of a channel of 0 to 255.
double linearChannel(uint32_t value)
{
    const double c = double(value & 0xFFu) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(uint32_t pixel)
{
    return 0.2126 * linearChannel(pixel >> 16) + 0.7152 * linearChannel(pixel >> 8) + 0.0722 * linearChannel(pixel);
}

// The least contrast of the colour to the lamp's pixels in the box; the outline and the
// key around the lamp do not count.
double leastContrast(const VramSprite& sprite, const QRect& box, uint32_t colour)
{
    double least = 21.0;
    const int rim = LampRim;
    const QRect inside = box & QRect(rim, rim, sprite.getWidth() - 2 * rim, sprite.getHeight() - 2 * rim);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const uint32_t pixel = sprite.getPixel(x, y);
            if (pixel != sprite.getKey())
                least = std::min(least, contrastRatio(pixel, colour));
        }
    }
    return least;
}

// Scheme colour 21 where it stands out enough from the lamp in the box, else black or
// white, whichever stands out more.
uint32_t captionColour(const VramSprite& sprite, const QRect& box)
{
    const uint32_t text = getSM502SchemeColor(SchemeColor21);
    if (leastContrast(sprite, box, text) >= LeastCaptionContrast)
        return text;
    return leastContrast(sprite, box, BlackPixel) >= leastContrast(sprite, box, WhitePixel) ? BlackPixel : WhitePixel;
}

} // namespace

double contrastRatio(uint32_t a, uint32_t b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

VramSprite* createOverIndicator(QColor colour, int width, int height, bool lit, FastFont* font, QString text,
                                uint32_t* memory)
{
    TRACE_FUNCTION();
    auto* sprite = new VramSprite(width, height, getSM502SchemeColor(SchemeColor1), memory);
    QPainter* painter = sprite->startPainting();
    if (!painter)
        return sprite;
    paintLamp(painter, colour, width, height, lit);
    sprite->finishPainting();
    if (!text.isEmpty())
        setOverIndicatorText(font, text, sprite);
    return sprite;
}

void setOverIndicatorText(FastFont* font, QString text, VramSprite* sprite)
{
    TRACE_FUNCTION();
    if (!font || !sprite || !sprite->getVram())
        return;
    const int w = sprite->getWidth();
    const int h = sprite->getHeight();
    const QByteArray caption = text.toLatin1();
    // The colour is chosen for the lamp's rows under the caption, whatever its width, so
    // that lamps of one kind share it.
    if (w > h) {
        const int lineHeight = font->getSize();
        const uint32_t colour = captionColour(*sprite, QRect(0, (h - lineHeight) / 2, w, lineHeight));
        font->drawTextLineInRect(0, 0, w, h, colour, caption.constData(), TextAlignmentCenter, sprite->getVram(),
                                 sprite->getPitch());
        return;
    }
    // Upright: drop characters from the end until the column fits.
    const long long size = font->getSize();
    long long count = caption.size();
    long long top = (h - size * count) / 2;
    while (top < 0 && count > 0) {
        --count;
        top = (h - size * count) / 2;
    }
    if (top < 0 || count == 0)
        return;
    const uint32_t colour = captionColour(*sprite, QRect(0, int(top), w, int(size * count)));
    for (long long i = 0; i < count; ++i) {
        const char c = caption.at(int(i));
        font->drawChar(w / 2 - font->getCharWidth(c) / 2, int(top), colour, c, sprite->getVram(), sprite->getPitch());
        top += size;
    }
}

bool overIndicatorTextFits(FastFont* font, const QString& text, int width, int height)
{
    TRACE_FUNCTION();
    if (!font || text.isEmpty())
        return false;
    const QByteArray caption = text.toLatin1();
    const int room = width - 2 * LampRim;
    if (width > height)
        return font->getTextWidth(caption.constData()) <= room;
    int widest = 0;
    for (char c : caption)
        widest = std::max(widest, font->getCharWidth(c));
    return widest <= room && static_cast<long long>(font->getSize()) * caption.size() <= height;
}

void drawIndicator(QColor colour, int x, int y, int width, int height, bool lit, VramSprite* sprite)
{
    TRACE_FUNCTION();
    if (!sprite || width < 1 || height < 1)
        return;
    if (!sprite->getVram()) {
        printf("VramSprite: out of VRAM\n");
        return;
    }
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return;
    QPainter painter(&image);
    paintLamp(&painter, colour, width, height, lit);
    painter.end();
    copyQtPixelsToVram(sprite->getVram(), sprite->getPitch(), x, y, width, height,
                       reinterpret_cast<const uint32_t*>(image.constBits()), tagPitch(width, height), 0, 0);
}
