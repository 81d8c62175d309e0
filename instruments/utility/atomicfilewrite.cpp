#include "utility/atomicfilewrite.h"

#include "application/debug.h"
#include "utility/configurationchanges.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FailedWrites
{
    std::mutex mutex;
    QList<std::pair<QString, QString>> writes;
};

// Never destroyed: a write may fail while the program ends.
FailedWrites& failedWrites()
{
    static auto* writes = new FailedWrites;
    return *writes;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool fail(const QString& path, const QString& reason, QString* reasonOut)
{
    if (reasonOut)
        *reasonOut = reason;
    printf("writeFileAtomically: can't write %s: %s\n", QFile::encodeName(path).constData(),
           reason.toLocal8Bit().constData());
    fflush(stdout);
    return false;
}

// The new file beside the target. Its name is short, so that it fits beside a target
// whose own name is as long as a name may be; it is created with the rights a new file
// gets (the umask applies) and removed again unless it was published.
class SiblingFile
{
public:
    explicit SiblingFile(const QByteArray& folder)
    {
        for (int attempt = 0; attempt < 16; ++attempt) {
            m_name = folder + "/.write-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            m_descriptor = ::open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_descriptor >= 0 || errno != EEXIST)
                break;
        }
        m_created = m_descriptor >= 0;
        m_error = m_created ? 0 : errno;
    }
    ~SiblingFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        if (m_created && !m_published)
            ::unlink(m_name.constData());
    }
    SiblingFile(const SiblingFile&) = delete;
    SiblingFile& operator=(const SiblingFile&) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    int error() const { return m_error; }

    // A short write carries no error of its own (a full medium takes what still fits):
    // the rest is written again until it goes or the system says why it cannot.
    bool write(const QByteArray& bytes)
    {
        for (qsizetype written = 0; written < bytes.size();) {
            const ssize_t step = ::write(m_descriptor, bytes.constData() + written, size_t(bytes.size() - written));
            if (step < 0 && errno == EINTR)
                continue;
            if (step <= 0)
                return keepError(step < 0 ? errno : ENOSPC);
            written += step;
        }
        return true;
    }
    bool setMode(mode_t mode) { return ::fchmod(m_descriptor, mode) == 0 || keepError(errno); }
    // On the medium before it is published; a file system that cannot sync says EINVAL.
    bool finish()
    {
        if (::fsync(m_descriptor) != 0 && errno != EINVAL)
            return keepError(errno);
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return ::close(descriptor) == 0 || keepError(errno);
    }
    // Renamed over the target's own entry: a link there is replaced, never followed.
    bool publishAs(const QByteArray& target)
    {
        if (::rename(m_name.constData(), target.constData()) != 0)
            return keepError(errno);
        m_published = true;
        return true;
    }

private:
    bool keepError(int error)
    {
        m_error = error;
        return false;
    }

    QByteArray m_name;
    int m_descriptor = -1;
    int m_error = 0;
    bool m_created = false;
    bool m_published = false;
};

} // namespace

// The target's entry is looked at without following a link: an old regular file lends
// the new one its rights, and one the writer may not change stays; a link, a pipe or a
// device node is replaced as it stands; a folder is left alone. Nothing is ever opened
// at the target's name, so nothing there can make the write wait or carry it elsewhere.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reasonOut)
{
    TRACE_FUNCTION();
    if (path.isEmpty())
        return fail(path, systemReason(ENOENT), reasonOut);
    const QByteArray target = QFile::encodeName(path);
    struct stat status;
    const bool exists = ::lstat(target.constData(), &status) == 0;
    const bool oldFile = exists && S_ISREG(status.st_mode);
    if (exists && S_ISDIR(status.st_mode))
        return fail(path, systemReason(EISDIR), reasonOut);
    if (oldFile && ::access(target.constData(), W_OK) != 0)
        return fail(path, systemReason(errno), reasonOut);

    SiblingFile file(QFile::encodeName(QFileInfo(path).absolutePath()));
    if (!file.isOpen())
        return fail(path, systemReason(file.error()), reasonOut);
    const bool written = file.write(bytes) && (!oldFile || file.setMode(status.st_mode & 0777)) && file.finish()
        && file.publishAs(target);
    if (!written)
        return fail(path, systemReason(file.error()), reasonOut);
    return true;
}

bool writeConfigurationFile(const QString& path, const QByteArray& bytes)
{
    QString reason;
    if (writeFileAtomically(path, bytes, &reason)) {
        noteConfigurationFileWritten(path, bytes);
        return true;
    }
    FailedWrites& failed = failedWrites();
    const std::lock_guard<std::mutex> lock(failed.mutex);
    failed.writes.append({path, reason});
    return false;
}

bool takeFailedConfigurationWrite(QString* path, QString* reason)
{
    FailedWrites& failed = failedWrites();
    const std::lock_guard<std::mutex> lock(failed.mutex);
    if (failed.writes.isEmpty())
        return false;
    const std::pair<QString, QString> oldest = failed.writes.takeFirst();
    if (path)
        *path = oldest.first;
    if (reason)
        *reason = oldest.second;
    return true;
}
