#include "profile.h"

#include "application/debug.h"
#include "hardware/systemfunctions.h"

Profile::Profile(MicrosecondClock clock)
    : m_clock(clock ? clock : getMicroseconds)
{
    FunctionTracer tracer("utility/profile.cpp", "Profile");
    m_startTime = now();
}

Profile::~Profile() = default;

void Profile::reset()
{
    FunctionTracer tracer("utility/profile.cpp", "reset");
    m_startTime = now();
}

long long Profile::getElapsedMicrosecondsLongLong()
{
    FunctionTracer tracer("utility/profile.cpp", "getElapsedMicrosecondsLongLong");
    const qint64 current = now();
    if (m_startTime > current)
        m_startTime = current;
    return current - m_startTime;
}

int Profile::getElapsedMicroseconds()
{
    FunctionTracer tracer("utility/profile.cpp", "getElapsedMicroseconds");
    // Narrowed through unsigned so the wrap is defined.
    return int(quint32(quint64(getElapsedMicrosecondsLongLong())));
}

void Profile::addMicrosecondsToStart(long long us)
{
    FunctionTracer tracer("utility/profile.cpp", "addMicrosecondsToStart");
    m_startTime += us;
}
