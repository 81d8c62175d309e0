/*
 * Measures how fast the drawing routines fill, copy and blend on an 800 x 480 screen, and relates
 * their times to a plain memset or memcpy of as many bytes. Screen sets up the hardware, the
 * rotation and the resolution, which are global state, and holds a pool surface and a picture as
 * sources for the copies. Each drawing benchmark therefore builds its Screen before its timed
 * loop. runAgainstBaseline then repeats the drawing call and reports the ratio.
 */
#include "hardware/hardware.h"
#include "view/framebuffer.h"
#include "view/polygonblit.h"
#include "view/sm502.h"
#include "view/virtualfb.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int Width = 800;
constexpr int Height = 480;
constexpr int64_t ScreenBytes = int64_t(Width) * Height * 4;

// An 800 x 480 physical screen turned by rotation, with a screen-sized pool surface
// and a half-transparent picture of the logical screen's size.
struct Screen
{
    std::unique_ptr<VirtualFb> fb;
    // Points into the g_FrameBuffer pool; Screen does not free it, and the next Screen resets the
    // pool's allocation.
    uint32_t* surface = nullptr;
    tagPitch surfaceRecord;
    QImage picture;

    explicit Screen(int rotation)
    {
        g_iHardwareConfiguration = 0;
        initHardware();
        fb = std::make_unique<VirtualFb>(nullptr);
        fb->setGeometry(0, 0, Width, Height);
        fb->Init();
        g_FrameBuffer.resetAllocation();
        g_screen_rotate = rotation;
        const bool vertical = rotation == 1 || rotation == 3;
        // The logical size swaps at a quarter turn: rotation 1 gives 480 x 800, rotation 2 stays
        // 800 x 480. It must be set before the picture is created below, which takes its size from
        // these globals.
        g_screen_x_res = vertical ? Height : Width;
        g_screen_y_res = vertical ? Width : Height;
        surface = g_FrameBuffer.allocate(Width * Height);
        // Every seventh pixel is forced to 0xFFFFFFFF, the key BM_CopyKeyed passes, so keyed and
        // other pixels alternate in short runs. The others get a scattered colour under full
        // alpha: pixel 1 becomes 0xFF9E3779.
        for (int i = 0; i < Width * Height; ++i)
        surface[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8) | (i % 7 == 0 ? 0xFFFFFFu : 0);
        surfaceRecord = tagPitch(Width, Height);
        picture = QImage(g_screen_x_res, g_screen_y_res, QImage::Format_ARGB32);
        // Alpha runs along the diagonals through 0 to 255 and wraps: at x = 200, y = 100 the sum
        // 300 gives alpha 44. A blend thus meets clear, partial and opaque pixels.
        for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, uint32_t((x + y) & 0xFF) << 24 | (uint32_t(x * 31 + y) & 0xFFFFFF));
    }
    tagPitch screen() const { return tagPitch(g_physical_screen_x_res, g_physical_screen_y_res); }
    const uint32_t* pictureBits() const { return reinterpret_cast<const uint32_t*>(picture.constBits()); }
};

using Clock = std::chrono::steady_clock;

