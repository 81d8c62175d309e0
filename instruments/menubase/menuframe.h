#pragma once

// Smallest form of the menu frame until the real class replaces it: no pages, nothing to update.

#include "view/widget.h"

// The menu page stack.
class MenuFrame : public Widget
{
public:
    MenuFrame();
    void updateMainButtons() {}
    // The frame keeps no page history yet.
    int getHistoryCount() const { return 0; }
};

// The one menu frame; null until the application creates it.
extern MenuFrame* g_menuFrame;
