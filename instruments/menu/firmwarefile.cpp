/*
 * Finds the newest firmware file in a list of names and compares it with an installed version,
 * working on text alone. Scanning sends each name through the parser, which fills its result only
 * after every test has passed. File names and version text are both split at dashes and read from
 * the end, so extra dashes further forward do not matter.
 */
#include "firmwarefile.h"

#include <QChar>

#include <limits>

namespace {

// Printable ASCII only: the update tool is handed the names as ASCII.
bool isPrintableAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// A whole unsigned decimal number, as QString::toUInt reads it.
bool toNumber(const QString& text, uint* number)
{
    bool ok = false;
    *number = text.toUInt(&ok, 10);
    return ok;
}

// A version number that an int holds.
bool toVersionNumber(const QString& text, int* number)
{
    uint value = 0;
    // A uint reaches further than an int: 3000000000 is a readable number but is refused here.
    if (!toNumber(text, &value) || value > uint(std::numeric_limits<int>::max()))
        return false;
    *number = int(value);
    return true;
}

} // namespace

bool FirmwareFile::parse(const QString& listedName, FirmwareFile* file)
{
    if (listedName.startsWith(QLatin1Char('-')) || !isPrintableAscii(listedName))
        return false;
    const QString name = listedName.toLower();
    if (!name.contains(QLatin1String("-fw-")) || name.contains(QLatin1String("-ov5-"))
        || !name.endsWith(QLatin1String(".bin")))
        return false;
    // Exactly one dot is accepted, so "x-fw-1.2.bin" with its three pieces is refused.
    const QStringList dotted = name.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (dotted.size() != 2)
        return false;
    const QString base = dotted.at(0);
    const QStringList parts = base.split(QLatin1Char('-'), Qt::KeepEmptyParts);
    if (parts.size() <= 2)
        return false;
    const qsizetype last = parts.size() - 1;
    FirmwareFile read;
    // "x-fw-2-10" gives x, fw, 2 and 10, hence major 2 and minor 10. The size test above keeps
    // last - 2 from going below zero.
    if (parts.at(last - 2) != QLatin1String("fw") || !toVersionNumber(parts.at(last - 1), &read.major)
        || !toVersionNumber(parts.at(last), &read.minor))
        return false;
    read.fileName = listedName;
    read.baseName = base;
    *file = read;
    return true;
}

bool FirmwareFile::scan(const QStringList& names, FirmwareFile* kept)
{
    kept->major = 0;
    kept->minor = 0;
    bool found = false;
    for (const QString& name : names) {
        FirmwareFile file;
        if (!parse(name, &file))
            continue;
        // Compares numbers, not text, so 2-10 beats 2-9. The <= also lets a 0-0 file replace the
        // starting values.
        if (kept->major < file.major || (kept->major == file.major && kept->minor <= file.minor))
            *kept = file;
        found = true;
    }
    return found;
}

bool FirmwareFile::isNewerThan(const QString& installedVersion) const
{
    const QStringList parts = installedVersion.split(QLatin1Char('-'), Qt::KeepEmptyParts);
    if (parts.size() <= 2)
        return true;
    const qsizetype last = parts.size() - 1;
    uint installedMajor = 0;
    uint installedMinor = 0;
    if (parts.at(last - 2) != QLatin1String("release") || !toNumber(parts.at(last - 1), &installedMajor)
        || !toNumber(parts.at(last), &installedMinor))
        return true;
    // The minor numbers count only when the majors are equal: 3-0 is newer than 2-9, and an equal
    // version is not newer. The casts lose nothing on a parsed file, whose numbers are not
    // negative.
    if (uint(major) != installedMajor)
        return uint(major) > installedMajor;
    return uint(minor) > installedMinor;
}
