// A full-screen picture written into the frame buffer being drawn, as the preset
// stepping and the device import show theirs: one 800 x 480 screen per iteration.
#include "config/configmanager.h"
#include "hardware/hardware.h"
#include "view/framebuffer.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int Width = 800;
constexpr int Height = 480;

// The three buffers of an 800 x 480 screen, without a frame-buffer widget.
struct BenchScreen
{
    std::vector<uint32_t> buffers[3];

    BenchScreen()
    {
        for (std::vector<uint32_t>& buffer : buffers)
            buffer.assign(size_t(Width) * Height, 0);
        g_physical_screen_x_res = Width;
        g_physical_screen_y_res = Height;
        g_fb = buffers[0].data();
        g_fb2 = buffers[1].data();
        g_fb3 = buffers[2].data();
    }
    ~BenchScreen() { g_fb = g_fb2 = g_fb3 = nullptr; }
};

QImage picture(QImage::Format format)
{
    QImage image(Width, Height, format);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x)
            image.setPixel(x, y, qRgba(x & 0xFF, y & 0xFF, (x + y) & 0xFF, 0xC0));
    }
    return image;
}

// A picture as loaded from an opaque PNG (RGB32), and one with an alpha channel
// that must first lose its premultiplication.
void BM_ShowImageOnScreen(benchmark::State& state)
{
    BenchScreen screen;
    const QImage image = picture(QImage::Format(state.range(0)));
    for (auto _ : state) {
        ConfigManager::showImageOnScreen(image);
        benchmark::DoNotOptimize(g_fb[Width * Height - 1]);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Width * Height * 4);
    state.SetLabel(image.format() == QImage::Format_RGB32   ? "RGB32"
                   : image.format() == QImage::Format_ARGB32 ? "ARGB32"
                                                             : "ARGB32 premultiplied");
}
BENCHMARK(BM_ShowImageOnScreen)
    ->Arg(QImage::Format_RGB32)
    ->Arg(QImage::Format_ARGB32)
    ->Arg(QImage::Format_ARGB32_Premultiplied)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
