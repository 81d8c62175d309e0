/*
 * Reports sixteen digital outputs and one reference, and no inputs.
 */
#include "ov5sdidigitaloutboard.h"

Ov5SdiDigitalOutBoard::Ov5SdiDigitalOutBoard(int slot)
    : Board(slot)
{
}

const char* Ov5SdiDigitalOutBoard::getTypeName() const
{
    return "AES out";
}

int Ov5SdiDigitalOutBoard::getAnalogInputChannelCount() const
{
    return 0;
}

int Ov5SdiDigitalOutBoard::getDigitalInputChannelCount() const
{
    return 0;
}

int Ov5SdiDigitalOutBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int Ov5SdiDigitalOutBoard::getDigitalOutputChannelCount() const
{
    // BoardController::routeAesOutputsToSdi() loops over the same number of channels, so the two
    // have to change together.
    return 16;
}

int Ov5SdiDigitalOutBoard::getReferenceCount() const
{
    return 1;
}
