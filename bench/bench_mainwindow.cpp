// The main window: its construction with the fake plug-ins (the plug-ins loaded and
// started, the tab buttons, the background and the host widgets made), and a rotation
// with the real plug-ins in both slots, drawn.
#include "ovconfbundle.h"

#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfstart.h"
#include "ovconf/settings.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "ovconfbenchmain.h"
#include "testpaths.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

const QString s_builtResources = TestSupport::buildPath("Resources");
const QString s_fakePlugin = TestSupport::buildPath(OVCONF_FAKE_PLUGIN);
const QString s_realPlugin = TestSupport::buildPath("PlugIns/libquillon.so");

// A bundle with the settings store and the folders the window starts from.
std::unique_ptr<OvConfBench::Bundle> makeBundle(const QString& pluginFile)
{
    auto bundle = std::make_unique<OvConfBench::Bundle>(s_builtResources, pluginFile);
    initSettings();
    g_App->setTempConfigPath(g_Settings->getTempPath());
    g_App->setConfigRootPath(g_Settings->getConfigRootPath());
    return bundle;
}

void BM_ConstructWindowFakePlugins(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto bundle = makeBundle(s_fakePlugin);
        if (!bundle->isValid())
            state.SkipWithError("bundle not written");
        state.ResumeTiming();
        auto window = std::make_unique<MainOvConfWindow>();
        state.PauseTiming();
        g_App->setMainWindow(window.get());
        bundle->keep(std::move(window));
        bundle.reset();
        state.ResumeTiming();
    }
}

// One rotation, horizontal to vertical or back, until the window has drawn.
void BM_RotateWindowRealPlugins(benchmark::State& state)
{
    auto bundle = makeBundle(s_realPlugin);
    if (!bundle->isValid())
        state.SkipWithError("bundle not written");
    auto window = std::make_unique<MainOvConfWindow>();
    g_App->setMainWindow(window.get());
    window->show();
    QCoreApplication::processEvents();
    if (!g_pInstruments[0] || !g_pInstruments[1])
        state.SkipWithError("real plug-ins not loaded");
    bundle->keep(std::move(window));
    for (auto _ : state) {
        bundle->window()->screenRotation();
        bundle->window()->repaint();
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_ConstructWindowFakePlugins)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RotateWindowRealPlugins)->Unit(benchmark::kMillisecond)->Iterations(20);

// Runs under the configurator's application object on the offscreen platform, with the
// standard folders in test mode.
int main(int argc, char** argv)
{
    registerOvConfResources();
    return OvConfBench::runBenchmarks(argc, argv);
}
