#include "ovconf/mainovconfwindow.h"

#include "ovconf/backgroundwidget.h"
#include "ovconf/globalsettingsfile.h"
#include "ovconf/helperfunctions.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/keypresseater.h"
#include "ovconf/modalmessage.h"
#include "ovconf/multicontrolwidget.h"
#include "ovconf/mycombobox.h"
#include "ovconf/newconfiguration.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/filelayer.h"
#include "ovconf/settings.h"
#include "ovconf/workingcopy.h"
#include "ovconf/workingfolder.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QInputDialog>
#include <QPushButton>

namespace {

const QPoint s_horizontalSelectorPosition(533, 3);
const QPoint s_verticalSelectorPosition(423, 3);

// The wait cursor while it lives.
class TransferWaitCursor
{
public:
    TransferWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TransferWaitCursor() { QApplication::restoreOverrideCursor(); }
    TransferWaitCursor(const TransferWaitCursor&) = delete;
    TransferWaitCursor& operator=(const TransferWaitCursor&) = delete;
};

bool isTransferFolder(const QString& path)
{
    return !path.isEmpty() && FileLayer::instance().kind(path) == FileLayer::Folder;
}

// The meter's configuration folder is written only while the meter's volume is where
// it is found now and the folder holds the meter's global settings, so that nothing of
// it is ever created, and never into a folder the meter would not read.
bool isMeterReady(const QString& device)
{
    const bool ready = !device.isEmpty() && g_App->getOv5Device() == device && isTransferFolder(device)
        && isGlobalSettingsFile(device + QStringLiteral("/global.xml"));
    if (!ready)
        qDebug().noquote() << "ERROR: Could not find device" << device;
    return ready;
}

// Room for the hidden sibling a copy prepares beside the folder, within the 255 bytes a
// name may have on the meter's and the desktop's file systems.
const int s_longestConfigurationNameBytes = 200;

// The meter's own firmware version stays in the settings written to it: the working
// folder's settings name the plug-in's.
QString meterFirmwareVersion(const QString& device)
{
    return firmwareVersionText(device + QStringLiteral("/global.xml"));
}

bool isConfigurationName(const QString& name)
{
    return isAllowedFileName(name) && name.toUtf8().size() <= s_longestConfigurationNameBytes;
}

// A configuration folder holds the meter's global settings; nothing else under the root
// is one, and none is loaded or replaced as one.
bool isConfigurationFolder(const QString& folder)
{
    return isTransferFolder(folder) && FileLayer::instance().kind(folder + QStringLiteral("/global.xml")) == FileLayer::File;
}

void warnOfTransfer(const QString& text)
{
    showModalMessage(QMessageBox::Warning, MainOvConfWindow::tr("Warning"), text, QMessageBox::Ok);
}

// Without the working folder's settings there is no configuration to write anywhere,
// and a working copy that lost a preset folder, holds a damaged file or was changed
// behind the configurator's back would replace a sound saved one: nothing is written,
// and the changes stay unsaved.
bool hasWorkingConfiguration()
{
    const QString working = g_App->getTempConfigPath();
    if (!isConfigurationFolder(working)) {
        qDebug().noquote() << "No global.xml in the working folder" << working;
        warnOfTransfer(MainOvConfWindow::tr("The working copy of the configuration (%1) is missing; nothing was "
                                            "written. Please choose the configuration again.")
                           .arg(QDir::toNativeSeparators(working)));
        return false;
    }
    QString damage = WorkingCopy::damage(working);
    if (damage.isEmpty())
        damage = WorkingCopy::instance().deviation();
    if (damage.isEmpty())
        return true;
    qDebug().noquote() << "The working copy" << working << "is not saved:" << damage;
    warnOfTransfer(MainOvConfWindow::tr("The working copy of the configuration can't be saved: %1. Nothing was "
                                        "written, and the changes stay unsaved.")
                       .arg(damage));
    return false;
}

// A saved configuration that changed on disk since it was loaded or last saved (a preset
// added by hand, another configurator's save) is replaced only when the operator agrees.
bool mayReplaceSavedConfiguration(const QString& folder)
{
    // Nothing of a configuration that is gone (an unplugged meter) can be lost.
    if (!isTransferFolder(folder))
        return true;
    const QString change = WorkingCopy::instance().savedConfigurationChange(folder);
    if (change.isEmpty())
        return true;
    qDebug().noquote() << "The saved configuration" << folder << "changed on disk:" << change;
    return showModalMessage(QMessageBox::Question, MainOvConfWindow::tr("Replace configuration?"),
                            MainOvConfWindow::tr("The saved configuration %1 changed on disk since it was loaded: %2. "
                                                 "Would you like to replace it with the current configuration?")
                                .arg(QDir::toNativeSeparators(folder), change),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// Both orientations' preset folders come with the copy of a configuration, also of one
// that lacks them (a new one), private as the working folder: no later write makes a
// folder in the working copy.
void makePresetFolders(const QString& working)
{
    FileLayer& layer = FileLayer::instance();
    const QFileDevice::Permissions userOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const char* presets : {"ov5h", "ov5h/preset", "ov5v", "ov5v/preset"}) {
        const QString folder = working + QLatin1Char('/') + QLatin1String(presets);
        if (layer.kind(folder) == FileLayer::Missing && !layer.makeFolder(folder, userOnly))
            qDebug().noquote() << "Can't make" << folder << layer.lastError();
    }
}

void warnMeterNotWritten()
{
    warnOfTransfer(MainOvConfWindow::tr("Can't copy presets to device. Please ensure it is connected properly. "));
}

void warnFolderNotWritten(const QString& folder)
{
    warnOfTransfer(MainOvConfWindow::tr("Can't copy the configuration to %1. ").arg(QDir::toNativeSeparators(folder)));
}

} // namespace

void MainOvConfWindow::initSystemButtons()
{
    m_selector = new MultiControlWidget(m_background, this);
    placeSelector();
    m_selectorText = m_selector->getComboBoxString();
}

void MainOvConfWindow::placeSelector()
{
    if (m_selector)
        m_selector->move(m_horizontal ? s_horizontalSelectorPosition : s_verticalSelectorPosition);
}

// The meter's entry is shown first also when the operator did not take the meter's
// configuration at start; without a configuration of its own the first start opens the
// default configuration, which it copied into the working folder, else the first
// stored one (the folders are listed unsorted).
QString MainOvConfWindow::firstStartEntry() const
{
    if (g_App && g_App->isCurrentConfigurationHwDevice())
        return m_selectorText;
    if (m_selectorText != g_isOv5OnUsb && g_App && !g_App->getCurrentConfigPath(false).isEmpty())
        return m_selectorText;
    const MyComboBox* list = m_selector->getComboBox();
    const QString defaultEntry = g_ConfigurationPrefix + Settings::defaultConfigurationName();
    if (list->findText(defaultEntry) >= 0)
        return defaultEntry;
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).startsWith(g_ConfigurationPrefix))
            return list->itemText(i);
    }
    return m_selectorText == g_isOv5OnUsb ? QString() : m_selectorText;
}

