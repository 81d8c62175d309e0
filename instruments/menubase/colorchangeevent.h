#pragma once

#include "menubase/event.h"

// Hands each selection of a colour selection slider to whoever owns the colour. The
// slider sets the index and runs process() at once, not through the queue.
class ColorChangeEvent : public Event
{
public:
    ColorChangeEvent();
    ~ColorChangeEvent() override;

    void setColorIndex(int value) { colorIndex = value; }
    int getColorIndex() const { return colorIndex; }

protected:
    // A palette index.
    int colorIndex = 0;
};
