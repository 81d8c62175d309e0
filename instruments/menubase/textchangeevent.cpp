/*
 * Only stores the text; it overrides no process(), leaving the reaction to subclasses.
 */
#include "textchangeevent.h"

#include "application/debug.h"

TextChangeEvent::TextChangeEvent()
{
    TRACE_FUNCTION();
}

TextChangeEvent::~TextChangeEvent() = default;
