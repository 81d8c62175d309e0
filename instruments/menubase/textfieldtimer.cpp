/*
 * Passes each firing of the timer on to the text field's onTimer, so the field decides what a
 * period does.
 */
#include "textfieldtimer.h"

#include "application/debug.h"
#include "menubase/textfield.h"

TextFieldTimer::TextFieldTimer(int intervalMs, TextField* textField, MicrosecondClock clock)
    : Timer(intervalMs, clock)
    , textField(textField)
{
    TRACE_FUNCTION();
}

TextFieldTimer::~TextFieldTimer() = default;

void TextFieldTimer::process()
{
    TRACE_FUNCTION();
    textField->onTimer();
}
