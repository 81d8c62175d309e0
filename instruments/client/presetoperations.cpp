// The preset operations of the plug-in interface: listing, loading, saving, renaming
// and summarising presets, the folders and settings items, and the preview pictures.
#include "client/instrumentsclient.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "application/threads.h"
#include "client/presetlocker.h"
#include "client/presetquickinfo.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "hardware/board/boardcontroller.h"
#include "menubase/controlbar.h"
#include "utility/fastxml.h"
#include "utility/storedfile.h"
#include "view/fakescreenshot.h"
#include "view/virtualfb.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <memory>

namespace {

const QLatin1String DefaultPresetName("DEFAULT");
// Matched as a whole string by MakeScreenShotFromInstrument; a mode that differs from it, even in
// case, takes the other branch.
const QLatin1String AsIsScreenshotMode("NoSpecialDspValues");

// The reason arrives as translated text, so the test translates the same source string in the same
// context. Changing the wording or context on one side only would make a rotation mismatch count
// as an ordinary incompatibility.
bool isDifferingScreenRotation(const QString& reason)
{
    return reason == QCoreApplication::translate("IncompatiblePreset", "Differing screen rotation");
}

// Writes one record per name from items[next] on and leaves next behind the last one, so that
// successive calls append. The caller must have allocated room for all the names; nothing is
// checked here.
void fillPresetItems(NSInstruments::PresetListItem* items, int& next, const QStringList& names, int orientation)
{
    for (const QString& name : names) {
        NSInstruments::PresetListItem& item = items[next++];
        item.name = name;
        item.presetFileName = g_configManager.getPresetPath(orientation) + ConfigManager::getPresetFilename(name);
        item.presetPreviewFileName = getPreviewFileName(item.presetFileName);
        item.horizontal = orientation == ForcePresetPathHorizontal;
    }
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The start-up preset's file; empty when that preset has none, such as "DEFAULT".
QString startupPresetFile()
{
    // An empty file name has to be caught before the folder is put in front of it; otherwise the
    // answer would be the bare folder path instead of an empty string.
    const QString fileName = ConfigManager::getPresetFilename(g_globalConfig->getStartupPresetName());
    if (fileName.isEmpty())
        return QString();
    return g_configManager.getInternalPresetPath(ForcePresetPathCurrent) + fileName;
}

} // namespace

// Allocates the array with new[] and hands it over through the pointer; nothing here frees it.
// With no presets at all the count is 0 and the call still succeeds.
bool CInstrumentsClient::QueryPresetList(NSInstruments::PresetListItem** array, int* count, bool)
{
    TRACE_FUNCTION();
    if (!array || !count)
        return false;
    const QStringList vertical = g_configManager.getInternalPresetNames(ForcePresetPathVertical);
    const QStringList horizontal = g_configManager.getInternalPresetNames(ForcePresetPathHorizontal);
    *count = int(vertical.size() + horizontal.size());
    *array = new NSInstruments::PresetListItem[size_t(*count)];
    // Shared by both fills: with 2 vertical and 3 horizontal presets the first call writes records
    // 0 and 1, the second 2 to 4. The sizes added up above must come from these same two lists.
    int next = 0;
    fillPresetItems(*array, next, vertical, ForcePresetPathVertical);
    fillPresetItems(*array, next, horizontal, ForcePresetPathHorizontal);
    return true;
}

bool CInstrumentsClient::LoadPreset(QString* presetFile)
{
    return LoadPreset(presetFile, true);
}

// A null pointer or a missing file fails before the configuration is touched. The menu view
// restores its menu whether or not the load succeeded, and does so after loadCompatiblePreset has
// released its lock.
bool CInstrumentsClient::LoadPreset(QString* presetFile, bool fadeIn)
{
    TRACE_FUNCTION();
    const bool loaded = presetFile && QFileInfo::exists(*presetFile) && loadCompatiblePreset(*presetFile, fadeIn);
    if (id == IOVHost::ParentMenuWidget)
        EnsureControlBar();
    return loaded;
}

// Tests the preset before changing anything, so a refused one leaves the current preset and screen
// as they were. The lock is taken only once the preset has been accepted.
bool CInstrumentsClient::loadCompatiblePreset(const QString& presetFile, bool fadeIn)
{
    TRACE_FUNCTION();
    const QString reason = g_configManager.isCompatible(QFileInfo(presetFile).absoluteFilePath(), false);
    // A rotation mismatch is not reported as an error: the host is asked to turn the screen and
    // this load ends with false. The noted rotation is used up, so the same request is not sent
    // twice; with -1 noted nothing is sent. A noted 0 asks for the horizontal screen.
    if (isDifferingScreenRotation(reason)) {
        if (OvLibMode::g_nextPresetScreenRotation != -1) {
            OvLibMode::emitScreenRotation(OvLibMode::g_nextPresetScreenRotation);
            OvLibMode::setNextPresetScreenRotation(-1);
        }
        return false;
    }
    if (!reason.isEmpty()) {
        if (host)
            host->SetPresetErrorMessage(presetFile, reason);
        return false;
    }
    // Held from the name change until the views are rebuilt, so that no paint or hardware update
    // meets the new name with old groups, or new groups with old views.
    const PresetLocker locker;
    g_configManager.setPresetName(ConfigManager::getPresetName(QFileInfo(presetFile).fileName()));
    QFile file(presetFile);
    g_configManager.loadFile(&file);
    rebuildInstrumentScreen();
    // Only the instrument view fades in and writes the preset back. It saves directly rather than
    // through OvLibMode::emitUpdate, so loading sends the host no refresh request for the other
    // plug-in.
    if (id != IOVHost::ParentMenuWidget) {
        if (fadeIn)
            StartFadeIn();
        g_configManager.save();
    }
    return true;
}

// Does nothing until the instrument screen exists. Both loadCompatiblePreset and SetPath call it
// with PresetLocker held, directly after the configuration has changed.
void CInstrumentsClient::rebuildInstrumentScreen()
{
    if (instruments)
        instruments->initInstrumentView(false, false, true);
}

// Loads the current preset again from its own file, without the fade. The path is copied into a
// local because LoadPreset takes a pointer; if the file does not exist the result is false.
bool CInstrumentsClient::UpdateInstruments()
{
    TRACE_FUNCTION();
    QString presetFile = GetCurrentPresetName(true);
    return LoadPreset(&presetFile, false);
}

// Stores the current configuration under the given name. The two flags are ignored and the string
// pointer is never written, so a caller learns of a failure only from the result.
bool CInstrumentsClient::AddNewPreset(const QString& name, bool, bool, QString*)
{
    TRACE_FUNCTION();
    return g_configManager.save(name);
}

// A name that cannot name a preset file, or that another preset has, is refused like
// the empty one, after the switch.
bool CInstrumentsClient::RenamePreset(const QString& presetFile, const QString& newName)
{
    TRACE_FUNCTION();
    if (GetCurrentPresetName(true) != presetFile) {
        QString file = presetFile;
        LoadPreset(&file, true);
    }
    if (newName.isEmpty() || ConfigManager::getPresetFilename(newName).isEmpty()
        || g_configManager.isOtherPresetsName(newName))
        return false;
    const PresetLocker locker;
    // The preview is renamed while the configuration still carries the old name. The new name must
    // be set before emitUpdate, whose save takes no name of its own.
    renameCurrentAbsolutePreviewFile(newName);
    g_configManager.setPresetName(newName);
    OvLibMode::emitUpdate();
    return true;
}

bool CInstrumentsClient::IsDefaultPreset()
{
    return g_configManager.getPresetName() == DefaultPresetName;
}

// Answers from the global screen rotation setting; the start-up preset itself is not opened.
bool CInstrumentsClient::IsStartPresetHorizontal()
{
    TRACE_FUNCTION();
    const bool horizontal = !g_globalConfig->isScreenRotate();
    qDebug() << "IsStartPresetHorizontal" << horizontal;
    return horizontal;
}

// For a type not handled here the result is false and the caller's string keeps its value.
bool CInstrumentsClient::GetPath(NSInstruments::enPathType type, QString* path)
{
    TRACE_FUNCTION();
    if (!path)
        return false;
    switch (type) {
    case NSInstruments::PathPreset:
        *path = g_configManager.getPresetPath(ForcePresetPathCurrent);
        return true;
    case NSInstruments::PathInternalPreset:
        *path = g_configManager.getInternalPresetPath(ForcePresetPathCurrent);
        return true;
    case NSInstruments::PathInternalPresetRoot:
        *path = g_configManager.getInternalPresetRootPath();
        return true;
    default:
        return false;
    }
}

bool CInstrumentsClient::SetPath(NSInstruments::enPathType type, const QString& path, bool reload)
{
    TRACE_FUNCTION();
    qDebug() << "CInstrumentsClient::SetPath" << int(type) << path;
    switch (type) {
    case NSInstruments::PathGlobalConfig:
        g_globalConfig->setGlobalConfigPath(path);
        if (reload)
            reloadGlobalConfig();
        break;
    case NSInstruments::PathReload: {
        {
            // The inner block ends the lock before EnsureControlBar runs, the same order as in
            // LoadPreset. This case uses neither the path nor the reload flag.
            const PresetLocker locker;
            g_configManager.setPresetName(QString());
            g_configManager.load(true);
            rebuildInstrumentScreen();
        }
        if (id == IOVHost::ParentMenuWidget)
            EnsureControlBar();
        break;
    }
    case NSInstruments::PathInternalPresetRoot:
        g_configManager.setInternalPresetRootPath(path, true);
        break;
    default:
        break;
    }
    return true;
}

// The boards are built anew, so every audio group binds its domain again by name.
void CInstrumentsClient::reloadGlobalConfig()
{
    TRACE_FUNCTION();
    const PresetLocker locker;
    // Cleared first, so that a flag left by the previous configuration does not survive a load
    // that does not set it.
    g_globalConfig->setOv5Sdi(false);
    g_globalConfig->load();
    g_boardController.init();
    // The cast yields null for groups that are not audio groups, and these are passed over.
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (auto* audioGroup = dynamic_cast<AudioGroup*>(group))
            audioGroup->rebindDomain();
    }
}

