#pragma once

#include "view/widget.h"

// Empty space of a fixed height in a vertical layout; as wide as the layout makes it.
class VerticalSpacer : public Widget
{
public:
    VerticalSpacer(int height, Widget* parent);
    ~VerticalSpacer() override;
};
