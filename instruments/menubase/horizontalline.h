#pragma once

#include "menubase/verticalspacer.h"

// A separator across a vertical layout, as thick as its fixed height.
class HorizontalLine : public VerticalSpacer
{
public:
    HorizontalLine(Widget* parent, int height);
    ~HorizontalLine() override;

    void paint(QPainter* painter) override;
};
