/*
 * Draws a two-pixel separator line in the frame's label background colour, with a height set once
 * at construction.
 */
#include "subtitlewithouttext.h"

#include "application/debug.h"
#include "menubase/menuframe.h"

#include <QPainter>

SubtitleWithoutText::SubtitleWithoutText(Widget* parent)
    : Widget(0, 0, 0, g_menuFrame ? g_menuFrame->getButtonHeight() / 3 : 0, parent)
{
    TRACE_FUNCTION();
    setVerticalSizePolicy(SizePolicyFixed);
}

SubtitleWithoutText::~SubtitleWithoutText() = default;

void SubtitleWithoutText::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    const int h = getHeight();
    // A button height of 50 gives h = 16, so the offset is 14 / 2 + 1 = 8 and the line fills rows
    // 8 and 9.
    painter->fillRect(QRect(getScreenX0(), getScreenY0() + (h - 2) / 2 + 1, getWidth(), 2),
                      g_menuFrame->getLabelBackgroundColor());
    Widget::paint(painter);
}
