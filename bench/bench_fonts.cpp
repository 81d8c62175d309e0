/*
 * Times text drawing with two kinds of font, and the creation of four font sizes with and without
 * their cache files. main builds the application first and then one Setting, which brings up the
 * screen and moves into a temporary folder; the benchmarks draw to that screen and find the caches
 * through that folder.
 */
#include "hardware/hardware.h"
#include "view/antialiasedfontcache.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/virtualfb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int FontSizes[] = {10, 14, 18, 48};

// An 800 x 480 screen and a temporary bundle whose working folder has
// "../fonts/fastfont" beside it.
struct Setting
{
    std::unique_ptr<VirtualFb> fb;
    QTemporaryDir root;
    // Initialised before the constructor body runs, so it still sees the folder the program
    // started in.
    QString previous = QDir::currentPath();

    Setting()
    {
        // The configuration number has to be in place before initHardware(), and the screen sizes
        // are read after it.
        g_iHardwareConfiguration = 0;
        initHardware();
        g_graphics_width = g_screen_x_res;
        g_graphics_height = g_screen_y_res;
        fb = std::make_unique<VirtualFb>(nullptr);
        fb->setGeometry(0, 0, g_physical_screen_x_res, g_physical_screen_y_res);
        fb->Init();
        g_FrameBuffer.resetAllocation();
        QDir().mkpath(root.path() + "/fonts/fastfont");
        QDir().mkpath(root.path() + "/work");
        QDir::setCurrent(root.path() + "/work");
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time root deletes it.
    ~Setting() { QDir::setCurrent(previous); }

    void removeCaches() const
    {
        for (int size : FontSizes)
            QFile::remove(root.path() + QString("/fonts/fastfont/fastfont%1.bin").arg(size));
    }
};

Setting* g_setting = nullptr;

// 1,000 glyphs of printable text at 18 pixels per iteration.
void BM_FastFontGlyphs18(benchmark::State& state)
{
    FastFont font(18);
    const char* line = "-23.5 LUFS Momentary 0123456789 ABCDEFGHIJ"; // 40 glyphs
    for (auto _ : state) {
        // The row wraps after 20 lines to stay on the screen: i = 19 draws at y = 390, i = 20
        // again at 10.
        for (int i = 0; i < 25; ++i)
            font.drawText(10, 10 + (i % 20) * 20, 0xFFFFFFFFu, line, g_fb, m_defaultPitch);
        benchmark::DoNotOptimize(g_fb[0]);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FastFontGlyphs18);

void BM_AntialiasedGlyphs18(benchmark::State& state)
{
    g_FrameBuffer.resetAllocation();
    std::unique_ptr<AntialiasedFontCache> font(
        AntialiasedFontCache::createFont(Qt::white, Qt::black, 18, "0123456789-. LUFS"));
    // Uses only characters from the set given to createFont above.
    const char* line = "-23.5 LUFS 0123456789-23.5 LUFS 01234567"; // 40 glyphs
    for (auto _ : state) {
        for (int i = 0; i < 25; ++i)
            font->drawText(10, 10 + (i % 20) * 20, line);
        benchmark::DoNotOptimize(g_fb[0]);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_AntialiasedGlyphs18);

// The four fonts on a first start: every glyph rendered and every cache written.
void BM_CreateFontsFirstStart(benchmark::State& state)
{
    for (auto _ : state) {
        // Deleting the files is not timed. Without it, the second iteration would find the caches
        // the first one wrote.
        state.PauseTiming();
        g_setting->removeCaches();
        state.ResumeTiming();
        for (int size : FontSizes) {
            FastFont font(size);
            benchmark::DoNotOptimize(font.getCharWidth('A'));
        }
    }
}
BENCHMARK(BM_CreateFontsFirstStart)->Unit(benchmark::kMillisecond);

void BM_LoadFontsFromCache(benchmark::State& state)
{
    // Creates each font once so that its cache file exists, even when this benchmark runs alone.
    for (int size : FontSizes)
        FastFont warm(size);
    for (auto _ : state) {
        for (int size : FontSizes) {
            FastFont font(size);
            // A font rendered anew would give a figure for the wrong path, so the run is reported
            // as an error.
            if (!font.isLoadedFromCache())
                state.SkipWithError("cache not used");
            benchmark::DoNotOptimize(font.getCharWidth('A'));
        }
    }
}
BENCHMARK(BM_LoadFontsFromCache)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication, which picks its platform when constructed; a platform already
    // chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The font messages would drown the figures.
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QApplication app(argc, argv);
    // Locals go in reverse order, so the screen is destroyed while the application still exists.
    Setting setting;
    g_setting = &setting;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_setting = nullptr;
    return 0;
}
