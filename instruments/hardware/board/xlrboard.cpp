/*
 * Reports four digital inputs, four digital outputs and two references.
 */
#include "xlrboard.h"

XlrBoard::XlrBoard()
    : Board(0)
{
}

const char* XlrBoard::getTypeName() const
{
    return "XLR 4 channel digital IO";
}

int XlrBoard::getAnalogInputChannelCount() const
{
    return 0;
}

int XlrBoard::getDigitalInputChannelCount() const
{
    return 4;
}

int XlrBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int XlrBoard::getDigitalOutputChannelCount() const
{
    return 4;
}

int XlrBoard::getReferenceCount() const
{
    return 2;
}

int XlrBoard::getReferenceIndex(int n) const
{
    // The constructor fixes the slot at 0, so the result is n itself, 0 or 1.
    return getSlot() * 4 + n;
}
