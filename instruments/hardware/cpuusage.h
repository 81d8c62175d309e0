#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The CPU-usage debug text, read from the process-statistics file at most once
// every three seconds. Not reentrant: the painting of the GUI thread reads it.
class CpuUsage
{
public:
    // Monotonic milliseconds.
    using Clock = std::function<qint64()>;

    explicit CpuUsage(const QString& statPath = QStringLiteral("/proc/stat"), Clock clock = Clock());

    // The last text; empty when the statistics file cannot be read.
    const char* text();

private:
    static constexpr int ValueCount = 8;
    static constexpr qint64 ReadIntervalMs = 3000;

    bool readValues(qint64 values[ValueCount]) const;

    QString m_statPath;
    Clock m_clock;
    bool m_started = false;
    qint64 m_lastReadingMs = 0;
    bool m_hasPrevious = false;
    qint64 m_previous[ValueCount] = {};
    char m_buffer[1024] = {};
};
