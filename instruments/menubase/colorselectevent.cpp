/*
 * Forwards a colour-kind button's command to the bar colour editor: process hands the stored
 * member pointer to onColorSelect.
 */
#include "colorselectevent.h"

#include "application/debug.h"
#include "menubase/colorfieldmenu.h"

ColorSelectEvent::ColorSelectEvent(ColorFieldMenu* menu, ColorGetter colorGetter)
    : menu(menu)
    , colorGetter(colorGetter)
{
    TRACE_FUNCTION();
}

ColorSelectEvent::~ColorSelectEvent() = default;

void ColorSelectEvent::process()
{
    TRACE_FUNCTION();
    menu->onColorSelect(colorGetter);
}
