/*
 * Times the full rebuild of the instrument views and the pass run at each vertical sync, both on a
 * screen set up without hardware. A screen object fills the global sizes, raster and FPGA pointer,
 * and a preset of groups and instruments is then added to the global configuration. The views are
 * built from that preset, so it has to exist before initInstrumentView, and the views before
 * onVSync. The destructor takes the views and groups away again, which lets the next run start
 * with its own preset.
 */
#include "listedgroup.h"
#include "metertables.h"
#include "viewinstrument.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/hardware.h"
#include "view/framebuffer.h"
#include "view/virtualfb.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// An 800 x 480 screen with its raster, frame buffers, FPGA object and application object.
struct BenchScreen
{
    BenchScreen()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Makes the temporary folder the working folder, so relative paths resolve there and not
        // where the benchmark was started.
        QDir::setCurrent(folder.path());
        MeterTables::prepare();
        g_screen_x_res = g_graphics_width = 800;
        g_screen_y_res = g_graphics_height = 480;
        g_rasterXCount = 32;
        g_rasterYCount = 18;
        // The globals point into this object's vectors, so they are valid only while it lives, and
        // the vectors must not be resized. Both hold 32 entries, enough for the 32 columns and 18
        // rows.
        g_rasterPixelWidth = widths.data();
        g_rasterPixelHeight = heights.data();
        overlay.setGeometry(0, 0, 800, 480);
        overlay.Init();
        g_FrameBuffer.resetAllocation();
        g_cyclone = new Cyclone;
    }
    ~BenchScreen()
    {
        // The widgets go first, while the groups and instruments they were built from still exist;
        // the FPGA object goes last.
        instruments.removeWidgets();
        g_configManager.deleteInstrumentGroups();
        delete g_cyclone;
        g_cyclone = nullptr;
    }

    // groups audio groups of a stereo mode; instruments are spread over them in turn,
    // side by side on the raster.
    void buildPreset(int groups, int instrumentCount)
    {
        std::vector<AudioGroup*> audioGroups;
        for (int g = 0; g < groups; ++g) {
            QStringList names;
            // Picks the same instruments as i % groups does below, so the names listed match those
            // added later. With 12 instruments in 4 groups, group 1 lists Meter1, Meter5 and
            // Meter9. groups must be at least 1.
            for (int i = g; i < instrumentCount; i += groups)
                names.append(QStringLiteral("Meter%1").arg(i));
            auto* group = new ListedGroup<AudioGroup>(names);
            group->setObjectName(QStringLiteral("Group %1").arg(g));
            group->setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
            group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
            g_configManager.addInstrumentGroup(group);
            audioGroups.push_back(group);
        }
        const int columns = 6;
        for (int i = 0; i < instrumentCount; ++i) {
            AudioGroup* group = audioGroups[size_t(i % groups)];
            // Six columns start at 0, 5, 10, 16, 21 and 26, so views 5 wide do not overlap and end
            // at 31 of 32. Rows are 3 high: instrument 8 lands at (10, 3), and 36 instruments
            // would fill the 18 rows.
            const int x0 = (i % columns) * 32 / columns;
            const int y0 = (i / columns) * 3;
            group->addInstrument(new ViewInstrument(QStringLiteral("Meter%1").arg(i), group, x0, y0, 5, 3));
        }
    }

    QTemporaryDir folder;
    // 32 zeros each; the parentheses give a size, where braces would make a single element.
    std::vector<int> widths = std::vector<int>(32);
    std::vector<int> heights = std::vector<int>(32);
    VirtualFb overlay{nullptr};
    Instruments instruments;
};

// The whole rebuild of a 12-instrument preset: views, DSP set-up and control bars.
void BM_Rebuild12Instruments(benchmark::State& state)
{
    BenchScreen screen;
    screen.buildPreset(4, 12);
    // Nothing is removed between iterations, so from the second one on the call also meets the
    // views of the one before.
    for (auto _ : state)
        screen.instruments.initInstrumentView(false, false, false);
}
BENCHMARK(BM_Rebuild12Instruments)->Unit(benchmark::kMillisecond);

// The per-frame pass alone with 12 audio groups and 30 views on the screen.
void BM_VsyncPass12Groups30Views(benchmark::State& state)
{
    BenchScreen screen;
    screen.buildPreset(12, 30);
    // Builds the views outside the timing, so that only the repeated pass is measured.
    screen.instruments.initInstrumentView(false, false, false);
    for (auto _ : state)
        screen.instruments.onVSync();
}
BENCHMARK(BM_VsyncPass12Groups30Views)->Unit(benchmark::kMicrosecond);

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    // Has to happen before QApplication is created, which reads the variable; a platform already
    // chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
