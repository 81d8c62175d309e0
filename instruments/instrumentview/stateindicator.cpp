#include "instrumentview/stateindicator.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "instrumentview/bargraphicsinfo.h"
#include "view/antialiasedfontcache.h"
#include "view/vramsprite.h"

#include <QByteArray>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int FramebufferCount = 3;
constexpr int IndicatorRadius = 10;
constexpr int MaxCaptionSize = 24;
// The caption leaves this much of the height free.
constexpr int CaptionMargin = 5;
// Nor does it reach the rounded ends.
constexpr int CaptionSideMargin = 2;
// A caption that does not fit at this size is left out.
constexpr int MinCaptionSize = 8;

// The caption's font at the largest size from the given one down that lets it fit the
// width; null when it does not fit even the smallest.
AntialiasedFontCache* fittingCaptionFont(const IndicatorState& description, int size, int width,
                                         const QByteArray& caption)
{
    const int room = width - 2 * CaptionSideMargin;
    while (size >= MinCaptionSize) {
        AntialiasedFontCache* font =
            AntialiasedFontCache::createFont(description.textColor, description.fillColor, size, caption.constData());
        const int textWidth = font->getTextWidth(caption.constData());
        if (textWidth <= room)
            return font;
        delete font;
        // Straight to the size the width allows, then down by one while it still does not.
        size = std::min(size - 1, int(static_cast<long long>(size) * std::max(room, 0) / std::max(textWidth, 1)));
    }
    return nullptr;
}

} // namespace

StateIndicator::StateIndicator(int x, int y, int width, int height, Widget* parent)
    : Widget(x, y, width, height, parent)
{
    TRACE_FUNCTION();
}

StateIndicator::~StateIndicator()
{
    TRACE_FUNCTION();
    current = nullptr;
    for (VramSprite* sprite : states)
        delete sprite;
    states.clear();
}

void StateIndicator::addState(int state, IndicatorState description)
{
    TRACE_FUNCTION();
    VramSprite* image = createIndicator(width, height, description);
    VramSprite* replaced = states.value(state, nullptr);
    states.insert(state, image);
    if (!replaced)
        return;
    // The old image goes; when it was shown, the new one takes its place on screen.
    if (current == replaced) {
        current = image;
        pendingRedraws = std::max(pendingRedraws, FramebufferCount);
    }
    delete replaced;
}

void StateIndicator::setState(int state)
{
    TRACE_FUNCTION();
    VramSprite* image = states[state];
    if (image == current)
        return;
    current = image;
    if (pendingRedraws > 0)
        printf("WARNING: Changing the state while redrawing may cause flickering!\n");
    pendingRedraws += FramebufferCount;
}

void StateIndicator::paintDynamic(bool force)
{
    TRACE_FUNCTION();
    if (!current || (!force && pendingRedraws <= 0))
        return;
    current->draw(getScreenX0(), getScreenY0());
    if (pendingRedraws > 0)
        --pendingRedraws;
}

VramSprite* createIndicator(int width, int height, IndicatorState description)
{
    TRACE_FUNCTION();
    const QColor fill = description.fillColor;
    auto* sprite = new VramSprite(width, height, getSM502SchemeColor(SchemeColor1), nullptr);
    QPainter* painter = sprite->startPainting();
    if (!painter)
        return sprite;
    painter->fillRect(0, 0, width, height, getQColorSchemeColor(SchemeColor1));
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath outline =
        createBarFramePathPath(1, 1, width - 1, height - 1, IndicatorRadius, 0, 0, 0, 0, 0, 0);
    painter->fillPath(outline, QBrush(fill));
    painter->strokePath(outline, QPen(QBrush(fill), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    sprite->finishPainting();

    const int size = std::min(height - CaptionMargin, MaxCaptionSize);
    if (description.text.isEmpty() || size < 1 || !sprite->getVram())
        return sprite;
    const QByteArray caption = description.text.toLatin1();
    // A caption too wide for the indicator is drawn smaller, or left out whole.
    AntialiasedFontCache* font = fittingCaptionFont(description, size, width, caption);
    if (!font)
        return sprite;
    const int shownSize = font->getSize();
    const int x = (width - font->getTextWidth(caption.constData())) / 2;
    const int y = (height - shownSize) / 2 - 1;
    font->drawTextOffscreen(sprite->getVram(), sprite->getPitch(), x, y, caption.constData());
    delete font;
    return sprite;
}
