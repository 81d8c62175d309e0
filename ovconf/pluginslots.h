#pragma once

#include "client/interface/IInstruments"

#include <QList>
#include <QString>

class QObject;
class QPluginLoader;

// The configurator's two plug-in slots and the rule that fills them from the plug-in
// folder: slot 0 is the instrument raster view, slot 1 the menu view. GUI thread only.
class PluginSlots
{
public:
    static constexpr int SlotCount = 2;

    // Every plug-in that fills a slot is started with this host, which must outlive it.
    explicit PluginSlots(IOVHost* host);
    // Plug-ins are never unloaded by the program: the loaders go, the libraries stay.
    ~PluginSlots();
    PluginSlots(const PluginSlots&) = delete;
    PluginSlots& operator=(const PluginSlots&) = delete;

    // The plug-in folder beside the program's folder, "../PlugIns", as an absolute path.
    static QString pluginFolder(const QString& programFolder);
    // The file looked for in a slot; empty for a slot that does not exist.
    static QString pluginFileName(int slot);
    // The slot a plug-in file fills: 0 when its name holds "sorvane", else 1 when it
    // holds "quillon", else -1.
    static int slotOfFileName(const QString& fileName);

    // Loads the expected plug-in files of the folder, the slot-0 file before the slot-1
    // file; other files are left alone. A file that cannot be loaded or yields no root
    // instance is reported and skipped; a missing file leaves its slot empty.
    void loadPlugins(const QString& folder);
    // Fills an empty slot with the instance's plug-in interface and starts it with the
    // host. False, with the slot as it was, when the slot is filled already (the first
    // plug-in wins) or the instance does not carry the interface.
    bool LoadPluginInstance(QObject* instance, IOVHost::enParentWidgetId slot);

    // The plug-in of a slot; null while the slot is empty.
    IInstruments* plugin(int slot) const;
    // The started plug-ins in the order of loading.
    QList<IInstruments*> loadedPlugins() const { return m_loaded; }
    // The loaders of the files that filled or tried to fill a slot.
    QList<QPluginLoader*> pluginLoaders() const { return m_loaders; }

private:
    void loadPluginFile(const QString& path);

    IOVHost* m_host;
    IInstruments* m_slots[SlotCount] = {nullptr, nullptr};
    QList<IInstruments*> m_loaded;
    QList<QPluginLoader*> m_loaders;
};
