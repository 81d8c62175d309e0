/*
 * Draws a rounded panel from one closed path, filled first and outlined second. Widget::paint runs
 * last, so whatever it draws lies on top of the panel.
 */
#include "filledgroup.h"

#include "application/debug.h"
#include "menubase/menuframe.h"

#include <QPainter>
#include <QPainterPath>

FilledGroup::FilledGroup(Widget* parent)
    : Group(parent)
{
    TRACE_FUNCTION();
}

FilledGroup::~FilledGroup() = default;

// The path reaches x + w and y + h, one pixel beyond the group's last column and row.
void FilledGroup::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame)
        return;
    const qreal x = getScreenX0();
    const qreal y = getScreenY0();
    const qreal w = getWidth();
    const qreal h = getHeight();
    const qreal r = g_menuFrame->getRoundRadius();
    QPainterPath path;
    path.moveTo(x, y + r);
    // Both control points sit on the corner itself, so the curve runs closer to it than a circular
    // arc would: with r = 8 its middle is 1 pixel from either edge, a circle's about 2.3.
    path.cubicTo(x, y, x, y, x + r, y);
    path.lineTo(x + w - r, y);
    path.cubicTo(x + w, y, x + w, y, x + w, y + r);
    path.lineTo(x + w, y + h - r);
    path.cubicTo(x + w, y + h, x + w, y + h, x + w - r, y + h);
    path.lineTo(x + r, y + h);
    path.cubicTo(x, y + h, x, y + h, x, y + h - r);
    path.closeSubpath();
    painter->fillPath(path, QBrush(g_menuFrame->getWindowBackgroundColor()));
    painter->strokePath(path, g_menuFrame->getWindowFramePen());
    Widget::paint(painter);
}
