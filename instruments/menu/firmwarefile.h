#pragma once

#include <QString>
#include <QStringList>

// A firmware file on the USB stick, named "<anything>-fw-<major>-<minor>.bin" in any
// letter case. The scan and the comparison read only the names and the version text.
struct FirmwareFile
{
    // The name as listed, with its own letter case and ".bin".
    QString fileName;
    // The name in lower case without ".bin".
    QString baseName;
    int major = 0;
    int minor = 0;

    // Reads one listed name; false for a name that is no usable firmware file. Names
    // that begin with "-" (the update tool would take them for an option) and names
    // that are not printable ASCII are not usable.
    static bool parse(const QString& listedName, FirmwareFile* file);
    // Keeps in *kept the newest usable file of the names, taken in their order, so
    // that of equal versions the later one wins. Major and minor start from 0; the
    // two names change only when a file is taken. True when a usable file was found.
    static bool scan(const QStringList& names, FirmwareFile* kept);
    // Whether the file is newer than the installed version text
    // "<anything>-release-<major>-<minor>"; a text of another form makes every file new.
    bool isNewerThan(const QString& installedVersion) const;
};
