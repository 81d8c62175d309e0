#include "ovconf/platform/volumewatcher.h"

VolumeWatcher::VolumeWatcher(QObject* parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &VolumeWatcher::volumesChanged);
}
