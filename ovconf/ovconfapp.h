#pragma once

#include "client/interface/IInstruments"

#include <QApplication>
#include <QDir>
#include <QList>
#include <QString>
#include <QTimer>

class QIcon;
class QImage;
class QPixmap;
class QPluginLoader;
class VolumeWatcher;

// The configurator's application object: the paths of the configuration being edited,
// the loaded plug-ins and the preset operations that address them all, and the
// program-wide key routing. It lives for the whole run. GUI thread only.
class OvConfApp : public QApplication
{
    Q_OBJECT

public:
    // Also makes itself g_App until it is destroyed.
    OvConfApp(int& argc, char** argv);
    ~OvConfApp() override;

    void setMainWindow(QWidget* window) { m_mainWindow = window; }
    QWidget* getMainWindow() const { return m_mainWindow; }

    // The working folder, whose record the working copy takes from what it holds now.
    void setTempConfigPath(const QString& path);
    QString getTempConfigPath() const { return m_tempConfigPath; }
    // Also stores the root in the settings store.
    void setConfigRootPath(const QString& path);
    QString getConfigRootPath() const { return m_configRootPath; }
    // Also stores the configuration as the last one.
    void setCurrentConfigPath(const QString& path, bool isDevice);
    // As stored, or joined to the configuration root when asked and not the meter's.
    QString getCurrentConfigPath(bool absolute) const;
    bool isCurrentConfigurationHwDevice() const { return m_currentConfigIsDevice; }

    // Key presses go to the main window first; what it takes reaches no widget.
    bool notify(QObject* receiver, QEvent* event) override;

    // Loads the plug-ins of the bundle's plug-in folder into their slots, once.
    void loadPlugins();
    QDir getPluginFolder() const { return m_pluginFolder; }
    void AddInstrumentsApp(IInstruments* plugin);
    // Removes the first entry equal to the plug-in.
    void RemoveInstruments(IInstruments* plugin);
    // The started plug-ins, slot 0's before slot 1's.
    QList<IInstruments*> getLoadedInstruments() const { return m_loadedInstruments; }
    // The loaders of the files that filled a slot; the program never unloads them.
    QList<QPluginLoader*> getPluginLoaders() const { return m_pluginLoaders; }

    // Loads a preset file into every loaded plug-in, asking each a second time when it
    // refuses the first (a preset of the other orientation makes it rotate first). A
    // load stores the start-up preset and the orientation: when a plug-in could not
    // write them, that is named and the configuration as stored is shown again
    // (showStoredConfiguration); false then.
    bool LoadPreset(const QString& presetFile);
    // After writes that failed: both plug-ins load the configuration as the working
    // folder holds it, its start-up preset and orientation on show, as after choosing
    // it, so that the screen shows what an upload would store. What the reload itself
    // could not write is dropped: it was named already.
    void showStoredConfiguration();
    bool RenamePreset(const QString& oldName, const QString& newName);
    // Takes a preset report of a plug-in: title, last loaded preset, presetChanged.
    void SetCurrentPresetName(const QString& name, const QString& fullName);
    QString getLastLoadedPreset() const { return m_lastLoadedPreset; }
    QString getLastLoadedPresetJustPresetName() const { return m_lastLoadedPresetName; }

    // Marks the current preset's preview as out of date.
    void ForceRepaintPresetImage() { m_previewRepaintPending = true; }
    bool isPreviewRepaintPending() const { return m_previewRepaintPending; }
    // Has the preview of the current preset made again when it is out of date, and the
    // preset list refreshed a little later.
    void RepaintPresetImage();
    void emitUpdatePresetList(const QString& name, bool flag);
    // The single-shot timer that runs updatePresetListDelayed.
    const QTimer& presetListTimer() const { return m_presetListTimer; }
    // Starts that timer anew with the delay.
    void updatePresetListLater(int delayMs);

    // Application files by name: the name as it stands when such a file exists (an
    // absolute or relative path, or a Qt resource path), else the name under defaultPath.
    // An existing file's absolute path; else a warning box and an empty text.
    QString getAppFile(const QString& name) const;
    // Null objects, or an empty text, when nothing loads.
    QIcon loadRessourceIcon(const QString& name) const;
    QPixmap loadRessourcePixmap(const QString& name) const;
    QImage loadRessourceImage(const QString& name) const;
    QString loadStyleSheet(const QString& name) const;

    // The meter's volume, named exactly g_DeviceName under a volume root; empty when
    // it is not there.
    QString getOv5Drive() const;
    // The meter's configuration folder on its volume; empty without the volume.
    QString getOv5Device() const;
    // The firmware version in the meter's global settings, read from a configuration
    // folder (the meter's when empty): 0.0 without a meter or a readable version,
    // -1.0 when the folder does not appear within 5 s. Blocks while it waits.
    double getFirmwareVersionFromDevice(QString folder);
    // Warns when the mounted meter's firmware is older than 3.15 or unreadable.
    void checkFirmwareVersion();
    void setDeviceConnected(bool connected) { m_deviceConnected = connected; }
    bool isDeviceConnected() const { return m_deviceConnected; }
    // Ejects the meter's volume and asks the operator to touch and hold the meter's
    // display until it comes back; false, after a warning, when ejecting failed.
    bool ejectUsbDevice(const QString& volumePath);

    class XmlHandler;

signals:
    void updatePresetList(QString presetFile, bool reloadPreviews);
    void OV5Connected();
    void presetChanged(QString presetFile);

public slots:
    void showHelp();
    void switchScreenMode(bool fullScreen);
    void updateConnectedDevices(QString path = QString());
    // Waits in steps while no preset page has filled its list, then makes the current
    // preset's preview and asks for the list to be reloaded.
    void updatePresetListDelayed();

private:
    QDir m_pluginFolder;
    QString m_lastLoadedPreset;
    QString m_lastLoadedPresetName;
    QString m_tempConfigPath;
    QString m_currentConfigPath;
    QString m_configRootPath;
    bool m_previewRepaintPending = false;
    // Set while showStoredConfiguration runs: its own preset load asks nothing again.
    bool m_showingStoredConfiguration = false;
    bool m_currentConfigIsDevice = false;
    bool m_deviceConnected = false;
    QList<IInstruments*> m_loadedInstruments;
    QList<QPluginLoader*> m_pluginLoaders;
    QWidget* m_mainWindow = nullptr;
    // The help page last asked of the main window.
    QString m_helpPage;
    VolumeWatcher* m_volumeWatcher = nullptr;
    QTimer m_presetListTimer;
};

extern OvConfApp* g_App;
// The configurator's default resource folder, ending in "/".
extern QString defaultPath;

// Computes defaultPath from the program folder.
void InitDefaultPath();
// Copies the shipped default configurations into a configuration root.
void CopyInitalConfigurations(const QString& destination);
// Makes the plug-ins' resource folder the process's current directory.
void changePwd();
