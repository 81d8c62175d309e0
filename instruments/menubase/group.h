#pragma once

#include "view/widget.h"

// A plain container: children and a layout manager, nothing painted.
class Group : public Widget
{
public:
    explicit Group(Widget* parent);
    ~Group() override;
};
