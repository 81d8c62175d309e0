#include "timer.h"

#include "application/debug.h"

Timer::Timer(int intervalMs, MicrosecondClock clock)
    : Profile(clock)
    , interval(intervalMs)
{
}

Timer::~Timer() = default;

void Timer::testForProcess()
{
    TRACE_FUNCTION();
    const long long periodUs = (long long)interval * 1000;
    // The full width: a stall of more than 35 minutes must not wrap into a negative
    // elapsed time, which would keep the timer silent for as long again.
    if (getElapsedMicrosecondsLongLong() < periodUs)
        return;
    addMicrosecondsToStart(periodUs);
    if (getElapsedMicrosecondsLongLong() >= periodUs)
        reset();
    process();
}
