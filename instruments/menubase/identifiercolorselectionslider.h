#pragma once

#include "menubase/colorselectionslider.h"

// The colour selection slider over the identifier palette of 10 colours.
class IdentifierColorSelectionSlider : public ColorSelectionSlider
{
public:
    // Made under the parent and initialised; the caller lays out and repaints.
    static IdentifierColorSelectionSlider* create(Widget* parent, int colorIndex, int defaultColorIndex);
    ~IdentifierColorSelectionSlider() override;

    int getColorCount() override;
    QColor getColor(int index) override;

private:
    IdentifierColorSelectionSlider(Widget* parent, int colorIndex, int defaultColorIndex);
};
