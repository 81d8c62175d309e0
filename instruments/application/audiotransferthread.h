#pragma once

#include "application/bursttonegenerator.h"
#include "application/threadendmark.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <mutex>

class DemoDataThread;
class IntroDataThread;

// The audio feeder: writes 32-bit sample words into the write side of the audio serial
// ring (the burst tone of the loopback test, the demo programme or an intro) and sets
// the AES/EBU channel status. The intros are played, stopped, polled and given their
// files from any thread; everything else runs on the feeder's own thread.
class AudioTransferThread : public QThread
{
public:
    // Pauses the calling thread; every pause of the feeder goes through it.
    using Sleep = std::function<void(int milliseconds)>;

    // Without a sleep the feeder pauses with QThread::msleep.
    explicit AudioTransferThread(Sleep sleep = Sleep());
    // Stops and joins the feeder, then its data threads.
    ~AudioTransferThread() override;
    AudioTransferThread(const AudioTransferThread&) = delete;
    AudioTransferThread& operator=(const AudioTransferThread&) = delete;

    // Ends the feeder at the start of its next pass, and ends every wait for ring space.
    void requestStop() { m_stopRequested = true; }
    // Waits until run() has ended; everything it did is then visible to the caller.
    void join();

    void playStereoIntro();
    void playBlitsIntro();
    // An intro already playing runs to its end.
    void stopStereoIntro();
    void stopBlitsIntro();
    bool isStereoIntroStarted() const;
    bool isBlitsIntroStarted() const;
    bool isStereoIntroFinished() const;
    bool isBlitsIntroFinished() const;
    void setStereoIntroPath(const QString& path);
    void setBlitsIntroPath(const QString& path);
    QString getStereoIntroPath() const;
    QString getBlitsIntroPath() const;

    // Plays the BLITS intro and then the stereo intro when they are due.
    void updateIntroThread();
    // Plays the file "test.aes" as a raw stream of 16-bit samples until a stop request.
    void dolbyTest();

protected:
    void run() override;

private:
    friend class AudioTransferThreadAccess;

    // The write side of the ring as the device hands it out; no words when its size is 0.
    struct WriteRing
    {
        int* words = nullptr;
        int size = 0;
    };

    // One intro: its path and flags, set from any thread, and its data, which the feeder
    // creates and the feeder's destructor deletes.
    struct IntroSlot
    {
        IntroSlot(int wordParity, int spaceWaitMs);
        // The words of a block the intro writes: 1 the odd ones, 0 the even ones.
        const int wordParity;
        // Pause while the ring has no space during playback.
        const int spaceWaitMs;
        std::atomic<bool> playing{false};
        // Guarded by m_pathMutex.
        QString path;
        bool pathChanged = true;
        std::atomic<IntroDataThread*> data{nullptr};
    };

    void prepareFeed();
    void feedPass();
    void startDemoData();
    void releaseLoadedDemoData();
    DemoDataThread* demoSource(bool demoMode) const;
    void writeDemoWords(DemoDataThread& demo, int count);
    void writeToneWords(int count);

    void updateBlitsIntroThread();
    void updateStereoIntroThread();
    void updateIntro(IntroSlot& slot);
    IntroDataThread* introData(IntroSlot& slot, const QString& path, bool pathChanged);
    bool playIntroData(IntroDataThread& intro, const IntroSlot& slot, const WriteRing& ring);
    void writeIntroSilence(const IntroSlot& slot, const WriteRing& ring);
    void playIntro(IntroSlot& slot);
    void setIntroPath(IntroSlot& slot, const QString& path);
    QString introPath(const IntroSlot& slot) const;

    void writeAesStatus();
    static WriteRing takeWriteRing();
    // The free words of the ring, at most its size, cut down to a multiple of 16.
    static int freeWords(const WriteRing& ring);
    // The ring position of the first word to write, inside the ring.
    static int writeStart(const WriteRing& ring);
    // Calls word(c, ring word) for count words from the ring's write start, wrapping at
    // its end, then hands the words to the device.
    template <typename WordFunction>
    static void writeBlock(const WriteRing& ring, int count, WordFunction word);

    const Sleep m_sleep;
    std::atomic<bool> m_stopRequested{false};
    mutable std::mutex m_pathMutex;
    IntroSlot m_blitsIntro;
    IntroSlot m_stereoIntro;
    // Created, started and deleted by the feeder thread (or by the constructor in demo mode).
    DemoDataThread* m_demoDataA = nullptr;
    DemoDataThread* m_demoDataB = nullptr;
    // The feeder thread's own.
    BurstToneGenerator m_burst;
    WriteRing m_ring;
    ThreadEndMark m_endMark;
};

// Never created on the desktop; when a feeder is set here the thread container stops,
// joins and deletes it.
extern AudioTransferThread* g_audioTransferThread;
