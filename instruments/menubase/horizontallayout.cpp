/*
 * Maps the axis-neutral helpers of LayoutManager onto a row: width is measured along the stacking
 * direction, height across it.
 */
#include "horizontallayout.h"

#include "application/debug.h"

HorizontalLayout::HorizontalLayout(int left, int top, int right, int bottom)
    : LayoutManager(left, top, right, bottom)
{
    TRACE_FUNCTION();
}

HorizontalLayout::~HorizontalLayout() = default;

void HorizontalLayout::doLayout()
{
    TRACE_FUNCTION();
    stackChildren(LayoutAxis::Horizontal);
}

int HorizontalLayout::getLayoutWidth()
{
    TRACE_FUNCTION();
    return measureAlong(LayoutAxis::Horizontal);
}

int HorizontalLayout::getLayoutHeight()
{
    TRACE_FUNCTION();
    return measureAcross(LayoutAxis::Vertical);
}

bool HorizontalLayout::isHorizontalFixed()
{
    TRACE_FUNCTION();
    // One flexible child is enough to let the whole row stretch.
    return isEveryChildFixed(LayoutAxis::Horizontal);
}

bool HorizontalLayout::isVerticalFixed()
{
    TRACE_FUNCTION();
    // One child of fixed height is enough to fix the height of the row.
    return isAnyChildFixed(LayoutAxis::Vertical);
}
