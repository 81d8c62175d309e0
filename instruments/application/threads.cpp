/*
 * Starts the worker threads, runs the instruments' asynchronous updates on one of them and stops
 * them all again. Each cycle of InstrumentsUpdateThread sleeps one sync period through
 * g_vsyncThread, takes the hardware-update lock and calls updateInstrumentsAsync, which walks the
 * configured groups. A tagThreadContainer starts the threads in its constructor and ends them
 * through stopThreads, which its destructor or the exit hook calls. g_vsyncThread and
 * g_hardwareUpdateMutex outlive the containers, so a later container reuses them.
 */
#include "threads.h"

#include "application/audiotransferthread.h"
#include "application/debug.h"
#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/instrument.h"
#include "utility/saturatedint.h"
#include "view/virtualfb.h"

#include <QDebug>
#include <QList>
#include <QTimer>

#include <cstdlib>

VsyncThread* g_vsyncThread = nullptr;
std::recursive_mutex* g_hardwareUpdateMutex = nullptr;

VsyncThread::VsyncThread()
{
    TRACE_FUNCTION();
}

int VsyncThread::getWaitMilliseconds() const
{
    // Read once into a local: setRefreshRate may change the atomic from another thread between the
    // check and the division.
    const float rate = refreshRate;
    if (rate <= 0.0f)
        return 0;
    return saturatedTruncation(1000.0f / rate);
}

void VsyncThread::vsyncWait()
{
    TRACE_FUNCTION();
    if (g_ForceRefresh)
        return;
    QThread::msleep(static_cast<unsigned long>(getWaitMilliseconds()));
}

HardwareUpdateThread::HardwareUpdateThread()
{
    TRACE_FUNCTION();
    if (!g_hardwareUpdateMutex)
        g_hardwareUpdateMutex = new std::recursive_mutex;
}

bool updateInstrumentsAsync()
{
    TRACE_FUNCTION();
    if (!g_instruments || g_instruments->isMenuVisible())
        return false;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        for (Instrument* instrument : group->getInstrumentList())
            instrument->updateAsync();
    }
    return true;
}

void InstrumentsUpdateThread::run()
{
    TRACE_FUNCTION();
    // The stop flag is tested after the body, so a thread asked to stop before its first cycle
    // still runs one.
    do {
        if (g_vsyncThread)
            g_vsyncThread->vsyncWait();
        {
            // Taken after the sleep and released before the next one, so other users of the lock
            // wait for an update pass, not for a sync period.
            const HardwareUpdateLocker locker;
            if (updateInstrumentsAsync())
                ++updatePassCount;
        }
        ++cycleCount;
    } while (!stopRequested);
    endMark.markEnded();
}

void InstrumentsUpdateThread::join()
{
    endMark.join(*this);
}

namespace {

// The containers alive, in the order of their start. Never destroyed: the exit hook
// reads it while the program's statics go.
QList<tagThreadContainer*>& liveContainers()
{
    static auto* containers = new QList<tagThreadContainer*>;
    return *containers;
}

// Registered with the first container, after the configuration manager (a static of
// this library) was constructed: exit() runs it before the manager's destructor.
void stopLiveThreadsAtExit()
{
    for (tagThreadContainer* container : liveContainers())
        container->stopThreads();
}

} // namespace

tagThreadContainer::tagThreadContainer()
{
    TRACE_FUNCTION();
    static const bool stopAtExitRegistered = std::atexit(stopLiveThreadsAtExit) == 0;
    if (!stopAtExitRegistered)
        qWarning() << "The worker threads are not stopped at exit";
    liveContainers().append(this);
    hardwareUpdateThread = new HardwareUpdateThread;
    instrumentsUpdateThread = new InstrumentsUpdateThread;
    timer = new QTimer;
    if (!g_vsyncThread)
        g_vsyncThread = new VsyncThread;
    g_vsyncThread->start(QThread::InheritPriority);
    hardwareUpdateThread->start(QThread::InheritPriority);
    instrumentsUpdateThread->start(QThread::InheritPriority);
    // Qt changes the priority of a running thread only, so this has to follow start().
    instrumentsUpdateThread->setPriority(QThread::LowestPriority);
}

tagThreadContainer::~tagThreadContainer()
{
    TRACE_FUNCTION();
    qDebug() << "Shutting down threads..";
    qDebug() << "Waiting for threads to finish..";
    // Must come before the deletes: destroying a QThread that is still running aborts the program.
    stopThreads();
    // From here on the exit hook must not reach this container, whose threads are about to be
    // deleted.
    liveContainers().removeOne(this);
    delete timer;
    delete instrumentsUpdateThread;
    delete hardwareUpdateThread;
    delete g_audioTransferThread;
    g_audioTransferThread = nullptr;
}

// Prints nothing: at exit the logging may be gone.
void tagThreadContainer::stopThreads()
{
    // The stop flags are set before the first wait, so the threads wind down together instead of
    // one after the other.
    if (g_vsyncThread)
        g_vsyncThread->requestStop();
    hardwareUpdateThread->requestStop();
    instrumentsUpdateThread->requestStop();
    if (g_audioTransferThread)
        g_audioTransferThread->requestStop();
    hardwareUpdateThread->wait();
    instrumentsUpdateThread->requestStop();
    instrumentsUpdateThread->join();
    if (g_vsyncThread)
        g_vsyncThread->wait();
    if (g_audioTransferThread)
        g_audioTransferThread->join();
}

void setRefreshRate(float rate)
{
    TRACE_FUNCTION();
    // A rate given before the first container exists is dropped; the thread then starts with its
    // default of 30.
    if (g_vsyncThread)
        g_vsyncThread->setRefreshRate(rate);
}

void setLowThreadPriority()
{
    TRACE_FUNCTION();
    QThread::currentThread()->setPriority(QThread::LowPriority);
}

void setHighThreadPriority()
{
    TRACE_FUNCTION();
    QThread* thread = QThread::currentThread();
    if (thread->isRunning())
        thread->setPriority(QThread::HighPriority);
}
