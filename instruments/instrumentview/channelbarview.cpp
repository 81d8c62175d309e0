/*
 * Draws one channel's strip from pre-rendered sprites and forwards settings and paint passes to
 * its bars. init() renders the frame and two over lamps; paintUpdate() puts the whole frame back,
 * while paintDynamic() restores just the numeric field, writes its texts and picks the lamp. The
 * over state runs from isOver() through a latch with a stopwatch to the lamp sprite, and lampShown
 * records the lamp in each frame buffer so that an unchanged one is skipped. Until init() has run
 * the sprites are null and painting skips them.
 */
#include "instrumentview/channelbarview.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/barview.h"
#include "instrumentview/overindicator.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QByteArray>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int OuterRadius = 10;
constexpr int InnerRadius = 5;
// A mark below this draws no notch.
constexpr int MinMark = 10;
constexpr long long OverHoldMicroseconds = 1000LL * 1000LL;
// The joined texts of a vertical strip.
constexpr size_t MaxJoinedLength = 23;

QPen framePen(SchemeColor colour)
{
    return QPen(QBrush(getQColorSchemeColor(colour)), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The old sprite's pixels when they hold a new sprite of that size, else null.
uint32_t* reusableMemory(const VramSprite* old, int width, int height)
{
    if (!old || !old->getVram() || width <= 0 || height <= 0)
        return nullptr;
    // Only the area counts, not the shape: an old 100 x 20 sprite can hold a new 40 x 50 one. The
    // long long product keeps large sizes from overflowing int.
    const long long had = (long long)old->getWidth() * old->getHeight();
    return had >= (long long)width * height ? old->getVram() : nullptr;
}

bool hasText(const char* text)
{
    return text && *text;
}

bool isManualOverHold()
{
    return g_globalConfig && g_globalConfig->getOverHoldTime() == OverHoldTimeTimeManualReset;
}

// Digits, signs and points with at least one point; the text must not be null. "12" and "1.5e3"
// fail, but "-.-" passes, so the caller still has to check the conversion.
bool isNumberText(const char* text)
{
    bool point = false;
    for (const char* p = text; *p; ++p) {
        if (*p == '.')
            point = true;
        else if (!std::strchr("0123456789-+", *p))
            return false;
    }
    return point;
}

} // namespace

ChannelBarView::ChannelBarView(int x, int y, int width, int height, int channel,
                               std::shared_ptr<BarInstrumentDimension> layout, bool overLampEnabled,
                               MicrosecondClock clock)
    : Widget(x, y, width, height, nullptr)
    , channel(channel)
    , layout(std::move(layout))
    , overLampEnabled(overLampEnabled)
    , overStopwatch(clock)
{
    TRACE_FUNCTION();
}

ChannelBarView::~ChannelBarView()
{
    TRACE_FUNCTION();
    for (BarView* bar : bars)
        delete bar;
    deleteSprites();
}

void ChannelBarView::deleteSprites()
{
    delete frameSprite;
    delete overOnSprite;
    delete overOffSprite;
    frameSprite = nullptr;
    overOnSprite = nullptr;
    overOffSprite = nullptr;
    // These records point at the sprites just deleted. A new sprite at the same address would
    // otherwise pass for one already shown.
    std::fill(std::begin(lampShown), std::end(lampShown), nullptr);
}

void ChannelBarView::init(BarOrientation newOrientation, int markA, int markB, int markC)
{
    TRACE_FUNCTION();
    // The old sprites are held aside until the new ones exist, because their pixel memory may be
    // passed on. The members are null meanwhile, so the exit without a layout leaves no dangling
    // pointer.
    const VramSprite* oldFrame = frameSprite;
    const VramSprite* oldOn = overOnSprite;
    const VramSprite* oldOff = overOffSprite;
    frameSprite = nullptr;
    overOnSprite = nullptr;
    overOffSprite = nullptr;
    orientation = newOrientation;
    if (!layout) {
        printf("ChannelBarView::init: no layout\n");
        delete oldFrame;
        delete oldOn;
        delete oldOff;
        std::fill(std::begin(lampShown), std::end(lampShown), nullptr);
        return;
    }

    frameSprite = new VramSprite(width, height, getSM502SchemeColor(SchemeColor1),
                                 reusableMemory(oldFrame, width, height));
    paintFrame(markA, markB, markC);

    const bool horizontal = orientation == BarOrientationHorizontal;
    // A horizontal strip has its lamp near the right end over the full height, a vertical one at
    // the top over the full width.
    const int lampWidth = horizontal ? layout->getBarLabelHeight() - 2 : width;
    const int lampHeight = horizontal ? height : layout->getBarOverHeight();
    const QString label = getChannelLabel();
    overOnSprite = createOverIndicator(getQColorSchemeColor(getOverOnColor()), lampWidth, lampHeight, true,
                                       layout->getLabelFont(), label, reusableMemory(oldOn, lampWidth, lampHeight));
    overOffSprite = createOverIndicator(getQColorSchemeColor(getOverOffColor()), lampWidth, lampHeight, false,
                                        layout->getLabelFont(), label, reusableMemory(oldOff, lampWidth, lampHeight));
    delete oldFrame;
    delete oldOn;
    delete oldOff;
    std::fill(std::begin(lampShown), std::end(lampShown), nullptr);
}

// The bar frame with its notches and the numeric field, on the transparent key.
void ChannelBarView::paintFrame(int markA, int markB, int markC)
{
    TRACE_FUNCTION();
    QPainter* painter = frameSprite->startPainting();
    if (!painter)
        return;
    // Covers the whole sprite, since reused memory may still hold the old picture. What keeps this
    // colour is left out by drawNonTransparent().
    painter->fillRect(0, 0, width, height, getQColorSchemeColor(SchemeColor1));
    painter->setRenderHint(QPainter::Antialiasing, true);

    const bool horizontal = orientation == BarOrientationHorizontal;
    // Horizontal strips mark the top and bottom edges, vertical ones the left and right.
    int marks[3] = {markA, markC, markB};
    // A mark of 10 becomes 13 in a horizontal strip and 14 in a vertical one, while 9 becomes 0
    // for no notch. The order A, C, B is the one the path function gets.
    for (int& mark : marks) {
        if (mark < MinMark)
            mark = 0;
        else
            mark += horizontal ? 3 : 4;
    }
    const int barX = horizontal ? layout->getBarNumericHeight() : 0;
    const int barY = horizontal ? 0 : layout->getBarHeaderHeight();
    const int barW = horizontal ? layout->getBarHeight() : width;
    const int barH = horizontal ? height : layout->getBarHeight();
    auto path = [&](int inset, int radius, const int (&m)[3]) {
        return horizontal ? createBarFramePathPath(barX + inset, barY + inset, barW - 2 * inset, barH - 2 * inset,
                                                   radius, m[0], m[1], m[2], 0, 0, 0)
                          : createBarFramePathPath(barX + inset, barY + inset, barW - 2 * inset, barH - 2 * inset,
                                                   radius, 0, 0, 0, m[0], m[1], m[2]);
    };
    if (!noFrame) {
        painter->setPen(framePen(SchemeColor32));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path(1, OuterRadius, marks));
        // The inner path lies at inset 3 instead of 1, so its marks drop by 2 to stay in place: 14
        // becomes 12, and 3 + 12 equals 1 + 14. A 0 has to stay 0, as it means no notch.
        int inner[3] = {marks[0], marks[1], marks[2]};
        for (int& mark : inner) {
            if (mark != 0)
                mark -= 2;
        }
        painter->setPen(framePen(SchemeColor30));
        painter->setBrush(getQColorSchemeColor(SchemeColor30));
        painter->drawPath(path(3, InnerRadius, inner));
    }
    const int numeric = layout->getBarNumericHeight();
    // A numeric height of 0 gives a strip without a field. The place used here has to agree with
    // getNumericFieldRect() and with the part paintDynamic() restores.
    if (numeric != 0) {
        const QPainterPath field = horizontal
            ? createBarFramePathPath(0, 0, numeric, height, OuterRadius, 0, 0, 0, 0, 0, 0)
            : createBarFramePathPath(0, layout->getBarLabelHeight(), width, numeric, OuterRadius, 0, 0, 0, 0, 0, 0);
        painter->setPen(framePen(SchemeColor31));
        painter->setBrush(getQColorSchemeColor(SchemeColor31));
        painter->drawPath(field);
    }
    frameSprite->finishPainting();
}

