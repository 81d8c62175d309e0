/*
 * Answers mount questions from QStorageInfo unless another layer is installed; callers reach
 * either one through instance(), and blockDevice names a device only after isMountPoint accepted
 * the path.
 */
#include "ovconf/platform/volumemounts.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

VolumeMounts* s_installedMounts = nullptr;

} // namespace

VolumeMounts& VolumeMounts::instance()
{
    static VolumeMounts desktopMounts;
    return s_installedMounts ? *s_installedMounts : desktopMounts;
}

void VolumeMounts::install(VolumeMounts* layer)
{
    s_installedMounts = layer;
}

bool VolumeMounts::isMountPoint(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return false;
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return false;
    // QStorageInfo accepts a path inside a volume and reports that volume's root, so
    // /media/u/X/sub yields /media/u/X and is refused here.
    return QDir::cleanPath(storage.rootPath()) == QDir::cleanPath(info.absoluteFilePath());
}

QByteArray VolumeMounts::blockDevice(const QString& path)
{
    if (!isMountPoint(path))
        return QByteArray();
    return QStorageInfo(path).device();
}
