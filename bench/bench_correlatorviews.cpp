// One frame of the correlator's views on the 800 x 480 screen: the 7.1 DD+ circle with
// its 17 scales and 30 leader lines, and the LFE layout of a 7.1 group, which rebuilds
// its stripe records every frame.
#include "benchscreen.h"
#include "metertables.h"
#include "scriptedhardwaredevice.h"
#include "scriptedprograms.h"
#include "testpaths.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrumentview/multicorrelatorview.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/widget.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// A correlator of 300 x 300 on a digital group of the channel mode, its words scripted
// to spread over the range; the view's repaint done.
class CorrelatorScreen
{
public:
    CorrelatorScreen(const QString& mode, MulticorrelatorMode correlatorMode)
    {
        BenchScreen::prepare();
        g_FrameBuffer.resetAllocation();
        root = std::make_unique<Widget>(0, 0, g_screen_x_res, g_screen_y_res, nullptr);
        g_mainWidget = root.get();
        instruments = std::make_unique<Instruments>();
        g_instruments = instruments.get();
        group.setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
        group.setChannelMode(g_configManager.getChannelModeByName(mode));
        correlator = new MulticorrelatorInstrument(&group);
        group.addInstrument(correlator);
        correlator->setMode(correlatorMode);
        correlator->setMcInfo(&program, 0);
        for (int n = 0; n < 18; ++n) {
            program.setWord(2, n, (n * 0x0E3000) & 0xFFFFFF);
            program.setWord(4, n, (n * 0x1C6000) & 0xFFFFFF);
        }
        view = static_cast<MulticorrelatorView*>(correlator->createView(10, 10, 300, 300));
        view->repaint();
        view->paintUpdate();
    }
    ~CorrelatorScreen()
    {
        g_mainWidget = nullptr;
        root.reset();
        g_instruments = nullptr;
        instruments.reset();
    }
    CorrelatorScreen(const CorrelatorScreen&) = delete;
    CorrelatorScreen& operator=(const CorrelatorScreen&) = delete;

    // The passes the frame loop runs for the view in every frame.
    void frame()
    {
        view->paintStaticBackground();
        view->paintStaticForeground();
        view->paintDynamic();
    }

    ScriptedCorrelatorProgram program;
    AudioGroup group;
    std::unique_ptr<Widget> root;
    std::unique_ptr<Instruments> instruments;
    MulticorrelatorInstrument* correlator = nullptr;
    MulticorrelatorView* view = nullptr;
};

void BM_surroundPlusFrame(benchmark::State& state)
{
    CorrelatorScreen screen(QStringLiteral("7.1dd"), MulticorrelatorModeNormal);
    for (auto _ : state)
        screen.frame();
    state.SetLabel("one frame of a 300 x 300 7.1 DD+ correlator (target under 0.5 ms)");
}
BENCHMARK(BM_surroundPlusFrame)->Unit(benchmark::kMicrosecond);

void BM_lfeFrame(benchmark::State& state)
{
    CorrelatorScreen screen(QStringLiteral("7.1"), MulticorrelatorModeLfe);
    for (auto _ : state)
        screen.frame();
    state.SetLabel("one frame of the 300 x 300 LFE layout of a 7.1 group on the six AES inputs, stripes rebuilt");
}
BENCHMARK(BM_lfeFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // The font's cache file stays in a temporary work folder.
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    QDir().mkpath(QStringLiteral("../fonts/fastfont"));
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    Cyclone cyclone;
    g_cyclone = &cyclone;
    MeterTables::prepare();
    g_scaleManager.loadScales(TestSupport::buildPath("Resources/vantrelfs/scale/"));
    g_font10 = new FastFont(10);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_configManager.terminate();
    g_cyclone = nullptr;
    HardwareDevice::install(nullptr);
    return 0;
}