// Bars paint in the order added. Add them before setMemory() or setGain(), which reach only the
// bars already in the list.
void ChannelBarView::addBar(BarView* bar)
{
    TRACE_FUNCTION();
    if (bar)
        bars.push_back(bar);
}

BarView* ChannelBarView::getBarView(int index) const
{
    if (index < 0 || index >= getBarCount())
        return nullptr;
    return bars[size_t(index)];
}

// The field of the frame sprite moved to the strip's position: a vertical strip at y 20 with a
// label height of 15 has its field at y 35.
QRect ChannelBarView::getNumericFieldRect() const
{
    if (!layout || layout->getBarNumericHeight() <= 0)
        return QRect();
    if (orientation == BarOrientationHorizontal)
        return QRect(x, y, layout->getBarNumericHeight(), height);
    return QRect(x, y + layout->getBarLabelHeight(), width, layout->getBarNumericHeight());
}

void ChannelBarView::setMemory(bool value)
{
    TRACE_FUNCTION();
    memoryShown = value;
    for (BarView* bar : bars)
        bar->setMemory(value);
}

void ChannelBarView::peakholdReset()
{
    TRACE_FUNCTION();
    for (BarView* bar : bars)
        bar->peakholdReset();
}

void ChannelBarView::setGain(bool value)
{
    TRACE_FUNCTION();
    for (BarView* bar : bars)
        bar->setGain(value);
}

