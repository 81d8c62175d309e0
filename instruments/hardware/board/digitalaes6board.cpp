/*
 * Reports six digital inputs and no outputs, with reference numbers that ignore the slot.
 */
#include "digitalaes6board.h"

DigitalAes6Board::DigitalAes6Board(int slot)
    : Board(slot)
{
}

const char* DigitalAes6Board::getTypeName() const
{
    return "6 channel AES";
}

int DigitalAes6Board::getAnalogInputChannelCount() const
{
    return 0;
}

int DigitalAes6Board::getDigitalInputChannelCount() const
{
    return 6;
}

int DigitalAes6Board::getAnalogOutputChannelCount() const
{
    return 0;
}

int DigitalAes6Board::getDigitalOutputChannelCount() const
{
    return 0;
}

int DigitalAes6Board::getReferenceCount() const
{
    return 3;
}

int DigitalAes6Board::getReferenceIndex(int n) const
{
    // n already is the reference number: 0, 1 or 2 for the three references.
    return n;
}
