// One frame of a 480 x 272 screen with a 5.1 programme meter beside a loudness sum, an
// SPL sum, a loudness range in its numeric mode and the monitoring level, the levels from
// the preview simulation; and one frame of the numeric loudness view and of the dialnorm
// view alone.
#include "benchscreen.h"
#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "metertables.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "hardware/hardware.h"
#include "instrument/barattribute.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/monitoringinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/instrumentview.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/virtualfb.h"
#include "view/widget.h"
#include "testpaths.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int SmallScreenFormat = 5;

// The programme meter in the left half of the screen and the four instruments, in two
// further groups, in the quarters of the right half; all set up as one configuration.
struct Screen
{
    Screen()
        : surround(AudioGroupFixture::makeGroup(QStringLiteral("5.1"), true, QStringLiteral("EBU")))
        , loudness(AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, QStringLiteral("EBU")))
        , spl(AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, QStringLiteral("SPL")))
    {
        auto* meter = add<ProgramMeterInstrument>(surround.get());
        auto* sum = add<LoudnessSumInstrument>(loudness.get());
        sum->getNumericOnAttribute()->setValue(true);
        auto* range = add<LraInstrument>(loudness.get());
        range->getModeAttribute()->setValue(LraModeMagicEyeRelativeNumeric);
        auto* monitoring = add<MonitoringInstrument>(loudness.get());
        auto* splSum = add<SplSumInstrument>(spl.get());
        splSum->getNumericOnAttribute()->setValue(true);
        const std::vector<Instrument*> quarters = {sum, splSum, range, monitoring};
        g_dspController.startConfig();
        for (AudioGroup* group : {surround.get(), loudness.get(), spl.get()})
            g_dspController.setupAudioGroup(group);
        meter->setupDsp();
        for (Instrument* instrument : quarters)
            instrument->setupDsp();
        surround->start(false);
        loudness->start(false);
        clearBarGraphicsCache();
        g_FrameBuffer.resetAllocation();
        const int half = g_screen_x_res / 2;
        views.emplace_back(meter->createView(6, 20, half - 12, g_screen_y_res - 30));
        const int w = half / 2;
        const int h = (g_screen_y_res - 10) / 2;
        for (int i = 0; i < 4; ++i)
            views.emplace_back(quarters[size_t(i)]->createView(half + (i % 2) * w + 6, 20 + (i / 2) * h, w - 12, h - 20));
        for (auto& view : views) {
            view->paintUpdate();
            view->paintStaticBackground();
            view->paintStaticForeground();
        }
    }
    ~Screen()
    {
        for (auto& view : views) {
            g_mainWidget->removeAndNotDeleteChild(view.get());
            view.reset();
        }
    }

    template <class T>
    static T* add(AudioGroup* group)
    {
        auto* instrument = new T(group);
        group->addInstrument(instrument);
        return instrument;
    }

    void frame()
    {
        g_FrameBuffer.swapFramebuffer();
        g_dspController.update();
        for (auto& view : views) {
            view->paintDynamic();
            view->paintFast();
        }
    }

    std::unique_ptr<AudioGroup> surround;
    std::unique_ptr<AudioGroup> loudness;
    std::unique_ptr<AudioGroup> spl;
    InstalledDevice installed;
    std::vector<std::unique_ptr<InstrumentView>> views;
};

void BM_loudnessViewsFrame(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
        screen.frame();
    // Views that show the too-small hint instead of their content; 0 expected.
    int tooSmall = 0;
    for (const auto& view : screen.views)
        tooSmall += view->isTooSmall() ? 1 : 0;
    state.counters["too small"] = tooSmall;
}
BENCHMARK(BM_loudnessViewsFrame)->Unit(benchmark::kMicrosecond);

// One view of the instrument in a group of its own, set up on the DSP programs and
// running; a frame clears the view and draws its content.
template <class T>
struct SingleView
{
    explicit SingleView(const QString& mode)
        : group(AudioGroupFixture::makeGroup(mode, true, QStringLiteral("EBU")))
    {
        instrument = new T(group.get());
        group->addInstrument(instrument);
        g_dspController.startConfig();
        g_dspController.setupAudioGroup(group.get());
        instrument->setupDsp();
        group->start(false);
        g_FrameBuffer.resetAllocation();
    }
    ~SingleView()
    {
        g_mainWidget->removeAndNotDeleteChild(view.get());
        view.reset();
    }
    void show(int width, int height)
    {
        view.reset(instrument->createView(10, 10, width, height));
        view->paintUpdate();
    }
    void frame()
    {
        g_FrameBuffer.swapFramebuffer();
        g_dspController.update();
        view->paintStaticBackground();
        view->paintDynamic();
    }

    std::unique_ptr<AudioGroup> group;
    InstalledDevice installed;
    T* instrument = nullptr;
    std::unique_ptr<InstrumentView> view;
};

// All eight rows on most of the screen.
void BM_loudnessNumericViewFrame(benchmark::State& state)
{
    SingleView<LoudnessNumericInstrument> single(QStringLiteral("stereo"));
    for (BarAttribute* bar : single.instrument->getBarConfig()->getBarAttributes())
        bar->setBargraphEnabled(true);
    single.show(460, 250);
    for (auto _ : state)
        single.frame();
}
BENCHMARK(BM_loudnessNumericViewFrame)->Unit(benchmark::kMicrosecond);

// A running measurement of a 5.1 group.
void BM_dialnormViewFrame(benchmark::State& state)
{
    SingleView<DialnormInstrument> single(QStringLiteral("5.1"));
    single.instrument->onStart();
    single.show(240, 220);
    for (auto _ : state)
        single.frame();
}
BENCHMARK(BM_dialnormViewFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    BenchScreen::ViewSetup setup;
    setup.screenFormat = SmallScreenFormat;
    setup.largeFont = true;
    setup.rootWidget = true;
    return BenchScreen::runViews(argc, argv, setup);
}
