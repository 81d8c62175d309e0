#pragma once

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <mutex>

// Runs the device's "firmware-update" program with the firmware file name, its base
// name and the USB stick's folder, and keeps its exit status: 0 to 255, -1 when it
// was ended by a signal or could not be run. The program is taken below the device
// root only; without it nothing runs.
class UpdateThread : public QThread
{
public:
    UpdateThread(const QString& baseName, const QString& fileName);
    // Waits for the thread's own end; it is deleted only once run() has returned, so
    // that is at once.
    ~UpdateThread() override;

    // Read it once isFinished() holds.
    int getExitCode() const { return exitCode; }
    // Deletes the thread at once when it does not run, else on the GUI thread's event
    // loop once run() has returned, so that whoever held it never waits for the
    // program. The caller gives up the thread.
    void deleteWhenFinished();

    // What the program receives, in this order: the file name, the base name and the
    // USB stick's folder, taken at creation.
    const QStringList& getArguments() const { return arguments; }

protected:
    void run() override;

private:
    int runProgram() const;

    const QString baseName;
    const QString fileName;
    const QStringList arguments;
    std::atomic<int> exitCode{-1};
    // Guards runEnded and orphaned.
    std::mutex endMutex;
    bool runEnded = false;
    bool orphaned = false;
};
