/*
 * Describes an eight-in, eight-out digital board by fixed counts, with references numbered by
 * slot.
 */
#include "digitalinoutboard.h"

DigitalInOutBoard::DigitalInOutBoard(int slot)
    : BoardWithTemperatureSensor(slot)
{
}

const char* DigitalInOutBoard::getTypeName() const
{
    return "8 channel digital IO";
}

int DigitalInOutBoard::getAnalogInputChannelCount() const
{
    return 0;
}

int DigitalInOutBoard::getDigitalInputChannelCount() const
{
    return 8;
}

int DigitalInOutBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int DigitalInOutBoard::getDigitalOutputChannelCount() const
{
    return 8;
}

int DigitalInOutBoard::getReferenceCount() const
{
    return 4;
}

int DigitalInOutBoard::getReferenceIndex(int n) const
{
    // Four numbers per slot, all used here: slot 0 has 0 to 3, slot 1 has 4 to 7.
    return getSlot() * 4 + n;
}
