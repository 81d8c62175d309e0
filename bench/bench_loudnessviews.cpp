// One frame of a 480 x 272 screen with a loudness sum, an SPL sum, a loudness range in
// its numeric mode and the monitoring level, the levels from the preview simulation.
#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "metertables.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "hardware/hardware.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/monitoringinstrument.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/instrumentview.h"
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

constexpr int SmallScreenFormat = 5;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The four instruments in two groups, set up on one program pair, and their views in
// the four quarters of the screen.
struct Screen
{
    Screen()
        : loudness(AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, QStringLiteral("EBU")))
        , spl(AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, QStringLiteral("SPL")))
    {
        auto* sum = add<LoudnessSumInstrument>(loudness.get());
        sum->getNumericOnAttribute()->setValue(true);
        auto* range = add<LraInstrument>(loudness.get());
        range->getModeAttribute()->setValue(LraModeMagicEyeRelativeNumeric);
        auto* monitoring = add<MonitoringInstrument>(loudness.get());
        auto* splSum = add<SplSumInstrument>(spl.get());
        splSum->getNumericOnAttribute()->setValue(true);
        g_dspController.startConfig();
        g_dspController.setupAudioGroup(loudness.get());
        g_dspController.setupAudioGroup(spl.get());
        for (Instrument* instrument : {static_cast<Instrument*>(sum), static_cast<Instrument*>(range),
                                       static_cast<Instrument*>(monitoring), static_cast<Instrument*>(splSum)})
            instrument->setupDsp();
        loudness->start(false);
        clearBarGraphicsCache();
        g_FrameBuffer.resetAllocation();
        const int w = g_screen_x_res / 4;
        int x = 0;
        for (Instrument* instrument : {static_cast<Instrument*>(sum), static_cast<Instrument*>(splSum),
                                       static_cast<Instrument*>(range), static_cast<Instrument*>(monitoring)}) {
            views.emplace_back(instrument->createView(x + 6, 20, w - 12, g_screen_y_res - 30));
            x += w;
        }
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
}
BENCHMARK(BM_loudnessViewsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // The font's cache file stays in a temporary work folder.
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    QDir().mkpath(QStringLiteral("../fonts/fastfont"));
    MeterTables::prepare();
    g_scaleManager.loadScales(QStringLiteral(QUILLON_BUILD_DIR "/Resources/vantrelfs/scale/"));
    g_iHardwareConfiguration = SmallScreenFormat;
    initHardware();
    deClearClipRectangle();
    VirtualFb fb(nullptr);
    fb.setGeometry(0, 0, g_physical_screen_x_res, g_physical_screen_y_res);
    fb.Init();
    initColorPalettes();
    g_font10 = new FastFont(10);
    Widget root(0, 0, g_screen_x_res, g_screen_y_res, nullptr);
    g_mainWidget = &root;
    Instruments instruments;
    g_instruments = &instruments;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_instruments = nullptr;
    g_mainWidget = nullptr;
    g_configManager.terminate();
    return 0;
}
