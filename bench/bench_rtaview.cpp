// The real-time analyser's view filling the 800 x 480 screen in 1/12 octave (121 bars)
// over a ramp of band words from its two programs: the dynamic paint of one frame
// (bars, over parts and peak lines; target 0.3 ms) and the two static paints.
#include "benchscreen.h"
#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "metertables.h"
#include "rtaprogramemulator.h"
#include "testpaths.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "dsp/rtadsp.h"
#include "hardware/hardware.h"
#include "instrument/rtainstrument.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/rtaview.h"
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

#include <memory>
#include <vector>

namespace {

constexpr int LargeScreenFormat = 0;

using BenchScreen::MeterScreen;

// A 1/12-octave analyser of a stereo group on both free cores, its programs' frames
// fetched, and its view over the screen.
struct Analyser
{
    // The order matters: the DSP set-up comes before the programs are asked for, their frames are
    // in the device before updateDspData fetches them, and the view is created and painted last,
    // so the timed paints start from a view that has data.
    Analyser()
        : group(AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, QString()))
    {
        installed.device.setSamplerate(48000);
        rta = new RtaInstrument(group.get());
        group->addInstrument(rta);
        rta->getFilterAttribute()->setValue(RtaFilter_1_12);
        g_dspController.startConfig();
        rta->setupDsp();
        rta->initActionCallbacks();
        // One frame for each core. The index below is DSP number times two plus core number, so it
        // stays within the two entries only for programs on DSP 0.
        std::vector<int> frames[2];
        for (int program = 0; program < 2; ++program) {
            const RtaDsp* dsp = rta->getRtaDsp(program);
            std::vector<int> bands(RtaProgramEmulator::BandWords);
            // A falling ramp: word 0 gets the largest value and the last word a single step.
            // Dividing before multiplying keeps each product at or below 0x7FFFFF, so the int
            // cannot overflow.
            for (int w = 0; w < RtaProgramEmulator::BandWords; ++w)
                bands[size_t(w)] = 0x7FFFFF / RtaProgramEmulator::BandWords * (RtaProgramEmulator::BandWords - w);
            // Without a program the frame for its core stays empty.
            if (dsp)
                frames[dsp->getDspNumber() * 2 + dsp->getCoreNumber()] = RtaProgramEmulator::frameOf(bands);
        }
        installed.device.setTasklistData(1, frames[0], frames[1]);
        updateDspData();
        // Leaves 4 pixels free on each side, which makes the view 792 by 472 on an 800 by 480
        // screen.
        view.reset(static_cast<RtaView*>(rta->createView(4, 4, g_screen_x_res - 8, g_screen_y_res - 8)));
        view->paintUpdate();
        view->paintStaticForeground();
    }
    ~Analyser()
    {
        // The view belongs to the unique_ptr, so the main widget has to let go of it without
        // deleting it; otherwise it would keep a pointer to a destroyed child.
        if (g_mainWidget)
            g_mainWidget->removeAndNotDeleteChild(view.get());
        view.reset();
        g_dspController.startConfig();
    }

    // Declared before the group, so the device is in place when the group is made and is still
    // there when the group is destroyed.
    InstalledDevice installed;
    std::unique_ptr<AudioGroup> group;
    // Handed to the group by addInstrument and not deleted here.
    RtaInstrument* rta = nullptr;
    std::unique_ptr<RtaView> view;
};

void BM_rtaViewPaintDynamic(benchmark::State& state)
{
    MeterScreen screen(LargeScreenFormat);
    // Built after the screen and therefore destroyed before it, while the main widget can still
    // release the view.
    Analyser analyser;
    for (auto _ : state)
        analyser.view->paintDynamic();
    state.counters["bars"] = analyser.view->getBarCount();
}
BENCHMARK(BM_rtaViewPaintDynamic)->Unit(benchmark::kMicrosecond);

void BM_rtaViewPaintStaticBackground(benchmark::State& state)
{
    MeterScreen screen(LargeScreenFormat);
    Analyser analyser;
    // Repeats the paint on the one finished view; the set-up and the first paints are outside the
    // timing.
    for (auto _ : state)
        analyser.view->paintStaticBackground();
}
BENCHMARK(BM_rtaViewPaintStaticBackground)->Unit(benchmark::kMicrosecond);

// Grid, labels and the information line.
void BM_rtaViewPaintStaticForeground(benchmark::State& state)
{
    MeterScreen screen(LargeScreenFormat);
    Analyser analyser;
    for (auto _ : state)
        analyser.view->paintStaticForeground();
}
BENCHMARK(BM_rtaViewPaintStaticForeground)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchScreen::runViews(argc, argv);
}
