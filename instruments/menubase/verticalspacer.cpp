/*
 * Starts with width 0 and fixes only the vertical size, leaving the width to the layout.
 */
#include "verticalspacer.h"

#include "application/debug.h"

VerticalSpacer::VerticalSpacer(int height, Widget* parent)
    : Widget(0, 0, 0, height, parent)
{
    TRACE_FUNCTION();
    setVerticalSizePolicy(SizePolicyFixed);
}

VerticalSpacer::~VerticalSpacer() = default;
