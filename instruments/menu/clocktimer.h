#pragma once

#include "menubase/timer.h"

class SystemMenu;

// The system page's clock: every period it hands the tick to its page, which owns it.
class ClockTimer : public Timer
{
public:
    ClockTimer(int periodMs, SystemMenu* page);

    void process() override;

private:
    SystemMenu* page;
};
