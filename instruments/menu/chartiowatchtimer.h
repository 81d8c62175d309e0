#pragma once

#include "menubase/timer.h"

class ChartIOMenu;

// The chart log page's watch over an export: a period without any report from the
// loudness log store ends the export. The page, which owns it, restarts it on every report.
class ChartIOWatchTimer : public Timer
{
public:
    ChartIOWatchTimer(int periodMs, ChartIOMenu* page, MicrosecondClock clock = nullptr);

    void process() override;

private:
    ChartIOMenu* page;
};
