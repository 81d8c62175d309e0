/*
 * Reports two analog outputs, one reference and no inputs.
 */
#include "ov5sdianalogoutboard.h"

Ov5SdiAnalogOutBoard::Ov5SdiAnalogOutBoard(int slot)
    : Board(slot)
{
}

const char* Ov5SdiAnalogOutBoard::getTypeName() const
{
    return "Analog out";
}

int Ov5SdiAnalogOutBoard::getAnalogInputChannelCount() const
{
    // With no analog inputs hasAdcCorrection() is false, and setAnalogGain() does nothing for this
    // board.
    return 0;
}

int Ov5SdiAnalogOutBoard::getDigitalInputChannelCount() const
{
    return 0;
}

int Ov5SdiAnalogOutBoard::getAnalogOutputChannelCount() const
{
    return 2;
}

int Ov5SdiAnalogOutBoard::getDigitalOutputChannelCount() const
{
    return 0;
}

int Ov5SdiAnalogOutBoard::getReferenceCount() const
{
    return 1;
}
