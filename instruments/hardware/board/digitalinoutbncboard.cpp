/*
 * Changes only the type name; counts and references come from DigitalInOutBoard.
 */
#include "digitalinoutbncboard.h"

DigitalInOutBncBoard::DigitalInOutBncBoard(int slot)
    : DigitalInOutBoard(slot)
{
}

const char* DigitalInOutBncBoard::getTypeName() const
{
    return "8 channel digital IO BNC";
}
