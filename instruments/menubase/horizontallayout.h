#pragma once

#include "menubase/layoutmanager.h"

// Places the children side by side, each as high as the widget's inside.
class HorizontalLayout : public LayoutManager
{
public:
    HorizontalLayout(int left, int top, int right, int bottom);
    ~HorizontalLayout() override;

    void doLayout() override;
    int getLayoutWidth() override;
    int getLayoutHeight() override;
    bool isHorizontalFixed() override;
    bool isVerticalFixed() override;
};
