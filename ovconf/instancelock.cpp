#include "ovconf/instancelock.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket address in the abstract namespace (a leading zero byte: no file on any disk)
// or at a path; its length is 0 when the name does not fit.
struct SocketAddress
{
    sockaddr_un address{};
    socklen_t length = 0;
};

SocketAddress socketAddress(const QByteArray& name, bool abstract)
{
    SocketAddress at;
    at.address.sun_family = AF_UNIX;
    const size_t start = abstract ? 1 : 0;
    const size_t end = start + size_t(name.size()) + (abstract ? 0 : 1);
    if (end > sizeof(at.address.sun_path))
        return at;
    std::memcpy(at.address.sun_path + start, name.constData(), size_t(name.size()));
    at.length = socklen_t(offsetof(sockaddr_un, sun_path) + end);
    return at;
}

// A socket listening at the address, or -1 with errno saying why not.
int listenAt(const SocketAddress& at)
{
    const int guard = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (guard < 0)
        return -1;
    if (::bind(guard, reinterpret_cast<const sockaddr*>(&at.address), at.length) == 0
        && ::listen(guard, SOMAXCONN) == 0)
        return guard;
    const int error = errno;
    ::close(guard);
    errno = error;
    return -1;
}

// What the kernel says of the process listening at an address. A socket only bound, or
// one whose queue is full, names no process.
struct Holder
{
    bool named = false;
    uid_t uid = 0;
    pid_t pid = 0;
    int error = 0;

    bool isThisUser() const { return named && uid == ::geteuid(); }
    QString describe() const
    {
        if (named)
            return QStringLiteral("process %1 of the account with uid %2").arg(pid).arg(uid);
        return QStringLiteral("a socket that names no process (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
};

Holder askHolder(const SocketAddress& at)
{
    Holder holder;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0) {
        holder.error = errno;
        return holder;
    }
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (::connect(probe, reinterpret_cast<const sockaddr*>(&at.address), at.length) == 0
        && ::getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0) {
        holder.named = true;
        holder.uid = credentials.uid;
        holder.pid = credentials.pid;
    } else {
        holder.error = errno;
    }
    ::close(probe);
    return holder;
}

bool isSocketFile(const QByteArray& path)
{
    struct stat info{};
    return ::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

void tellHeld(const QString& workingFolder, const Holder& holder)
{
    qDebug().noquote() << "The working folder" << QDir::toNativeSeparators(workingFolder)
                       << "is held by a running program of this user:" << holder.describe();
}

} // namespace

// A listening socket that stands for this holder. Whoever asks who holds it is taken off
// its queue at once, so that no one can fill the queue and leave the holder unable to
// answer. The socket's file, where it has one, goes with it.
class InstanceLock::Guard
{
public:
    Guard(int socket, const QString& file)
        : m_socket(socket)
        , m_file(QFile::encodeName(file))
        , m_notifier(socket, QSocketNotifier::Read)
    {
        struct stat info{};
        if (!m_file.isEmpty() && ::lstat(m_file.constData(), &info) == 0) {
            m_device = info.st_dev;
            m_inode = info.st_ino;
        }
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this]() { dropCallers(); });
    }
    ~Guard()
    {
        m_notifier.setEnabled(false);
        // Only the file this socket made: one that took its place belongs to another holder.
        struct stat info{};
        if (!m_file.isEmpty() && ::lstat(m_file.constData(), &info) == 0 && info.st_dev == m_device
            && info.st_ino == m_inode)
            ::unlink(m_file.constData());
        ::close(m_socket);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    void dropCallers()
    {
        for (;;) {
            const int caller = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
            if (caller >= 0) {
                ::close(caller);
                continue;
            }
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Out of descriptors the queue is left as it is rather than waking this thread without end.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                m_notifier.setEnabled(false);
            return;
        }
    }

    int m_socket;
    QByteArray m_file;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier m_notifier;
};

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock()
{
    release();
}

QByteArray InstanceLock::guardName(const QString& workingFolder)
{
    const QByteArray path = QFileInfo(QDir::cleanPath(workingFolder)).absoluteFilePath().toUtf8();
    return "ovconf-" + QByteArray::number(::geteuid()) + '-'
           + QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex();
}

QString InstanceLock::privateGuardPath(const QString& workingFolder)
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat info{};
    // Only a folder of this user that no one else may enter keeps other accounts away.
    if (!folder.startsWith('/') || ::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return QString();
    return QFile::decodeName(folder) + QLatin1Char('/') + QString::fromLatin1(guardName(workingFolder));
}

