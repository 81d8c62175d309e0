/*
 * Declares a Board whose channel layout is fixed by its overrides, including the reference
 * queries.
 */
#pragma once

#include "hardware/board/board.h"

// The standard OV5's two analog inputs.
class AnalogIn2Board : public Board
{
public:
    // Explicit, so that a plain slot number does not convert to a board.
    explicit AnalogIn2Board(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getReferenceCount() const override;
    int getReferenceIndex(int n) const override;
};
