#pragma once

#include "menubase/group.h"

#include <vector>

class InstrumentColorAttribute;

// A narrow preview of a field's colour settings, one segment each from top to bottom;
// the last segment takes what the equal shares leave.
class ColorBar : public Group
{
public:
    // The vector and its settings are not owned; they are read at every paint.
    ColorBar(Widget* parent, std::vector<InstrumentColorAttribute*>* colors, int width);
    ~ColorBar() override;

    // Without settings only the outline is drawn.
    void paint(QPainter* painter) override;

    // Shows at the caller's next repaint.
    void setColorAttributes(std::vector<InstrumentColorAttribute*>* value) { colors = value; }
    std::vector<InstrumentColorAttribute*>* getColorAttributes() const { return colors; }

private:
    std::vector<InstrumentColorAttribute*>* colors;
};
