/*
 * Declares an input-only board that counts one reference but leaves its index to Board, which
 * answers 0, and fixes its own digital input offset.
 */
#pragma once

#include "hardware/board/board.h"

// The SDI variant's monitoring input pair.
class MonitoringBoard : public Board
{
public:
    explicit MonitoringBoard(int slot);

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getReferenceCount() const override;
    int getAudioInputDigitalOffset() const override;
};
