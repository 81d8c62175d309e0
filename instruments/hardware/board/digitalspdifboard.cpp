/*
 * Reports two digital inputs and one synchronisation reference, with no outputs.
 */
#include "digitalspdifboard.h"

DigitalSpdifBoard::DigitalSpdifBoard(int slot)
    : Board(slot)
{
}

const char* DigitalSpdifBoard::getTypeName() const
{
    return "2 channel SPDIF";
}

int DigitalSpdifBoard::getAnalogInputChannelCount() const
{
    return 0;
}

int DigitalSpdifBoard::getDigitalInputChannelCount() const
{
    return 2;
}

int DigitalSpdifBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int DigitalSpdifBoard::getDigitalOutputChannelCount() const
{
    return 0;
}

int DigitalSpdifBoard::getReferenceCount() const
{
    return 1;
}

int DigitalSpdifBoard::getReferenceIndex(int n) const
{
    // With a count of one the only valid n is 0, which gives reference number 0 whatever the slot.
    return n;
}
