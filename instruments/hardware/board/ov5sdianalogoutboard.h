/*
 * Declares an output-only board; its output offset and the index of its single reference are the
 * ones Board works out.
 */
#pragma once

#include "hardware/board/board.h"

// The SDI variant's two analog outputs.
class Ov5SdiAnalogOutBoard : public Board
{
public:
    explicit Ov5SdiAnalogOutBoard(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getReferenceCount() const override;
};
