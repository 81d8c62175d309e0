/*
 * Passes the configurator's requests on to the plug-in views held in two global slots, reading the
 * slot anew for each request and testing it for null. Changes to a preset or its groups run
 * through storedChange, which makes the call, then looks for failed writes and reloads both views
 * when there were some. List queries run through queryList, which copies the records out before it
 * gives the array back to the plug-in that filled it. Calls that discard a menu page are bracketed
 * by a guard that puts the unsaved flag back. The rest are plain forwards with an empty result for
 * an empty slot.
 */
#include "ovconf/instrumentswrappers.h"

#include "ovconf/coverlistiteminstrument.h"
#include "ovconf/coverlistitempreset.h"
#include "ovconf/grouplist.h"
#include "ovconf/helperfunctions.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"

#include <QColor>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {

IInstruments* rasterView()
{
    return g_pInstruments[IOVHost::ParentInstrumentWidget];
}

IInstruments* menuView()
{
    return g_pInstruments[IOVHost::ParentMenuWidget];
}

// A discarded menu makes the plug-in reload its views from the working folder, which it
// reports as it reports a saved change; the unsaved flag stays as it was, as nothing new
// waits for an upload.
class DiscardKeepsUnsavedFlag
{
public:
    // Must be constructed before the discarding call and live until after it: a flag that was
    // false and is turned true by the plug-in's report during the call goes back to false at the
    // end of the scope. A report arriving after that scope is not covered. Without settings the
    // remembered value is false.
    DiscardKeepsUnsavedFlag()
        : m_unsaved(g_Settings && g_Settings->getSaveState())
    {
    }
    ~DiscardKeepsUnsavedFlag()
    {
        // The settings are tested again because they are reached through a global pointer, and the
        // flag is written only when it differs.
        if (g_Settings && g_Settings->getSaveState() != m_unsaved)
            g_Settings->setSaveState(m_unsaved);
    }
    // A copy would write the remembered flag a second time, at the end of its own life.
    DiscardKeepsUnsavedFlag(const DiscardKeepsUnsavedFlag&) = delete;
    DiscardKeepsUnsavedFlag& operator=(const DiscardKeepsUnsavedFlag&) = delete;

private:
    bool m_unsaved;
};

// The system page that each page of the system settings opens.
const NSInstruments::enMenu s_systemPages[] = {
    NSInstruments::MenuSystemGeneral,
    NSInstruments::MenuSystemAudio,
    NSInstruments::MenuSystemMonitoring,
    NSInstruments::MenuSystemSpecial,
    NSInstruments::MenuInfo,
};

// Runs a query of the menu view and hands its array back. A plug-in that answers a count
// with a null array, or a negative count, adds nothing.
template <typename Record, typename Query, typename Free, typename Append>
bool queryList(Query query, Free release, Append append)
{
    IInstruments* plugin = menuView();
    if (!plugin)
        return false;
    // Null and 0 beforehand, so a query that leaves its outputs alone adds nothing.
    Record* array = nullptr;
    int count = 0;
    query(plugin, &array, &count);
    // The null test sits in the loop condition, so the release below is still reached. A count of
    // -1 fails at i = 0.
    for (int i = 0; array && i < count; ++i)
        append(array[i]);
    // Called for a null array as well, so the release function has to accept one. The records may
    // be gone from here on: append must have copied what it needs. The result is true even when no
    // record came.
    release(plugin, &array);
    return true;
}

bool isOne(const QString& answer)
{
    // An exact comparison: an empty answer, "true" or "01" all count as no.
    return answer == QLatin1String("1");
}

// Puts the menu view into host, drawn unscaled from its left end.
void moveMenuView(IInstruments* plugin, QWidget* host)
{
    // The host must not be null, since its geometry is read next; callers test it. The new parent
    // is set first, then the size that belongs to it. Only the size is passed on: a host at (40,
    // 10) measuring 800 x 600 gives 800 and 600.
    plugin->ChangeParentWidget(host);
    const QRect geometry = host->geometry();
    plugin->ChangeDestinationWidgetSize(geometry.width(), geometry.height());
    plugin->SetStretchProperty(NSInstruments::StretchLeft);
}

