#pragma once

#include "menubase/timer.h"

class TextField;

// Makes a text field's cursor blink.
class TextFieldTimer : public Timer
{
public:
    TextFieldTimer(int intervalMs, TextField* textField, MicrosecondClock clock = nullptr);
    ~TextFieldTimer() override;

    void process() override;

private:
    // Not owned: the field owns this timer.
    TextField* textField;
};
