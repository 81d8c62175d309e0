/*
 * Declares a board that overrides the digital input offset with a fixed value and leaves
 * references and the analog offset to Board.
 */
#pragma once

#include "hardware/board/board.h"

// The SDI variant's auxiliary analog input.
class AuxInBoard : public Board
{
public:
    explicit AuxInBoard(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getAudioInputDigitalOffset() const override;
};
