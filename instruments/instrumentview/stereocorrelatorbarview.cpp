/*
 * Shows a stereo correlation as a marker growing from the middle of a track, right or up for
 * positive values and left or down for negative ones. The constructor classifies the size, renders
 * the track into a sprite and then places the scale, in that order, as each step uses what the one
 * before has set. A view below the least size stops after the first step and paints nothing.
 * paintUpdate draws the scale; paintDynamic draws the sprite, the label unless the view is small,
 * and the marker last. Without an instrument the view is vertical and shows zero.
 */
#include "instrumentview/stereocorrelatorbarview.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/scaleview.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QByteArray>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cstdint>

namespace {

constexpr int TrackOuterRadius = 10;
constexpr int TrackInnerRadius = 5;
// Notches nearer the corner than this are left out.
constexpr int SmallestNotch = 10;
// Words (read unsigned) from -1.0 up to just below -1/16, and above +1/16.
constexpr uint32_t FirstRedWord = 0x800000;
constexpr uint32_t LastRedWord = 0xF7FFFF;
constexpr uint32_t FirstGreenWord = 0x080001;
constexpr uint32_t LastGreenWord = 0x7FFFFF;

// Expects the value as a bare 24-bit word: a negative one sign-extended to 32 bits would lie above
// LastRedWord and get the middle colour. Exactly -1/16 (0xF80000) and exactly +1/16 (0x080000) get
// the middle colour too.
uint32_t markerColour(int value)
{
    const uint32_t word = uint32_t(value);
    if (word >= FirstRedWord && word <= LastRedWord)
        return getSM502SchemeColor(SchemeColor19);
    if (word >= FirstGreenWord && word <= LastGreenWord)
        return getSM502SchemeColor(SchemeColor18);
    return getSM502SchemeColor(SchemeColor20);
}

// Notches of the frame path: top 1, top 2, bottom, left 1, left 2, right.
struct Notches
{
    int mark[6];

    QPainterPath path(int x, int y, int w, int h, int radius) const
    {
        return createBarFramePathPath(x, y, w, h, radius, mark[0], mark[1], mark[2], mark[3], mark[4], mark[5]);
    }
    Notches inset() const
    {
        // The inner path starts at 3 instead of 1, so the same place is 2 less along it: in a
        // sprite 100 wide, 49 becomes 47. Zero means no notch and has to stay zero.
        Notches inner = *this;
        for (int& position : inner.mark) {
            if (position > 0)
                position -= 2;
        }
        return inner;
    }
};

Notches trackNotches(bool horizontal, int sw, int sh)
{
    Notches notches{};
    if (horizontal) {
        notches.mark[0] = sw / 2 - 1;
        notches.mark[2] = sw / 2 - 1;
    } else {
        notches.mark[3] = sh / 2;
        notches.mark[5] = sh / 2;
    }
    for (int& position : notches.mark) {
        if (position < SmallestNotch)
            position = 0;
    }
    return notches;
}

} // namespace

StereoCorrelatorBarView::StereoCorrelatorBarView(int x, int y, int width, int height,
                                                 MulticorrelatorInstrument* instrument)
    : Widget(x, y, width, height, nullptr)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    classifySize();
    if (tooSmall)
        return;
    createSprite();
    createScaleView();
}

StereoCorrelatorBarView::~StereoCorrelatorBarView()
{
    TRACE_FUNCTION();
    // The pool takes the sprite's memory back only when the screen is rebuilt.
    delete sprite;
}

bool StereoCorrelatorBarView::isHorizontal() const
{
    return instrument && instrument->isHorizontal();
}

// A lower horizontal bar would put its scale above the view.
QSize StereoCorrelatorBarView::leastSize(bool horizontal)
{
    // At a height of 28 the sprite starts 7 pixels down and the scale 7 pixels above it, exactly
    // at the view's top edge. A width of 80 leaves a bar of 40 pixels, a height of 88 one of 53.
    return horizontal ? QSize(80, 28) : QSize(32, 88);
}

// Only sets flags and clears none, so they must be false beforehand. verySmall comes together with
// small, so a test for small covers both.
void StereoCorrelatorBarView::classifySize()
{
    const QSize least = leastSize(isHorizontal());
    if (isHorizontal()) {
        if (height < least.height()) {
            tooSmall = true;
        } else if (height <= 31) {
            verySmall = true;
            small = true;
        } else if (height <= 59) {
            small = true;
        }
        if (width < least.width())
            tooSmall = true;
        return;
    }
    if (width < least.width()) {
        tooSmall = true;
    } else if (width <= 39) {
        verySmall = true;
        small = true;
    } else if (width <= 59) {
        small = true;
    }
    if (height < least.height())
        tooSmall = true;
    else if (height <= 99)
        shortTrack = true;
}

