#pragma once

#include "menubase/group.h"

#include <QColor>

// A panel behind rows of buttons: the button's rounded outline filled in the theme's
// label background colour.
class ButtonGroup : public Group
{
public:
    explicit ButtonGroup(Widget* parent);
    ~ButtonGroup() override;

    void paint(QPainter* painter) override;

    // Shows at the next repaint.
    void setBackgroundColor(const QColor& value) { backgroundColor = value; }

private:
    QColor backgroundColor;
};
