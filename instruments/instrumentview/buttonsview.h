#pragma once

#include "instrumentview/instrumentview.h"

class ButtonsConfig;
class Instrument;

// The view of an instrument's button block: a row or a column of buttons, one for each
// action that has a button or a key function. The buttons are built anew at every
// repaint, so that changed labels and the block's orientation show at once. It never
// takes the focus. GUI thread only.
class ButtonsView : public InstrumentView
{
public:
    // Neither the instrument nor its block is owned; the block may be null.
    ButtonsView(int x, int y, int width, int height, Instrument* instrument, ButtonsConfig* block);
    ~ButtonsView() override;

    void repaint() override;
    bool isFocusable() override { return false; }
    // Smaller than the block's minimum size.
    bool isTooSmall() override;

    ButtonsConfig* getButtonsConfig() const { return block; }

private:
    ButtonsConfig* block;
    // Set while the buttons are rebuilt, so that a repaint the rebuild triggers returns.
    bool rebuilding = false;
};
