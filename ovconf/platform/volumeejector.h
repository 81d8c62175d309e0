#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Ejects the meter's volume: udisks2 unmounts it (without powering it off, so that the
// meter can present it again), or the program named by $OVCONF_EJECT_COMMAND does so in
// its place. The answer follows the eject contract: 0 or 1 ejected, 10 no such volume,
// anything else (Failed among them) a failure. GUI thread only; the wait blocks it.
class VolumeEjector
{
public:
    static constexpr int Ejected = 0;
    static constexpr int VolumeNotFound = 10;
    // A program that never started or that crashed.
    static constexpr int Failed = -1;
    static constexpr int DefaultTimeoutMs = 30000;

    // The environment names the eject program and is the one every program runs in.
    explicit VolumeEjector(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    // The program run in place of udisksctl: a test's, else the variable's; empty for none.
    QString ejectCommand() const;
    // Makes ejectCommand answer a program of a test; an empty text gives the variable back.
    static void setEjectCommand(const QString& program);

    // Ejects the volume at the path. A program still running after the time-out counts
    // as ejected and is left to finish.
    int eject(const QString& volumePath);
    // The eject programs left to finish after their time-out that are still running.
    static int programsLeftRunning();

private:
    int unmountWithUdisks(const QString& volumePath);
    // The program's exit code, Failed when it never started or crashed.
    int run(const QString& program, const QStringList& arguments);
    QString findProgram(const QString& program) const;

    QProcessEnvironment m_environment;
    int m_timeoutMs = DefaultTimeoutMs;
};
