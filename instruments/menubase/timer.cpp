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
    if (getElapsedMicroseconds() < periodUs)
        return;
    addMicrosecondsToStart(periodUs);
    if (getElapsedMicroseconds() >= periodUs)
        reset();
    process();
}
