/*
 * Declares a placeholder that fills in Board's pure virtual methods and inherits a reference count
 * of zero.
 */
#pragma once

#include "hardware/board/board.h"

// An empty slot.
class NoBoard : public Board
{
public:
    explicit NoBoard(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
};
