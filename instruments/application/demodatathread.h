#pragma once

#include "application/threadendmark.h"

#include <QThread>

#include <atomic>

class WaveReader;

// The six waves of the demo programme, loaded by the thread's run() and then played by
// the feeder, which alone calls the other operations.
class DemoDataThread : public QThread
{
public:
    static constexpr int ChannelCount = 6;

    // With a divisor d each wave keeps about one d-th of its samples.
    explicit DemoDataThread(int divisor);
    // Waits for a load still running.
    ~DemoDataThread() override;
    DemoDataThread(const DemoDataThread&) = delete;
    DemoDataThread& operator=(const DemoDataThread&) = delete;

    bool isWavesLoaded() const { return m_wavesLoaded.load(std::memory_order_acquire); }
    void setStarted(bool started) { m_started = started; }
    bool isStarted() const { return m_started; }
    // The channel's sample at the play position; 0 before the load, beyond the channel's
    // own samples and for a channel that does not exist.
    short getData(int channel) const;
    // Moves to the next sample frame; the programme loops at the end of channel 0.
    void nextSample();

protected:
    void run() override;

private:
    const int m_divisor;
    // Released by run() once every reader below exists: the readers are read only after it.
    std::atomic<bool> m_wavesLoaded{false};
    WaveReader* m_waves[ChannelCount] = {};
    bool m_started = false;
    int m_sampleIndex = 0;
    ThreadEndMark m_endMark;
};
