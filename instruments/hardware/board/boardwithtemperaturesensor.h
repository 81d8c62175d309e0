#pragma once

#include "hardware/board/board.h"

class SE95;

// A board in slot 0, 1 or 2 carrying its own temperature sensor, which it owns.
class BoardWithTemperatureSensor : public Board
{
public:
    explicit BoardWithTemperatureSensor(int slot);
    ~BoardWithTemperatureSensor() override;

    void onVsync() override;
    float getTemperature() const override;

private:
    SE95* m_sensor;
};