void ChannelBarView::resetMemory()
{
    TRACE_FUNCTION();
    for (BarView* bar : bars)
        bar->resetMemory();
    // While the hold is in use, the manual setting has no timeout and the latch is cleared only
    // here. If the over is still present, the next paintDynamic() sets it again.
    if (isManualOverHold())
        overLatched = false;
}

void ChannelBarView::paintStaticBackground()
{
    for (BarView* bar : bars)
        bar->paintStaticBackground();
}

void ChannelBarView::paintStaticForeground()
{
    for (BarView* bar : bars)
        bar->paintStaticForeground();
}

void ChannelBarView::paintFast()
{
    for (BarView* bar : bars)
        bar->paintFast();
}

void ChannelBarView::paintUpdate()
{
    TRACE_FUNCTION();
    if (frameSprite)
        frameSprite->drawNonTransparent(x, y);
    for (BarView* bar : bars)
        bar->invalidate();
    // The redraw above outdates these records; with them in place drawLamp() would go on skipping
    // a lamp that has to be drawn again.
    std::fill(std::begin(lampShown), std::end(lampShown), nullptr);
}

bool ChannelBarView::mouseSlide(int, int)
{
    return false;
}

// The wide stopwatch reading: a lamp held while no frame ran (a menu was open) still
// goes out.
void ChannelBarView::updateOverLamp()
{
    const bool over = isOver();
    if (!useOverHoldTime()) {
        overLatched = over;
        return;
    }
    // Restarting the stopwatch before it is read below keeps the lamp lit during a lasting over.
    // After an over last seen at 0, the lamp goes out at the first call from 1,000,000
    // microseconds on.
    if (over) {
        overLatched = true;
        overStopwatch.reset();
    }
    if (!isManualOverHold() && overStopwatch.getElapsedMicrosecondsLongLong() >= OverHoldMicroseconds)
        overLatched = false;
}

void ChannelBarView::paintDynamic()
{
    TRACE_FUNCTION();
    // Comes first because drawLamp() chooses its sprite by the latch.
    updateOverLamp();
    if (layout) {
        FastFont* font = layout->getLabelFont();
        const uint32_t colour = getSM502SchemeColor(SchemeColor21);
        // Both pointers are held until the texts are drawn, so the second call must not overwrite
        // the text of the first.
        const char* first = getFirstNumLabel();
        const char* second = getSecondNumLabel();
        if (orientation == BarOrientationHorizontal) {
            const int numeric = layout->getBarNumericHeight();
            // Copying the field from the frame sprite wipes the old texts before new ones are
            // drawn.
            if (frameSprite)
                frameSprite->drawNonTransparent(x, y, numeric, height, 0, 0);
            paintHorizontalTexts(font, colour, first, second);
            // Counted from the right end: width 400, header height 30 and correlator height 0 give
            // x + 372.
            drawLamp(x + width - layout->getBarHeaderHeight() + 2 + layout->getStereoCorrelatorHeight(), y);
        } else {
            const int label = layout->getBarLabelHeight();
            if (frameSprite)
                frameSprite->drawNonTransparent(x, y + label, width, layout->getBarNumericHeight(), 0, label);
            drawLamp(x, y);
            paintVerticalText(font, colour, first, second);
        }
    }
    for (BarView* bar : bars)
        bar->paintDynamic();
}

