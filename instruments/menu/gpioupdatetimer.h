#pragma once

#include "menubase/timer.h"

class DebugGpioMenu;

// The GPIO page's update: every period it hands the tick to its page, which owns it.
class GpioUpdateTimer : public Timer
{
public:
    GpioUpdateTimer(int periodMs, DebugGpioMenu* page, MicrosecondClock clock = nullptr);

    void process() override;

private:
    DebugGpioMenu* page;
};
