/*
 * Starts at zero size and sets no size policy of its own.
 */
#include "expandingspacer.h"

#include "application/debug.h"

ExpandingSpacer::ExpandingSpacer(Widget* parent)
    : Widget(0, 0, 0, 0, parent)
{
    TRACE_FUNCTION();
}

ExpandingSpacer::~ExpandingSpacer() = default;