// Each answer is text: flags come as "1" or "0", and an item not handled here gives a null string.
QString CInstrumentsClient::GetGlobalConfigInfo(NSInstruments::enGetGlobalConfigInfo item)
{
    TRACE_FUNCTION();
    switch (item) {
    case NSInstruments::InfoStartupPresetFile:
        return startupPresetFile();
    case NSInstruments::InfoFirmwareVersion:
        return g_globalConfig->getVersionNumber();
    case NSInstruments::InfoOv5Sdi:
        return flagText(g_globalConfig->isOv5Sdi());
    case NSInstruments::InfoSmartDevice:
        return flagText(g_globalConfig->isSmartDevice());
    default:
        return QString();
    }
}

// The tree and the file are released on every path.
bool CInstrumentsClient::QueryPresetQuickInfo(const QString& presetFile, NSInstruments::TPresetQuickInfo* info)
{
    TRACE_FUNCTION();
    if (!info || presetFile.isEmpty())
        return false;
    const std::unique_ptr<XmlNode> root(xmlReadStoredFile(presetFile, StoredFileKind::Preset));
    if (!root)
        return false;
    // Recorded for the caller rather than acted upon: an incompatible preset is still summarised.
    // The result only tells whether an audio group with instruments was found.
    info->incompatibility = g_configManager.isCompatibleImpl(root.get(), true);
    return extractQuickInfo(root.get(), info);
}

