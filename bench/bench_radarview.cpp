// The loudness radar's view on the 480 x 272 screen, filling it: one frame of the
// steady seven-frame cycle over the engine's pattern, the drawing pass that rebuilds the
// whole history after updateRadar, and the video memory a radar view takes at several
// sizes with the number of full-screen radars the pool holds at 480 x 272 and 800 x 480.
#include "benchscreen.h"
#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "metertables.h"
#include "testpaths.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "hardware/hardware.h"
#include "instrument/radarinstrument.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/radarview.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int SmallScreenFormat = 5;
constexpr int LargeScreenFormat = 0;
constexpr int CycleFrames = 7;

using BenchScreen::MeterScreen;

// A radar of an EBU stereo group, set up and running.
struct Radar
{
    Radar()
        : group(AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, QStringLiteral("EBU")))
    {
        radar = new RadarInstrument(group.get());
        group->addInstrument(radar);
        g_dspController.startConfig();
        g_dspController.setupAudioGroup(group.get());
        radar->setupDsp();
        group->start(false);
    }
    // A view filling the screen but for the frame around it.
    std::unique_ptr<RadarView> fullScreen() const
    {
        return std::unique_ptr<RadarView>(
            dynamic_cast<RadarView*>(radar->createView(4, 4, g_screen_x_res - 8, g_screen_y_res - 8)));
    }

    std::unique_ptr<AudioGroup> group;
    InstalledDevice installed;
    RadarInstrument* radar = nullptr;
};

void removeView(std::unique_ptr<RadarView>& view)
{
    if (g_mainWidget && view)
        g_mainWidget->removeAndNotDeleteChild(view.get());
    view.reset();
}

void frame(RadarView& view)
{
    g_FrameBuffer.swapFramebuffer();
    view.paintDynamic();
}

// 100 cycles of the steady state; the counter keeps the slowest frame.
void BM_radarViewSteadyFrame(benchmark::State& state)
{
    MeterScreen screen(SmallScreenFormat);
    Radar radar;
    std::unique_ptr<RadarView> view = radar.fullScreen();
    view->paintUpdate();
    for (int i = 0; i < 4 * CycleFrames; ++i)
        frame(*view);
    double slowestMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame(*view);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        slowestMs = std::max(slowestMs, took.count());
    }
    state.counters["slowest ms"] = slowestMs;
    removeView(view);
}
BENCHMARK(BM_radarViewSteadyFrame)->Iterations(100 * CycleFrames)->Unit(benchmark::kMillisecond);

// The frame of the drawing pass after updateRadar: every segment but one drawn anew.
void BM_radarViewRestartPass(benchmark::State& state)
{
    MeterScreen screen(SmallScreenFormat);
    Radar radar;
    std::unique_ptr<RadarView> view = radar.fullScreen();
    view->paintUpdate();
    int segments = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view->updateRadar();
        while (view->getPaintState() != 0)
            frame(*view);
        state.ResumeTiming();
        frame(*view);
        segments = view->getLastPassSegments();
    }
    state.counters["segments"] = segments;
    removeView(view);
}
BENCHMARK(BM_radarViewRestartPass)->Iterations(20)->Unit(benchmark::kMillisecond);

// Pool pixels one view takes (surfaces, sprites, glyphs and the frame's corners), by
// the side of its square.
void BM_radarViewMemory(benchmark::State& state)
{
    MeterScreen screen(LargeScreenFormat);
    Radar radar;
    const int side = int(state.range(0));
    long long pixels = 0;
    for (auto _ : state) {
        g_FrameBuffer.resetAllocation();
        std::unique_ptr<RadarView> view(dynamic_cast<RadarView*>(radar.radar->createView(0, 0, side, side)));
        pixels = g_FrameBuffer.allocated() / 4;
        removeView(view);
    }
    state.counters["pool pixels"] = double(pixels);
    state.counters["surface side"] = RadarGeometry::of(side, side, 0).side;
}
BENCHMARK(BM_radarViewMemory)->Arg(100)->Arg(150)->Arg(264)->Arg(472)->Iterations(1)->Unit(benchmark::kMillisecond);

// Full-screen radars built one after the other until the pool refuses one.
void BM_radarViewsInPool(benchmark::State& state)
{
    MeterScreen screen(int(state.range(0)));
    Radar radar;
    int fitting = 0;
    for (auto _ : state) {
        g_FrameBuffer.resetAllocation();
        std::vector<std::unique_ptr<RadarView>> views;
        fitting = 0;
        for (;;) {
            views.push_back(radar.fullScreen());
            if (!views.back()->isAvailable())
                break;
            ++fitting;
        }
        for (auto& view : views)
            removeView(view);
    }
    state.counters["radars"] = fitting;
    state.counters["screen width"] = g_screen_x_res;
}
BENCHMARK(BM_radarViewsInPool)->Arg(SmallScreenFormat)->Arg(LargeScreenFormat)->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchScreen::runViews(argc, argv);
}
