#pragma once

#include "view/widget.h"

// Empty space that takes its share of whatever a layout has left, on both axes.
class ExpandingSpacer : public Widget
{
public:
    explicit ExpandingSpacer(Widget* parent);
    ~ExpandingSpacer() override;
};
