/*
 * Answers zero for every channel count, so an unpopulated position can stand in the board list
 * without special handling.
 */
#include "noboard.h"

NoBoard::NoBoard(int slot)
    : Board(slot)
{
}

const char* NoBoard::getTypeName() const
{
    return "not populated";
}

int NoBoard::getAnalogInputChannelCount() const
{
    return 0;
}

int NoBoard::getDigitalInputChannelCount() const
{
    return 0;
}

int NoBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int NoBoard::getDigitalOutputChannelCount() const
{
    return 0;
}