// Nanoseconds of one memset or memcpy of a whole buffer, the yardsticks of the
// ratios below.
double baselineNs(bool copy)
{
    // Both yardsticks are measured together on the first call, whichever is asked for, and kept
    // for the rest of the process. Index 0 is memset, index 1 memcpy, each the mean of 2000
    // rounds.
    static const double ns[2] = {[] {
        std::vector<uint32_t> buffer(size_t(Width) * Height);
        const auto start = Clock::now();
        for (int i = 0; i < 2000; ++i) {
        memset(buffer.data(), i & 0xFF, size_t(ScreenBytes));
        benchmark::ClobberMemory();
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / 2000;
    }(), [] {
        std::vector<uint32_t> from(size_t(Width) * Height, 1u), to(size_t(Width) * Height);
        const auto start = Clock::now();
        for (int i = 0; i < 2000; ++i) {
        memcpy(to.data(), from.data(), size_t(ScreenBytes));
        benchmark::ClobberMemory();
        }
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / 2000;
    }()};
    return ns[copy ? 1 : 0];
}

// Runs body once per iteration and reports the baseline's time over this one's:
// 1.0 means memset (fills) or memcpy (copies) speed.
template <typename Body>
void runAgainstBaseline(benchmark::State& state, bool copy, Body body, int64_t bytes = ScreenBytes)
{
    // Fetched before the clock starts, as the first call runs all the baseline rounds and would
    // otherwise count as drawing time.
    const double baseline = baselineNs(copy);
    const auto start = Clock::now();
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    // With a baseline of 100,000 ns and 10 iterations taking 2,000,000 ns, one iteration costs
    // 200,000 ns and the ratio is 0.5.
    state.counters["vs_baseline"] = baseline / (ns / double(state.iterations()));
    if (bytes > 0)
        state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_Memset(benchmark::State& state)
{
    std::vector<uint32_t> buffer(size_t(Width) * Height);
    for (auto _ : state) {
        memset(buffer.data(), int(state.iterations() & 0xFF), size_t(ScreenBytes));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * ScreenBytes);
}
BENCHMARK(BM_Memset);

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint32_t> from(size_t(Width) * Height, 0xFF123456u);
    std::vector<uint32_t> to(size_t(Width) * Height);
    for (auto _ : state) {
        memcpy(to.data(), from.data(), size_t(ScreenBytes));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * ScreenBytes);
}
BENCHMARK(BM_Memcpy);

void BM_FillRect(benchmark::State& state)
{
    Screen screen(int(state.range(0)));
    uint32_t colour = 0xFF000000u;
    runAgainstBaseline(state, false, [&] {
        fillRect(0, 0, g_screen_x_res, g_screen_y_res, colour++);
    });
}
BENCHMARK(BM_FillRect)->DenseRange(0, 3);

void BM_CopyOpaque(benchmark::State& state)
{
    Screen screen(int(state.range(0)));
    runAgainstBaseline(state, true, [&] {
        copyOffscreen(g_fb, screen.screen(), 0, 0, g_screen_x_res, g_screen_y_res, screen.surface,
                      screen.surfaceRecord, 0, 0);
    });
}
// The surface has 480 rows of 800 pixels, which fits the logical size only at rotations 0 and 2;
// at 1 and 3 the copy would ask for 800 rows.
BENCHMARK(BM_CopyOpaque)->Arg(0)->Arg(2);

void BM_CopyKeyed(benchmark::State& state)
{
    Screen screen(0);
    runAgainstBaseline(state, true, [&] {
        copyOffscreenTransparent(g_fb, screen.screen(), 0, 0, Width, Height, screen.surface, screen.surfaceRecord, 0,
                                 0, 0xFFFFFFFFu);
    });
}
BENCHMARK(BM_CopyKeyed);

void BM_UploadOpaque(benchmark::State& state)
{
    Screen screen(int(state.range(0)));
    runAgainstBaseline(state, true, [&] {
        copyQtPixelsToVram(g_fb, screen.screen(), 0, 0, g_screen_x_res, g_screen_y_res, screen.pictureBits(),
                           tagPitch(g_screen_x_res, g_screen_y_res), 0, 0);
    });
}
// The picture is built in the logical size, so its rows match the requested rectangle at all four
// rotations.
BENCHMARK(BM_UploadOpaque)->DenseRange(0, 3);

void BM_UploadBlended(benchmark::State& state)
{
    Screen screen(int(state.range(0)));
    runAgainstBaseline(state, true, [&] {
        copyQtPixelsToVramTransparent(g_fb, screen.screen(), 0, 0, g_screen_x_res, g_screen_y_res,
                                      screen.pictureBits(), g_screen_x_res, 0, 0);
    });
}
BENCHMARK(BM_UploadBlended)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A dial needle: about 12 x 210 pixels.
void BM_PolygonNeedle(benchmark::State& state)
{
    Screen screen(0);
    QPoint needle[] = {{400, 100}, {406, 300}, {400, 310}, {394, 300}};
    // The baseline is still a whole-screen memcpy, so the ratio relates the needle to a full copy
    // and is not a speed per pixel. Passing 0 bytes leaves out the throughput figure.
    runAgainstBaseline(state, true, [&] {
        polygonBlitAlpha(needle, 4, screen.surface, Width, g_fb, Width, 10, 20, 30);
    }, 0);
}
BENCHMARK(BM_PolygonNeedle);

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin when QApplication is constructed, so the default must be set
    // before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
