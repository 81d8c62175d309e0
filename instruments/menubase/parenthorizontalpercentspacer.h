#pragma once

#include "view/widget.h"

// Empty space whose width is a share of its parent's current width, recomputed at
// every call.
class ParentHorizontalPercentSpacer : public Widget
{
public:
    ParentHorizontalPercentSpacer(int percent, Widget* parent);
    ~ParentHorizontalPercentSpacer() override;

    // 0 without a parent.
    int getWidth() override;
    int getLayoutWidth() override;

private:
    int percent;
};
