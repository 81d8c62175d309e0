/*
 * Measures elapsed time as the difference between a replaceable clock and a start time that
 * callers can move.
 */
#include "profile.h"

#include "application/debug.h"
#include "hardware/systemfunctions.h"

Profile::Profile(MicrosecondClock clock)
    : m_clock(clock ? clock : getMicroseconds)
{
    TRACE_FUNCTION();
    m_startTime = now();
}

Profile::~Profile() = default;

void Profile::reset()
{
    TRACE_FUNCTION();
    m_startTime = now();
}

long long Profile::getElapsedMicrosecondsLongLong()
{
    TRACE_FUNCTION();
    const qint64 current = now();
    // A start pushed past the present by addMicrosecondsToStart lands here too, so the interval
    // restarts at zero.
    if (m_startTime > current)
        m_startTime = current;
    return current - m_startTime;
}

int Profile::getElapsedMicroseconds()
{
    TRACE_FUNCTION();
    // Narrowed through unsigned so the wrap is defined.
    return int(quint32(quint64(getElapsedMicrosecondsLongLong())));
}

void Profile::addMicrosecondsToStart(long long us)
{
    TRACE_FUNCTION();
    m_startTime += us;
}
