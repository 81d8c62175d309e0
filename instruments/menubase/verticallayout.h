#pragma once

#include "menubase/layoutmanager.h"

// Places the children one below the other, each as wide as the widget's inside.
class VerticalLayout : public LayoutManager
{
public:
    VerticalLayout(int left, int top, int right, int bottom);
    ~VerticalLayout() override;

    void doLayout() override;
    int getLayoutWidth() override;
    int getLayoutHeight() override;
    bool isHorizontalFixed() override;
    bool isVerticalFixed() override;
};