// Any account may bind the name: a holder that is not this user's is no running
// configurator and is passed over, the guard in the runtime folder serving alone.
bool InstanceLock::takeNameGuard(const QString& workingFolder)
{
    const SocketAddress at = socketAddress(guardName(workingFolder), true);
    const int socket = listenAt(at);
    if (socket >= 0) {
        m_nameGuard = std::make_unique<Guard>(socket, QString());
        return true;
    }
    // Only a name in use is a sign of another holder; without sockets the other guards serve.
    if (errno != EADDRINUSE)
        return true;
    const Holder holder = askHolder(at);
    if (holder.isThisUser()) {
        tellHeld(workingFolder, holder);
        return false;
    }
    qDebug().noquote() << "The guard name of the working folder" << QDir::toNativeSeparators(workingFolder)
                       << "is taken by" << holder.describe() << "- not a program of this user; it is passed over";
    return true;
}

bool InstanceLock::takePrivateGuard(const QString& workingFolder)
{
    const QString path = privateGuardPath(workingFolder);
    if (path.isEmpty()) {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qDebug().noquote() << "The runtime folder" << qEnvironmentVariable("XDG_RUNTIME_DIR")
                               << "is not a folder of this user alone; the guard in it is left out";
        return true;
    }
    const QByteArray file = QFile::encodeName(path);
    const SocketAddress at = socketAddress(file, false);
    if (!at.length) {
        qDebug().noquote() << "The guard" << path << "can't be made: its path is too long";
        return true;
    }
    int socket = listenAt(at);
    const int error = errno;
    QString why = QString::fromLocal8Bit(std::strerror(error));
    if (socket < 0 && error == EADDRINUSE) {
        const Holder holder = askHolder(at);
        // No other account can enter the folder: a holder too busy to answer is this user's.
        if (holder.isThisUser() || (!holder.named && holder.error == EAGAIN)) {
            tellHeld(workingFolder, holder);
            return false;
        }
        why = isSocketFile(file) ? QStringLiteral("it is taken by ") + holder.describe()
                                 : QStringLiteral("a file that is no socket is in its place");
        // A socket that nothing listens on was left by a program that ended without removing it.
        if (!holder.named && holder.error == ECONNREFUSED && isSocketFile(file) && ::unlink(file.constData()) == 0) {
            socket = listenAt(at);
            why = QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    if (socket < 0) {
        qDebug().noquote() << "The guard" << path << "of the working folder" << QDir::toNativeSeparators(workingFolder)
                           << "can't be made:" << why;
        return true;
    }
    m_privateGuard = std::make_unique<Guard>(socket, path);
    return true;
}

bool InstanceLock::takeGuards(const QString& workingFolder)
{
    // Both are asked: a holder that found the name taken holds only the one in the runtime folder.
    if (!takeNameGuard(workingFolder) || !takePrivateGuard(workingFolder))
        return false;
    if (!m_nameGuard && !m_privateGuard)
        qDebug().noquote() << "The working folder" << QDir::toNativeSeparators(workingFolder)
                           << "has no guard but its lock file";
    return true;
}

void InstanceLock::release()
{
    m_file.reset();
    m_privateGuard.reset();
    m_nameGuard.reset();
}

QString InstanceLock::lockFilePath(const QString& workingFolder)
{
    const QFileInfo folder(QDir::cleanPath(workingFolder));
    return folder.absolutePath() + QLatin1Char('/') + folder.fileName() + QStringLiteral(".lock");
}

QLockFile::LockError InstanceLock::lock(const QString& workingFolder)
{
    release();
    if (workingFolder.isEmpty())
        return QLockFile::UnknownError;
    if (!takeGuards(workingFolder)) {
        release();
        return QLockFile::LockFailedError;
    }
    const QString path = lockFilePath(workingFolder);
    // The lock file's folder may be gone with the cache, or not made yet.
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent))
        qDebug().noquote() << "The folder" << QDir::toNativeSeparators(parent) << "of the lock file can't be made";
    auto file = std::make_unique<QLockFile>(path);
    // Held for the whole run: only a lock whose process is gone counts as stale.
    file->setStaleLockTime(0);
    if (!file->tryLock()) {
        qint64 pid = 0;
        QString host;
        QString program;
        if (file->error() == QLockFile::LockFailedError && file->getLockInfo(&pid, &host, &program))
            qDebug().noquote() << "The working folder" << QDir::toNativeSeparators(workingFolder) << "is locked by"
                               << program << pid << "on" << host;
        else if (file->error() == QLockFile::LockFailedError)
            qDebug().noquote() << "The lock file" << QDir::toNativeSeparators(path) << "is held and can't be read";
        else
            qDebug().noquote() << "The lock file" << QDir::toNativeSeparators(path) << "can't be written:"
                               << (file->error() == QLockFile::PermissionError ? "no permission"
                                                                               : "its folder is missing or unusable");
        release();
        return file->error();
    }
    m_file = std::move(file);
    return QLockFile::NoError;
}