void StereoCorrelatorBarView::createSprite()
{
    TRACE_FUNCTION();
    const bool horizontal = isHorizontal();
    const int thin = small ? 14 : 20;
    spriteWidth = horizontal ? width - 30 : thin;
    spriteHeight = horizontal ? thin : height - 25;
    if (horizontal) {
        spriteX = (width - spriteWidth) / 2;
        // Moves the track down to make room above: at a height of 60 it runs from 38 to 58, the
        // scale starts at 16 and the label at 3.
        spriteY = (height - spriteHeight) / 2 + (verySmall ? 0 : small ? 8 : 18);
    } else {
        spriteX = (width - spriteWidth) / 2 + (small ? 7 : 10);
        spriteY = shortTrack ? 12 : 25;
    }
    // The track fill starts 3 pixels in and the bar 5, so a rim of track stays visible around the
    // marker. This is set before painting starts, as the scale and marker need it even when there
    // is no painter.
    barX = spriteX + 5;
    barY = spriteY + 5;
    barWidth = spriteWidth - 10;
    barHeight = spriteHeight - 10;

    sprite = new VramSprite(spriteWidth, spriteHeight, getSM502SchemeColor(SchemeColor1), nullptr);
    QPainter* painter = sprite->startPainting();
    if (!painter)
        return;
    const int sw = spriteWidth;
    const int sh = spriteHeight;
    painter->fillRect(0, 0, sw, sh, getQColorSchemeColor(SchemeColor1));
    const Notches outer = trackNotches(horizontal, sw, sh);
    painter->setPen(QPen(getQColorSchemeColor(SchemeColor32), 1.0, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(outer.path(1, 1, sw - 2, sh - 2, TrackOuterRadius));
    const QPainterPath track = outer.inset().path(3, 3, sw - 6, sh - 6, TrackInnerRadius);
    const QColor trackColour = getQColorSchemeColor(SchemeColor30);
    painter->fillPath(track, trackColour);
    painter->setPen(QPen(trackColour, 1.0, Qt::SolidLine));
    painter->drawPath(track);
    sprite->finishPainting();
}

void StereoCorrelatorBarView::createScaleView()
{
    TRACE_FUNCTION();
    const QString name = verySmall ? QStringLiteral("StereoCorrelatorVerySmall")
                         : small   ? QStringLiteral("StereoCorrelatorSmall")
                                   : QStringLiteral("StereoCorrelator");
    Scale* scale = g_scaleManager.getScale(name);
    if (isHorizontal()) {
        const int sy = y + spriteY - 22 + (small ? 1 : 0) + (verySmall ? 14 : 0);
        const int sh2 = verySmall ? 10 : 22;
        scaleView = std::make_shared<ScaleView>(x + barX, sy, barWidth, sh2, width, height, g_font10, scale,
                                                BarOrientationHorizontal, BarDesignSolid, 0, ScalePositionLeft,
                                                barWidth / 2, false, !verySmall, false);
        return;
    }
    // The width has to be known first, as the scale's right edge keeps 3 pixels from the sprite, 2
    // in a small view. The scale takes the bar's own top and height, so it covers the same stretch
    // as the marker.
    const int rw =
        ScaleView::getRequiredWidth(width, height, g_font10, scale, BarOrientationVertical, false, 0);
    scaleView = std::make_shared<ScaleView>(x + spriteX - rw - 3 + (small ? 1 : 0), y + barY, rw, barHeight, width,
                                            height, g_font10, scale, BarOrientationVertical, BarDesignSolid, 0,
                                            ScalePositionLeft, barHeight / 2, false, true, false);
}

QRect StereoCorrelatorBarView::getSpriteRect() const
{
    return QRect(spriteX, spriteY, spriteWidth, spriteHeight);
}

QRect StereoCorrelatorBarView::getBarRect() const
{
    return QRect(barX, barY, barWidth, barHeight);
}

int StereoCorrelatorBarView::calculateBarPosition(int value, int half)
{
    const int p = saturatedTruncation(float(half) * (float(correlationValue(value)) * CorrelationValueScale));
    if (p < -half)
        return -half;
    if (p >= half)
        return half - 1;
    return p;
}

void StereoCorrelatorBarView::paintUpdate()
{
    if (tooSmall || !scaleView)
        return;
    setClipping();
    scaleView->paintUpdate();
}

void StereoCorrelatorBarView::paintDynamic()
{
    if (tooSmall || !sprite)
        return;
    // Has to come first: it covers the marker of the frame before and would hide the new one if
    // drawn later.
    sprite->drawNonTransparent(x + spriteX, y + spriteY);
    if (!small)
        drawLabel();
    drawMarker();
}

void StereoCorrelatorBarView::drawLabel()
{
    AudioGroup* group = instrument ? instrument->getAudioGroup() : nullptr;
    if (!group || !g_font10)
        return;
    const QByteArray text =
        (group->getUserChannelLabel(0) + QStringLiteral(" <> ") + group->getUserChannelLabel(1)).toLatin1();
    const int fontSize = g_font10->getSize();
    const uint32_t colour = getSM502SchemeColor(SchemeColor21);
    if (isHorizontal())
        g_font10->drawTextInRect(x + 20, y + spriteY - 35, width - 40, fontSize, colour, text.constData(), g_fb,
                                 m_defaultPitch);
    else
        g_font10->drawTextInRect(x, y + 5, width, fontSize + 3, colour, text.constData(), g_fb, m_defaultPitch);
}

void StereoCorrelatorBarView::drawMarker()
{
    const bool horizontal = isHorizontal();
    const int half = horizontal ? barWidth / 2 : barHeight / 2;
    const int value = instrument ? instrument->getSsaCorrDat(0) : 0;
    const int p = calculateBarPosition(value, half);
    const uint32_t colour = markerColour(value);
    // The size passed on is positive in each case, so a negative marker starts at its far end: a
    // half of 20 and p of -5 give a start of 15 and a width of 5. A value too small for one pixel
    // still shows as a mark two pixels wide.
    if (horizontal) {
        if (p > 0)
            fillRect(x + barX + half, y + barY, p, barHeight, colour);
        else if (p < 0)
            fillRect(x + barX + half + p, y + barY, -p, barHeight, colour);
        else
            fillRect(x + barX + half - 1, y + barY, 2, barHeight, colour);
        return;
    }
    // Screen y grows downwards, so a positive marker starts p above the middle and a negative one
    // at the middle.
    if (p > 0)
        fillRect(x + barX, y + barY + half - p, barWidth, p, colour);
    else if (p < 0)
        fillRect(x + barX, y + barY + half, barWidth, -p, colour);
    else
        fillRect(x + barX, y + barY + half - 1, barWidth, 2, colour);
}
