#include "frameratemeter.h"

#include "application/instruments.h"
#include "hardware/systemfunctions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMeasuredFrames = 180;
// Windows sized by the rate stay bounded whatever a measurement gives.
constexpr float kMaxFrameRate = 1000.0f;

} // namespace

FrameRateMeter::FrameRateMeter(MicrosecondClock clock)
    : m_clock(clock ? clock : getMicroseconds)
{
}

void FrameRateMeter::countFrame()
{
    if (!m_started) {
        m_startTime = m_clock();
        m_started = true;
    }
    if (++m_frameCount <= kMeasuredFrames)
        return;
    const qint64 now = m_clock();
    const qint64 elapsed = now - m_startTime;
    // A clock that did not move gives no figure rather than a division by zero.
    if (elapsed > 0) {
        g_fps = float(kMeasuredFrames) * 1000000.0f / float(elapsed);
        g_fpsi = int(g_fps + 0.5f);
    }
    m_startTime = now;
    m_frameCount = 0;
    g_lostFrames = 0;
}

float runningFrameRate()
{
    if (!(g_fps > 0.0f))
        return 1000.0f / float(FrameLoopIntervalMs);
    return std::min(g_fps, kMaxFrameRate);
}

int framesIn(float seconds)
{
    const float frames = std::round(seconds * runningFrameRate());
    if (!(frames >= 1.0f))
        return 1;
    return int(std::min(frames, 1.0e9f));
}
