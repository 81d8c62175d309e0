/*
 * Turns the tick counters on the statistics file's first line into a usage text. text() asks the
 * clock, reads the counters through readValues() once more than three seconds have passed, and
 * formats their growth since the previous reading. The first call only starts the interval, so the
 * text stays empty until two readings have succeeded.
 */
#include "cpuusage.h"

#include "application/debug.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

qint64 monotonicMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

} // namespace

CpuUsage::CpuUsage(const QString& statPath, Clock clock)
    : m_statPath(statPath)
    , m_clock(clock ? std::move(clock) : Clock(monotonicMs))
{
}

// values: busy sum, user, nice, system, idle, iowait, irq, softirq (ticks).
bool CpuUsage::readValues(qint64 values[ValueCount]) const
{
    QFile file(m_statPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // In /proc/stat two spaces follow the line's label; without simplified() they would give an
    // empty field and shift the indexes by one.
    const QStringList fields = QString::fromLatin1(file.readLine()).simplified().split(QLatin1Char(' '));
    if (fields.size() <= 7)
        return false;
    values[0] = 0;
    for (int i = 1; i <= 7; ++i) {
        values[i] = fields.at(i).toLongLong();
        // Idle time stays out of the busy sum, while iowait counts as busy.
        if (i != 4)
            values[0] += values[i];
    }
    return true;
}

const char* CpuUsage::text()
{
    TRACE_FUNCTION();
    const qint64 now = m_clock();
    if (!m_started) {
        m_started = true;
        m_lastReadingMs = now;
    }
    const qint64 elapsedMs = now - m_lastReadingMs;
    if (elapsedMs <= ReadIntervalMs)
        return m_buffer;
    // Moved before the read, so a failing file is tried again only after another interval.
    m_lastReadingMs = now;

    qint64 values[ValueCount] = {};
    if (!readValues(values))
        return "";
    // The first reading only sets the baseline: counters since boot are no usage.
    if (!m_hasPrevious) {
        m_hasPrevious = true;
        std::copy(values, values + ValueCount, m_previous);
        return m_buffer;
    }
    int percent[ValueCount];
    for (int i = 0; i < ValueCount; ++i) {
        // At 100 ticks a second, 150 ticks in 3000 ms give 150 * 1000 / 3000 = 50 percent. The
        // interval test above keeps the divisor over 3000.
        percent[i] = int((values[i] - m_previous[i]) * 1000 / elapsedMs);
        m_previous[i] = values[i];
    }
    std::snprintf(m_buffer, sizeof m_buffer,
                  "CPU: sum: %i%%, user: %i%%, nice: %i%%, system: %i%%, idle: %i%%, iowait: %i%%, irq: %i%%, "
                  "softirq:%i%%",
                  percent[0], percent[1], percent[2], percent[3], percent[4], percent[5], percent[6], percent[7]);
    return m_buffer;
}