void MainOvConfWindow::changeConfiguration(const QString& entry)
{
    if (!g_App)
        return;
    g_App->RepaintPresetImage();
    if (entry.isEmpty())
        return;
    if (entry == g_SaveConfigurationAs) {
        saveConfigurationAs();
        return;
    }
    if (entry == g_SaveCurrentConfigurationOnDevice) {
        saveConfigurationOnDevice();
        return;
    }
    if (entry != g_NewConfiguration) {
        switchConfiguration(entry);
        return;
    }
    if (mayLeaveConfiguration())
        addNewConfiguration();
    else
        restoreSelector();
}

bool MainOvConfWindow::switchConfiguration(const QString& entry)
{
    bool switched = false;
    QString unreadSettings;
    if (mayLeaveConfiguration()) {
        if (entry.startsWith(g_ConfigurationPrefix)) {
            const QString name = entry.mid(g_ConfigurationPrefix.size());
            const QString settings = g_App->getConfigRootPath() + QLatin1Char('/') + name + QStringLiteral("/global.xml");
            if (!isGlobalSettingsFile(settings))
                unreadSettings = settings;
            switched = loadStoredConfiguration(name);
        } else if (entry == g_isOv5OnUsb) {
            switched = loadDeviceConfiguration(g_App->getOv5Device());
        }
    }
    if (!switched) {
        restoreSelector();
        return false;
    }
    finishSwitch(entry);
    // The plug-ins keep the settings they had where the file gives them none.
    if (!unreadSettings.isEmpty()) {
        qDebug().noquote() << "The settings file" << unreadSettings << "could not be read";
        warnOfTransfer(tr("The settings file %1 could not be read. The previous settings stay.")
                           .arg(QDir::toNativeSeparators(unreadSettings)));
    }
    return true;
}

