/*
 * Fills and outlines a rounded panel in a single colour, then hands over to the group's own
 * painting.
 */
#include "buttongroup.h"

#include "application/debug.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"

#include <QPainter>

// The theme colour is read once, here; without a menu frame it starts as an invalid QColor.
ButtonGroup::ButtonGroup(Widget* parent)
    : Group(parent)
    , backgroundColor(g_menuFrame ? g_menuFrame->getLabelBackgroundColor() : QColor())
{
    TRACE_FUNCTION();
}

ButtonGroup::~ButtonGroup() = default;

void ButtonGroup::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame)
        return;
    const QPainterPath path = MenuButton::roundedPath(getScreenX0(), getScreenY0(), getWidth(), getHeight(),
                                                      g_menuFrame->getRoundRadius() / 2);
    painter->fillPath(path, QBrush(backgroundColor));
    painter->strokePath(path, QPen(backgroundColor));
    // Comes last, so that what the group paints lies on top of the fill.
    Group::paint(painter);
}
