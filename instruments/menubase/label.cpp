#include "label.h"

#include "application/debug.h"
#include "menubase/menuframe.h"
#include "view/fastfont.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int TextIndent = 5;

} // namespace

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

// The text starts 5 pixels in. A line too wide for the rest is set smaller, and where it
// still does not fit it breaks between words rather than being cut inside one.
void Label::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    const QRect box(getScreenX0() + TextIndent, getScreenY0(), getWidth(), getHeight());
    const int room = getWidth() - TextIndent;
    const QFont font = meterFontFitting(g_menuFrame->getMenuFontSize(), text, room);
    const bool fits = QFontMetrics(font).boundingRect(QRect(0, 0, 1000, 1000), flags, text).width() <= room;
    painter->setFont(font);
    painter->setPen(hasColor ? QPen(color) : g_menuFrame->getTextPen());
    if (fits) {
        painter->drawText(box, flags, text);
    } else {
        // Lines that break can still run past the label's edges: they stop there.
        painter->save();
        painter->setClipRect(QRect(getScreenX0(), getScreenY0(), getWidth(), getHeight()), Qt::IntersectClip);
        painter->drawText(box, flags | Qt::TextWordWrap, text);
        painter->restore();
    }
    Widget::paint(painter);
}
