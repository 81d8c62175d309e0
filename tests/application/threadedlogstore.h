#pragma once

#include "measuringgroup.h"
#include "scriptedhardwaredevice.h"
#include "testsupport.h"

#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "hardware/hardwaredevice.h"

#include <QDir>
#include <QLoggingCategory>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

// A working folder with a simulated stick, a scripted device and the loudness log
// store in a thread of its own, with the audio group `name` in the preset (not yet
// registered). The store's thread ends first when the object goes. Debug output is
// off meanwhile: the store's threads print a line for every step. The store tells the
// time by the clock, the system's UTC time without one.
class ThreadedLogStore
{
public:
    explicit ThreadedLogStore(const QString& name, LoudnessThread::UtcClock clock = nullptr)
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        HardwareDevice::install(&device);
        device.setUsbStickFreeSpaceMb(100.0f);
        QDir().mkpath(QStringLiteral("usb-stick-simulated"));
        startLoudnessLogStore(clock);
        store = static_cast<LoudnessThread*>(g_loudnessThread);
        group = new MeasuringGroup(TestSupport::steppedClock);
        group->setObjectName(name);
        g_configManager.addInstrumentGroup(group);
    }
    ~ThreadedLogStore()
    {
        stopLoudnessLogStore();
        g_configManager.deleteInstrumentGroups();
        HardwareDevice::install(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }
    ThreadedLogStore(const ThreadedLogStore&) = delete;
    ThreadedLogStore& operator=(const ThreadedLogStore&) = delete;

    TestSupport::TemporaryWorkFolder folder;
    ScriptedHardwareDevice device;
    LoudnessThread* store = nullptr;
    MeasuringGroup* group = nullptr;
};

// Reads a group's cache under its read lock on a thread of its own, round after round
// with alsoEachRound after each, until stopped; notes whether the newest record ever
// came before the oldest.
class CacheOrderWatcher
{
public:
    CacheOrderWatcher(LoudnessThread& store, const QString& name, std::function<void()> alsoEachRound)
        : m_thread([this, &store, name, alsoEachRound] {
            while (!m_done) {
                LoggingGroup* entry = store.lockGroup(name);
                if (entry && entry->cache.size() > 1 && entry->cache.last().timestamp <= entry->cache.first().timestamp)
                    m_ordered = false;
                store.releaseGroup(entry);
                alsoEachRound();
            }
        })
    {
    }
    ~CacheOrderWatcher() { stop(); }
    CacheOrderWatcher(const CacheOrderWatcher&) = delete;
    CacheOrderWatcher& operator=(const CacheOrderWatcher&) = delete;

    // Ends the reading; true when the cache was in time order at every round.
    bool stop()
    {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_ordered;
    }

private:
    std::atomic<bool> m_done { false };
    std::atomic<bool> m_ordered { true };
    std::thread m_thread;
};
