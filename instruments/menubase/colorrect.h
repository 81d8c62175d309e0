#pragma once

#include "view/widget.h"

#include <QColor>

class ColorSelectionSlider;

// One swatch of a colour selection slider: the colour inside a 3-pixel margin, framed
// by four 3-pixel bars while selected. A press selects it at once, inside the press
// dispatch; no event is queued.
class ColorRect : public Widget
{
public:
    // The row's layout gives the width; the height is the menu button's.
    ColorRect(Widget* parent, const QColor& color, int index, ColorSelectionSlider* slider);
    ~ColorRect() override;

    void paint(QPainter* painter) override;
    bool mousePressed(int x, int y) override;

    // Shows at the next repaint.
    void setSelected(bool value) { selected = value; }
    bool isSelected() const { return selected; }
    QColor getColor() const { return color; }
    int getIndex() const { return index; }

private:
    QColor color;
    // Palette index.
    int index;
    // Not owned: the slider the swatch's row belongs to.
    ColorSelectionSlider* slider;
    bool selected = false;
};