// The request is made before a frame of the new preset is painted, so that frame shows
// the fixed preview levels; the shown buffers then hold it before the repaints serve it.
bool CInstrumentsClient::MakeScreenShotFromPreset(QString* presetFile)
{
    // Without a preset only the request is registered, for the screen as it stands. With one, the
    // preset is loaded without a fade, and the frame is then painted at once instead of waiting
    // for the event loop.
    TRACE_FUNCTION();
    if (presetFile)
        LoadPreset(presetFile, false);
    RegisterScreenshot(false, false);
    if (!presetFile)
        return true;
    if (instruments)
        instruments->setRepaintAll();
    paintCompleteFrame();
    ForceRepaint();
    for (int repaint = 0; repaint < 3; ++repaint)
        ForceVirtualFbRepaint();
    return true;
}

// Paints synchronously: when it returns, the marked views have been through one onIdle pass,
// unlike ForceRepaint, which only schedules passes.
void CInstrumentsClient::paintCompleteFrame()
{
    if (!instruments)
        return;
    instruments->repaintAll();
    instruments->onIdle();
}

// Only registers the request; nothing is loaded or painted here, and the second string is ignored.
bool CInstrumentsClient::MakeScreenShotFromInstrument(const QString& mode, const QString&)
{
    TRACE_FUNCTION();
    if (mode == AsIsScreenshotMode)
        RegisterScreenshot(false, true);
    else
        RegisterScreenshot(true, false);
    return true;
}

void CInstrumentsClient::ForceRepaint()
{
    TRACE_FUNCTION();
    if (!instruments)
        return;
    // The passes run once control is back in the event loop, so after the rest of the calling
    // function. Giving the Instruments object as the timer's context drops a pending pass if that
    // object is destroyed first.
    for (int delayMs : {1, 2, 3})
        QTimer::singleShot(delayMs, instruments.data(), &Instruments::onIdle);
}

// The menu view shows the menu after every load: the main menu page when there is one,
// else the bare frame, so that the pages the host opens next are drawn.
void CInstrumentsClient::EnsureControlBar()
{
    TRACE_FUNCTION();
    if (!instruments || !instruments->getMainControlbar())
        return;
    instruments->getMainControlbar()->onMenu();
    if (!instruments->isMenuVisible())
        Controlbar::showMenu();
}
