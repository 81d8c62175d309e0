/*
 * Ejects a mounted volume by running an external program and reports the outcome as a number.
 * eject() prefers a configured command, which gets the volume path as its one argument; otherwise
 * udisksctl unmounts the block device behind the mount point. Both ways go through run(), which
 * blocks for up to the timeout while the program starts and again while it works. A program that
 * outlasts this is left running, reported as ejected and counted until it ends.
 */
#include "ovconf/platform/volumeejector.h"

#include "ovconf/platform/volumemounts.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace {

QString s_testEjectCommand;
int s_programsLeftRunning = 0;

} // namespace

VolumeEjector::VolumeEjector(const QProcessEnvironment& environment)
    : m_environment(environment)
{
}

QString VolumeEjector::ejectCommand() const
{
    // The command set through setEjectCommand wins over the environment variable, and an empty one
    // brings the variable back.
    if (!s_testEjectCommand.isEmpty())
        return s_testEjectCommand;
    return m_environment.value(QStringLiteral("OVCONF_EJECT_COMMAND"));
}

void VolumeEjector::setEjectCommand(const QString& program)
{
    s_testEjectCommand = program;
}

int VolumeEjector::eject(const QString& volumePath)
{
    const QString command = ejectCommand();
    if (command.isEmpty())
        return unmountWithUdisks(volumePath);
    qDebug().noquote() << "Eject command:" << command << volumePath;
    // The command's own exit code is passed on as it is, unlike udisksctl's.
    return run(command, QStringList{volumePath});
}

int VolumeEjector::programsLeftRunning()
{
    return s_programsLeftRunning;
}

// Nothing runs unless the path is the root of a mounted volume with a named device, so
// that a plain folder of the meter's name never costs another volume its mount.
int VolumeEjector::unmountWithUdisks(const QString& volumePath)
{
    VolumeMounts& mounts = VolumeMounts::instance();
    if (volumePath.isEmpty() || !mounts.isMountPoint(volumePath))
        return VolumeNotFound;
    const QByteArray device = mounts.blockDevice(volumePath);
    if (device.isEmpty())
        return VolumeNotFound;
    const QStringList arguments{QStringLiteral("unmount"), QStringLiteral("--block-device"),
                                QString::fromLocal8Bit(device), QStringLiteral("--no-user-interaction")};
    qDebug().noquote() << "Eject: udisksctl" << arguments.join(QLatin1Char(' '));
    // udisksctl ends with 1 on failure, which the contract would read as ejected.
    const int exitCode = run(QStringLiteral("udisksctl"), arguments);
    return exitCode == Ejected ? Ejected : Failed;
}

int VolumeEjector::run(const QString& program, const QStringList& arguments)
{
    const QString path = findProgram(program);
    if (path.isEmpty()) {
        qDebug().noquote() << "Eject program not found:" << program;
        return Failed;
    }
    auto process = std::make_unique<QProcess>();
    process->setProgram(path);
    process->setArguments(arguments);
    process->setProcessEnvironment(m_environment);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // A program that asks for input reads end of file instead of waiting for an answer.
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(m_timeoutMs)) {
        qDebug().noquote() << "Eject program did not start:" << path << process->errorString();
        return Failed;
    }
    // waitForFinished is also false when the program has already ended, so the state tells a quick
    // program from one still at work.
    if (!process->waitForFinished(m_timeoutMs) && process->state() != QProcess::NotRunning) {
        // Destroying the object would kill the program: it goes once the program ends.
        qDebug().noquote() << "Eject program still running after" << m_timeoutMs << "ms:" << path;
        QProcess* running = process.release();
        ++s_programsLeftRunning;
        // After release() this handler is the object's owner. deleteLater is used because the
        // process is still emitting the signal here, and it needs a running event loop.
        QObject::connect(running, &QProcess::finished, running, [running]() {
            --s_programsLeftRunning;
            running->deleteLater();
        });
        return Ejected;
    }
    // The exit code means something only after a normal exit.
    if (process->exitStatus() != QProcess::NormalExit) {
        qDebug().noquote() << "Eject program crashed:" << path;
        return Failed;
    }
    return process->exitCode();
}

// Looked up in the PATH of the environment the program runs in, not in ours.
QString VolumeEjector::findProgram(const QString& program) const
{
    // A name with a slash is taken as a path and not searched for; a relative one counts from our
    // current folder.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    const QStringList folders = m_environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Given no folders, findExecutable would search our own PATH instead.
    if (folders.isEmpty())
        return QString();
    return QStandardPaths::findExecutable(program, folders);
}
