/*
 * Sets up the test bar and computes the level that lights a wanted number of pixels.
 */
#include "scriptedbarview.h"

ScriptedBarView::ScriptedBarView(int x, int y, int width, int height, int operationStart, int overStart)
    : BarView(x, y, width, height, operationStart, overStart, 0)
{
}

ScriptedBarView::~ScriptedBarView() = default;

int barValueFor(int pixels, int length)
{
    // For 10 of 100 pixels this is 21 * 8388607 / 200 = 880803; 64-bit factors keep the product
    // from overflowing.
    return int((2LL * pixels + 1) * 8388607 / (2LL * length));
}
