#pragma once

#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/volumeejector.h"
#include "ovconf/platform/volumemounts.h"
#include "ovconf/platform/volumeroots.h"
#include "ovconf/platform/waitclock.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <utility>

#include <sys/stat.h>

// The meter as the configurator's tests see it: a volume folder that comes and goes,
// the mount table, the wait clock and the eject program, all in-process or in child
// processes, so that nothing is ever mounted or ejected.
namespace FakeMeter {

inline QByteArray globalXml(const QByteArray& versionElement)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Global>\n  <Settings>\n    <Language>en</Language>\n")
        + versionElement + QByteArrayLiteral("\n  </Settings>\n</Global>\n");
}

inline QByteArray globalXmlWithVersion(const QString& version)
{
    return globalXml("    <FirmwareVersion>" + version.toUtf8() + "</FirmwareVersion>");
}

// The same settings under the root element the configurator takes for the meter's.
inline QByteArray globalConfigXml(const QString& version)
{
    return globalXmlWithVersion(version).replace("<Global>", "<GlobalConfig>").replace("</Global>", "</GlobalConfig>");
}

// "<tmp>/volumes/QOR-OV5/configfs" with the meter's global settings (version
// "OV5_3.20"), its logo, a horizontal preset with its companions and an empty vertical
// preset folder. While it lives the volume roots are "<tmp>/volumes" only, where a
// plain folder counts as a volume. Unmounting renames the volume out of the root.
class Volume
{
public:
    enum Corruption { Truncated, Binary, Empty, Missing, Folder, NamedPipe };

    Volume()
    {
        m_valid = m_dir.isValid() && QDir().mkpath(root()) && QDir().mkpath(configfs() + QStringLiteral("/ov5h/preset"))
            && QDir().mkpath(configfs() + QStringLiteral("/ov5v/preset"))
            && TestSupport::writeFile(globalXmlPath(), globalXmlWithVersion(QStringLiteral("OV5_3.20")))
            && TestSupport::writeFile(configfs() + QStringLiteral("/logo.png"), QByteArrayLiteral("\x89PNG\r\n\x1a\n"))
            && writePreset(QStringLiteral("P-01"));
        VolumeRoots::setRoots(VolumeRoots::Roots{QStringList{root()}, false});
    }
    ~Volume() { VolumeRoots::setRoots(VolumeRoots::Roots{}); }
    Volume(const Volume&) = delete;
    Volume& operator=(const Volume&) = delete;

    bool isValid() const { return m_valid; }
    QString root() const { return m_dir.path() + QStringLiteral("/volumes"); }
    QString volumePath() const { return root() + QLatin1Char('/') + g_DeviceName; }
    QString configfs() const { return volumePath() + QStringLiteral("/configfs"); }
    QString globalXmlPath() const { return configfs() + QStringLiteral("/global.xml"); }
    // Where an unmounted volume waits, outside the root.
    QString awayPath() const { return m_dir.path() + QStringLiteral("/away"); }
    bool isMounted() const { return QFileInfo(volumePath()).isDir(); }

    bool unmount() { return QDir().rename(volumePath(), awayPath()); }
    bool mount() { return QDir().rename(awayPath(), volumePath()); }
    void remountAfter(int milliseconds)
    {
        QTimer::singleShot(milliseconds, [this]() { mount(); });
    }
    bool setGlobalXml(const QByteArray& text) { return TestSupport::writeFile(globalXmlPath(), text); }
    bool corruptGlobalXml(Corruption kind)
    {
        const QByteArray good = globalXmlWithVersion(QStringLiteral("OV5_3.20"));
        switch (kind) {
        case Truncated:
            return setGlobalXml(good.left(good.indexOf("<FirmwareVersion>") + 12));
        case Binary:
            return setGlobalXml(QByteArray::fromHex("00ff13fe8a0000c3289f3c3e00") + good);
        case Empty:
            return setGlobalXml(QByteArray());
        case Missing:
            return QFile::remove(globalXmlPath());
        case Folder:
            return QFile::remove(globalXmlPath()) && QDir().mkdir(globalXmlPath());
        case NamedPipe:
            return QFile::remove(globalXmlPath()) && ::mkfifo(QFile::encodeName(globalXmlPath()).constData(), 0600) == 0;
        }
        return false;
    }
    // A folder of another name beside the meter, made or removed.
    bool setOtherVolume(const QString& name, bool present)
    {
        const QString path = root() + QLatin1Char('/') + name;
        return present ? QDir().mkpath(path) : QDir(path).removeRecursively();
    }

private:
    bool writePreset(const QString& name)
    {
        const QString base = configfs() + QStringLiteral("/ov5h/preset/") + name;
        return TestSupport::writeFile(base + QStringLiteral(".XML"), QByteArrayLiteral("<Config></Config>\n"))
            && TestSupport::writeFile(base + QStringLiteral(".png"), QByteArrayLiteral("\x89PNG\r\n\x1a\n"))
            && TestSupport::writeFile(base + QStringLiteral(".logo.png"), QByteArrayLiteral("\x89PNG\r\n\x1a\n"));
    }

