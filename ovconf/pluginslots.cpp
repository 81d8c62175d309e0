#include "ovconf/pluginslots.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <memory>

namespace {

// The plug-in files by slot; the same library serves either slot under its own name.
static const char* const s_pluginFileNames[PluginSlots::SlotCount] = {
    "libsorvane.so",
    "libquillon.so",
};

const char* const s_pluginFilter = "*.so";

} // namespace

PluginSlots::PluginSlots(IOVHost* host)
    : m_host(host)
{
}

PluginSlots::~PluginSlots()
{
    qDeleteAll(m_loaders);
}

QString PluginSlots::pluginFolder(const QString& programFolder)
{
    return QDir(programFolder + QStringLiteral("/../PlugIns")).absolutePath();
}

QString PluginSlots::pluginFileName(int slot)
{
    if (slot < 0 || slot >= SlotCount)
        return QString();
    return QString::fromLatin1(s_pluginFileNames[slot]);
}

int PluginSlots::slotOfFileName(const QString& fileName)
{
    if (fileName.contains(QLatin1String("sorvane")))
        return IOVHost::ParentInstrumentWidget;
    if (fileName.contains(QLatin1String("quillon")))
        return IOVHost::ParentMenuWidget;
    return -1;
}

void PluginSlots::loadPlugins(const QString& folder)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({QString::fromLatin1(s_pluginFilter)}, QDir::Files, QDir::Name);
    if (files.size() < SlotCount)
        qDebug().noquote() << QStringLiteral("Not:") + dir.absolutePath() + QStringLiteral("\nFound: ")
                + files.join(QStringLiteral(", "));
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QString name = pluginFileName(slot);
        if (files.contains(name))
            loadPluginFile(dir.absoluteFilePath(name));
    }
}

void PluginSlots::loadPluginFile(const QString& path)
{
    auto loader = std::make_unique<QPluginLoader>(path);
    if (!loader->load()) {
        qDebug().noquote() << QStringLiteral("Plugin load failed: ") + path;
        qDebug().noquote() << loader->errorString();
    }
    qDebug().noquote() << QStringLiteral("Try to load plugin: ") + path;
    QObject* instance = loader->instance();
    if (!instance) {
        qDebug().noquote() << QStringLiteral("Couldn't load: ") + path;
        return;
    }
    const int slot = slotOfFileName(QFileInfo(path).fileName());
    if (slot < 0)
        return;
    LoadPluginInstance(instance, IOVHost::enParentWidgetId(slot));
    m_loaders.append(loader.release());
}

bool PluginSlots::LoadPluginInstance(QObject* instance, IOVHost::enParentWidgetId slot)
{
    if (slot < 0 || slot >= SlotCount || m_slots[slot])
        return false;
    IInstruments* plugin = qobject_cast<IInstruments*>(instance);
    if (!plugin) {
        qDebug() << "LoadPluginInstance: no plug-in interface for slot" << int(slot);
        return false;
    }
    m_slots[slot] = plugin;
    // The plug-in keeps the host and starts its meter application; its answer is not needed.
    plugin->LoadInstruments(m_host, slot);
    m_loaded.append(plugin);
    return true;
}

IInstruments* PluginSlots::plugin(int slot) const
{
    if (slot < 0 || slot >= SlotCount)
        return nullptr;
    return m_slots[slot];
}
