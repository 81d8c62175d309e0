#pragma once

#include "instrumentview/barview.h"

// A bar whose level and numeric word the test sets before each frame.
class ScriptedBarView : public BarView
{
public:
    ScriptedBarView(int x, int y, int width, int height, int operationStart, int overStart);
    ~ScriptedBarView() override;

    int getDspData() override { return level; }
    int getDspDataNum() override { return numeric; }

    int level = 0;
    int numeric = 0;
};

// The bar value that lights pixels of a bar of the given length: the middle of that
// pixel, so that rounding cannot move it.
int barValueFor(int pixels, int length);
