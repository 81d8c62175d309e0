/*
 * Declares a digital board with its own temperature sensor; DigitalInOutBncBoard derives from it
 * and replaces only the type name, so changed counts apply to both.
 */
#pragma once

#include "hardware/board/boardwithtemperaturesensor.h"

// Eight digital inputs and outputs.
class DigitalInOutBoard : public BoardWithTemperatureSensor
{
public:
    explicit DigitalInOutBoard(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getReferenceCount() const override;
    int getReferenceIndex(int n) const override;
};
