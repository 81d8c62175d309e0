#include "ovconf/instancelock.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock()
{
    releaseGuard();
}

QByteArray InstanceLock::guardName(const QString& workingFolder)
{
    const QByteArray path = QFileInfo(QDir::cleanPath(workingFolder)).absoluteFilePath().toUtf8();
    return "ovconf-" + QByteArray::number(geteuid()) + '-'
           + QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex();
}

bool InstanceLock::takeGuard(const QString& workingFolder)
{
    releaseGuard();
    const QByteArray name = guardName(workingFolder);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A leading zero byte puts the name in the abstract namespace: no file on any disk.
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    const int guard = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (guard < 0)
        return true;
    if (bind(guard, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        const int error = errno;
        close(guard);
        // Only a name in use is a sign of another holder; without sockets the lock file serves alone.
        return error != EADDRINUSE;
    }
    m_guard = guard;
    return true;
}

void InstanceLock::releaseGuard()
{
    if (m_guard >= 0)
        close(m_guard);
    m_guard = -1;
}

QString InstanceLock::lockFilePath(const QString& workingFolder)
{
    const QFileInfo folder(QDir::cleanPath(workingFolder));
    return folder.absolutePath() + QLatin1Char('/') + folder.fileName() + QStringLiteral(".lock");
}

QLockFile::LockError InstanceLock::lock(const QString& workingFolder)
{
    m_file.reset();
    releaseGuard();
    if (workingFolder.isEmpty())
        return QLockFile::UnknownError;
    if (!takeGuard(workingFolder)) {
        qDebug().noquote() << "The working folder" << workingFolder << "is held by a running program";
        return QLockFile::LockFailedError;
    }
    auto file = std::make_unique<QLockFile>(lockFilePath(workingFolder));
    // Held for the whole run: only a lock whose process is gone counts as stale.
    file->setStaleLockTime(0);
    if (!file->tryLock()) {
        qint64 pid = 0;
        QString host;
        QString program;
        if (file->getLockInfo(&pid, &host, &program))
            qDebug().noquote() << "The working folder" << workingFolder << "is locked by" << program << pid << "on" << host;
        releaseGuard();
        return file->error();
    }
    m_file = std::move(file);
    return QLockFile::NoError;
}
