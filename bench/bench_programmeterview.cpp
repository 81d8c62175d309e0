#include "listedgroup.h"
#include "metertables.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/schemecolor.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/hardware.h"
#include "instrument/barattribute.h"
#include "instrument/barconfig.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentview/barview.h"
#include "instrumentview/channelbarview.h"
#include "instrumentview/programmeterview.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/virtualfb.h"

#include "benchplatform.h"
#include "testpaths.h"

#include <QDir>
#include <QRect>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Meters = 4;
constexpr int Channels = 6;
constexpr uint32_t Guard = 0xff123456u;

// Tables, the staged scales, the font (its cache beside the work folder) and the
// palettes, once.
void prepareOnce()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QDir().mkpath(QStringLiteral("../fonts/fastfont"));
    MeterTables::prepare();
    g_scaleManager.loadScales(TestSupport::buildPath("Resources/vantrelfs/scale/"));
    g_font10 = new FastFont(10);
    initColorPalettes();
}

// A 480 x 272 screen of four 5.1 programme meters, two by two, in the dual arrangement,
// PPM and loudness bars on, peak hold off: 48 bars. Only the first two groups get DSP
// programs: the one chip's level program takes 16 input channels (a third 5.1 group would
// need 18) and a group takes one programme meter, so the other two meters read 0 and
// show their lowest pixel. metersWithPrograms counts the meters that read results.
struct MeterScreen
{
    MeterScreen()
    {
        prepareOnce();
        g_iHardwareConfiguration = 5;
        initHardware();
        deClearClipRectangle();
        overlay.setGeometry(0, 0, g_physical_screen_x_res, g_physical_screen_y_res);
        overlay.Init();
        g_graphics_width = g_screen_x_res;
        g_graphics_height = g_screen_y_res;
        if (!g_cyclone)
            g_cyclone = new Cyclone;
        for (int m = 0; m < Meters; ++m) {
            auto* group = new ListedGroup<AudioGroup>({QStringLiteral("ProgramMeterInstrument")});
            group->setObjectName(QStringLiteral("Audio %1").arg(m + 1));
            group->setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
            group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("5.1")));
            group->setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), group));
            g_configManager.addInstrumentGroup(group);
            auto* meter = new ProgramMeterInstrument(group);
            meter->setRasterX0((m % 2) * 16);
            meter->setRasterY0((m / 2) * 9);
            meter->setRasterWidth(16);
            meter->setRasterHeight(9);
            meter->setVisible(true);
            meter->setBarStyle(BarStyleDual);
            meter->getPpmBarConfig()->setScaleName(QStringLiteral("Dig60"));
            meter->getPpmBarConfig()->getPeakholdFallbackTimeAttribute()->setValue(PeakholdFallbackTimeOff);
            for (BarAttribute* bar : meter->getLoudnessBarConfig()->getBarAttributes())
                bar->setBargraphEnabled(true);
            group->addInstrument(meter);
            meters.push_back(meter);
        }
    }
    ~MeterScreen()
    {
        instruments.removeWidgets();
        g_configManager.deleteInstrumentGroups();
    }

    void rebuild()
    {
        instruments.initInstrumentView(false, false, false);
        // Levels are written by hand below.
        g_DemoModus = 0;
    }

    // The level words of a frame: steady, or each bar swinging through the scale.
    void setLevels(bool moving, int frame)
    {
        PpmDsp* ppm = g_dspController.getCurrentPpmDsp();
        SplDsp* spl = g_dspController.getCurrentSplDsp();
        if (!ppm || !spl)
            return;
        for (ProgramMeterInstrument* meter : meters) {
            for (int c = 0; c < Channels; ++c) {
                const double phase = moving ? (frame + 7 * c) * 0.21 : 0.0;
                const int word = int(8388607 * (0.55 + 0.4 * std::sin(phase)));
                // A meter without programs has no place in the results.
                if (meter->getPpmDspIndex(c) < 0 || meter->getSplDspIndex(c) < 0)
                    continue;
                ppm->getDataPointer()[g_ppmCommands[PpmRxBal].offset + meter->getPpmDspIndex(c)] = word;
                spl->getDataPointer()[g_splCommands[SplRxSpl].offset + meter->getSplDspIndex(c)] = word * 9 / 10;
            }
        }
    }

    // One frame as the frame loop paints it, into the next buffer.
    void frame()
    {
        instruments.paintInstruments();
        g_FrameBuffer.swapFramebuffer();
    }

    // Meters whose every channel has its place in both programs' results.
    int metersWithPrograms() const
    {
        int count = 0;
        for (ProgramMeterInstrument* meter : meters) {
            bool placed = true;
            for (int c = 0; c < Channels; ++c)
                placed = placed && meter->getPpmDspIndex(c) >= 0 && meter->getSplDspIndex(c) >= 0;
            count += placed;
        }
        return count;
    }

    std::vector<QRect> barRects() const
    {
        std::vector<QRect> rects;
        for (ProgramMeterInstrument* meter : meters) {
            ProgramMeterView* view = meter->getProgramMeterView();
            if (!view)
                continue;
            for (ChannelBarView* strip : view->getChannelBarViews())
                for (int i = 0; i < strip->getBarCount(); ++i) {
                    BarView* bar = strip->getBarView(i);
                    rects.emplace_back(bar->getX0(), bar->getY0(), bar->getWidth(), bar->getHeight());
                }
        }
        return rects;
    }

    // The bar pixels the next frame writes: the bars are filled with a guard first.
    long long frameCounted(const std::vector<QRect>& bars)
    {
        for (const QRect& bar : bars)
            fillRect(bar.x(), bar.y(), bar.width(), bar.height(), Guard);
        instruments.paintInstruments();
        long long written = 0;
        for (const QRect& bar : bars)
            for (int y = bar.top(); y <= bar.bottom(); ++y) {
                const uint32_t* row = g_fb + size_t(y) * size_t(g_physical_screen_x_res);
                for (int x = bar.left(); x <= bar.right(); ++x)
                    written += row[x] != Guard;
            }
        g_FrameBuffer.swapFramebuffer();
        return written;
    }

    VirtualFb overlay{nullptr};
    Instruments instruments;
    std::vector<ProgramMeterInstrument*> meters;
};

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

