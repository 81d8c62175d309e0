#pragma once

#include "menubase/group.h"

class BarAttribute;

// A narrow preview of one channel's bar colours: from top to bottom background, peak
// hold, over, operation and normal, as a bar meter whose level is in its normal zone.
class MenuBar : public Group
{
public:
    // The bar is not owned; its colours are read at every paint.
    MenuBar(Widget* parent, BarAttribute* bar, int width);
    ~MenuBar() override;

    void paint(QPainter* painter) override;

    // Shows at the caller's next repaint.
    void setBarAttribute(BarAttribute* value) { bar = value; }
    BarAttribute* getBarAttribute() const { return bar; }

private:
    BarAttribute* bar;
};
