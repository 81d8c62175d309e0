#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

// Reports changes of the folders where the desktop mounts volumes, so that the meter
// is noticed when it comes and goes. No volume folder is watched yet: the report
// never comes.
class VolumeWatcher : public QObject
{
    Q_OBJECT

public:
    explicit VolumeWatcher(QObject* parent = nullptr);

signals:
    void volumesChanged(QString path);

private:
    QFileSystemWatcher m_watcher;
};
