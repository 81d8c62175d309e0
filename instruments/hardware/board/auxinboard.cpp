/*
 * Describes a single analog input through fixed answers; the slot is only passed on to Board, and
 * the reference count stays at Board's zero.
 */
#include "auxinboard.h"

AuxInBoard::AuxInBoard(int slot)
    : Board(slot)
{
}

const char* AuxInBoard::getTypeName() const
{
    return "AuxIn";
}

int AuxInBoard::getAnalogInputChannelCount() const
{
    return 1;
}

int AuxInBoard::getDigitalInputChannelCount() const
{
    return 0;
}

int AuxInBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int AuxInBoard::getDigitalOutputChannelCount() const
{
    return 0;
}

int AuxInBoard::getAudioInputDigitalOffset() const
{
    return 0;
}
