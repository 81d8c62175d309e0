#pragma once

#include "menubase/event.h"

// Hands each new value of a number slider to whoever owns the number. The slider sets
// the number and runs process() at once, not through the queue.
class NumberChangeEvent : public Event
{
public:
    NumberChangeEvent();
    ~NumberChangeEvent() override;

    void setNumber(float value) { number = value; }
    float getNumber() const { return number; }

protected:
    // Minus infinity while the slider is off.
    float number = 0.0f;
};
