/*
 * Declares a board made of channel counts and a name, with references, temperature and channel
 * offsets all left to Board.
 */
#pragma once

#include "hardware/board/board.h"

// The internal signal generator's eight channels.
class GeneratorBoard : public Board
{
public:
    explicit GeneratorBoard(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
};
