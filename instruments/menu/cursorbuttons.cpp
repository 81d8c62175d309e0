/*
 * Lays out the cross as three columns in one row under the subtitle. The groups nest by their
 * parent argument, and the order of construction is the order on screen, so moving a line moves a
 * button. The four button pointers are kept only for the getters.
 */
#include "cursorbuttons.h"

#include "application/debug.h"
#include "menu/cursorbutton.h"
#include "menubase/expandingspacer.h"
#include "menubase/horizontallayout.h"
#include "menubase/subtitle.h"
#include "menubase/verticallayout.h"

CursorButtons::CursorButtons(Widget* parent, const QString& title, bool doubleArrow)
    : Group(parent, new VerticalLayout(0, 0, 0, 0))
{
    TRACE_FUNCTION();
    new Subtitle(this, title);
    auto* row = new Group(this, new HorizontalLayout(0, 0, 0, 0));
    auto* leftColumn = new Group(row, new VerticalLayout(0, 0, 0, 0));
    // Spacers above and below centre the single button against the middle column, which is two
    // buttons high.
    new ExpandingSpacer(leftColumn);
    left = new CursorButton(leftColumn, CursorDirectionLeft, doubleArrow);
    new ExpandingSpacer(leftColumn);
    auto* middleColumn = new Group(row, new VerticalLayout(0, 0, 0, 0));
    up = new CursorButton(middleColumn, CursorDirectionUp, doubleArrow);
    down = new CursorButton(middleColumn, CursorDirectionDown, doubleArrow);
    auto* rightColumn = new Group(row, new VerticalLayout(0, 0, 0, 0));
    new ExpandingSpacer(rightColumn);
    right = new CursorButton(rightColumn, CursorDirectionRight, doubleArrow);
    new ExpandingSpacer(rightColumn);
}

CursorButtons::~CursorButtons()
{
    TRACE_FUNCTION();
}
