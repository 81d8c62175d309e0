/*
 * Declares an output-only board that adds one to the count of references and inherits its
 * reference index and channel offsets.
 */
#pragma once

#include "hardware/board/board.h"

// The SDI variant's 16 AES/EBU outputs.
class Ov5SdiDigitalOutBoard : public Board
{
public:
    explicit Ov5SdiDigitalOutBoard(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getReferenceCount() const override;
};
