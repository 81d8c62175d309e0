#pragma once

#include "menubase/colorselectionslider.h"

// The colour selection slider over the instrument palette of 32 colours.
class InstrumentColorSelectionSlider : public ColorSelectionSlider
{
public:
    // Made under the parent and initialised; the caller lays out and repaints.
    static InstrumentColorSelectionSlider* create(Widget* parent, int colorIndex, int defaultColorIndex);
    ~InstrumentColorSelectionSlider() override;

    int getColorCount() override;
    QColor getColor(int index) override;

private:
    InstrumentColorSelectionSlider(Widget* parent, int colorIndex, int defaultColorIndex);
};
