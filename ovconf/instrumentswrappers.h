#pragma once

#include "client/interface/IInstruments"
#include "ovconf/failedwrite.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

class CoverListItemInstrument;
class CoverListItemPreset;
class GroupList;
class QWidget;

// The configurator's only way to its two plug-ins (g_pInstruments): one free function
// per use of the plug-in interface. Each tests its slot (0 the instrument raster view,
// 1 the menu view) and, while it is empty, calls nothing and gives the empty result
// named here, so callers never test for a missing plug-in. Arguments pass unchanged.
// GUI thread only; no lock is taken around the plug-in. They live in a namespace of
// their own because the plug-in has free functions of the same names, and the tests
// link both.
namespace InstrumentsWrappers {

// Slot 1; false.
bool isNewAudioGroupAllowed();
// Slot 0.
void PrepareScreenRotation(bool horizontal);
// Slot 0.
void ScreenRotation(bool horizontal);
// Slot 0: the preview of that preset (of the current one for null) at the next frame.
void MakeScreenShot(QString* presetFile);
// The slot given reloads its current preset.
void UpdateInstruments(IOVHost::enParentWidgetId id);
// Slot 0, raster cells; false.
bool AddInstrument(const QString& name, const QString& group, bool horizontal, int x, int y, int width,
                   int height);
// Slot 0, raster cells; false.
bool UpdateInstrumentSize(const QString& name, const QString& group, int x, int y, int width, int height);
// Slot 0; false. Like the other changes of a preset below, a change the plug-in could
// not store is named in a warning and both slots load what is stored again: the answer
// is then false (empty).
bool RemoveInstrument(const QString& name, const QString& group);
// Slot 1; false. True once asked, whatever the plug-in answered: the record keeps its
// defaults where the file tells nothing.
bool QueryPresetQuickInfo(const QString& presetFile, NSInstruments::TPresetQuickInfo* info);
// Slot 0; false.
bool SetLoudnessType(const QString& group, const QString& loudnessType);
// Slot 0; false.
bool isDefaultPreset();
// Slot 0: the whole next frame as "Screenshot.png".
void MakeScreenShotFromCurrentScreen();
// Slot 0: each instrument of the next frame under its icon file name.
void MakeScreenShotFromInstrument();
// Both slots, slot 0 first; the AND of the loaded slots' answers, true with none. Then
// the group, when given, becomes the main window's active group.
bool SetSelectedInstrument(QString* name, QString* group);
// Slot 1; false.
bool RemoveAudioGroup(const QString& group);
// Slot 0; false.
bool IsSmartDevice();
// Slot 0; false.
bool IsOv5Sdi();
// Slot 1; the new group's name, empty when refused.
QString AddNewAudioGroup(const QString& loudnessType, const QString& text);

// The list wrappers of slot 1 append one record per plug-in record to out (never
// clearing it) and hand the array back; false, out untouched, while the slot is empty.
bool QueryLoudnessListVector(QVector<QString>& out);
bool QueryGroupListVector(QVector<GroupList>& out);
bool QueryInstrumentListVector(QVector<CoverListItemInstrument>& out, QString* group);
bool QueryPresetListVector(QVector<CoverListItemPreset>& out);

// After a configuration came into the working folder: every loaded slot takes it as its
// preset root and global settings, and the preset page reloads its list.
void ReloadGlobalConfigAndDefaultPreset();
// Slot 0: turns the main window to the start-up preset's orientation and loads it.
void LoadStartPreset();
// Slot 1: false closes every menu page and keeps the changes; true closes the last page
// and drops unsaved changes, leaving the configuration's unsaved flag as it was.
void CloseCurrentMenu(bool discard);
// Slot 1: pages 0 to 4 open the general, audio, monitoring, special and information
// system pages; any other page calls nothing.
void ShowSystemSettingsMenuGlobal(int page);
// Slot 1.
void BackButtonPressed(NSInstruments::enMenu menu);
// Slot 1: moves the menu view into host (when given) and opens the group's audio-group
// page. The widget it drew into before, to hand to HideAudioGroupMenuGlobal; null.
QWidget* ShowAudioGroupMenuGlobal(QWidget* host, QString* group);
// Slot 1: moves the menu view back into host (when given) and closes the menu pages,
// dropping unsaved changes and leaving the configuration's unsaved flag as it was.
void HideAudioGroupMenuGlobal(QWidget* host);
// Slot 1; "".
QString GetCurrentHelpPage(bool pageOnly);
// Slot 1; false.
bool RenamePreset(const QString& presetFile, const QString& newName);
// Slot 1; "".
QString GetCurrentPresetName(bool fullPath);
// Both slots, slot 0 first: the failed writes each plug-in kept, oldest first.
QList<FailedWrite> TakeFailedWrites();

// A change a plug-in made to a file of a configuration; an empty file stands for
// changes it dropped unseen.
struct ChangedFile
{
    QString file;
    QByteArray fingerprint;
    qint64 changedAtNs = 0;
};
// Both slots: the changes the plug-ins made since they were last asked, oldest first.
QList<ChangedFile> TakeChangedFiles();

} // namespace InstrumentsWrappers
