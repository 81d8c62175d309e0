#include "metertables.h"
#include "testpaths.h"

#include "application/instruments.h"
#include "application/threads.h"
#include "config/configmanager.h"
#include "config/schemecolor.h"
#include "hardware/cyclone.h"
#include "hardware/hardware.h"
#include "utility/fastxml.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The shipped presets of the dial, dialnorm and chart instruments.
const char* const Presets[] = {"EBU DIAL", "EBU 5.1 DIALNORM", "EBU CHART"};

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Tables, the built scales, the application's fonts and the palettes, once.
void prepareOnce()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    MeterTables::prepare();
    g_scaleManager.loadScales(TestSupport::buildPath("Resources/vantrelfs/scale/"));
    g_font10 = new FastFont(10);
    g_font14 = new FastFont(14);
    g_font18 = new FastFont(18);
    g_font48 = new FastFont(48);
    initColorPalettes();
}

// The screen's pixels that differ from a copy taken before.
long long changedPixels(const std::vector<uint32_t>& before)
{
    long long changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
        changed += g_fb[i] != before[i];
    return changed;
}

QString shippedPreset(const char* name, bool tall)
{
    return TestSupport::buildPath("Resources/ovconf/Res/DefaultConfigurations/QOR-Default/")
           + (tall ? QStringLiteral("ov5v/preset/") : QStringLiteral("ov5h/preset/")) + QLatin1String(name)
           + QStringLiteral(".XML");
}

bool loadPreset(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    return root && g_configManager.loadImpl(root.get());
}

// A shipped preset on the meter's screen of the configurator's instrument slot, its
// readings the DSP simulation's moving ones.
struct PresetScreen
{
    PresetScreen(const char* name, bool tall)
    {
        prepareOnce();
        g_iHardwareConfiguration = tall ? 6 : 5;
        initHardware();
        deClearClipRectangle();
        overlay.setGeometry(0, 0, g_physical_screen_x_res, g_physical_screen_y_res);
        overlay.Init();
        g_graphics_width = g_screen_x_res;
        g_graphics_height = g_screen_y_res;
        if (!g_cyclone)
            g_cyclone = new Cyclone;
        g_instruments = &instruments;
        loaded = loadPreset(shippedPreset(name, tall));
        instruments.initInstrumentView(false, false, false);
    }
    ~PresetScreen()
    {
        instruments.removeWidgets();
        g_configManager.deleteInstrumentGroups();
        g_instruments = nullptr;
    }
    PresetScreen(const PresetScreen&) = delete;
    PresetScreen& operator=(const PresetScreen&) = delete;

    // One frame as the meter runs it: the instruments' readings, then the frame loop's
    // measurement update and paint into the next buffer.
    static void frame()
    {
        updateInstrumentsAsync();
        painterFunction();
    }

    VirtualFb overlay{nullptr};
    Instruments instruments;
    bool loaded = false;
};

// One frame of a shipped preset; arguments: the preset (0 dial, 1 dialnorm, 2 chart) and
// the orientation (1 upright). The first frames, which draw the static layers, are left
// out.
void BM_presetFrame(benchmark::State& state)
{
    const char* name = Presets[state.range(0)];
    const bool tall = state.range(1) != 0;
    PresetScreen screen(name, tall);
    if (!screen.loaded) {
        state.SkipWithError("the shipped preset does not load");
        return;
    }
    for (int i = 0; i < 3; ++i)
        PresetScreen::frame();
    // The readings move: a frame three frames later, in the same buffer, differs.
    const std::vector<uint32_t> before(g_fb, g_fb + size_t(g_physical_screen_x_res) * size_t(g_physical_screen_y_res));
    for (int i = 0; i < 3; ++i)
        PresetScreen::frame();
    state.counters["changedPixels"] = double(changedPixels(before));
    state.counters["views"] = g_mainWidget ? g_mainWidget->getChildCount() : 0;
    for (auto _ : state)
        PresetScreen::frame();
    state.SetLabel(std::string(name) + (tall ? ", upright" : ", lying") + "; frame period 33 ms");
}
BENCHMARK(BM_presetFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"preset", "upright"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // The plug-in's working folder, beside the dial faces and the font cache.
    QDir::setCurrent(TestSupport::buildPath("Resources/vantrelfs/instruments"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_configManager.terminate();
    return 0;
}
