/*
 * Answers the channel queries with constants, eight analog inputs and nothing else, and leaves the
 * rest to the base class.
 */
#include "analoginboard.h"

AnalogInBoard::AnalogInBoard(int slot)
    : BoardWithTemperatureSensor(slot)
{
}

const char* AnalogInBoard::getTypeName() const
{
    return "8 channel analog in";
}

int AnalogInBoard::getAnalogInputChannelCount() const
{
    return 8;
}

int AnalogInBoard::getDigitalInputChannelCount() const
{
    return 0;
}

int AnalogInBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int AnalogInBoard::getDigitalOutputChannelCount() const
{
    return 0;
}
