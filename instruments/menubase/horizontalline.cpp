/*
 * Fills the spacer's whole rectangle with the label background colour of the menu frame; without a
 * frame there is no colour to take and nothing is painted.
 */
#include "horizontalline.h"

#include "application/debug.h"
#include "menubase/menuframe.h"

#include <QPainter>

HorizontalLine::HorizontalLine(Widget* parent, int height)
    : VerticalSpacer(height, parent)
{
    TRACE_FUNCTION();
}

HorizontalLine::~HorizontalLine() = default;

void HorizontalLine::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame)
        return;
    painter->fillRect(QRect(getScreenX0(), getScreenY0(), getWidth(), getHeight()),
                      g_menuFrame->getLabelBackgroundColor());
}