// The screen rebuild of the preset: views, DSP set-up and control bars, without the
// boot wait; the counter gives the video memory the views took.
void BM_rebuild(benchmark::State& state)
{
    MeterScreen screen;
    for (auto _ : state)
        screen.rebuild();
    state.counters["vramBytes"] = double(g_FrameBuffer.allocated());
    state.counters["bars"] = double(screen.barRects().size());
    state.counters["metersWithPrograms"] = double(screen.metersWithPrograms());
}
BENCHMARK(BM_rebuild)->Unit(benchmark::kMillisecond);

// One frame of the screen; argument: moving levels. Counters: the median and 99th
// percentile of a frame in microseconds, and the bar pixels written per frame in the
// first three frames and from the fourth on.
void BM_frame(benchmark::State& state)
{
    const bool moving = state.range(0) != 0;
    MeterScreen screen;
    screen.rebuild();
    const std::vector<QRect> bars = screen.barRects();
    long long first = 0;
    long long later = 0;
    constexpr int CountedFrames = 30;
    for (int frame = 0; frame < CountedFrames; ++frame) {
        screen.setLevels(moving, frame);
        (frame < 3 ? first : later) += screen.frameCounted(bars);
    }
    std::vector<double> times;
    int frame = CountedFrames;
    for (auto _ : state) {
        screen.setLevels(moving, frame++);
        const auto start = std::chrono::steady_clock::now();
        screen.frame();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["medianUs"] = percentile(times, 0.5);
    state.counters["p99Us"] = percentile(times, 0.99);
    state.counters["barPixelsFirstFrames"] = double(first) / 3.0;
    state.counters["barPixelsFromFourth"] = double(later) / (CountedFrames - 3.0);
    state.counters["bars"] = double(bars.size());
    state.counters["metersWithPrograms"] = double(screen.metersWithPrograms());
}
BENCHMARK(BM_frame)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchPlatform::runWidgetBenchmarks(argc, argv);
}
