/*
 * Answers file-system questions and makes changes through POSIX calls and Qt, behind one
 * replaceable object reached through instance(). A call that adds, moves or removes an entry ends
 * in changed(), which tells the observer, or in fail(), which keeps the reason for lastError().
 * removeTree and freePath are built on the virtual calls, so an installed layer steers them as
 * well. The installed layer and the observer are shared by the whole program without locking,
 * while the last error belongs to each layer object.
 */
#include "ovconf/platform/filelayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileLayer* s_installedLayer = nullptr;
FileLayer::ChangeObserver s_changeObserver = nullptr;

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// Qt spaces its permission flags by hex digit and POSIX by octal digit, so the bits are carried
// over one by one: ReadOwner, WriteOwner and ReadGroup together give 0640. Qt's separate flags for
// the current user add nothing.
mode_t modeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    if (permissions & QFileDevice::ReadOwner)
        mode |= S_IRUSR;
    if (permissions & QFileDevice::WriteOwner)
        mode |= S_IWUSR;
    if (permissions & QFileDevice::ExeOwner)
        mode |= S_IXUSR;
    if (permissions & QFileDevice::ReadGroup)
        mode |= S_IRGRP;
    if (permissions & QFileDevice::WriteGroup)
        mode |= S_IWGRP;
    if (permissions & QFileDevice::ExeGroup)
        mode |= S_IXGRP;
    if (permissions & QFileDevice::ReadOther)
        mode |= S_IROTH;
    if (permissions & QFileDevice::WriteOther)
        mode |= S_IWOTH;
    if (permissions & QFileDevice::ExeOther)
        mode |= S_IXOTH;
    return mode;
}

} // namespace

FileLayer& FileLayer::instance()
{
    // Built on the first call and kept until the program ends, so install(nullptr) always has a
    // layer to fall back to.
    static FileLayer desktopLayer;
    return s_installedLayer ? *s_installedLayer : desktopLayer;
}

void FileLayer::install(FileLayer* layer)
{
    s_installedLayer = layer;
}

void FileLayer::setChangeObserver(ChangeObserver observer)
{
    s_changeObserver = observer;
}

bool FileLayer::changed(const QString& path)
{
    if (s_changeObserver)
        s_changeObserver(path);
    return true;
}

FileLayer::Kind FileLayer::kind(const QString& path)
{
    if (path.isEmpty())
        return Missing;
    struct stat status;
    // lstat looks at the link itself, so a broken link is still a Link. Any failure counts as
    // Missing, even a parent folder that may not be searched.
    if (::lstat(nativePath(path).constData(), &status) != 0)
        return Missing;
    if (S_ISLNK(status.st_mode))
        return Link;
    if (S_ISDIR(status.st_mode))
        return Folder;
    if (S_ISREG(status.st_mode))
        return File;
    return Other;
}

// Every entry is listed, broken links, pipes and devices too, so that nothing stays
// unseen; its kind comes with the listing where the file system gives it.
QList<FileLayer::Entry> FileLayer::entries(const QString& folder, bool withHidden)
{
    QList<Entry> found;
    // opendir would follow a link to a folder; this check keeps removeTree from reaching through
    // one.
    if (kind(folder) != Folder)
        return found;
    DIR* listing = ::opendir(nativePath(folder).constData());
    if (!listing)
        return found;
    while (const dirent* entry = ::readdir(listing)) {
        const QString name = QFile::decodeName(entry->d_name);
        const bool hidden = name.startsWith(QLatin1Char('.'));
        // Both dot names also count as hidden, but must be skipped even when hidden entries are
        // wanted, or removeTree would descend into the folder itself and its parent.
        if (name == QLatin1String(".") || name == QLatin1String("..") || (hidden && !withHidden))
            continue;
        found.append(Entry{name, kindOfListed(entry->d_type, folder + QLatin1Char('/') + name)});
    }
    ::closedir(listing);
    return found;
}

FileLayer::Kind FileLayer::kindOfListed(unsigned char type, const QString& path)
{
    switch (type) {
    case DT_REG:
        return File;
    case DT_DIR:
        return Folder;
    case DT_LNK:
        return Link;
    case DT_UNKNOWN:
        return kind(path);
    default:
        return Other;
    }
}

