/*
 * Looks up a program by plain name in the fixed folders below the device root, where the first
 * executable match wins.
 */
#include "devicerootprograms.h"

#include "hardware/hardware.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* const kProgramFolders[] = {"bin", "sbin", "usr/bin", "usr/sbin"};

} // namespace

QString DeviceRootPrograms::rootFolder()
{
    const QString root = getDeviceRoot();
    if (root.isEmpty())
        return QString();
    const QFileInfo info(root);
    // A relative root is refused, as it would depend on the current working directory.
    return info.isAbsolute() && info.isDir() ? QDir::cleanPath(root) : QString();
}

QString DeviceRootPrograms::find(const QString& name)
{
    const QString root = rootFolder();
    // Refusing slashes keeps a name such as "../x" from leading out of the listed folders.
    if (root.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return QString();
    for (const char* folder : kProgramFolders) {
        const QFileInfo program(root + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/') + name);
        if (program.isFile() && program.isExecutable())
            return program.filePath();
    }
    return QString();
}
