#pragma once

#include <QString>
#include <QStringList>

// The folders under which the desktop mounts removable volumes, and the search for a
// volume by name in them. udisks2 mounts a volume under its label in /media/$USER or
// /run/media/$USER; $OVCONF_VOLUME_ROOTS (folders separated by colons) names others,
// whose plain folders count as volumes so that tests never need to mount.
// GUI thread only.
class VolumeRoots
{
public:
    struct Roots
    {
        QStringList folders;
        // Under the desktop's roots only a mount point is a volume.
        bool mountPointsOnly = true;
    };

    // The roots in force: a test's, else those of the variable, else the desktop's.
    static Roots current();
    // The roots a value of $OVCONF_VOLUME_ROOTS names for a user; an empty value names
    // the desktop's.
    static Roots fromVariable(const QString& value, const QString& user);
    // Makes current() answer the given roots; an empty list gives the usual ones back.
    static void setRoots(const Roots& roots);

    // The path of the entry named exactly so (letter case included) under the first
    // root that holds one that counts as a volume; empty when there is none.
    static QString findVolume(const QString& name);
    // True when the entry of a root counts as a volume there.
    static bool isVolume(const QString& path, const Roots& roots);
};
