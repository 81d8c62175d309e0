#pragma once

#include <QString>
#include <QThread>

#include <atomic>

class WaveReader;

// One intro file's samples and its play position. A plain data holder: the thread is
// never started. The feeder loads, plays and advances it; any thread may restart it and
// poll its state, which lives in atomics.
class IntroDataThread : public QThread
{
public:
    IntroDataThread();
    ~IntroDataThread() override;
    IntroDataThread(const IntroDataThread&) = delete;
    IntroDataThread& operator=(const IntroDataThread&) = delete;

    // Replaces the samples by the file's; loaded tells whether it could be read.
    void loadIntro(const QString& path);
    bool isIntroLoaded() const { return m_loaded; }
    // Plays from the first sample again.
    void startIntro();
    bool isStarted() const { return m_started; }
    // Hides QThread::isFinished: whether the intro has played to its end.
    bool isFinished() const { return m_finished; }
    // The sample at the play position; 0 once finished and beyond the file's samples.
    short getData();
    void nextSample();

protected:
    void run() override {}

private:
    std::atomic<bool> m_loaded{false};
    // Used by the feeder thread only.
    WaveReader* m_waveReader = nullptr;
    std::atomic<int> m_sampleIndex{0};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_finished{false};
};
