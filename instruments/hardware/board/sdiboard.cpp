/*
 * Reports 32 digital inputs and one reference.
 */
#include "sdiboard.h"

// The slot is fixed here; 2 is the highest one the sensor base class accepts.
SdiBoard::SdiBoard()
    : BoardWithTemperatureSensor(2)
{
}

const char* SdiBoard::getTypeName() const
{
    return "SDI: 32 channel digital in";
}

int SdiBoard::getAnalogInputChannelCount() const
{
    return 0;
}

int SdiBoard::getDigitalInputChannelCount() const
{
    return 32;
}

int SdiBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int SdiBoard::getDigitalOutputChannelCount() const
{
    return 0;
}

int SdiBoard::getReferenceCount() const
{
    return 1;
}
