#pragma once

#include "hardware/board/board.h"

// Four digital inputs and outputs on XLR connectors, always in slot 0.
class XlrBoard : public Board
{
public:
    XlrBoard();

    const char* getTypeName() const override;
    int getAnalogInputChannelCount() const override;
    int getDigitalInputChannelCount() const override;
    int getAnalogOutputChannelCount() const override;
    int getDigitalOutputChannelCount() const override;
    int getReferenceCount() const override;
    int getReferenceIndex(int n) const override;
};
