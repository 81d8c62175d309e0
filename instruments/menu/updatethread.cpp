/*
 * Runs the update program inside run(), so that waiting for its end blocks this thread alone. The
 * program's end and a request to delete the thread can meet in time; runEnded and orphaned, both
 * under endMutex, settle which side deletes the object, so that one side does and not both.
 */
#include "updatethread.h"

#include "application/debug.h"
#include "hardware/devicerootprograms.h"
#include "hardware/hardwaresimulated.h"
#include "qor-crypt/process.h"

#include <cstdio>

namespace {

const char* const kUpdateProgram = "firmware-update";

} // namespace

UpdateThread::UpdateThread(const QString& baseName, const QString& fileName)
    : baseName(baseName)
    , fileName(fileName)
    , arguments({fileName, baseName, getUsbStickMountPath()})
{
}

UpdateThread::~UpdateThread()
{
    wait();
}

void UpdateThread::deleteWhenFinished()
{
    {
        // The lock ends with this block, before the delete, because the mutex is a member and must
        // not be unlocked once the object has gone.
        const std::lock_guard<std::mutex> locker(endMutex);
        if (!runEnded && isRunning()) {
            orphaned = true;
            return;
        }
    }
    delete this;
}

void UpdateThread::run()
{
    TRACE_FUNCTION();
    exitCode = runProgram();
    // The exit status is stored before the end is announced. A deletion queued below still waits
    // in the destructor until run() has returned and released this lock.
    const std::lock_guard<std::mutex> locker(endMutex);
    runEnded = true;
    if (orphaned)
        deleteLater();
}

int UpdateThread::runProgram() const
{
    if (DeviceRootPrograms::rootFolder().isEmpty()) {
        std::printf("UpdateThread: no device root here, %s not started\n", kUpdateProgram);
        return -1;
    }
    const QString program = DeviceRootPrograms::find(QLatin1String(kUpdateProgram));
    if (program.isEmpty()) {
        std::printf("UpdateThread: no %s below the device root, nothing started\n", kUpdateProgram);
        return -1;
    }
    StringList words;
    for (const QString& argument : arguments)
        words << argument.toLatin1().toStdString();
    Process process(program.toStdString(), words);
    return process.wait();
}