// After a change of the preset or the settings: what a plug-in could not write is named
// to the operator, and both views load what is stored again, so that the screen shows
// what an upload would write. The reload's own failures were just named. False when
// the change was undone.
bool isChangeStored()
{
    if (!g_Host.WarnFailedWrites())
        return true;
    InstrumentsWrappers::UpdateInstruments(IOVHost::ParentInstrumentWidget);
    InstrumentsWrappers::UpdateInstruments(IOVHost::ParentMenuWidget);
    // Taken and dropped on purpose: failures left in the plug-ins by the two reloads would
    // otherwise be named after the operator's next change, which did not cause them.
    InstrumentsWrappers::TakeFailedWrites();
    return false;
}

// A change through the plug-in's view, when there is one: its answer once the change is
// stored, else the empty answer (false), with the change named and undone on screen.
template <typename Change>
auto storedChange(IInstruments* plugin, Change change) -> decltype(change(plugin))
{
    using Answer = decltype(change(plugin));
    // The value-initialised answer is false for the bool changes and an empty string for
    // AddNewAudioGroup, so one template serves both.
    if (!plugin)
        return Answer();
    // The answer is held while the failed writes are looked at. A plug-in that says true but could
    // not write still yields the empty answer, while a plain refusal without a failed write comes
    // back as it is and reloads nothing.
    const Answer answer = change(plugin);
    return isChangeStored() ? answer : Answer();
}

} // namespace

