#include "ovconf/platform/filelayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileLayer* s_installedLayer = nullptr;

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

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
    static FileLayer desktopLayer;
    return s_installedLayer ? *s_installedLayer : desktopLayer;
}

void FileLayer::install(FileLayer* layer)
{
    s_installedLayer = layer;
}

FileLayer::Kind FileLayer::kind(const QString& path)
{
    if (path.isEmpty())
        return Missing;
    struct stat status;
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

QList<FileLayer::Entry> FileLayer::entries(const QString& folder, bool withHidden)
{
    QList<Entry> found;
    if (kind(folder) != Folder)
        return found;
    // System lists broken links, pipes and devices too, so that nothing stays unseen.
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    if (withHidden)
        filters |= QDir::Hidden;
    const QStringList names = QDir(folder).entryList(filters, QDir::Unsorted);
    for (const QString& name : names)
        found.append(Entry{name, kind(folder + QLatin1Char('/') + name)});
    return found;
}

bool FileLayer::fail(const QString& reason)
{
    m_lastError = reason;
    return false;
}

bool FileLayer::failFromErrno()
{
    return fail(QString::fromLocal8Bit(std::strerror(errno)));
}

bool FileLayer::makeFolder(const QString& path, QFileDevice::Permissions permissions)
{
    return ::mkdir(nativePath(path).constData(), modeOf(permissions)) == 0 || failFromErrno();
}

bool FileLayer::copyFile(const QString& from, const QString& to)
{
    if (kind(from) != File)
        return fail(QString::fromLocal8Bit(std::strerror(ENOENT)));
    if (kind(to) != Missing)
        return fail(QString::fromLocal8Bit(std::strerror(EEXIST)));
    QFile source(from);
    return source.copy(to) || fail(source.errorString());
}

bool FileLayer::rename(const QString& from, const QString& to)
{
    return std::rename(nativePath(from).constData(), nativePath(to).constData()) == 0 || failFromErrno();
}

bool FileLayer::removeFile(const QString& path)
{
    return ::unlink(nativePath(path).constData()) == 0 || failFromErrno();
}

bool FileLayer::removeFolder(const QString& path)
{
    return ::rmdir(nativePath(path).constData()) == 0 || failFromErrno();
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
    for (const Entry& entry : entries(path, true))
        removed = removeTree(path + QLatin1Char('/') + entry.name) && removed;
    return removeFolder(path) && removed;
}

QString FileLayer::freePath(const QString& path)
{
    QString free = path;
    for (int number = 2; kind(free) != Missing; ++number)
        free = path + QLatin1Char(' ') + QString::number(number);
    return free;
}
