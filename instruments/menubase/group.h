#pragma once

#include "view/widget.h"

class LayoutManager;

// A plain container: children and a layout manager, nothing painted.
class Group : public Widget
{
public:
    explicit Group(Widget* parent);
    // Laid out by the layout, which the group then owns.
    Group(Widget* parent, LayoutManager* layout);
    ~Group() override;
};
