#pragma once

// Smallest form of the control bar until the real class replaces it: a plain widget.

#include "view/widget.h"

// The bottom bar of the instrument screen.
class Controlbar : public Widget
{
public:
    Controlbar(int x, int y, int width, int height, Widget* parent)
        : Widget(x, y, width, height, parent)
    {
    }
};
