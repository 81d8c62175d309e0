/*
 * Fixes the horizontal policy only; the height starts at 0 for the layout to set.
 */
#include "horizontalspacer.h"

#include "application/debug.h"

HorizontalSpacer::HorizontalSpacer(int width, Widget* parent)
    : Widget(0, 0, width, 0, parent)
{
    TRACE_FUNCTION();
    setHorizontalSizePolicy(SizePolicyFixed);
}

HorizontalSpacer::~HorizontalSpacer() = default;
