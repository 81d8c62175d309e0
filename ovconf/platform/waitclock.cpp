/*
 * Gives blocking waits their time and their pause through instance(), which hands out the
 * installed clock or else the real one.
 */
#include "ovconf/platform/waitclock.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

WaitClock* s_installedClock = nullptr;

} // namespace

WaitClock& WaitClock::instance()
{
    static WaitClock desktopClock;
    return s_installedClock ? *s_installedClock : desktopClock;
}

void WaitClock::install(WaitClock* clock)
{
    s_installedClock = clock;
}

qint64 WaitClock::nowMs()
{
    // Started by the first call, which therefore answers about 0; it is the difference between two
    // answers that measures a wait.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

void WaitClock::sleepMs(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}
