/*
 * Declares a board whose analog inputs give it ADC corrections through Board, while its
 * temperature comes from the sensor base class, which accepts slots 0 to 2.
 */
#pragma once

#include "hardware/board/boardwithtemperaturesensor.h"

// Four analog inputs with four digital inputs and outputs.
class AnalogInDigitalIoBoard : public BoardWithTemperatureSensor
{
public:
    explicit AnalogInDigitalIoBoard(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getReferenceCount() const override;
    int getReferenceIndex(int n) const override;
};
