#include "frameratemeter.h"

#include "application/instruments.h"
#include "hardware/systemfunctions.h"

namespace {

constexpr int kMeasuredFrames = 180;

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
