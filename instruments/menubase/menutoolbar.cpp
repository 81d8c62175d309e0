/*
 * Sets up a filled group that lays out its children in a row, with the same border on all four
 * sides.
 */
#include "menutoolbar.h"

#include "application/debug.h"
#include "menubase/horizontallayout.h"

namespace {

constexpr int ToolbarBorder = 6;

} // namespace

MenuToolbar::MenuToolbar(Widget* parent)
    : FilledGroup(parent)
{
    TRACE_FUNCTION();
    setLayout(new HorizontalLayout(ToolbarBorder, ToolbarBorder, ToolbarBorder, ToolbarBorder));
}

MenuToolbar::~MenuToolbar() = default;
