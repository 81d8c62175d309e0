/*
 * Times how long a stereo programme meter takes to find its smallest pixel width or height, for
 * six bar styles in both orientations. main first fills the globals the meters depend on:
 * configuration, boards, scales, font and raster. Each run then builds its own Meter from them
 * outside the timed loop, so only the size query is measured. The configuration and the font are
 * taken down after the last benchmark has finished.
 */
#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/hardware.h"
#include "instrument/barattribute.h"
#include "instrument/programmeterinstrument.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"

#include "benchplatform.h"
#include "testpaths.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// An 800 x 480 screen of 16 x 12 cells of 50 x 40 pixels.
int s_cellWidths[16];
int s_cellHeights[12];

// A stereo meter on digital inputs with the EBU standard, its PPM and loudness bars on.
struct Meter
{
    // Declared before the meter, which gets a plain pointer to it: destruction runs in reverse, so
    // the meter goes while its group still exists.
    std::unique_ptr<AudioGroup> group = std::make_unique<AudioGroup>();
    std::unique_ptr<ProgramMeterInstrument> meter;

    Meter(int style, bool horizontal)
    {
        group->setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
        group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
        group->setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), group.get()));
        meter = std::make_unique<ProgramMeterInstrument>(group.get());
        meter->setBarStyle(static_cast<BarStyle>(style));
        meter->setBarOrientation(horizontal ? BarOrientationHorizontal : BarOrientationVertical);
        for (BarAttribute* bar : meter->getLoudnessBarConfig()->getBarAttributes())
            bar->setBargraphEnabled(true);
    }
};

// Indexed by the same number that is cast to BarStyle, so the order must follow that enum. The
// index is not checked: a further style in the argument list needs a name here too.
const char* const StyleNames[] = {"PpmBar", "LoudBar2xSpot", "LoudBar2xBar", "Dual", "HSplit", "VSplit"};

// One size search per iteration, as the raster editor asks it: across the bars' width
// or their height, for each arrangement and orientation.
void BM_minPixelSize(benchmark::State& state)
{
    Meter meter(int(state.range(0)), state.range(1) != 0);
    const bool widthwise = state.range(2) != 0;
    // Arguments 3, 1, 0 give "Dual horizontal height".
    state.SetLabel(std::string(StyleNames[state.range(0)]) + (state.range(1) ? " horizontal" : " vertical")
                   + (widthwise ? " width" : " height"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(widthwise ? meter.meter->getMinPixelWidth() : meter.meter->getMinPixelHeight());
    }
}
// Six styles, two orientations and two directions make 24 runs.
BENCHMARK(BM_minPixelSize)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}, {1, 0}})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments = BenchPlatform::offscreenArguments(argc, argv);
    // QApplication keeps a reference to this count and may change it, so it must live as long as
    // app. The benchmark library gets the original argc and argv.
    int argumentCount = int(arguments.size());
    // Set before the application object exists, since Qt reads the logging rules as it starts up.
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QApplication app(argumentCount, arguments.data());
    // The font cache goes to "../fonts/fastfont" beside the temporary working folder.
    QTemporaryDir root;
    const QString previous = QDir::currentPath();
    // The font path is relative, so the work folder has to be entered first.
    if (!BenchPlatform::enterWorkFolder(root) || !QDir().mkpath(QStringLiteral("../fonts/fastfont")))
        return 1;

    initDefines();
    g_globalConfig->init(false);
    g_configManager.init();
    g_boardController.init();
    g_scaleManager.loadScales(TestSupport::buildPath("Resources/vantrelfs/scale/"));
    g_font10 = new FastFont(10);
    for (int& width : s_cellWidths)
        width = 50;
    for (int& height : s_cellHeights)
        height = 40;
    g_rasterPixelWidth = s_cellWidths;
    g_rasterPixelHeight = s_cellHeights;
    // The counts must match the array sizes, and the cells must fill the screen: 16 x 50 = 800 and
    // 12 x 40 = 480.
    g_rasterXCount = 16;
    g_rasterYCount = 12;
    g_graphics_width = 800;
    g_graphics_height = 480;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_configManager.terminate();
    delete g_font10;
    g_font10 = nullptr;
    // Leaves the temporary folder before root removes it on return.
    QDir::setCurrent(previous);
    return 0;
}
