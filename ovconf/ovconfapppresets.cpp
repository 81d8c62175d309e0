/*
 * Sends preset operations to the plug-ins and keeps title, preview and preset list in step with
 * them. After a load, failed writes lead to showStoredConfiguration, which reloads what is on
 * disk. List refreshes all go through one timer.
 */
#include "ovconf/ovconfapp.h"

#include "ovconf/instrumentswrappers.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/settings.h"

#include <QDebug>
#include <QWidget>

namespace {

// Waits after a preview was asked for, so that the plug-in can paint and write it.
constexpr int s_previewWriteDelayMs = 500;
// Steps in which the preset-list refresh waits for a preset page to fill its list.
constexpr int s_presetListWaitMs = 200;

QString currentPresetFile()
{
    return InstrumentsWrappers::GetCurrentPresetName(true);
}

// Takes a copy, as the plug-ins get a pointer they could write through.
void makePreviewImage(QString presetFile)
{
    InstrumentsWrappers::MakeScreenShot(&presetFile);
}

} // namespace

bool OvConfApp::LoadPreset(const QString& presetFile)
{
    qDebug() << "LoadPreset";
    if (m_mainWindow && g_Settings)
        g_Settings->setWindowRect(*m_mainWindow);
    // A copy of the list: a plug-in may report back into the application object.
    const QList<IInstruments*> plugins = m_loadedInstruments;
    for (IInstruments* plugin : plugins) {
        QString file = presetFile;
        if (plugin->LoadPreset(&file))
            continue;
        // The first call may have changed the text, so the second starts from the original name
        // again.
        file = presetFile;
        if (plugin->LoadPreset(&file))
            qDebug() << "probably just changed orientation..";
    }
    qDebug() << "LoadPreset done";
    // The flag is tested first, so a load made by showStoredConfiguration neither warns nor starts
    // another reload. The result speaks of writes only: a preset refused twice still gives true.
    if (m_showingStoredConfiguration || !g_Host.WarnFailedWrites())
        return true;
    showStoredConfiguration();
    return false;
}

void OvConfApp::showStoredConfiguration()
{
    if (m_showingStoredConfiguration)
        return;
    m_showingStoredConfiguration = true;
    InstrumentsWrappers::ReloadGlobalConfigAndDefaultPreset();
    InstrumentsWrappers::LoadStartPreset();
    // Done while the flag is still set, so that the next ordinary load does not report these
    // failures.
    InstrumentsWrappers::TakeFailedWrites();
    m_showingStoredConfiguration = false;
}

bool OvConfApp::RenamePreset(const QString& oldName, const QString& newName)
{
    return InstrumentsWrappers::RenamePreset(oldName, newName);
}

void OvConfApp::SetCurrentPresetName(const QString& name, const QString& fullName)
{
    // A repeated report of the same file ends here, without a second presetChanged.
    if (fullName == m_lastLoadedPreset)
        return;
    m_lastLoadedPreset = fullName;
    m_lastLoadedPresetName = name;
    qDebug().noquote() << "Preset changed. New Preset is: " + fullName;
    if (m_mainWindow)
        m_mainWindow->setWindowTitle(mainWindowTitle(name));
    emit presetChanged(fullName);
}

void OvConfApp::RepaintPresetImage()
{
    if (!m_previewRepaintPending)
        return;
    makePreviewImage(currentPresetFile());
    updatePresetListLater(s_previewWriteDelayMs);
    m_previewRepaintPending = false;
}

void OvConfApp::updatePresetListDelayed()
{
    if (!g_bPresetListLoaded) {
        updatePresetListLater(s_presetListWaitMs);
        return;
    }
    const QString presetFile = currentPresetFile();
    makePreviewImage(presetFile);
    // Gives pending paint and write events a chance to run before the list is reloaded.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    emit updatePresetList(presetFile, true);
}

void OvConfApp::updatePresetListLater(int delayMs)
{
    // Starting again replaces the running delay: 500 ms, followed 100 ms later by 200 ms, fires
    // once, at 300 ms.
    m_presetListTimer.start(delayMs);
}

void OvConfApp::emitUpdatePresetList(const QString& name, bool flag)
{
    emit updatePresetList(name, flag);
}
