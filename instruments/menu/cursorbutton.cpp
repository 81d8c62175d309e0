/*
 * Draws a square button with arrow lines taken from a table. Each table row names a direction, a
 * single or double form and two end points, given as symbolic points and not as pixels.
 * arrowLines() picks the rows that match and coordinate() turns their points into screen positions
 * for the given rectangle, so the arrows scale with the button. paint() lets the base class draw
 * the button and then lays these lines over it. arrowLines() needs neither a widget nor a painter.
 */
#include "cursorbutton.h"

#include "application/debug.h"
#include "menubase/menuframe.h"

#include <QPainter>

namespace {

// The points an arrow is drawn between: the corners of the button less a margin of
// a seventh of its width, the centre, and the centre shifted by that margin.
enum ArrowPoint : int {
    PointL,
    PointR,
    PointT,
    PointB,
    PointCx,
    PointCy,
    PointCxLess,
    PointCxMore,
    PointCyLess,
    PointCyMore,
};

// One line of an arrow. The x fields must hold a horizontal point (L, R, Cx, CxLess, CxMore) and
// the y fields a vertical one; the compiler can't tell them apart, as both are ArrowPoint.
struct ArrowLine
{
    CursorDirection direction;
    bool doubleArrow;
    ArrowPoint x1;
    ArrowPoint y1;
    ArrowPoint x2;
    ArrowPoint y2;
};

// A plain arrow takes two rows that share its tip, a double arrow four rows, two for each head.
// For example, the double up arrow has its tips at CyLess and CyMore, next to the centre, while
// the double down arrow has them at T and B, on the margins.
const ArrowLine s_arrowLines[] = {
    {CursorDirectionUp, false, PointL, PointCy, PointCx, PointT},
    {CursorDirectionUp, false, PointCx, PointT, PointR, PointCy},
    {CursorDirectionDown, false, PointL, PointCy, PointCx, PointB},
    {CursorDirectionDown, false, PointCx, PointB, PointR, PointCy},
    {CursorDirectionLeft, false, PointCx, PointT, PointL, PointCy},
    {CursorDirectionLeft, false, PointL, PointCy, PointCx, PointB},
    {CursorDirectionRight, false, PointCx, PointT, PointR, PointCy},
    {CursorDirectionRight, false, PointR, PointCy, PointCx, PointB},
    {CursorDirectionUp, true, PointL, PointT, PointCx, PointCyLess},
    {CursorDirectionUp, true, PointR, PointT, PointCx, PointCyLess},
    {CursorDirectionUp, true, PointL, PointB, PointCx, PointCyMore},
    {CursorDirectionUp, true, PointR, PointB, PointCx, PointCyMore},
    {CursorDirectionDown, true, PointL, PointCyLess, PointCx, PointT},
    {CursorDirectionDown, true, PointR, PointCyLess, PointCx, PointT},
    {CursorDirectionDown, true, PointL, PointCyMore, PointCx, PointB},
    {CursorDirectionDown, true, PointR, PointCyMore, PointCx, PointB},
    {CursorDirectionLeft, true, PointL, PointT, PointCxLess, PointCy},
    {CursorDirectionLeft, true, PointL, PointB, PointCxLess, PointCy},
    {CursorDirectionLeft, true, PointR, PointT, PointCxMore, PointCy},
    {CursorDirectionLeft, true, PointR, PointB, PointCxMore, PointCy},
    {CursorDirectionRight, true, PointL, PointCy, PointCxLess, PointT},
    {CursorDirectionRight, true, PointL, PointCy, PointCxLess, PointB},
    {CursorDirectionRight, true, PointR, PointCy, PointCxMore, PointT},
    {CursorDirectionRight, true, PointR, PointCy, PointCxMore, PointB},
};

// The margin comes from the width, also for vertical points, and is rounded down. A 70 by 70
// button at 0,0 has a margin of 10 and its centre at 35: L is 10, R is 60 and CyLess is 25, so the
// plain up arrow runs from 10,35 to 35,10 and on to 60,35.
int coordinate(ArrowPoint point, const QRect& button)
{
    const int m = button.width() / 7;
    const int cx = button.x() + button.width() / 2;
    const int cy = button.y() + button.height() / 2;
    switch (point) {
    case PointL:
        return button.x() + m;
    case PointR:
        return button.x() + button.width() - m;
    case PointT:
        return button.y() + m;
    case PointB:
        return button.y() + button.height() - m;
    case PointCx:
        return cx;
    case PointCy:
        return cy;
    case PointCxLess:
        return cx - m;
    case PointCxMore:
        return cx + m;
    case PointCyLess:
        return cy - m;
    case PointCyMore:
        return cy + m;
    }
    // Reached only by a value outside the enumeration, since the switch handles each point.
    return 0;
}

} // namespace

CursorButton::CursorButton(Widget* parent, CursorDirection direction, bool doubleArrow)
    : MenuButton(parent, QString())
    , direction(direction)
    , doubleArrow(doubleArrow)
{
    TRACE_FUNCTION();
    setHorizontalSizePolicy(SizePolicyFixed);
    // The frame's button height as a fixed width makes the button square; without a frame the
    // width is 0.
    setWidth(g_menuFrame ? g_menuFrame->getButtonHeight() : 0);
    setRepeat(true);
}

CursorButton::~CursorButton()
{
    TRACE_FUNCTION();
}

std::vector<QLine> CursorButton::arrowLines(CursorDirection direction, bool doubleArrow, const QRect& button)
{
    std::vector<QLine> lines;
    for (const ArrowLine& line : s_arrowLines) {
        if (line.direction != direction || line.doubleArrow != doubleArrow)
            continue;
        lines.emplace_back(coordinate(line.x1, button), coordinate(line.y1, button), coordinate(line.x2, button),
                           coordinate(line.y2, button));
    }
    return lines;
}

void CursorButton::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    // The pen comes from the frame, so nothing is painted without one.
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    MenuButton::paint(painter);
    // Save and restore keep the text pen from leaking into whatever is painted next with this
    // painter.
    painter->save();
    painter->setPen(g_menuFrame->getTextPen());
    const QRect button(getScreenX0(), getScreenY0(), getWidth(), getHeight());
    for (const QLine& line : arrowLines(direction, doubleArrow, button))
        painter->drawLine(line);
    painter->restore();
}
