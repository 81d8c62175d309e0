#include "label.h"

#include "application/debug.h"
#include "menubase/menuframe.h"
#include "view/fastfont.h"

#include <QPainter>

Label::Label(Widget* parent, const QString& text, int flags)
    : Widget(0, 0, 0, g_menuFrame ? g_menuFrame->getButtonHeight() : 0, parent)
    , text(text)
    , flags(flags)
{
    TRACE_FUNCTION();
    setVerticalSizePolicy(SizePolicyFixed);
}

Label::~Label() = default;

void Label::setText(const QString& value)
{
    TRACE_FUNCTION();
    text = value;
    repaint();
}

void Label::setColor(const QColor& value)
{
    TRACE_FUNCTION();
    color = value;
    hasColor = true;
}

// The text starts 5 pixels in and may run as far beyond the right edge.
void Label::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    painter->setFont(meterFont(g_menuFrame->getMenuFontSize()));
    painter->setPen(hasColor ? QPen(color) : g_menuFrame->getTextPen());
    painter->drawText(QRect(getScreenX0() + 5, getScreenY0(), getWidth(), getHeight()), flags, text);
    Widget::paint(painter);
}
