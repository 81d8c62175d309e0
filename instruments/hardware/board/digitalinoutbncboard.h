#pragma once

#include "hardware/board/digitalinoutboard.h"

// The eight-channel digital board with BNC connectors.
class DigitalInOutBncBoard : public DigitalInOutBoard
{
public:
    explicit DigitalInOutBncBoard(int slot);

    const char* getTypeName() const override;
};
