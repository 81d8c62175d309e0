#pragma once

#include "menubase/group.h"

#include <QString>

class CursorButton;

// A titled cross of four cursor buttons: left, up above down, right.
class CursorButtons : public Group
{
public:
    // Plain arrows, or double arrows for sizes.
    CursorButtons(Widget* parent, const QString& title, bool doubleArrow);
    ~CursorButtons() override;

    CursorButton* getUpButton() const { return up; }
    CursorButton* getDownButton() const { return down; }
    CursorButton* getLeftButton() const { return left; }
    CursorButton* getRightButton() const { return right; }

private:
    CursorButton* up = nullptr;
    CursorButton* down = nullptr;
    CursorButton* left = nullptr;
    CursorButton* right = nullptr;
};
