#pragma once

#include "utility/profile.h"

// A periodic action that the frame loop tests once per frame while it is registered
// with Instruments::addTimer. Its owner removes it before deleting it.
class Timer : public Profile
{
public:
    // The interval is counted from construction.
    explicit Timer(int intervalMs, MicrosecondClock clock = nullptr);
    ~Timer() override;

    virtual void process() = 0;
    // Fires at most once per call: keeps its phase while the caller keeps up and starts
    // a new phase after a stall instead of firing to catch up.
    void testForProcess();

    int getInterval() const { return interval; }

private:
    int interval;
};
