/*
 * Works out the configurator's paths from the program folder and Qt's standard locations. A
 * redirected program folder, kept for the whole program, takes precedence over the real one and
 * moves the font folder along with it, but not the data and cache folders.
 */
#include "ovconf/platform/platformpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

QString s_redirectedProgramFolder;

// The plug-in files by slot; the same library serves either slot under its own name.
const char* const s_pluginFileNames[PlatformPaths::PluginSlotCount] = {
    "libsorvane.so",
    "libquillon.so",
};

} // namespace

QString PlatformPaths::programFolder()
{
    if (!s_redirectedProgramFolder.isEmpty())
        return s_redirectedProgramFolder;
    return QCoreApplication::applicationDirPath();
}

void PlatformPaths::setProgramFolder(const QString& folder)
{
    s_redirectedProgramFolder = folder;
}

QString PlatformPaths::dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PlatformPaths::cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString PlatformPaths::pluginFilter()
{
    return QStringLiteral("*.so");
}

QString PlatformPaths::pluginFileName(int slot)
{
    // Guards the table index: only 0 and 1 pass.
    if (slot < 0 || slot >= PluginSlotCount)
        return QString();
    return QString::fromLatin1(s_pluginFileNames[slot]);
}

QString PlatformPaths::fontFolder()
{
    // cleanPath folds the "..": /a/bin gives /a/Resources/vantrelfs/fonts.
    return QDir::cleanPath(programFolder() + QStringLiteral("/../Resources/vantrelfs/fonts"));
}
