/*
 * Finds plug-in files, loads them and puts a plug-in's interface in the slot its file name gives.
 * The path runs through loadPluginFile: it loads the library, takes the root instance, maps the
 * name through slotOfFileName and passes the instance to LoadPluginInstance, which fills
 * g_pInstruments and starts the plug-in with the host. Nothing here empties a slot again.
 */
#include "ovconf/pluginslots.h"

#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/platform/platformpaths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>

#include <memory>
#include <sys/stat.h>

IInstruments* g_pInstruments[2] = {nullptr, nullptr};

bool LoadPluginInstance(QObject* instance, IOVHost::enParentWidgetId slot)
{
    if (slot < 0 || slot >= PluginSlots::SlotCount || g_pInstruments[slot])
        return false;
    IInstruments* plugin = qobject_cast<IInstruments*>(instance);
    if (!plugin) {
        qDebug() << "LoadPluginInstance: no plug-in interface for slot" << int(slot);
        return false;
    }
    // The slot is filled before LoadInstruments runs, so code reached from that call already finds
    // the plug-in in g_pInstruments.
    g_pInstruments[slot] = plugin;
    // The plug-in keeps the host and starts its meter application; its answer is not needed.
    plugin->LoadInstruments(g_Host.GetInterface(), slot);
    if (g_App)
        g_App->AddInstrumentsApp(plugin);
    return true;
}

QString PluginSlots::pluginFolder(const QString& programFolder)
{
    return QDir(programFolder + QStringLiteral("/../PlugIns")).absolutePath();
}

QString PluginSlots::pluginFileName(int slot)
{
    return PlatformPaths::pluginFileName(slot);
}

int PluginSlots::slotOfFileName(const QString& fileName)
{
    // The order decides for a name that holds both words: "sorvane_quillon" fills the slot of the
    // first test. Letter case counts.
    if (fileName.contains(QLatin1String("sorvane")))
        return IOVHost::ParentInstrumentWidget;
    if (fileName.contains(QLatin1String("quillon")))
        return IOVHost::ParentMenuWidget;
    return -1;
}

QStringList PluginSlots::listPluginFiles(const QString& folder)
{
    return QDir(folder).entryList({PlatformPaths::pluginFilter()}, QDir::Files, QDir::NoSort);
}

QStringList PluginSlots::expectedFiles(const QStringList& listing)
{
    QStringList expected;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (listing.contains(pluginFileName(slot)))
            expected.append(pluginFileName(slot));
    }
    return expected;
}

bool PluginSlots::isSameFile(const QString& first, const QString& second)
{
    struct stat a;
    struct stat b;
    // stat follows symbolic links, so a link and its target compare equal. A path that can't be
    // examined makes the answer false, even when both texts are the same.
    if (::stat(QFile::encodeName(first).constData(), &a) != 0 || ::stat(QFile::encodeName(second).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QPluginLoader* PluginSlots::loadPluginFile(const QString& path)
{
    auto loader = std::make_unique<QPluginLoader>(path);
    // A failed load is only logged here; instance() below tries to load once more and answers null
    // if that fails too, which ends the call.
    if (!loader->load()) {
        qDebug().noquote() << QStringLiteral("Plugin load failed: ") + path;
        qDebug().noquote() << loader->errorString();
    }
    qDebug().noquote() << QStringLiteral("Try to load plugin: ") + path;
    QObject* instance = loader->instance();
    if (!instance) {
        qDebug().noquote() << QStringLiteral("Couldn't load: ") + path;
        return nullptr;
    }
    const int slot = slotOfFileName(QFileInfo(path).fileName());
    if (slot < 0)
        return nullptr;
    // The answer is not looked at: the loader is handed over even when the slot was filled before.
    LoadPluginInstance(instance, IOVHost::enParentWidgetId(slot));
    return loader.release();
}
