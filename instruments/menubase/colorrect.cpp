/*
 * Draws one palette colour as a swatch and reports presses on it to its slider. The swatch does
 * not change its own selected flag on a press; the slider sets it on all its swatches.
 */
#include "colorrect.h"

#include "application/debug.h"
#include "menubase/colorselectionslider.h"
#include "menubase/menuframe.h"

#include <QPainter>

namespace {

constexpr int SwatchMargin = 3;
constexpr int FrameWidth = 3;

} // namespace

ColorRect::ColorRect(Widget* parent, const QColor& color, int index, ColorSelectionSlider* slider)
    : Widget(0, 0, 0, g_menuFrame ? g_menuFrame->getButtonHeight() : 0, parent)
    , color(color)
    , index(index)
    , slider(slider)
{
    TRACE_FUNCTION();
    setVerticalSizePolicy(SizePolicyFixed);
}

ColorRect::~ColorRect() = default;

void ColorRect::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!intersectsClipping(painter))
        return;
    const int sx = getScreenX0();
    const int sy = getScreenY0();
    const int w = getWidth();
    const int h = getHeight();
    // A side of 6 pixels or less leaves nothing between the margins. A 40 by 30 widget gets a 34
    // by 24 swatch.
    if (w > 2 * SwatchMargin && h > 2 * SwatchMargin)
        painter->fillRect(QRect(sx + SwatchMargin, sy + SwatchMargin, w - 2 * SwatchMargin, h - 2 * SwatchMargin),
                          color);
    if (!selected || !g_menuFrame)
        return;
    const QColor frame = g_menuFrame->getButtonBrightColor();
    painter->fillRect(QRect(sx, sy, w, FrameWidth), frame);
    painter->fillRect(QRect(sx, sy, FrameWidth, h), frame);
    // The right bar ends flush with the widget: at width 40 it covers columns 37 to 39, inside the
    // margin the swatch left free.
    painter->fillRect(QRect(sx + w - FrameWidth, sy, FrameWidth, h), frame);
    painter->fillRect(QRect(sx, sy + h - FrameWidth, w, FrameWidth), frame);
}

bool ColorRect::mousePressed(int x, int y)
{
    TRACE_FUNCTION();
    if (!isInside(x, y))
        return false;
    // Without a slider the press still counts as handled.
    if (slider)
        slider->selectColorRect(index);
    return true;
}
