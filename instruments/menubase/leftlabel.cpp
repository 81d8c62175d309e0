/*
 * Draws a row's label and the background shape behind it. The constructor puts a spacer first in a
 * percent layout, and paint() reads that spacer's width to find where the label ends and the lower
 * half of the shape begins.
 */
#include "leftlabel.h"

#include "application/debug.h"
#include "menubase/expandingspacer.h"
#include "menubase/horizontalpercentlayout.h"
#include "menubase/menuframe.h"
#include "view/fastfont.h"

#include <QPainter>
#include <QPainterPath>

LeftLabel::LeftLabel(Widget* parent, const QString& text, int percent)
    : Widget(0, 0, 0, 0, parent)
    , text(text)
    , labelArea(new ExpandingSpacer(this))
    , backgroundColor(g_menuFrame ? g_menuFrame->getLabelBackgroundColor() : QColor())
{
    // Without a menu frame the background colour stays an invalid QColor, and paint() draws
    // nothing.
    TRACE_FUNCTION();
    setLayout(new HorizontalPercentLayout(percent, 1, 1, 1, 1));
}

LeftLabel::~LeftLabel() = default;

void LeftLabel::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    const qreal x = getScreenX0();
    const qreal y = getScreenY0();
    const qreal w = getWidth();
    const qreal h = getHeight();
    const qreal r = g_menuFrame->getRoundRadius() / 2;
    const qreal a = x + labelArea->getWidth();
    const qreal m = getHeight() / 2;
    // Clockwise from the left edge. With h = 60 and a label 160 wide, m is 30, so the slant climbs
    // from (160, 60) to (130, 30) relative to the row.
    QPainterPath path;
    path.moveTo(x, y + r);
    path.cubicTo(x, y, x, y, x + r, y);
    path.lineTo(x + w - r, y);
    path.cubicTo(x + w, y, x + w, y, x + w, y + r);
    path.lineTo(x + w, y + h - r);
    path.cubicTo(x + w, y + h, x + w, y + h, x + w - r, y + h);
    path.lineTo(a, y + h);
    path.lineTo(a - m, y + m);
    path.lineTo(x + r, y + m);
    path.cubicTo(x, y + m, x, y + m, x, y + m - r);
    path.closeSubpath();
    painter->fillPath(path, QBrush(backgroundColor));
    painter->strokePath(path, QPen(QBrush(backgroundColor), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    painter->setFont(meterFont(g_menuFrame->getMenuFontSize()));
    painter->setPen(g_menuFrame->getTextPen());
    painter->drawText(QRectF(x + 5, y, w, m), Qt::AlignLeft | Qt::AlignVCenter, text);
    Widget::paint(painter);
}
