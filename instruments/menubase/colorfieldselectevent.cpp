/*
 * Forwards a colour-kind button's command to the field colour editor: process hands the stored
 * list position to onColorSelect, unchanged and unchecked.
 */
#include "colorfieldselectevent.h"

#include "application/debug.h"
#include "menubase/colorfieldsmenu.h"

ColorFieldSelectEvent::ColorFieldSelectEvent(ColorFieldsMenu* menu, int colorIndex)
    : menu(menu)
    , colorIndex(colorIndex)
{
    TRACE_FUNCTION();
}

ColorFieldSelectEvent::~ColorFieldSelectEvent() = default;

void ColorFieldSelectEvent::process()
{
    TRACE_FUNCTION();
    menu->onColorSelect(colorIndex);
}
