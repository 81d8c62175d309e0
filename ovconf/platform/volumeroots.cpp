/*
 * Decides which folders are searched for volumes and finds a volume by name in them. Roots set
 * through setRoots win over the environment variable, which wins over the user's folders under
 * /media and /run/media. The mountPointsOnly flag travels with the list, so findVolume and
 * isVolume judge an entry by the rule of the roots it came from.
 */
#include "ovconf/platform/volumeroots.h"

#include "ovconf/platform/volumemounts.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace {

VolumeRoots::Roots s_testRoots;

QString currentUser()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

} // namespace

VolumeRoots::Roots VolumeRoots::current()
{
    if (!s_testRoots.folders.isEmpty())
        return s_testRoots;
    return fromVariable(qEnvironmentVariable("OVCONF_VOLUME_ROOTS"), currentUser());
}

VolumeRoots::Roots VolumeRoots::fromVariable(const QString& value, const QString& user)
{
    Roots roots;
    for (const QString& folder : value.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        roots.folders.append(QDir::cleanPath(folder));
    // A value made of colons alone, such as "::", leaves no folder and so falls through to the
    // desktop's roots.
    if (!roots.folders.isEmpty()) {
        roots.mountPointsOnly = false;
        return roots;
    }
    // Without a user name the roots would be the parents themselves, where no volume lies.
    if (!user.isEmpty() && !user.contains(QLatin1Char('/')))
        roots.folders = QStringList{QStringLiteral("/media/") + user, QStringLiteral("/run/media/") + user};
    return roots;
}

void VolumeRoots::setRoots(const Roots& roots)
{
    s_testRoots = roots;
}

QString VolumeRoots::findVolume(const QString& name)
{
    const Roots roots = current();
    for (const QString& root : roots.folders) {
        const QStringList entries = QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                         | QDir::NoDotAndDotDot);
        // The listing is compared instead of testing the path, because a file system that ignores
        // case would accept "METER" for "Meter".
        if (!entries.contains(name, Qt::CaseSensitive))
            continue;
        const QString path = root + QLatin1Char('/') + name;
        if (isVolume(path, roots))
            return path;
    }
    return QString();
}

bool VolumeRoots::isVolume(const QString& path, const Roots& roots)
{
    if (roots.mountPointsOnly)
        return VolumeMounts::instance().isMountPoint(path);
    return QFileInfo(path).isDir();
}
