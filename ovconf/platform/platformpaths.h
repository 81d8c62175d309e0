#pragma once

#include <QString>

// Where the configurator finds its bundle and keeps its files on this desktop: the
// program folder (the bundle's folders lie beside it), the user's data folder for the
// configuration root and the user's cache folder for the private working folder.
// GUI thread only.
class PlatformPaths
{
public:
    static constexpr int PluginSlotCount = 2;

    // The program's folder, or the folder a test named in its place.
    static QString programFolder();
    // Makes programFolder answer the given folder; an empty text gives the real one back.
    static void setProgramFolder(const QString& folder);

    // The desktop's data folder of the application (organisation and application name
    // included); empty when the desktop names none.
    static QString dataFolder();
    // The desktop's cache folder of the application; empty when the desktop names none.
    static QString cacheFolder();

    // The name pattern of plug-in files.
    static QString pluginFilter();
    // The plug-in file looked for in a slot; empty for a slot that does not exist.
    static QString pluginFileName(int slot);

    // The bundle's font folder, where the faces the configurator's texts ask for lie.
    static QString fontFolder();
};
