/*
 * Starts a text run empty, with its drawing style already chosen.
 */
#include "textpart.h"

#include "application/debug.h"

TextPart::TextPart(bool inverse)
    : inverse(inverse)
{
    TRACE_FUNCTION();
}
