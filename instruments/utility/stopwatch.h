#pragma once

#include "utility/profile.h"

#include <QString>

// Counts measuring time in whole seconds; can be paused, resumed and preset.
class StopWatch
{
public:
    explicit StopWatch(MicrosecondClock clock = nullptr);

    // Sets the counted time to ms; the running state stays as it was.
    void reset(int ms);
    void start();
    void stop();
    bool isRunning() const { return m_running; }
    int getSeconds() const;
    // "hh:mm:ss"; hours may have more than two digits.
    QString getElapsedString() const;

private:
    MicrosecondClock m_clock;
    // Moved forward by the time spent stopped, so no pause total is kept.
    qint64 m_startTime = 0;
    qint64 m_stopTime = 0;
    bool m_running = false;
};
