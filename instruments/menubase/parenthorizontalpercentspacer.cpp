/*
 * Reserves a percentage of the parent's width, giving the layout the same figure as getWidth().
 */
#include "parenthorizontalpercentspacer.h"

#include "application/debug.h"

ParentHorizontalPercentSpacer::ParentHorizontalPercentSpacer(int percent, Widget* parent)
    : Widget(0, 0, 0, 0, parent)
    , percent(percent)
{
    TRACE_FUNCTION();
    setHorizontalSizePolicy(SizePolicyFixed);
}

ParentHorizontalPercentSpacer::~ParentHorizontalPercentSpacer() = default;

int ParentHorizontalPercentSpacer::getWidth()
{
    TRACE_FUNCTION();
    if (!parent)
        return 0;
    // Widened before multiplying so that the product cannot overflow an int. The division
    // truncates: 333 wide at 30 percent gives 9990 / 100 = 99.
    return int((long long)parent->getWidth() * percent / 100);
}

int ParentHorizontalPercentSpacer::getLayoutWidth()
{
    TRACE_FUNCTION();
    return getWidth();
}
