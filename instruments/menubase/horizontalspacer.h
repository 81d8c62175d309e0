#pragma once

#include "view/widget.h"

// Empty space of a fixed width in a horizontal layout; as high as the layout makes it.
class HorizontalSpacer : public Widget
{
public:
    HorizontalSpacer(int width, Widget* parent);
    ~HorizontalSpacer() override;
};
