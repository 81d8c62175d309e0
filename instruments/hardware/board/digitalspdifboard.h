/*
 * Declares an input-only digital board; its channel offsets are inherited, and without analog
 * inputs it has no ADC corrections to load or save.
 */
#pragma once

#include "hardware/board/board.h"

// The standard OV5's S/PDIF input pair.
class DigitalSpdifBoard : public Board
{
public:
    explicit DigitalSpdifBoard(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getReferenceCount() const override;
    int getReferenceIndex(int n) const override;
};