bool FileLayer::fail(const QString& reason)
{
    m_lastError = reason;
    return false;
}

bool FileLayer::failFromErrno()
{
    // errno holds only until the next library call that sets it, so callers come here straight
    // after the failure.
    return fail(QString::fromLocal8Bit(std::strerror(errno)));
}

bool FileLayer::makeFolder(const QString& path, QFileDevice::Permissions permissions)
{
    // The process's umask still takes bits away: 0777 under a umask of 022 makes a folder with
    // 0755.
    if (::mkdir(nativePath(path).constData(), modeOf(permissions)) != 0)
        return failFromErrno();
    return changed(path);
}

bool FileLayer::copyFile(const QString& from, const QString& to)
{
    // QFile::copy would follow a link and copy its target, so anything but a plain file is refused
    // first.
    if (kind(from) != File)
        return fail(QString::fromLocal8Bit(std::strerror(ENOENT)));
    if (kind(to) != Missing)
        return fail(QString::fromLocal8Bit(std::strerror(EEXIST)));
    QFile source(from);
    if (!source.copy(to))
        return fail(source.errorString());
    return changed(to);
}

bool FileLayer::writeNewFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = nativePath(path);
    // O_EXCL makes the test for an existing name and the creation one step, so no entry can slip
    // in between; a link of that name fails too.
    const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0)
        return failFromErrno();
    int error = 0;
    // write may take only part of the bytes: if 6 of 10 go first, the next round starts at offset
    // 6 with 4 left. Empty input skips the loop and leaves an empty file.
    for (qsizetype written = 0; written < bytes.size() && error == 0;) {
        const ssize_t step = ::write(file, bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        // A full medium takes what still fits without an error of its own.
        if (step <= 0)
            error = step < 0 ? errno : ENOSPC;
        else
            written += step;
    }
    // Some file systems report a failed write only on close; an earlier error keeps precedence.
    if (::close(file) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(name.constData());
        // unlink may have overwritten errno, so the write's own error is put back before it is
        // turned into text.
        errno = error;
        return failFromErrno();
    }
    return changed(path);
}

bool FileLayer::rename(const QString& from, const QString& to)
{
    if (std::rename(nativePath(from).constData(), nativePath(to).constData()) != 0)
        return failFromErrno();
    // Both names are reported, as the entry vanishes from one and appears under the other.
    changed(from);
    return changed(to);
}

bool FileLayer::removeFile(const QString& path)
{
    if (::unlink(nativePath(path).constData()) != 0)
        return failFromErrno();
    return changed(path);
}

bool FileLayer::removeFolder(const QString& path)
{
    if (::rmdir(nativePath(path).constData()) != 0)
        return failFromErrno();
    return changed(path);
}

QFileDevice::Permissions FileLayer::permissions(const QString& path)
{
    return QFileInfo(path).permissions();
}

bool FileLayer::setPermissions(const QString& path, QFileDevice::Permissions permissions)
{
    return ::chmod(nativePath(path).constData(), modeOf(permissions)) == 0 || failFromErrno();
}

bool FileLayer::isOwnedByUser(const QString& path)
{
    struct stat status;
    if (::lstat(nativePath(path).constData(), &status) != 0)
        return false;
    return status.st_uid == ::geteuid();
}

QString FileLayer::canonicalPath(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

bool FileLayer::removeTree(const QString& path)
{
    const Kind pathKind = kind(path);
    if (pathKind == Missing)
        return true;
    if (pathKind != Folder)
        return removeFile(path);
    bool removed = true;
    // The recursive call stands left of && so that a failure does not stop the remaining entries
    // from being removed.
    for (const Entry& entry : entries(path, true))
        removed = removeTree(path + QLatin1Char('/') + entry.name) && removed;
    return removeFolder(path) && removed;
}

QString FileLayer::freePath(const QString& path)
{
    QString free = path;
    // With "a" and "a 2" taken the answer is "a 3". The name is not reserved, only free when
    // looked at.
    for (int number = 2; kind(free) != Missing; ++number)
        free = path + QLatin1Char(' ') + QString::number(number);
    return free;
}
