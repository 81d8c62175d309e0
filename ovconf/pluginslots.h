#pragma once

#include "client/interface/IInstruments"

#include <QString>
#include <QStringList>

class QObject;
class QPluginLoader;

// The plug-in of each slot, indexed by IOVHost::enParentWidgetId: slot 0 the instrument
// raster view, slot 1 the menu view; null while a slot is empty. GUI thread only.
extern IInstruments* g_pInstruments[2];

// Fills an empty slot with the instance's plug-in interface, starts it with the host
// and adds it to the application object's loaded plug-ins. False, with the slot as it
// was, when the slot is filled already (the first plug-in wins), does not exist, or the
// instance does not carry the interface.
bool LoadPluginInstance(QObject* instance, IOVHost::enParentWidgetId slot);

// The rule that finds the plug-in files in the plug-in folder and the slot each fills.
class PluginSlots
{
public:
    static constexpr int SlotCount = 2;

    // The plug-in folder beside the program's folder, "../PlugIns", as an absolute path.
    static QString pluginFolder(const QString& programFolder);
    // The file looked for in a slot; empty for a slot that does not exist.
    static QString pluginFileName(int slot);
    // The slot a plug-in file fills: 0 when its name holds "sorvane", else 1 when it
    // holds "quillon", else -1.
    static int slotOfFileName(const QString& fileName);
    // The plug-in files the folder lists (files only, by the plug-in pattern).
    static QStringList listPluginFiles(const QString& folder);
    // The expected file names among a listing, the slot-0 file before the slot-1 file.
    static QStringList expectedFiles(const QStringList& listing);
    // True when both paths name one file, through links or hard links alike.
    static bool isSameFile(const QString& first, const QString& second);
    // Loads one plug-in file and fills the slot its name gives. Returns the loader to
    // keep when the file yielded a root instance for a slot; otherwise the failure is
    // reported, the loader deleted and the answer null. The library stays loaded.
    static QPluginLoader* loadPluginFile(const QString& path);
};
