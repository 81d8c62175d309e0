#pragma once

#include "instrumentview/instrumentview.h"

class GlobalKeyboardInstrument;

// The global keyboard's view: a row or a column of buttons, one for each key that is
// visible in the view and has a key function. The buttons are built anew at every
// repaint, so that changed names, visibility and orientation show at once. GUI thread
// only.
class GlobalKeyboardView : public InstrumentView
{
public:
    // The model is not owned.
    GlobalKeyboardView(int x, int y, int width, int height, GlobalKeyboardInstrument* model);
    ~GlobalKeyboardView() override;

    void repaint() override;

private:
    GlobalKeyboardInstrument* model;
    // Set while the buttons are rebuilt, so that a repaint the rebuild triggers returns.
    bool rebuilding = false;
};