void ChannelBarView::paintHorizontalTexts(FastFont* font, uint32_t colour, const char* first, const char* second)
{
    const int w = layout->getBarNumericHeight() - 2;
    const int f = font ? font->getSize() : 0;
    const int h = height;
    const int count = getBarCount();
    if (hasText(first) && hasText(second)) {
        // With three bars the first text gets a row of one font size. At font size 12 and height
        // 40 the second gets 40 - 24 = 16 below it; at height 30 only 6 would be left, so it takes
        // the remaining 18.
        if (count == 3) {
            drawTextLineInRectRounded(font, x, y, w, f, colour, first);
            drawTextLineInRectRounded(font, x, y + f, w, h - 2 * f < f ? h - f : h - 2 * f, colour, second);
        } else {
            drawTextLineInRectRounded(font, x, y, w, h / 2, colour, first);
            drawTextLineInRectRounded(font, x, y + h / 2, w, h / 2, colour, second);
        }
        return;
    }
    // A lone first text keeps the place it has beside a second one when there are two or three
    // bars; other counts give it the full height.
    if (hasText(first))
        drawTextLineInRectRounded(font, x, y, w, count == 2 ? h / 2 : count == 3 ? f : h, colour, first);
    if (hasText(second)) {
        if (count == 2)
            drawTextLineInRectRounded(font, x, y + h / 2, w, h / 2, colour, second);
        else
            drawTextLineInRectRounded(font, x, y, w, h, colour, second);
    }
}

// Both texts share the field as "first / second"; where they do not fit together the
// first shows alone, whole, rather than a cut of both.
void ChannelBarView::paintVerticalText(FastFont* font, uint32_t colour, const char* first, const char* second)
{
    const int fieldY = y + layout->getBarLabelHeight();
    const int fieldHeight = layout->getBarNumericHeight();
    if (hasText(first) && hasText(second)) {
        std::string joined = std::string(first) + " / " + second;
        if (joined.size() > MaxJoinedLength)
            joined.resize(MaxJoinedLength);
        const bool fits = font && font->getTextWidth(joined.c_str()) <= width;
        drawTextLineInRectRounded(font, x, fieldY, width, fieldHeight, colour, fits ? joined.c_str() : first);
        return;
    }
    // At most one text is left here. With neither, text is null and the call below returns without
    // drawing, so the field stays empty.
    const char* text = hasText(second) ? second : hasText(first) ? first : nullptr;
    drawTextLineInRectRounded(font, x, fieldY, width, fieldHeight, colour, text);
}

// Drawn only into a buffer that does not show this lamp already.
void ChannelBarView::drawLamp(int lampX, int lampY)
{
    // The lit sprite needs both the latch and an enabled lamp; a disabled lamp shows the off
    // sprite, created with the same label.
    VramSprite* lamp = overLatched && overLampEnabled ? overOnSprite : overOffSprite;
    // The clamp keeps the index inside the three records. A change of state is drawn once into
    // each buffer as its turn comes.
    const int index = std::clamp(getFramebufferIndex(), 0, 2);
    if (!lamp || lamp == lampShown[index])
        return;
    lamp->draw(lampX, lampY);
    lampShown[index] = lamp;
}

void ChannelBarView::drawTextLineInRectRounded(FastFont* font, int x, int y, int w, int h, uint32_t colour,
                                               const char* text)
{
    if (!font || !text)
        return;
    // "9.75" has 4 characters and stays as it is if it fits; "-12.5" has 5 and is rounded even
    // when there is room.
    const bool tooWide = font->getTextWidth(text) > w || std::strlen(text) > 4;
    if (tooWide && isNumberText(text)) {
        bool ok = false;
        const float value = QByteArray(text).toFloat(&ok);
        // Half away from zero; a text that is no number or no int is drawn as it is.
        const float magnitude = std::fabs(value) + 0.5f;
        // The limit is 2 to the power of 31, so the cast stays within int. "-12.5" gives 12.5 +
        // 0.5 = 13 and with its sign -13; "-0.04" gives a plain 0.
        if (ok && magnitude < 2147483648.0f) {
            const int rounded = int(magnitude) * (value < 0 ? -1 : 1);
            const QByteArray number = QByteArray::number(rounded);
            font->drawTextLineInRect(x, y, w, h, colour, number.constData(), g_fb, m_defaultPitch);
            return;
        }
    }
    font->drawTextLineInRect(x, y, w, h, colour, text, g_fb, m_defaultPitch);
}
