#pragma once

#include "instrumentview/indicatorstate.h"
#include "view/widget.h"

#include <QMap>

class VramSprite;

// A lamp that shows one of several images rendered once into video memory, one per
// state number. A switch is drawn into each of the three frame buffers in turn; the
// owning view calls paintDynamic from its own dynamic pass. GUI thread only.
class StateIndicator : public Widget
{
public:
    StateIndicator(int x, int y, int width, int height, Widget* parent);
    ~StateIndicator() override;

    // Renders the state's image at the widget's size; a number already present gets
    // the new image.
    void addState(int state, IndicatorState description);
    // A state without an image shows nothing.
    void setState(int state);
    // Draws the current image while redraws are pending, or always when forced.
    void paintDynamic(bool force);
    using Widget::paintDynamic;

private:
    // Owns the sprites.
    QMap<int, VramSprite*> states;
    VramSprite* current = nullptr;
    // Frames that still have to draw the current image.
    int pendingRedraws = 3;
};

// A rounded lamp of the given size filled with the description's colour and its
// caption centred in the text colour; the caller owns the sprite.
VramSprite* createIndicator(int width, int height, IndicatorState description);
