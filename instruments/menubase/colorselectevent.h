#pragma once

#include "menubase/event.h"

class BarAttribute;
class ColorFieldMenu;
class InstrumentColorAttribute;

// The event of a colour-kind button of the bar colour editor: makes that colour kind
// the one the slider edits.
class ColorSelectEvent : public Event
{
public:
    // The member of a bar that returns the colour setting of one kind.
    using ColorGetter = InstrumentColorAttribute* (BarAttribute::*)();

    // The editor is not owned; the page clears the pane with the editor's row button.
    ColorSelectEvent(ColorFieldMenu* menu, ColorGetter colorGetter);
    ~ColorSelectEvent() override;

    void process() override;

private:
    ColorFieldMenu* menu;
    ColorGetter colorGetter;
};
