#include "benchscreen.h"
#include "scriptedbarview.h"

#include "application/instruments.h"
#include "instrument/barattribute.h"
#include "instrumentview/bargraphicsinfo.h"
#include "view/framebuffer.h"
#include "view/sm502.h"

#include <QRect>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t Guard = 0xff123456u;
constexpr int Bars = 6;
constexpr int BarWidth = 24;
constexpr int BarHeight = 300;

// The screen, and a measured frame rate for the peak hold.
void prepareScreen()
{
    BenchScreen::prepare();
    g_fpsi = 30;
}

// The bars of a 5.1 programme meter, operation zone from 70 and over zone from 90 per
// cent, with a 4 s peak hold or none.
struct Meter
{
    explicit Meter(bool peakHold)
    {
        clearBarGraphicsCache();
        g_FrameBuffer.resetAllocation();
        for (int i = 0; i < Bars; ++i) {
            auto bar = std::make_unique<ScriptedBarView>(20 + i * (BarWidth + 6), 40, BarWidth, BarHeight,
                                                         BarHeight * 7 / 10, BarHeight * 9 / 10);
            bar->initBars(BarOrientationVertical, BarDesignSolid, &attribute, nullptr, false);
            if (peakHold)
                bar->initPeakhold(PeakholdFallbackTime4, false);
            bars.push_back(std::move(bar));
        }
    }

    // The level of a frame: a steady level, or each bar swinging through the scale.
    void setLevels(bool moving, int frame)
    {
        for (int i = 0; i < Bars; ++i) {
            const double phase = moving ? (frame + 7 * i) * 0.21 : 0.0;
            bars[size_t(i)]->level = int(8388607 * (0.55 + 0.4 * std::sin(phase)));
        }
    }

    void paint()
    {
        for (auto& bar : bars)
            bar->paintFast();
    }

    // Pixels the meter writes into the next buffer: the bar areas are filled with a
    // guard first, so every pixel that is no longer the guard was copied or marked.
    long long paintCounted()
    {
        g_FrameBuffer.swapFramebuffer();
        for (auto& bar : bars)
            fillRect(bar->getX0(), bar->getY0(), BarWidth, BarHeight, Guard);
        paint();
        long long written = 0;
        for (auto& bar : bars) {
            for (int y = 0; y < BarHeight; ++y) {
                const uint32_t* row = g_fb + size_t(bar->getY0() + y) * size_t(g_physical_screen_x_res);
                for (int x = 0; x < BarWidth; ++x)
                    written += row[bar->getX0() + x] != Guard;
            }
        }
        return written;
    }

    BarAttribute attribute;
    std::vector<std::unique_ptr<ScriptedBarView>> bars;
};

// The fast pass of one bar, every frame into the next of the three buffers; arguments:
// moving level, peak hold. The counters give the pixels written per bar and frame: in
// the first three frames (whole bars) and from the fourth on.
void BM_paintFast(benchmark::State& state)
{
    prepareScreen();
    const bool moving = state.range(0) != 0;
    const bool peakHold = state.range(1) != 0;
    {
        Meter counted(peakHold);
        long long first = 0;
        long long later = 0;
        constexpr int Frames = 30;
        for (int frame = 0; frame < Frames; ++frame) {
            counted.setLevels(moving, frame);
            const long long written = counted.paintCounted();
            (frame < 3 ? first : later) += written;
        }
        state.counters["pixelsFirstFrames"] = double(first) / (3.0 * Bars);
        state.counters["pixelsFromFourth"] = double(later) / ((Frames - 3.0) * Bars);
    }

    Meter meter(peakHold);
    int frame = 0;
    for (auto _ : state) {
        g_FrameBuffer.swapFramebuffer();
        meter.setLevels(moving, frame++);
        meter.paint();
    }
    // Time per bar.
    state.counters["perBar"] = benchmark::Counter(double(Bars), benchmark::Counter::kIsIterationInvariantRate
                                                                    | benchmark::Counter::kInvert);
}
BENCHMARK(BM_paintFast)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"moving", "peakHold"});

} // namespace

int main(int argc, char** argv)
{
    return BenchScreen::run(argc, argv);
}