    QTemporaryDir m_dir;
    bool m_valid = false;
};

// A mount table in which the listed folders are mount points of the given devices,
// in force while it lives.
class Mounts : public VolumeMounts
{
public:
    Mounts() { VolumeMounts::install(this); }
    ~Mounts() override { VolumeMounts::install(nullptr); }

    void addMountPoint(const QString& path, const QByteArray& device) { m_devices.insert(QDir::cleanPath(path), device); }
    bool isMountPoint(const QString& path) override
    {
        return m_devices.contains(QDir::cleanPath(path)) && QFileInfo(path).isDir();
    }
    QByteArray blockDevice(const QString& path) override
    {
        return isMountPoint(path) ? m_devices.value(QDir::cleanPath(path)) : QByteArray();
    }

private:
    QMap<QString, QByteArray> m_devices;
};

// A clock that moves only when the code sleeps on it; an action may run once the
// clock has moved on by a time. In force while it lives.
class SteppedClock : public WaitClock
{
public:
    SteppedClock() { WaitClock::install(this); }
    ~SteppedClock() override { WaitClock::install(nullptr); }

    void at(qint64 afterMs, std::function<void()> action)
    {
        m_actionTimeMs = m_nowMs + afterMs;
        m_action = std::move(action);
    }
    qint64 nowMs() override { return m_nowMs; }
    void sleepMs(int milliseconds) override
    {
        m_nowMs += milliseconds;
        m_sleptMs += milliseconds;
        if (m_action && m_nowMs >= m_actionTimeMs)
            std::exchange(m_action, nullptr)();
    }
    qint64 sleptMs() const { return m_sleptMs; }

private:
    qint64 m_nowMs = 1000000;
    qint64 m_sleptMs = 0;
    qint64 m_actionTimeMs = 0;
    std::function<void()> m_action;
};

// A shell script that records its arguments, one per line, and ends as told: with an
// exit code, killed by its own signal, or only after a file appears. It may first move
// the volume it is given out of its root, as an unmount does. Named as the eject
// program in-process while it lives.
class EjectCommand
{
public:
    enum Ending { ExitCode, KillsItself, WaitsForRelease };

    explicit EjectCommand(int exitCode = 0, Ending ending = ExitCode, const QString& awayPath = QString())
    {
        QString body = QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\n").arg(recordPath());
        if (!awayPath.isEmpty())
            body += QStringLiteral("mv \"$1\" '%1'\n").arg(awayPath);
        if (ending == KillsItself)
            body += QStringLiteral("kill -KILL $$\n");
        if (ending == WaitsForRelease)
            body += QStringLiteral("while [ ! -e '%1' ]; do sleep 0.05; done\necho done >> '%2'\n")
                        .arg(releasePath(), recordPath());
        body += QStringLiteral("exit %1\n").arg(exitCode);
        m_valid = m_dir.isValid() && TestSupport::writeFile(programPath(), body.toUtf8())
            && QFile::setPermissions(programPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        VolumeEjector::setEjectCommand(programPath());
    }
    ~EjectCommand() { VolumeEjector::setEjectCommand(QString()); }
    EjectCommand(const EjectCommand&) = delete;
    EjectCommand& operator=(const EjectCommand&) = delete;

    bool isValid() const { return m_valid; }
    QString programPath() const { return m_dir.path() + QStringLiteral("/eject program"); }
    QString recordPath() const { return m_dir.path() + QStringLiteral("/arguments"); }
    QString releasePath() const { return m_dir.path() + QStringLiteral("/release"); }
    // The argument count, then each argument; empty when the program never ran.
    QStringList recordedLines() const
    {
        return QString::fromUtf8(TestSupport::readFile(recordPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool release() const { return TestSupport::writeFile(releasePath(), QByteArray()); }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

} // namespace FakeMeter
