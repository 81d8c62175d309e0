/*
 * Declares a board that adds only its type name and four fixed channel counts to its base class.
 */
#pragma once

#include "hardware/board/boardwithtemperaturesensor.h"

// Eight analog inputs.
class AnalogInBoard : public BoardWithTemperatureSensor
{
public:
    explicit AnalogInBoard(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
};