namespace InstrumentsWrappers {

bool isNewAudioGroupAllowed()
{
    IInstruments* plugin = menuView();
    return plugin ? plugin->isNewAudiogroupAllowed() : false;
}

void PrepareScreenRotation(bool horizontal)
{
    if (IInstruments* plugin = rasterView())
        plugin->PrepareScreenRotation(horizontal);
}

void ScreenRotation(bool horizontal)
{
    if (IInstruments* plugin = rasterView())
        plugin->ScreenRotation(horizontal);
}

void MakeScreenShot(QString* presetFile)
{
    if (IInstruments* plugin = rasterView())
        plugin->MakeScreenShotFromPreset(presetFile);
}

void UpdateInstruments(IOVHost::enParentWidgetId id)
{
    // Tested before the id is used as an index, because the enumeration's type alone does not keep
    // it inside the slot array.
    if (id < 0 || id >= PluginSlots::SlotCount)
        return;
    if (IInstruments* plugin = g_pInstruments[id])
        plugin->UpdateInstruments();
}

bool AddInstrument(const QString& name, const QString& group, bool horizontal, int x, int y, int width, int height)
{
    // Capturing by reference is enough, as storedChange runs the lambda before it returns.
    return storedChange(rasterView(), [&](IInstruments* plugin) {
        return plugin->AddInstrument(name, group, horizontal, x, y, width, height);
    });
}

bool UpdateInstrumentSize(const QString& name, const QString& group, int x, int y, int width, int height)
{
    return storedChange(rasterView(), [&](IInstruments* plugin) {
        return plugin->UpdateInstrumentSize(name, group, x, y, width, height);
    });
}

bool RemoveInstrument(const QString& name, const QString& group)
{
    return storedChange(rasterView(), [&](IInstruments* plugin) { return plugin->RemoveInstrument(name, group); });
}

bool QueryPresetQuickInfo(const QString& presetFile, NSInstruments::TPresetQuickInfo* info)
{
    IInstruments* plugin = menuView();
    if (!plugin)
        return false;
    plugin->QueryPresetQuickInfo(presetFile, info);
    return true;
}

bool SetLoudnessType(const QString& group, const QString& loudnessType)
{
    return storedChange(rasterView(), [&](IInstruments* plugin) {
        return plugin->SetLoudnessType(group, loudnessType);
    });
}

bool isDefaultPreset()
{
    IInstruments* plugin = rasterView();
    return plugin ? plugin->IsDefaultPreset() : false;
}

void MakeScreenShotFromCurrentScreen()
{
    // The same plug-in call as in MakeScreenShotFromInstrument; the first argument alone tells the
    // two apart, so its text must stay as it is.
    if (IInstruments* plugin = rasterView())
        plugin->MakeScreenShotFromInstrument(QStringLiteral("NoSpecialDspValues"), QString());
}

void MakeScreenShotFromInstrument()
{
    if (IInstruments* plugin = rasterView())
        plugin->MakeScreenShotFromInstrument(QString(), QString());
}

bool SetSelectedInstrument(QString* name, QString* group)
{
    // Starts as true so that the AND over no loaded slot is true. With slot 0 answering false and
    // slot 1 true the result is false.
    bool selected = true;
    for (IInstruments* plugin : {rasterView(), menuView()}) {
        // Every loaded slot is asked, also after one answered false.
        if (plugin)
            selected = plugin->SetSelectedInstrument(name, group) && selected;
    }
    MainOvConfWindow* window = configuratorMainWindow();
    // Done whatever the slots answered, and after them: both got the same pointer, so a group name
    // changed by a plug-in is the one the window receives. A null group leaves the window's active
    // group alone.
    if (group && window)
        window->setActiveGroupName(*group);
    return selected;
}

bool RemoveAudioGroup(const QString& group)
{
    return storedChange(menuView(), [&](IInstruments* plugin) { return plugin->RemoveAudioGroup(group); });
}

bool IsSmartDevice()
{
    IInstruments* plugin = rasterView();
    return plugin ? isOne(plugin->GetGlobalConfigInfo(NSInstruments::InfoSmartDevice)) : false;
}

bool IsOv5Sdi()
{
    IInstruments* plugin = rasterView();
    return plugin ? isOne(plugin->GetGlobalConfigInfo(NSInstruments::InfoOv5Sdi)) : false;
}

QString AddNewAudioGroup(const QString& loudnessType, const QString& text)
{
    // The answer type here is QString, so a group whose writing failed is reported by an empty
    // name, just like a refused one.
    return storedChange(menuView(), [&](IInstruments* plugin) { return plugin->AddNewAudioGroup(loudnessType, text); });
}

bool QueryLoudnessListVector(QVector<QString>& out)
{
    using Record = NSInstruments::LoudnessListItem;
    return queryList<Record>(
        [](IInstruments* plugin, Record** array, int* count) { plugin->QueryLoudnessList(array, count); },
        [](IInstruments* plugin, Record** array) { plugin->FreeLoudnessList(array); },
        [&out](const Record& record) { out.append(record.name); });
}

bool QueryGroupListVector(QVector<GroupList>& out)
{
    using Record = NSInstruments::GroupListItem;
    return queryList<Record>(
        [](IInstruments* plugin, Record** array, int* count) { plugin->QueryGroupList(array, count); },
        [](IInstruments* plugin, Record** array) { plugin->FreeGroupList(array); },
        [&out](const Record& record) {
            out.append(GroupList(record.name, QColor(record.red, record.green, record.blue, record.alpha),
                                 record.loudnessType, record.empty, record.domainNotAllowed));
        });
}

bool QueryInstrumentListVector(QVector<CoverListItemInstrument>& out, QString* group)
{
    using Record = NSInstruments::InstrumentListItem;
    // Bit value 2 of the rotation code marks the horizontal form.
    constexpr int horizontalBit = 2;
    return queryList<Record>(
        [group](IInstruments* plugin, Record** array, int* count) { plugin->QueryInstrumentList(array, count, group); },
        [](IInstruments* plugin, Record** array) { plugin->FreeInstrumentList(array); },
        [&out](const Record& record) {
            // The rotation code is tested as bits, not compared: 2 and 3 give the horizontal form,
            // 0, 1 and 4 do not. The comparison with 0 turns the masked value into a bool.
            out.append(CoverListItemInstrument(record.label, record.internalName, record.iconFileName,
                                               record.previewFileName,
                                               QSize(record.minPixelWidth, record.minPixelHeight),
                                               QSize(record.defaultPixelWidth, record.defaultPixelHeight),
                                               (record.rotation & horizontalBit) != 0));
        });
}

bool QueryPresetListVector(QVector<CoverListItemPreset>& out)
{
    using Record = NSInstruments::PresetListItem;
    return queryList<Record>(
        [](IInstruments* plugin, Record** array, int* count) { plugin->QueryPresetList(array, count, true); },
        [](IInstruments* plugin, Record** array) { plugin->FreePresetList(array); },
        [&out](const Record& record) {
            // The logo is not part of the plug-in's record; it is looked up for each preset by its
            // file name.
            out.append(CoverListItemPreset(record.name, record.presetFileName, record.presetPreviewFileName,
                                           record.horizontal, GetLogoForPreset(record.presetFileName)));
        });
}

void ReloadGlobalConfigAndDefaultPreset()
{
    const QString workingFolder = g_App ? g_App->getTempConfigPath() : QString();
    for (IInstruments* plugin : {rasterView(), menuView()}) {
        if (!plugin)
            continue;
        // The preset root goes first, without a reload, so that it is in place when the second
        // call reloads. Only the root gets a closing slash: a folder "/a/cfg" is passed as
        // "/a/cfg/" here and as "/a/cfg" below.
        plugin->SetPath(NSInstruments::PathInternalPresetRoot, workingFolder + QLatin1Char('/'), false);
        // Reloads "global.xml" from the working folder and re-initialises the boards.
        plugin->SetPath(NSInstruments::PathGlobalConfig, workingFolder, true);
    }
    // Sent after the loop, when both views already have the new folder, so that a list read in
    // response is not that of the folder before.
    if (g_App)
        g_App->emitUpdatePresetList(QString(), true);
}

void LoadStartPreset()
{
    IInstruments* plugin = rasterView();
    if (!plugin)
        return;
    // The window is turned before the preset is loaded, so the preset comes up in a view of the
    // right orientation. This happens even when no preset file is found below.
    const bool horizontal = plugin->IsStartPresetHorizontal();
    if (MainOvConfWindow* window = configuratorMainWindow())
        window->screenRotation(horizontal);
    const QString presetFile = plugin->GetGlobalConfigInfo(NSInstruments::InfoStartupPresetFile);
    if (!g_App)
        return;
    // A name alone is not enough: a missing file or a folder of that name also takes the fallback
    // below.
    if (!presetFile.isEmpty() && QFileInfo(presetFile).isFile()) {
        g_App->LoadPreset(presetFile);
        return;
    }
    // Nothing of the configuration before stays on show: the plug-ins take their own
    // start-up preset, none in a configuration without presets.
    g_App->SetCurrentPresetName(QString(), QString());
    for (IInstruments* view : {rasterView(), menuView()}) {
        if (view)
            view->SetPath(NSInstruments::PathReload, QString(), true);
    }
}

void CloseCurrentMenu(bool discard)
{
    IInstruments* plugin = menuView();
    if (!plugin)
        return;
    if (!discard) {
        plugin->ShowMenu(NSInstruments::MenuCloseCurrent, NSInstruments::CloseSave, nullptr);
        // The result is not needed, but the call is: it names what could not be saved and reloads
        // both views. This branch returns before the guard is made, so a saved change may set the
        // unsaved flag.
        isChangeStored();
        return;
    }
    // Declared ahead of ShowMenu so that its destructor runs after the call, at the end of the
    // function.
    DiscardKeepsUnsavedFlag keep;
    plugin->ShowMenu(NSInstruments::MenuCloseCurrent, NSInstruments::CloseDiscard, nullptr);
}

void ShowSystemSettingsMenuGlobal(int page)
{
    IInstruments* plugin = menuView();
    // Both bounds are tested before the table is indexed: with five entries page 4 passes and page
    // 5 returns. The cast keeps the comparison between signed numbers.
    if (!plugin || page < 0 || page >= int(std::size(s_systemPages)))
        return;
    plugin->ShowMenu(s_systemPages[page], NSInstruments::CloseNone, nullptr);
}

void BackButtonPressed(NSInstruments::enMenu menu)
{
    if (IInstruments* plugin = menuView())
        plugin->ShowMenu(menu, NSInstruments::CloseBack, nullptr);
}

QWidget* ShowAudioGroupMenuGlobal(QWidget* host, QString* group)
{
    IInstruments* plugin = menuView();
    if (!plugin)
        return nullptr;
    QWidget* previous = nullptr;
    // Read before the move, while the old host is still the current one. With a null host the view
    // stays where it is and null is returned; handing that null to HideAudioGroupMenuGlobal then
    // moves nothing either.
    if (host) {
        previous = g_Host.GetParentWidgetPtr(IOVHost::ParentMenuWidget);
        moveMenuView(plugin, host);
    }
    plugin->ShowMenu(NSInstruments::MenuAudioGroup, NSInstruments::CloseNone, group);
    return previous;
}

void HideAudioGroupMenuGlobal(QWidget* host)
{
    IInstruments* plugin = menuView();
    if (!plugin)
        return;
    // The view goes back to its former host before the page is closed.
    if (host)
        moveMenuView(plugin, host);
    // Made after the move, so it covers only what the discard below does to the unsaved flag.
    DiscardKeepsUnsavedFlag keep;
    plugin->ShowMenu(NSInstruments::MenuAudioGroup, NSInstruments::CloseDiscard, nullptr);
}

QString GetCurrentHelpPage(bool pageOnly)
{
    IInstruments* plugin = menuView();
    return plugin ? plugin->GetCurrentHelpPage(pageOnly) : QString();
}

bool RenamePreset(const QString& presetFile, const QString& newName)
{
    return storedChange(menuView(), [&](IInstruments* plugin) { return plugin->RenamePreset(presetFile, newName); });
}

QString GetCurrentPresetName(bool fullPath)
{
    IInstruments* plugin = menuView();
    return plugin ? plugin->GetCurrentPresetName(fullPath) : QString();
}

QList<ChangedFile> TakeChangedFiles()
{
    QList<ChangedFile> changed;
    for (IInstruments* plugin : {rasterView(), menuView()}) {
        // One record is refilled by each call and copied into the list. Each successful call takes
        // one change out of the plug-in, so the loop runs until it has none left and a later call
        // returns only newer changes.
        ChangedFile change;
        while (plugin && plugin->TakeChangedFile(&change.file, &change.fingerprint, &change.changedAtNs))
            changed.append(change);
    }
    // Each plug-in's changes come in order; the two lists are merged by time.
    std::stable_sort(changed.begin(), changed.end(), [](const ChangedFile& first, const ChangedFile& second) {
        // Equal times keep slot 0 ahead of slot 1, since the sort is stable: times 10, 30 and 20,
        // 30 give 10, 20, then slot 0's 30, then slot 1's.
        return first.changedAtNs < second.changedAtNs;
    });
    return changed;
}

QList<FailedWrite> TakeFailedWrites()
{
    // The record carries no time, so the two lists are joined rather than merged: slot 0's
    // failures precede slot 1's even when they happened later. Taking them removes them from the
    // plug-ins, so each failure is returned once.
    QList<FailedWrite> failed;
    for (IInstruments* plugin : {rasterView(), menuView()}) {
        FailedWrite write;
        while (plugin && plugin->TakeFailedWrite(&write.file, &write.reason))
            failed.append(write);
    }
    return failed;
}

} // namespace InstrumentsWrappers
