#pragma once

#include "menubase/filledgroup.h"

// The filled row of buttons of the menu frame and of a page's local toolbar: 6 pixels
// free on every side, 4 between the buttons.
class MenuToolbar : public FilledGroup
{
public:
    explicit MenuToolbar(Widget* parent);
    ~MenuToolbar() override;
};
