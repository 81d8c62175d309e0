#include "instrumentview/overindicator.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "instrumentview/bargraphicsinfo.h"
#include "view/fastfont.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int LampRadius = 5;
constexpr int GradientFactor = 160;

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

} // namespace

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
    const uint32_t colour = getSM502SchemeColor(SchemeColor21);
    const QByteArray caption = text.toLatin1();
    if (w > h) {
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
    if (top < 0)
        return;
    for (long long i = 0; i < count; ++i) {
        const char c = caption.at(int(i));
        font->drawChar(w / 2 - font->getCharWidth(c) / 2, int(top), colour, c, sprite->getVram(), sprite->getPitch());
        top += size;
    }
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
