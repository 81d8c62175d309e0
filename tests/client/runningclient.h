#pragma once

#include "presetfolders.h"
#include "recordinghost.h"
#include "scriptedhardwaredevice.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "application/threads.h"
#include "client/instrumentsclient.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/hardware.h"
#include "hardware/hardwaredevice.h"
#include "view/fakescreenshot.h"

#include <QWidget>

#include <memory>

inline InstrumentGroup* groupNamed(const QString& name)
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (group->getObjectName() == name)
            return group;
    }
    return nullptr;
}

// The names of the current preset's groups, in preset order.
inline QStringList groupNames()
{
    QStringList names;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups())
        names << group->getObjectName();
    return names;
}

inline AudioGroup* audioGroupNamed(const QString& name)
{
    return dynamic_cast<AudioGroup*>(groupNamed(name));
}

// Puts back what a running plug-in object leaves in the process-wide settings, preset
// manager and role globals, which outlive the application.
inline void resetClientGlobals()
{
    UnRegisterScreenshot();
    g_globalConfig->setOv5Sdi(false);
    g_globalConfig->getIsSmartDeviceAttribute()->setValue(false);
    g_globalConfig->setStartupPresetName(QString());
    g_configManager.setPresetName(QString());
    g_isModalDialog = false;
    OvLibMode::g_OvHostWidget = -1;
    OvLibMode::g_screenRotationInSorvane = 0;
    OvLibMode::g_nextPresetScreenRotation = -1;
    g_iHardwareConfiguration = 3;
    setRefreshRate(30.0f);
}

// The plug-in object of one role running in this process on a recording host, with
// the horizontal preset "EDIT" (a fixture) loaded from a temporary working folder.
// The host has this object reload its preset when told that the other view changed,
// as the configurator does.
class RunningClient
{
public:
    explicit RunningClient(int id, const QString& fixture = QStringLiteral("raster_editing.xml"))
    {
        PresetFolders::install(root(), true, fixture, QStringLiteral("EDIT"));
        PresetFolders::writeGlobalSettings(root(), true);
        for (int slot = 0; slot < 2; ++slot) {
            widgets[slot].resize(800, 480);
            widgets[slot].show();
            host.widgets[slot] = &widgets[slot];
        }
        host.configRoot = root();
        host.refreshedPlugins[id == 0 ? 0 : 1] = &client;
        previousDevice = HardwareDevice::install(&device);
        QString file = preset();
        running = client.LoadInstruments(&host, id) == &client && client.LoadPreset(&file, false);
        host.calls.clear();
    }
    ~RunningClient()
    {
        plugin.reset();
        resetClientGlobals();
        HardwareDevice::install(previousDevice);
    }
    RunningClient(const RunningClient&) = delete;
    RunningClient& operator=(const RunningClient&) = delete;

    bool isRunning() const { return folder.isValid() && running; }
    QString root() const { return folder.configurationPath(); }
    QString preset() const { return PresetFolders::folder(root(), true) + QStringLiteral("EDIT.XML"); }
    QByteArray presetText() const { return TestSupport::readFile(preset()); }
    Instruments* screen() { return static_cast<Instruments*>(client.GetWidget()); }

    TestSupport::TemporaryWorkFolder folder;
    QWidget widgets[2];
    RecordingHost host;
    ScriptedHardwareDevice device;
    HardwareDevice* previousDevice = nullptr;
    std::unique_ptr<CInstrumentsClient> plugin = std::make_unique<CInstrumentsClient>();
    CInstrumentsClient& client = *plugin;
    bool running = false;
};
