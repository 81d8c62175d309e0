/*
 * Answers questions about a mixed board with constants; only the reference index depends on the
 * slot.
 */
#include "analogindigitalioboard.h"

AnalogInDigitalIoBoard::AnalogInDigitalIoBoard(int slot)
    : BoardWithTemperatureSensor(slot)
{
}

const char* AnalogInDigitalIoBoard::getTypeName() const
{
    return "4 analog in / 4 digital IO";
}

int AnalogInDigitalIoBoard::getAnalogInputChannelCount() const
{
    return 4;
}

int AnalogInDigitalIoBoard::getDigitalInputChannelCount() const
{
    return 4;
}

int AnalogInDigitalIoBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int AnalogInDigitalIoBoard::getDigitalOutputChannelCount() const
{
    return 4;
}

int AnalogInDigitalIoBoard::getReferenceCount() const
{
    return 2;
}

int AnalogInDigitalIoBoard::getReferenceIndex(int n) const
{
    // Slots are spaced four numbers apart and this board uses the first two, so slot 1 gives 4 and
    // 5.
    return getSlot() * 4 + n;
}
