/*
 * Puts a shell script into a sandbox root as an executable program and deals with it through files
 * in that root: the record of its arguments and, for a gated stub, a named pipe. installGated must
 * come before letGo, as it makes the pipe. letGo then retries openGate until the script reads from
 * it.
 */
#include "updatestub.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

UpdateStub::UpdateStub(const QString& rootPath)
    : root(rootPath)
{
}

bool UpdateStub::install(const QByteArray& body)
{
    const QString dir = root + QStringLiteral("/usr/sbin");
    const QString program = dir + QStringLiteral("/firmware-update");
    const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + QFile::encodeName(argumentsPath()) + "\"\n"
                              + body + "\n";
    return QDir().mkpath(dir) && TestSupport::writeFile(program, script)
           && QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool UpdateStub::installGated(int status)
{
    const QByteArray gate = QFile::encodeName(gatePath());
    // mkfifo fails on an existing path, so a second gated install in the same root returns false
    // and leaves the script alone.
    return ::mkfifo(gate.constData(), 0600) == 0
           && install("read line < \"" + gate + "\"\nexit " + QByteArray::number(status));
}

bool UpdateStub::started() const
{
    return QFile::exists(argumentsPath());
}

QStringList UpdateStub::arguments() const
{
    QString text = QString::fromLatin1(TestSupport::readFile(argumentsPath()));
    // The script ends its last argument with a newline too, which the split would turn into an
    // extra empty entry.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

bool UpdateStub::letGo(int timeoutMs) const
{
    return QTest::qWaitFor([this] { return openGate(); }, timeoutMs);
}

bool UpdateStub::openGate() const
{
    // A blocking open would wait here for a reader; this one fails at once, so letGo can try
    // again.
    const int fd = ::open(QFile::encodeName(gatePath()).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "go\n", 3) == 3;
    ::close(fd);
    return written;
}

QString UpdateStub::argumentsPath() const
{
    return root + QStringLiteral("/arguments");
}

QString UpdateStub::gatePath() const
{
    return root + QStringLiteral("/gate");
}
