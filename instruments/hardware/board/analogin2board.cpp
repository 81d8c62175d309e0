/*
 * Answers the Board queries with constants: two analog inputs, no digital inputs, no outputs and
 * one reference.
 */
#include "analogin2board.h"

AnalogIn2Board::AnalogIn2Board(int slot)
    : Board(slot)
{
}

const char* AnalogIn2Board::getTypeName() const
{
    return "2 channel analog";
}

int AnalogIn2Board::getAnalogInputChannelCount() const
{
    return 2;
}

int AnalogIn2Board::getDigitalInputChannelCount() const
{
    return 0;
}

int AnalogIn2Board::getAnalogOutputChannelCount() const
{
    return 0;
}

int AnalogIn2Board::getDigitalOutputChannelCount() const
{
    return 0;
}

int AnalogIn2Board::getReferenceCount() const
{
    return 1;
}

int AnalogIn2Board::getReferenceIndex(int n) const
{
    // With a reference count of 1 the expected n is 0; it is returned without a range check.
    return n;
}
