#pragma once

#include "utility/profile.h"

// The frame loop's timer interval.
constexpr int FrameLoopIntervalMs = 33;

// Measures the frame loop's rate over 180 frames: every 181st counted frame sets
// g_fps and g_fpsi from the time since the previous measurement and clears
// g_lostFrames. The first counted frame starts the first interval. The frame loop
// counts its frames with one meter for the life of the library. GUI thread only.
class FrameRateMeter
{
public:
    explicit FrameRateMeter(MicrosecondClock clock = nullptr);

    void countFrame();

private:
    MicrosecondClock m_clock;
    bool m_started = false;
    qint64 m_startTime = 0;
    int m_frameCount = 0;
};

// The frame loop's rate in frames per second: the last measurement, or before the
// first one the rate of its timer; at most 1000. GUI thread only.
float runningFrameRate();
// Frames of the running frame loop in a time, rounded, at least 1.
int framesIn(float seconds);
