/*
 * Draws a heading with a two-pixel underline, taking font and colours from the menu frame at each
 * paint. The height, in contrast, is set once at construction.
 */
#include "subtitle.h"

#include "application/debug.h"
#include "menubase/menuframe.h"
#include "view/fastfont.h"

#include <QPainter>

// Multiplying before dividing loses less to truncation: a button height of 50 gives 100 / 3 = 33,
// not 2 * 16 = 32. Without a menu frame the height is 0.
Subtitle::Subtitle(Widget* parent, const QString& text)
    : Widget(0, 0, 0, g_menuFrame ? 2 * g_menuFrame->getButtonHeight() / 3 : 0, parent)
    , text(text)
{
    TRACE_FUNCTION();
    setVerticalSizePolicy(SizePolicyFixed);
}

Subtitle::~Subtitle() = default;

void Subtitle::setText(const QString& value)
{
    TRACE_FUNCTION();
    text = value;
    repaint();
}

void Subtitle::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    const int x = getScreenX0();
    const int y = getScreenY0();
    const int w = getWidth();
    const int h = getHeight();
    painter->setFont(meterFont(g_menuFrame->getMenuFontSize()));
    painter->setPen(g_menuFrame->getTextPen());
    painter->drawText(QRect(x + 5, y, w, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    // Fills the last two pixel rows: at a height of 33, rows 31 and 32.
    painter->fillRect(QRect(x, y + h - 2, w, 2), g_menuFrame->getLabelBackgroundColor());
    Widget::paint(painter);
}
