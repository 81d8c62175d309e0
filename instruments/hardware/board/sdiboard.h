/*
 * Declares the type that getDigitalInputsWithoutSDI() recognises by dynamic_cast, so a class
 * derived from it is left out of that count too.
 */
#pragma once

#include "hardware/board/boardwithtemperaturesensor.h"

// 32 embedded audio inputs, always in slot 2.
class SdiBoard : public BoardWithTemperatureSensor
{
public:
    SdiBoard();

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getReferenceCount() const override;
};