// The working folder is replaced only by a complete copy, so a failure leaves the
// previous configuration loaded.
bool MainOvConfWindow::loadStoredConfiguration(const QString& name)
{
    const QString root = g_App->getConfigRootPath();
    const QString folder = root + QLatin1Char('/') + name;
    if (isFolderName(name) && isTransferFolder(folder) && !isConfigurationFolder(folder)) {
        qDebug().noquote() << "No global.xml in" << folder;
        warnOfTransfer(tr("The folder %1 holds no configuration: its global.xml is missing.")
                           .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    bool loaded = false;
    if (isFolderName(name) && isTransferFolder(root)) {
        TransferWaitCursor wait;
        loaded = fillWorkingFolderFrom(folder, true);
    }
    if (!loaded) {
        qDebug().noquote() << "Could not load the configuration" << name << "from" << root;
        warnOfTransfer(tr("The configuration %1 could not be loaded.").arg(name));
        return false;
    }
    g_App->setCurrentConfigPath(name, false);
    return true;
}

bool MainOvConfWindow::fillWorkingFolderFrom(const QString& source, bool filtered)
{
    const QString working = g_App->getTempConfigPath();
    if (!makeWorkingFolder(working)) {
        qDebug().noquote() << "The working folder" << working << "can't be made";
        return false;
    }
    if (!cpDir(source, working, filtered, 0))
        return false;
    makePresetFolders(working);
    WorkingCopy::instance().recordSavedConfiguration(source);
    return true;
}

void MainOvConfWindow::finishSwitch(const QString& entry)
{
    if (m_currentScene != -1 && m_currentScene != PresetsScene)
        setPresetTab();
    InstrumentsWrappers::ReloadGlobalConfigAndDefaultPreset();
    InstrumentsWrappers::LoadStartPreset();
    // What the plug-ins could not write while taking the configuration (the orientation
    // on a full disk) is said now, not at the next upload.
    if (g_Host.WarnFailedWrites())
        g_App->showStoredConfiguration();
    if (g_Settings)
        g_Settings->setSaveState(false);
    m_selectorText = entry;
    emit setConfigurationCombobox(entry);
}

void MainOvConfWindow::restoreSelector()
{
    emit setConfigurationCombobox(m_selectorText);
}

bool MainOvConfWindow::mayLeaveConfiguration(bool* dropped)
{
    if (dropped)
        *dropped = false;
    if (!g_Settings || !g_Settings->getSaveState())
        return true;
    int answer = QMessageBox::Cancel;
    const bool uploaded = AskForSave(true, &answer);
    if (dropped)
        *dropped = answer == QMessageBox::No;
    return answer == QMessageBox::No || uploaded;
}

// The working folder becomes the saved configuration again, so that a later start finds
// nothing unsaved. Without that configuration at hand (the meter unplugged, the folder
// gone) the changes stay, still marked unsaved.
void MainOvConfWindow::discardUnsavedChanges()
{
    if (!g_App || !g_Settings)
        return;
    const QString working = g_App->getTempConfigPath();
    bool replaced = false;
    {
        TransferWaitCursor wait;
        if (g_App->isCurrentConfigurationHwDevice()) {
            const QString device = g_App->getOv5Device();
            replaced = isMeterReady(device) && fillWorkingFolderFrom(device, false);
        } else {
            const QString folder = g_App->getCurrentConfigPath(true);
            replaced = !g_App->getCurrentConfigPath(false).isEmpty() && isConfigurationFolder(folder)
                && fillWorkingFolderFrom(folder, true);
        }
    }
    if (!replaced) {
        qDebug().noquote() << "The dropped changes stay in the working folder" << working;
        return;
    }
    g_Settings->setSaveState(false);
}

bool MainOvConfWindow::AskForSave(bool offerCancel, int* answer)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (offerCancel)
        buttons |= QMessageBox::Cancel;
    // Escape and closing the box cancel, so that nothing is dropped by accident.
    const QMessageBox::StandardButton pressed = showModalMessage(
        QMessageBox::Question, tr("Configuration not saved..."),
        tr("The current configuration is not saved yet. Would you like to save it now?"), buttons,
        QMessageBox::NoButton, offerCancel ? QMessageBox::Cancel : QMessageBox::NoButton);
    if (answer)
        *answer = pressed;
    return pressed == QMessageBox::Yes && btnUpload();
}

// Whatever keeps the configuration from being saved, the selector shows the loaded one
// again.
void MainOvConfWindow::saveConfigurationAs()
{
    if (!saveWorkingConfigurationAs())
        restoreSelector();
}

bool MainOvConfWindow::saveWorkingConfigurationAs()
{
    bool accepted = false;
    const QString name = QInputDialog::getText(this, tr("New configuration name."), tr("Configuration name:"),
                                               QLineEdit::Normal, tr("New Configuration"), &accepted);
    if (!accepted || name.isEmpty())
        return false;
    if (!isConfigurationName(name)) {
        warnOfTransfer(tr("\"%1\" can't be the name of a configuration.").arg(name));
        return false;
    }
    const QString reserved = WorkingFolder::configurationNameRefusal(name);
    if (!reserved.isEmpty()) {
        warnOfTransfer(reserved);
        return false;
    }
    const QString root = g_App->getConfigRootPath();
    const QString folder = root + QLatin1Char('/') + name;
    if (!hasWorkingConfiguration() || !mayReplaceWithConfiguration(folder, name))
        return false;
    bool saved = false;
    if (isTransferFolder(root)) {
        TransferWaitCursor wait;
        saved = cpDir(g_App->getTempConfigPath(), folder, false, 0);
    }
    if (!saved) {
        warnFolderNotWritten(folder);
        return false;
    }
    emit updateConfigurations();
    // A switch that fails shows the loaded configuration itself.
    switchConfiguration(g_ConfigurationPrefix + name);
    return true;
}

// Only a configuration is replaced, and only when the operator agrees; anything else of
// the name stays as it is.
bool MainOvConfWindow::mayReplaceWithConfiguration(const QString& folder, const QString& name)
{
    if (FileLayer::instance().kind(folder) == FileLayer::Missing)
        return true;
    if (!isConfigurationFolder(folder)) {
        warnOfTransfer(tr("%1 is not a configuration and is not replaced. Please choose another name.")
                           .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    return showModalMessage(QMessageBox::Question, tr("Replace configuration?"),
                            tr("The configuration %1 exists already. Would you like to replace it with the current "
                               "configuration?")
                                .arg(name),
                            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

// Only the configuration's own items on the meter are replaced; the meter's other
// files (its crash log) stay.
void MainOvConfWindow::saveConfigurationOnDevice()
{
    if (!hasWorkingConfiguration()) {
        restoreSelector();
        return;
    }
    const QString device = g_App->getOv5Device();
    bool written = false;
    {
        TransferWaitCursor wait;
        written = isMeterReady(device)
            && replaceConfigurationItems(g_App->getTempConfigPath(), device, meterFirmwareVersion(device));
    }
    if (!written)
        warnMeterNotWritten();
    else if (g_App->isCurrentConfigurationHwDevice())
        WorkingCopy::instance().recordSavedConfiguration(device);
    restoreSelector();
}

// The dialog made the folder; the working folder, as the plug-ins completed it on
// loading, is written back into it once the switch succeeded. A switch cancelled or
// failed leaves no half-made configuration behind.
void MainOvConfWindow::addNewConfiguration()
{
    NewConfiguration dialog(this);
    const QString name = newConfiguration(dialog);
    if (name.isEmpty()) {
        restoreSelector();
        return;
    }
    emit updateConfigurations();
    if (!switchConfiguration(g_ConfigurationPrefix + name)) {
        if (dialog.removeCreatedConfiguration())
            emit updateConfigurations();
        restoreSelector();
        return;
    }
    const QString folder = g_App->getCurrentConfigPath(true);
    bool written = false;
    {
        TransferWaitCursor wait;
        written = cpDir(g_App->getTempConfigPath(), folder, false, 0);
    }
    if (!written)
        warnFolderNotWritten(folder);
    else
        WorkingCopy::instance().recordSavedConfiguration(folder);
}

QString MainOvConfWindow::newConfiguration(NewConfiguration& dialog)
{
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.getConfigurationName();
}

bool MainOvConfWindow::btnUpload()
{
    QPushButton* button = m_selector ? m_selector->getUploadButton() : nullptr;
    if (button)
        button->setEnabled(false);
    const bool uploaded = g_App && uploadConfiguration(g_App->getOv5Device());
    if (uploaded && g_Settings)
        g_Settings->setSaveState(false);
    if (button)
        button->setEnabled(true);
    return uploaded;
}

// The meter found when the upload began is the one offered; it is checked again
// before it is written.
bool MainOvConfWindow::uploadConfiguration(const QString& device)
{
    if (!hasWorkingConfiguration())
        return false;
    const bool meterIsCurrent = g_App->isCurrentConfigurationHwDevice();
    const QString configuration = g_App->getCurrentConfigPath(true);
    {
        TransferWaitCursor wait;
        g_App->RepaintPresetImage();
        SetAllOverlays(configuration);
    }
    // The working folder lacks a change whose write failed: it is named, nothing is
    // uploaded as if it were the state on the screen, and the screen shows what is
    // stored, so that a second upload stores nothing unsaid either.
    if (g_Host.WarnFailedWrites()) {
        g_App->showStoredConfiguration();
        return false;
    }
    if (!mayReplaceSavedConfiguration(configuration) || !writeBackTo(configuration, meterIsCurrent))
        return false;
    WorkingCopy::instance().recordSavedConfiguration(configuration);
    if (meterIsCurrent) {
        g_App->ejectUsbDevice(g_App->getOv5Drive());
        return true;
    }
    if (device.isEmpty())
        return true;
    const QMessageBox::StandardButton answer = showModalMessage(
        QMessageBox::Question, tr("Copy to device?"),
        tr("Would you like to copy the current configuration to the OV5 device?"), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return true;
    if (!writeBackTo(device, true))
        return false;
    g_App->ejectUsbDevice(g_App->getOv5Drive());
    return true;
}

bool MainOvConfWindow::writeBackTo(const QString& destination, bool meter)
{
    bool written = false;
    {
        TransferWaitCursor wait;
        written = (!meter || isMeterReady(destination))
            && syncConfigFolders(g_App->getTempConfigPath(), destination,
                                 meter ? meterFirmwareVersion(destination) : QString());
    }
    if (written)
        return true;
    if (meter)
        warnMeterNotWritten();
    else
        warnFolderNotWritten(destination);
    return false;
}
