#pragma once

#include <QtGlobal>

// The clock and the pause of the configurator's blocking waits. The class itself
// answers with the monotonic clock and a real pause; a test installs one of its own so
// that a wait of seconds runs at once. GUI thread only.
class WaitClock
{
public:
    WaitClock() = default;
    virtual ~WaitClock() = default;
    WaitClock(const WaitClock&) = delete;
    WaitClock& operator=(const WaitClock&) = delete;

    // The clock in force: the desktop's, unless a test installed its own.
    static WaitClock& instance();
    // Puts a clock in force, which the caller keeps alive; null gives the desktop's back.
    static void install(WaitClock* clock);

    // Milliseconds from a fixed point in the past.
    virtual qint64 nowMs();
    // Blocks the calling thread.
    virtual void sleepMs(int milliseconds);
};
