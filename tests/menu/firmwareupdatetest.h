#pragma once

#include "systemmenutest.h"
#include "testsupport.h"

#include "hardware/hardwaresimulated.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// What the tests of the firmware update share: the simulated USB stick in the working
// folder and a stub "firmware-update" below a sandbox device root.
namespace FirmwareUpdateTest {

// Creates the stick folder with empty files of those names; false when one cannot be
// written.
inline bool makeStick(const QStringList& names)
{
    const QString stick = getUsbStickMountPath();
    if (!QDir().mkpath(stick))
        return false;
    for (const QString& name : names) {
        if (!TestSupport::writeFile(stick + QLatin1Char('/') + name, QByteArray()))
            return false;
    }
    return true;
}

inline void removeStick()
{
    QDir(getUsbStickMountPath()).removeRecursively();
    QFile::remove(getUsbStickMountPath());
}

// A "firmware-update" in the sandbox root's "usr/sbin" that writes its arguments, one
// a line, to "arguments" in the root, then runs the test's shell lines. The gate is a
// named pipe in the root that the stub can wait on until the test opens it.
class UpdateStub
{
public:
    explicit UpdateStub(SystemMenuTest::StubRoot& root)
        : root(root)
    {
    }

    bool install(const QByteArray& body)
    {
        const QString dir = root.path() + QStringLiteral("/usr/sbin");
        const QString program = dir + QStringLiteral("/firmware-update");
        const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + QFile::encodeName(argumentsPath())
                                  + "\"\n" + body + "\n";
        return QDir().mkpath(dir) && TestSupport::writeFile(program, script)
               && QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A stub that waits for the gate, then ends with the status.
    bool installGated(int status)
    {
        return ::mkfifo(QFile::encodeName(gatePath()).constData(), 0600) == 0
               && install("read line < \"" + QFile::encodeName(gatePath()) + "\"\nexit "
                          + QByteArray::number(status));
    }
    // Whether the stub has started: it wrote its arguments.
    bool started() const { return QFile::exists(argumentsPath()); }
    QStringList arguments() const
    {
        QString text = QString::fromLatin1(TestSupport::readFile(argumentsPath()));
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text.split(QLatin1Char('\n'));
    }
    // Lets the stub go on once it waits at the gate; false when it has not come there
    // within the time.
    bool letGo(int timeoutMs) const
    {
        return QTest::qWaitFor([this] { return openGate(); }, timeoutMs);
    }

private:
    // Writes the line the stub waits for; false while no stub has the gate open for
    // reading. Once only: a second write would find the stub gone.
    bool openGate() const
    {
        const int fd = ::open(QFile::encodeName(gatePath()).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool written = ::write(fd, "go\n", 3) == 3;
        ::close(fd);
        return written;
    }

    QString argumentsPath() const { return root.path() + QStringLiteral("/arguments"); }
    QString gatePath() const { return root.path() + QStringLiteral("/gate"); }

    SystemMenuTest::StubRoot& root;
};

} // namespace FirmwareUpdateTest
