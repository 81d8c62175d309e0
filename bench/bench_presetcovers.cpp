// The cover images of a configuration of 32 presets, composed and saved as on upload:
// 480 x 272 previews (half of them vertical, 272 x 480), a logo per preset and a
// predefined loudness standard, against the fake plug-ins.
#include "fakeplugin/fakeinstrumentscontrol.h"
#include "ovconfbundle.h"
#include "ovconfpresets.h"

#include "ovconf/helperfunctions.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"

#include <QDir>
#include <QImage>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include "ovconfbenchmain.h"
#include "testpaths.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QString s_builtResources = TestSupport::buildPath("Resources");
const QString s_fakePlugin = TestSupport::buildPath(OVCONF_FAKE_PLUGIN);
constexpr int s_presetCount = 32;

void BM_SetAllOverlays32Presets(benchmark::State& state)
{
    QWidget hostWidgets[2];
    QTemporaryDir dir;
    const QString working = dir.path() + QStringLiteral("/QOR-TMP");
    {
        OvConfBench::Bundle bundle(s_builtResources, s_fakePlugin);
        initSettings();
        g_Host.SetParentWidget(&hostWidgets[0], IOVHost::ParentInstrumentWidget);
        g_Host.SetParentWidget(&hostWidgets[1], IOVHost::ParentMenuWidget);
        g_App->loadPlugins();
        g_App->setTempConfigPath(working);
        FakeInstrumentsControl* plugin = OvConfBench::fakeInSlot(1);
        if (!bundle.isValid() || !plugin || !OvConfBench::writePresets(working, s_presetCount, *plugin)) {
            state.SkipWithError("bundle, plug-ins or presets not ready");
            return;
        }
        for (auto _ : state) {
            if (!SetAllOverlays(working))
                state.SkipWithError("plug-in 1 not loaded");
            state.PauseTiming();
            plugin->clearCalls();
            state.ResumeTiming();
        }
        g_App->setTempConfigPath(QString());
    }
    g_Host.SetParentWidget(nullptr, IOVHost::ParentInstrumentWidget);
    g_Host.SetParentWidget(nullptr, IOVHost::ParentMenuWidget);
}
BENCHMARK(BM_SetAllOverlays32Presets)->Unit(benchmark::kMillisecond);

} // namespace

// Runs under the configurator's application object on the offscreen platform, with the
// standard folders in test mode and the debug output off.
int main(int argc, char** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    return OvConfBench::runBenchmarks(argc, argv);
}
