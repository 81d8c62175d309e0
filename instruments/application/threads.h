#pragma once

#include "application/threadendmark.h"

#include <QThread>

#include <atomic>
#include <mutex>

class InstrumentsUpdateThreadAccess;
class QTimer;

// Paces waits at the simulated vertical-sync rate; its own body is empty on the desktop.
class VsyncThread : public QThread
{
public:
    VsyncThread();
    // Sleeps one vertical-sync period in the calling thread; at once while g_ForceRefresh is set.
    void vsyncWait();
    void setRefreshRate(float rate) { refreshRate = rate; }
    float getRefreshRate() const { return refreshRate; }
    void requestStop() { stopRequested = true; }
    // The wait in whole milliseconds: 33 at 30 per second, 16 at 60.
    int getWaitMilliseconds() const;

protected:
    void run() override {}

private:
    std::atomic<bool> stopRequested{false};
    std::atomic<float> refreshRate{30.0f};
};

// Owns the hardware-update lock; its body is empty on the desktop.
class HardwareUpdateThread : public QThread
{
public:
    HardwareUpdateThread();
    void requestStop() { stopRequested = true; }

protected:
    void run() override {}

private:
    std::atomic<bool> stopRequested{false};
};

// Runs every instrument's asynchronous update once per simulated vertical sync.
class InstrumentsUpdateThread : public QThread
{
public:
    void requestStop() { stopRequested = true; }
    // Waits until run() has ended; everything it did is then visible to the caller.
    void join();

protected:
    void run() override;

private:
    std::atomic<bool> stopRequested{false};
    ThreadEndMark endMark;
    // Finished cycles, and the cycles that ran the update pass: the tests read them
    // through their access class to see which cycles skipped the instruments.
    friend class InstrumentsUpdateThreadAccess;
    std::atomic<long long> cycleCount{0};
    std::atomic<long long> updatePassCount{0};
};

// The worker threads and the frame timer; the start creates it, the stop deletes it.
// However the program ends, the threads of a container still alive are stopped before
// the configuration they read is destroyed: exit() called from inside an event loop (as
// Qt does when the display's connection breaks) runs the stop first.
struct tagThreadContainer
{
    tagThreadContainer();
    ~tagThreadContainer();
    // Asks every thread to stop and waits for it; again, it returns at once.
    void stopThreads();
    tagThreadContainer(const tagThreadContainer&) = delete;
    tagThreadContainer& operator=(const tagThreadContainer&) = delete;

    HardwareUpdateThread* hardwareUpdateThread = nullptr;
    InstrumentsUpdateThread* instrumentsUpdateThread = nullptr;
    QTimer* timer = nullptr;
};

// Created with the first container and kept for the library's life.
extern VsyncThread* g_vsyncThread;
// Guards the preset's group list and every group's instrument list against the
// instruments-update thread. Taken after g_sm502Mutex; that thread takes it alone and
// waits for no other lock while holding it. Created by the first container, before any
// thread starts, and kept for the library's life; null until then.
extern std::recursive_mutex* g_hardwareUpdateMutex;

// Holds g_hardwareUpdateMutex for its scope; locks nothing before the mutex exists, when
// no instruments-update thread can run either.
class HardwareUpdateLocker
{
public:
    HardwareUpdateLocker()
        : mutex(g_hardwareUpdateMutex)
    {
        if (mutex)
            mutex->lock();
    }
    ~HardwareUpdateLocker()
    {
        if (mutex)
            mutex->unlock();
    }
    HardwareUpdateLocker(const HardwareUpdateLocker&) = delete;
    HardwareUpdateLocker& operator=(const HardwareUpdateLocker&) = delete;

private:
    std::recursive_mutex* const mutex;
};

void setRefreshRate(float rate);
void setLowThreadPriority();
void setHighThreadPriority();

// One cycle of asynchronous updates of every instrument, unless a menu is shown; true when
// the update pass ran. The caller holds g_hardwareUpdateMutex.
bool updateInstrumentsAsync();
