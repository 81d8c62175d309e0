/*
 * Answers the layout questions through the base class's axis helpers, with height as the stacking
 * direction. Width, across the stack, asks whether any child is fixed; height, along it, asks
 * whether every child is, so one flexible child keeps the column flexible.
 */
#include "verticallayout.h"

#include "application/debug.h"

VerticalLayout::VerticalLayout(int left, int top, int right, int bottom)
    : LayoutManager(left, top, right, bottom)
{
    TRACE_FUNCTION();
}

VerticalLayout::~VerticalLayout() = default;

void VerticalLayout::doLayout()
{
    TRACE_FUNCTION();
    stackChildren(LayoutAxis::Vertical);
}

int VerticalLayout::getLayoutWidth()
{
    TRACE_FUNCTION();
    return measureAcross(LayoutAxis::Horizontal);
}

int VerticalLayout::getLayoutHeight()
{
    TRACE_FUNCTION();
    return measureAlong(LayoutAxis::Vertical);
}

bool VerticalLayout::isHorizontalFixed()
{
    TRACE_FUNCTION();
    return isAnyChildFixed(LayoutAxis::Horizontal);
}

bool VerticalLayout::isVerticalFixed()
{
    TRACE_FUNCTION();
    return isEveryChildFixed(LayoutAxis::Vertical);
}
