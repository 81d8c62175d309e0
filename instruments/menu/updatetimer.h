#pragma once

#include "menubase/timer.h"

class UpdateMenu;

// The firmware update page's progress: every period it hands the tick to its page,
// which owns it.
class UpdateTimer : public Timer
{
public:
    UpdateTimer(int periodMs, UpdateMenu* page, MicrosecondClock clock = nullptr);

    void process() override;

private:
    UpdateMenu* page;
};
