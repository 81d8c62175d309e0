/*
 * Loads the plug-in libraries and keeps the lists of loaders and started plug-ins. loadPlugins
 * notes the folder, changes the current directory and then loads the expected files one after
 * another.
 */
#include "ovconf/ovconfapp.h"

#include "ovconf/platform/platformpaths.h"
#include "ovconf/pluginslots.h"

#include <QDebug>
#include <QDir>
#include <QPluginLoader>

void changePwd()
{
    const QString programFolder = PlatformPaths::programFolder();
    qDebug().noquote() << programFolder;
    const QString path = QDir::cleanPath(programFolder + QStringLiteral("/../Resources/vantrelfs/instruments"));
    qDebug().noquote() << path;
    const QString canonical = QDir(path).canonicalPath();
    qDebug().noquote() << canonical;
    // The canonical path is empty when the folder does not exist; the current directory then stays
    // as it was.
    if (canonical.isEmpty() || !QDir::setCurrent(canonical))
        qDebug().noquote() << QStringLiteral("set path failded, tried to change to: ") + path;
}

void OvConfApp::loadPlugins()
{
    const QString folder = PluginSlots::pluginFolder(PlatformPaths::programFolder());
    m_pluginFolder = QDir(folder, PlatformPaths::pluginFilter(), QDir::NoSort, QDir::Files);
    const QStringList listing = PluginSlots::listPluginFiles(folder);
    if (listing.size() < PluginSlots::SlotCount)
        qDebug().noquote() << QStringLiteral("Not:") + folder + QStringLiteral("\nFound: ")
                + listing.join(QStringLiteral(", "));
    // Comes before the first load, so that code a library runs while loading already finds the
    // resource folder as current directory.
    changePwd();
    for (const QString& name : PluginSlots::expectedFiles(listing)) {
        // Absolute, because the current directory is no longer the one the program started in.
        const QString path = m_pluginFolder.absoluteFilePath(name);
        // One library file loads once: a second name for it would hand the same plug-in
        // object to both slots.
        const bool loadedAlready = std::any_of(m_pluginLoaders.cbegin(), m_pluginLoaders.cend(),
            [&path](const QPluginLoader* loader) { return PluginSlots::isSameFile(loader->fileName(), path); });
        if (loadedAlready) {
            qDebug().noquote() << QStringLiteral("Plugin refused, the file is loaded already: ") + path;
            continue;
        }
        // A file that gives no loader is left out, and the next one is still tried.
        if (QPluginLoader* loader = PluginSlots::loadPluginFile(path))
            m_pluginLoaders.append(loader);
    }
}

void OvConfApp::AddInstrumentsApp(IInstruments* plugin)
{
    m_loadedInstruments.append(plugin);
}

void OvConfApp::RemoveInstruments(IInstruments* plugin)
{
    // Takes out one entry per call; a plug-in added twice stays listed once.
    m_loadedInstruments.removeOne(plugin);
}
