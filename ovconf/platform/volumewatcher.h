#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

class QSocketNotifier;

// Reports changes of the folders where the desktop mounts volumes, so that the meter
// is noticed when it comes and goes: each volume root and its parent are watched (the
// root of udisks2 appears with the first mount), and the mount table reports mounts and
// unmounts. Reports arrive through the event loop. GUI thread only.
class VolumeWatcher : public QObject
{
    Q_OBJECT

public:
    // Watches the roots in force (VolumeRoots::current).
    explicit VolumeWatcher(QObject* parent = nullptr);
    ~VolumeWatcher() override;

    // Watches the roots in force again, those that appeared since included.
    void watchRoots();
    // The folders watched now.
    QStringList watchedFolders() const { return m_watcher.directories(); }

signals:
    void volumesChanged(QString path);

private:
    void onFolderChanged(const QString& path);
    void onMountTableChanged();
    void watchMountTable();

    QFileSystemWatcher m_watcher;
    int m_mountTable = -1;
    QSocketNotifier* m_mountTableNotifier = nullptr;
};
