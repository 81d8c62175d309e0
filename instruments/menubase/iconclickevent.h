#pragma once

#include "menubase/event.h"

class InstrumentBase;

// The work of a click on an instrument icon. All icons of one list share one event;
// each click sets its instrument and runs it at once, outside the queues.
class IconClickEvent : public Event
{
public:
    IconClickEvent();
    ~IconClickEvent() override;

    // Not owned; null until the first click.
    void setInstrument(InstrumentBase* value) { instrument = value; }
    InstrumentBase* getInstrument() const { return instrument; }

private:
    InstrumentBase* instrument = nullptr;
};
