/*
 * Builds containers that start at zero size, with or without a layout installed.
 */
#include "group.h"

#include "application/debug.h"

Group::Group(Widget* parent)
    : Widget(0, 0, 0, 0, parent)
{
    TRACE_FUNCTION();
}

Group::Group(Widget* parent, LayoutManager* layout)
    : Group(parent)
{
    setLayout(layout);
}

Group::~Group() = default;
