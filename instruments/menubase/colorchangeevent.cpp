/*
 * Carries a palette index for subclasses whose process() acts on it.
 */
#include "colorchangeevent.h"

#include "application/debug.h"

ColorChangeEvent::ColorChangeEvent()
{
    TRACE_FUNCTION();
}

ColorChangeEvent::~ColorChangeEvent() = default;
