/*
 * Declares an input-only board that supplies its own reference numbering and takes its channel
 * offsets and its zero temperature from Board.
 */
#pragma once

#include "hardware/board/board.h"

// The standard OV5's six AES/EBU inputs.
class DigitalAes6Board : public Board
{
public:
    explicit DigitalAes6Board(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getReferenceCount() const override;
    int getReferenceIndex(int n) const override;
};
