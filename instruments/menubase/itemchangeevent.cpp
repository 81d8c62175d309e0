/*
 * Carries the index that ItemSlider stores just before each process call.
 */
#include "itemchangeevent.h"

#include "application/debug.h"

ItemChangeEvent::ItemChangeEvent()
{
    TRACE_FUNCTION();
}

ItemChangeEvent::~ItemChangeEvent() = default;
