/*
 * Measures time as the distance from a start mark to an end mark, which is the clock while running
 * and the stored stop mark otherwise.
 */
#include "stopwatch.h"

#include "application/debug.h"
#include "hardware/systemfunctions.h"

StopWatch::StopWatch(MicrosecondClock clock)
    : m_clock(clock ? clock : getMicroseconds)
{
    TRACE_FUNCTION();
    reset(0);
}

void StopWatch::reset(int ms)
{
    TRACE_FUNCTION();
    const qint64 current = m_clock();
    m_stopTime = current;
    m_startTime = current - qint64(ms) * 1000;
}

void StopWatch::start()
{
    TRACE_FUNCTION();
    if (m_running)
        return;
    // Shifts the start by the pause: stopped at 5 s and resumed at 8 s, it moves 3 s and the count
    // continues unchanged.
    m_startTime += m_clock() - m_stopTime;
    m_running = true;
}

void StopWatch::stop()
{
    TRACE_FUNCTION();
    if (!m_running)
        return;
    m_stopTime = m_clock();
    m_running = false;
}

int StopWatch::getSeconds() const
{
    TRACE_FUNCTION();
    const qint64 end = m_running ? m_clock() : m_stopTime;
    return int((end - m_startTime) / 1000000);
}

QString StopWatch::getElapsedString() const
{
    TRACE_FUNCTION();
    const int seconds = getSeconds();
    // For example, 3725 seconds give "01:02:05".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
