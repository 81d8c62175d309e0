#pragma once

#include "hardware/board/board.h"

// The SDI variant's 16 embedded audio inputs of a 3G SDI signal.
class Ov5Sdi3gInBoard : public Board
{
public:
    explicit Ov5Sdi3gInBoard(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getReferenceCount() const override;
    int getAudioInputDigitalOffset() const override;
};
