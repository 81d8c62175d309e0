#pragma once

#include "menubase/horizontallayout.h"

// A row whose first child takes a share of the widget's whole width; the other
// flexible children share the rest equally. Measures itself as a horizontal layout.
class HorizontalPercentLayout : public HorizontalLayout
{
public:
    HorizontalPercentLayout(int percent, int left, int top, int right, int bottom);
    ~HorizontalPercentLayout() override;

    void doLayout() override;

private:
    int percent;
};
