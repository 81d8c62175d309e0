/*
 * Turns folder changes and mount table changes into one signal, volumesChanged. Both paths first
 * call watchRoots, which brings the watched set in line with the roots that exist at that moment,
 * and then emit with the folder or the mount table as the path.
 */
#include "ovconf/platform/volumewatcher.h"

#include "ovconf/platform/volumeroots.h"

#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

VolumeWatcher::VolumeWatcher(QObject* parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &VolumeWatcher::onFolderChanged);
    watchRoots();
    watchMountTable();
}

VolumeWatcher::~VolumeWatcher()
{
    // The notifier goes before its descriptor is closed; otherwise it would go on watching a
    // number that the process may reuse.
    delete m_mountTableNotifier;
    if (m_mountTable >= 0)
        ::close(m_mountTable);
}

void VolumeWatcher::watchRoots()
{
    QStringList folders;
    for (const QString& root : VolumeRoots::current().folders) {
        for (const QString& folder : {QFileInfo(root).absolutePath(), root}) {
            // QFileSystemWatcher takes existing paths only, so an absent root is left out until
            // its parent reports a change. The contains test keeps a parent shared by two roots
            // from being listed twice.
            if (QFileInfo(folder).isDir() && !folders.contains(folder))
                folders.append(folder);
        }
    }
    // Only the differences are applied, so a folder still wanted keeps its watch without a break.
    QStringList gone;
    for (const QString& watched : m_watcher.directories()) {
        if (!folders.contains(watched))
            gone.append(watched);
    }
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    QStringList added;
    for (const QString& folder : folders) {
        if (!m_watcher.directories().contains(folder))
            added.append(folder);
    }
    if (!added.isEmpty())
        m_watcher.addPaths(added);
}

// A root that appeared (or went) changes what is watched before the change is reported.
void VolumeWatcher::onFolderChanged(const QString& path)
{
    watchRoots();
    emit volumesChanged(path);
}

// The kernel marks the mount table with an exceptional condition on every change; the
// poll that reports it also clears it.
void VolumeWatcher::watchMountTable()
{
    m_mountTable = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    // Without the mount table the folder watches still report.
    if (m_mountTable < 0)
        return;
    m_mountTableNotifier = new QSocketNotifier(m_mountTable, QSocketNotifier::Exception);
    connect(m_mountTableNotifier, &QSocketNotifier::activated, this, &VolumeWatcher::onMountTableChanged);
}

void VolumeWatcher::onMountTableChanged()
{
    watchRoots();
    emit volumesChanged(QStringLiteral("/proc/self/mountinfo"));
}
