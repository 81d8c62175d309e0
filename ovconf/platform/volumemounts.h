#pragma once

#include <QByteArray>
#include <QString>

// Every question about mounted volumes goes through this one seam. The class itself
// answers from the desktop's mount table; a test installs a layer of its own so that
// a temporary folder can read as a mount point. GUI thread only.
class VolumeMounts
{
public:
    VolumeMounts() = default;
    virtual ~VolumeMounts() = default;
    VolumeMounts(const VolumeMounts&) = delete;
    VolumeMounts& operator=(const VolumeMounts&) = delete;

    // The layer in force: the desktop's, unless a test installed its own.
    static VolumeMounts& instance();
    // Puts a layer in force, which the caller keeps alive; null gives the desktop's back.
    static void install(VolumeMounts* layer);

    // True when a mounted, ready volume has its root exactly at the path; a folder
    // inside another volume, or a link to one, is no mount point.
    virtual bool isMountPoint(const QString& path);
    // The block device of the volume mounted at the path; empty when none is named.
    virtual QByteArray blockDevice(const QString& path);
};
