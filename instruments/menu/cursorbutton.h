#pragma once

#include "menubase/menubutton.h"

#include <QLine>
#include <QRect>

#include <vector>

// Which way a cursor button points.
enum CursorDirection : int {
    CursorDirectionUp = 0,
    CursorDirectionDown = 1,
    CursorDirectionLeft = 2,
    CursorDirectionRight = 3,
};

// A square arrow button that repeats while held: a plain arrow, or two heads that point
// inwards for up and left (smaller) and outwards for down and right (larger).
class CursorButton : public MenuButton
{
public:
    CursorButton(Widget* parent, CursorDirection direction, bool doubleArrow);
    ~CursorButton() override;

    void paint(QPainter* painter) override;

    CursorDirection getDirection() const { return direction; }
    bool isDoubleArrow() const { return doubleArrow; }

    // The arrow's lines in a button of that screen rectangle.
    static std::vector<QLine> arrowLines(CursorDirection direction, bool doubleArrow, const QRect& button);

private:
    CursorDirection direction;
    bool doubleArrow;
};
