/*
 * Fills the spacer's whole area with the menu frame's label background colour; the base class
 * takes the fixed width, and without a menu frame nothing is drawn.
 */
#include "verticalline.h"

#include "application/debug.h"
#include "menubase/menuframe.h"

#include <QPainter>

VerticalLine::VerticalLine(Widget* parent, int width)
    : HorizontalSpacer(width, parent)
{
    TRACE_FUNCTION();
}

VerticalLine::~VerticalLine() = default;

void VerticalLine::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame)
        return;
    painter->fillRect(QRect(getScreenX0(), getScreenY0(), getWidth(), getHeight()),
                      g_menuFrame->getLabelBackgroundColor());
}
