#pragma once

#include "presetfolders.h"
#include "recordinghost.h"
#include "testsupport.h"

#include "client/interface/IInstruments"

#include <QPluginLoader>
#include <QThreadPool>
#include <QWidget>

#include <functional>

inline const QString PluginFolder = TestSupport::buildPath("PlugIns");

// Both built plug-ins in their slots, each on a recording host that has the other
// plug-in reload its preset when told of a change, as the configurator does; the
// configuration root holds the fixture presets of both orientations, or what layout puts
// there before the plug-ins start; the hosts show their screens horizontal or upright.
class PluginPair
{
public:
    using Layout = std::function<void(const QString& root)>;

    explicit PluginPair(bool horizontal = true, const Layout& layout = {}, const QString& pluginFolder = PluginFolder)
    {
        loaders[0].setFileName(pluginFolder + QStringLiteral("/libsorvane.so"));
        loaders[1].setFileName(pluginFolder + QStringLiteral("/libquillon.so"));
        if (layout) {
            layout(root());
        } else {
            PresetFolders::installAll(root());
            PresetFolders::writeGlobalSettings(root(), true);
        }
        for (int slot = 0; slot < 2; ++slot) {
            widgets[slot].resize(800, 480);
            widgets[slot].show();
            plugins[slot] = qobject_cast<IInstruments*>(loaders[slot].instance());
        }
        for (RecordingHost& host : hosts) {
            host.widgets[0] = &widgets[0];
            host.widgets[1] = &widgets[1];
            host.configRoot = root();
            host.refreshedPlugins[0] = plugins[0];
            host.refreshedPlugins[1] = plugins[1];
            host.horizontal = horizontal;
        }
        for (int slot = 0; slot < 2; ++slot) {
            if (plugins[slot])
                plugins[slot]->LoadInstruments(&hosts[slot], slot);
            hosts[slot].calls.clear();
        }
    }
    ~PluginPair()
    {
        for (QPluginLoader& loader : loaders)
            loader.unload();
        // Drawing lets Qt's raster engine start helpers in its pool, which idle for a while.
        QThreadPool::globalInstance()->waitForDone();
    }
    PluginPair(const PluginPair&) = delete;
    PluginPair& operator=(const PluginPair&) = delete;

    bool isLoaded() const { return folder.isValid() && plugins[0] && plugins[1]; }
    QString root() const { return folder.configurationPath(); }
    QString preset(const QString& name, bool horizontal = true) const
    {
        return PresetFolders::folder(root(), horizontal) + name + QStringLiteral(".XML");
    }

    TestSupport::TemporaryWorkFolder folder;
    QWidget widgets[2];
    RecordingHost hosts[2];
    QPluginLoader loaders[2];
    IInstruments* plugins[2] = {nullptr, nullptr};
};

