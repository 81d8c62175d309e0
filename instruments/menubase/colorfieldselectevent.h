#pragma once

#include "menubase/event.h"

class ColorFieldsMenu;

// The event of a colour-kind button of the field colour editor: makes the colour at
// that position of a field's list the one the slider edits.
class ColorFieldSelectEvent : public Event
{
public:
    // The editor is not owned; the page clears the pane with the editor's row button.
    ColorFieldSelectEvent(ColorFieldsMenu* menu, int colorIndex);
    ~ColorFieldSelectEvent() override;

    void process() override;

private:
    ColorFieldsMenu* menu;
    int colorIndex;
};
