#pragma once

#include "menubase/horizontalspacer.h"

// A separator down a horizontal layout, as thick as its fixed width.
class VerticalLine : public HorizontalSpacer
{
public:
    VerticalLine(Widget* parent, int width);
    ~VerticalLine() override;

    void paint(QPainter* painter) override;
};
