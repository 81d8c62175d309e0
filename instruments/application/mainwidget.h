#pragma once

#include "view/widget.h"

// The root widget of the instrument screen: it fills the drawing area and holds the
// instrument views, the button views and the two control bars. GUI thread only.
class MainWidget : public Widget
{
public:
    MainWidget(int x, int y, int width, int height);

    // A release anywhere on the screen brings the control bars up; the children still
    // get it.
    bool mouseReleased(int x, int y) override;
};
