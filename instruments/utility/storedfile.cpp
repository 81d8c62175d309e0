#include "utility/storedfile.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far more than a hundred times the largest file of the kind the meter or the
// configurator writes (settings 3 KB, presets 23 KB, preset previews 21 KB, instrument
// icons 64 KB), so that a file carrying large elements of a later version still loads.
struct StoredKindBound
{
    StoredFileKind kind;
    const char* name;
    qint64 bytes;
};

const StoredKindBound s_storedKindBounds[] = {
    {StoredFileKind::Settings, "settings", 64 << 20},
    {StoredFileKind::Preset, "preset", 32 << 20},
    {StoredFileKind::Picture, "picture", 32 << 20},
};

const StoredKindBound& storedKindBound(StoredFileKind kind)
{
    for (const StoredKindBound& row : s_storedKindBounds) {
        if (row.kind == kind)
            return row;
    }
    return s_storedKindBounds[0];
}

const char* fileTypeName(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "no regular file";
}

// Closes the descriptor on every path.
class StoredDescriptor
{
public:
    explicit StoredDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    ~StoredDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    StoredDescriptor(const StoredDescriptor&) = delete;
    StoredDescriptor& operator=(const StoredDescriptor&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

QByteArray finish(StoredRead outcome, StoredRead* result, QByteArray bytes = QByteArray())
{
    if (result)
        *result = outcome;
    return bytes;
}

QByteArray refuse(const QString& path, const QString& reason, StoredRead* result)
{
    qWarning().noquote() << "Stored file" << path << "refused:" << reason;
    return finish(StoredRead::Refused, result);
}

// The reason a file of that status is not read, or an empty text.
QString refusal(const struct stat& status, const StoredKindBound& bound)
{
    if (!S_ISREG(status.st_mode))
        return QString::fromLatin1(fileTypeName(status.st_mode));
    if (status.st_size > bound.bytes)
        return QStringLiteral("%1 bytes, more than a %2 file may hold (%3)")
            .arg(qint64(status.st_size))
            .arg(QLatin1String(bound.name))
            .arg(bound.bytes);
    return QString();
}

// Reads to the end, at most limit bytes; false on a read error.
bool readUpTo(int descriptor, qint64 limit, QByteArray* bytes)
{
    qint64 total = 0;
    bytes->resize(qMin<qint64>(limit, 64 * 1024));
    for (;;) {
        if (total == bytes->size()) {
            if (total == limit)
                return true;
            bytes->resize(qMin(limit, total * 2));
        }
        const ssize_t step = ::read(descriptor, bytes->data() + total, size_t(bytes->size() - total));
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return false;
        if (step == 0)
            break;
        total += step;
    }
    bytes->resize(total);
    return true;
}

} // namespace

qint64 storedFileBound(StoredFileKind kind)
{
    return storedKindBound(kind).bytes;
}

StoredFileKind storedFileKindOf(const QString& path)
{
    const QFileInfo info(path);
    static const char* const pictureSuffixes[] = {"png", "jpg", "jpeg", "bmp", "gif"};
    for (const char* suffix : pictureSuffixes) {
        if (info.suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0)
            return StoredFileKind::Picture;
    }
    if (info.fileName().compare(QLatin1String("global.xml"), Qt::CaseInsensitive) == 0)
        return StoredFileKind::Settings;
    return StoredFileKind::Preset;
}

// The name is looked at before it is opened, so that opening never waits on a pipe;
// the open itself does not wait either, for a pipe put in its place meanwhile, and the
// opened file is looked at again, as is a file that grew while it was read.
QByteArray readStoredFile(const QString& path, StoredFileKind kind, StoredRead* outcome)
{
    const StoredKindBound& bound = storedKindBound(kind);
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (path.isEmpty() || ::stat(name.constData(), &status) != 0)
        return finish(StoredRead::Unopened, outcome);
    QString reason = refusal(status, bound);
    if (!reason.isEmpty())
        return refuse(path, reason, outcome);

    const StoredDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return finish(StoredRead::Unopened, outcome);
    if (::fstat(file.get(), &status) != 0)
        return finish(StoredRead::Unopened, outcome);
    reason = refusal(status, bound);
    if (!reason.isEmpty())
        return refuse(path, reason, outcome);

    QByteArray bytes;
    if (!readUpTo(file.get(), bound.bytes + 1, &bytes)) {
        qWarning().noquote() << "Stored file" << path << "could not be read:" << QString::fromLocal8Bit(std::strerror(errno));
        return finish(StoredRead::Unopened, outcome);
    }
    if (bytes.size() > bound.bytes)
        return refuse(path, QStringLiteral("grew past the %1 bytes a %2 file may hold while it was read")
                                .arg(bound.bytes)
                                .arg(QLatin1String(bound.name)),
                      outcome);
    return finish(StoredRead::Read, outcome, bytes);
}

QString nonRegularKindOf(const QString& path)
{
    struct stat status;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return QString();
    return QString::fromLatin1(fileTypeName(status.st_mode));
}

QImage readStoredImage(const QString& path, StoredRead* outcome)
{
    StoredRead read = StoredRead::Unopened;
    const QByteArray bytes = readStoredFile(path, StoredFileKind::Picture, &read);
    if (outcome)
        *outcome = read;
    return read == StoredRead::Read ? QImage::fromData(bytes) : QImage();
}

QByteArray fingerprintOfBytes(const QByteArray& bytes)
{
    // Two seeds give two independent 64-bit hashes: an accidental match of both is out
    // of reach for the few thousand files of a configuration.
    QByteArray fingerprint;
    QDataStream stream(&fingerprint, QIODevice::WriteOnly);
    stream << quint64(bytes.size()) << quint64(qHashBits(bytes.constData(), size_t(bytes.size()), 0x51a7e5))
           << quint64(qHashBits(bytes.constData(), size_t(bytes.size()), 0x2c9b1f03));
    return fingerprint;
}

// Opened without following a link and without waiting on a pipe; only what the opened
// descriptor says is a regular file is read.
QByteArray storedFileFingerprint(const QString& path)
{
    if (path.isEmpty())
        return QByteArray();
    const qint64 limit = storedFileBound(StoredFileKind::Settings);
    const QByteArray name = QFile::encodeName(path);
    const StoredDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat status;
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > limit)
        return QByteArray();
    QByteArray bytes;
    if (!readUpTo(file.get(), limit + 1, &bytes) || bytes.size() > limit)
        return QByteArray();
    return fingerprintOfBytes(bytes);
}
