/*
 * Reports sixteen digital inputs and one reference, with a fixed place in the hardware channel
 * numbering.
 */
#include "ov5sdi3ginboard.h"

Ov5Sdi3gInBoard::Ov5Sdi3gInBoard(int slot)
    : Board(slot)
{
}

const char* Ov5Sdi3gInBoard::getTypeName() const
{
    return "3G SDI";
}

int Ov5Sdi3gInBoard::getAnalogInputChannelCount() const
{
    return 0;
}

int Ov5Sdi3gInBoard::getDigitalInputChannelCount() const
{
    return 16;
}

int Ov5Sdi3gInBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int Ov5Sdi3gInBoard::getDigitalOutputChannelCount() const
{
    return 0;
}

int Ov5Sdi3gInBoard::getReferenceCount() const
{
    return 1;
}

int Ov5Sdi3gInBoard::getAudioInputDigitalOffset() const
{
    // First channel number, independent of the slot: the sixteen inputs occupy 32 to 47.
    return 32;
}
