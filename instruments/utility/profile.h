#pragma once

#include <QtGlobal>

// A source of wall-clock microseconds. The timing classes read time only
// through one, so tests can hand in a clock of their own.
using MicrosecondClock = qint64 (*)();

// Elapsed microseconds since a start time; base of the periodic GUI timers.
class Profile
{
public:
    explicit Profile(MicrosecondClock clock = nullptr);
    virtual ~Profile();

    void reset();
    // Never negative: a start time in the future (clock set back) restarts the interval.
    long long getElapsedMicrosecondsLongLong();
    // Wraps after about 35 minutes.
    int getElapsedMicroseconds();
    void addMicrosecondsToStart(long long us);

protected:
    qint64 now() const { return m_clock(); }

private:
    MicrosecondClock m_clock;
    qint64 m_startTime = 0;
};
