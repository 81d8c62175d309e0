#include "benchscreen.h"
#include "cachedmovingcoilfaces.h"
#include "metertables.h"
#include "scriptedhardwaredevice.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "application/instruments.h"
#include "instrument/movingcoilinstrument.h"
#include "instrumentview/movingcoilview.h"
#include "view/framebuffer.h"
#include "view/widget.h"
#include "utility/scalemanager.h"
#include "testpaths.h"

#include <QApplication>
#include <QStandardPaths>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// A moving coil in the mode PPM + Loudness on a digital stereo group with the EBU
// standard, its DSP set up as the screen's rebuild does. The preset owns both.
MovingCoilInstrument* addConfiguredMovingCoil()
{
    auto* group = new AudioGroup;
    group->setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
    group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
    group->setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), group));
    g_configManager.addInstrumentGroup(group);
    auto* coil = new MovingCoilInstrument(group);
    group->addInstrument(coil);
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilModePpmLoudness);
    coil->setMovingCoilArrangement(MovingCoilArrangementDual);
    g_dspController.startConfig();
    g_dspController.setupAudioGroup(group);
    coil->setupDsp();
    // The M and S needles too, as the Dual+M/S arrangements read them.
    coil->setMovingCoilArrangement(MovingCoilArrangementDualPlusMsHorizontal);
    return coil;
}

// What the dial view reads each frame: every needle's deflection, level word, text and
// over state, the loudness needle included.
void BM_frameReads(benchmark::State& state)
{
    MovingCoilInstrument* coil = addConfiguredMovingCoil();
    coil->setMovingCoilLoudnessType(MovingCoilLoudnessType(state.range(0)));
    for (auto _ : state) {
        for (int needle = -1; needle <= 3; ++needle) {
            benchmark::DoNotOptimize(coil->getBal(needle));
            benchmark::DoNotOptimize(coil->getBalNum(needle));
            benchmark::DoNotOptimize(coil->getBalNumDisplayValue(needle));
            benchmark::DoNotOptimize(coil->isOver(needle));
        }
    }
    state.SetLabel(std::string("ns per frame, needles -1 to 3, loudness ") + "MSI"[state.range(0)]);
    g_dspController.startConfig();
    g_configManager.deleteInstrumentGroups();
}
BENCHMARK(BM_frameReads)->DenseRange(0, 2)->Unit(benchmark::kNanosecond);

void BM_validate(benchmark::State& state)
{
    MovingCoilInstrument* coil = addConfiguredMovingCoil();
    for (auto _ : state)
        coil->validate();
    state.SetLabel("ns per validate");
    g_dspController.startConfig();
    g_configManager.deleteInstrumentGroups();
}
BENCHMARK(BM_validate)->Unit(benchmark::kNanosecond);

// The dial of a three-needle moving coil (PPM + Loudness, Dual) of 480 x 272 on
// the 800 x 480 screen, with the shipped faces; its full repaint done.
class DialScreen
{
public:
    DialScreen()
    {
        BenchScreen::prepare();
        g_FrameBuffer.resetAllocation();
        root = std::make_unique<Widget>(0, 0, g_screen_x_res, g_screen_y_res, nullptr);
        g_mainWidget = root.get();
        instruments = std::make_unique<Instruments>();
        g_instruments = instruments.get();
        coil = addConfiguredMovingCoil();
        coil->setMovingCoilArrangement(MovingCoilArrangementDual);
        view = static_cast<MovingCoilView*>(coil->createView(10, 10, 480, 272));
        for (int i = 0; i < 3; ++i)
            frame(i);
    }
    ~DialScreen()
    {
        g_mainWidget = nullptr;
        root.reset();
        g_instruments = nullptr;
        instruments.reset();
        g_dspController.startConfig();
        g_configManager.deleteInstrumentGroups();
    }
    DialScreen(const DialScreen&) = delete;
    DialScreen& operator=(const DialScreen&) = delete;

    // One frame into buffer index % 3, as the frame loop runs it.
    void frame(int index)
    {
        uint32_t* const buffers[3] = {g_fb_org, g_fb2_org, g_fb3_org};
        g_fb = buffers[index % 3];
        updateFramebufferIndex();
        root->paintUpdateRecursive();
        root->paintDynamicRecursive();
        root->paintDynamicFramebufferRecursive();
    }

    CachedMovingCoilFaces faces;
    std::unique_ptr<Widget> root;
    std::unique_ptr<Instruments> instruments;
    MovingCoilInstrument* coil = nullptr;
    MovingCoilView* view = nullptr;
};

// One frame of the dial: the restores of the buffer, the three
// readouts and the three needles.
void BM_dialFrame(benchmark::State& state)
{
    DialScreen screen;
    int index = 0;
    for (auto _ : state)
        screen.frame(index++);
    state.SetLabel("one frame of a three-needle dial with its restores");
}
BENCHMARK(BM_dialFrame)->Unit(benchmark::kMicrosecond);

// One render of the dial's static layer: face, scale, loudness zone and readout boxes.
void BM_staticLayer(benchmark::State& state)
{
    DialScreen screen;
    for (auto _ : state)
        screen.view->paintUpdate();
    state.SetLabel("one full repaint of the view; three per repaint request");
}
BENCHMARK(BM_staticLayer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    Cyclone cyclone;
    g_cyclone = &cyclone;
    MeterTables::prepare();
    g_scaleManager.loadScales(TestSupport::buildPath("Resources/vantrelfs/scale/"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_configManager.terminate();
    g_cyclone = nullptr;
    HardwareDevice::install(nullptr);
    return 0;
}
