// One frame of the AES/EBU status view's Status page for an 8-channel group on the SDI
// variant's embedded inputs (the only domain with as many), every receiver locked with a
// professional channel-status block: the caches refreshed from the FPGA for all
// channels, the selected channel decoded and drawn.
// One frame of the hardware status table over two AES domains of eight inputs, every
// receiver locked at 48 kHz: the rows read from the FPGA, their texts made and drawn.
#include "benchscreen.h"
#include "installeddevice.h"
#include "listedboardcontroller.h"
#include "metertables.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/schemecolor.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/digitalinoutboard.h"
#include "hardware/domain/digitaldomain.h"
#include "hardware/domain/domain.h"
#include "hardware/hardware.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrumentview/aesebustatusview.h"
#include "instrumentview/hardwarestatusview.h"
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

namespace {

constexpr int SmallScreenFormat = 5;

// The digital domain with the most inputs.
Domain* widestDigitalDomain()
{
    Domain* widest = nullptr;
    for (Domain* domain : g_boardController.getDomains()) {
        if (domain && domain->isDigital()
            && (!widest || domain->getInputChannelCount() > widest->getInputChannelCount()))
            widest = domain;
    }
    return widest;
}

struct StatusScreen
{
    StatusScreen()
    {
        group.setDomain(widestDigitalDomain());
        group.setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("7.1")));
        group.setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), &group));
        instrument = new AesEbuStatusInstrument(&group);
        group.addInstrument(instrument);
        instrument->getModeAttribute()->setValue(AesEbuStatusModeStatus);
        g_FrameBuffer.resetAllocation();
        view.reset(static_cast<AesEbuStatusView*>(instrument->createView(10, 10, 460, 250)));
        const unsigned char block[8] = {0x85, 0x88, 0x2C, 0x00, 0x02, 0x00, 'O', 'V'};
        for (int sdiGroup = 0; sdiGroup < 8; ++sdiGroup)
            installed.device.setSdiGroupAvailable(sdiGroup, true);
        for (int channel = 0; channel < group.getChannelCount(); ++channel) {
            installed.device.setAesHwStatus(view->getHwStatusIndex(channel), 0x31);
            for (int k = 0; k < 24; ++k)
                installed.device.setAesStatusByte(view->getStatusIndex(channel) + k, k < 8 ? block[k] : 0);
        }
        view->paintUpdate();
    }
    ~StatusScreen()
    {
        g_mainWidget->removeAndNotDeleteChild(view.get());
        view.reset();
    }

    InstalledDevice installed;
    AudioGroup group;
    AesEbuStatusInstrument* instrument = nullptr;
    std::unique_ptr<AesEbuStatusView> view;
};

void BM_aesEbuStatusPageFrame(benchmark::State& state)
{
    StatusScreen screen;
    for (auto _ : state) {
        g_FrameBuffer.swapFramebuffer();
        screen.view->paintDynamic();
    }
    state.counters["channels"] = screen.group.getChannelCount();
    state.counters["texts"] = double(screen.view->getTextLines().size());
}
BENCHMARK(BM_aesEbuStatusPageFrame)->Unit(benchmark::kMicrosecond);

// Two AES boards of eight inputs, each its own domain.
class TwoAesBoards : public ListedBoardController
{
public:
    TwoAesBoards()
    {
        for (int slot = 0; slot < 2; ++slot) {
            Board* board = new DigitalInOutBoard(slot);
            addBoard(board, new DigitalDomain({board}));
        }
    }
};

void BM_hardwareStatusTableFrame(benchmark::State& state)
{
    InstalledDevice installed;
    installed.device.setSamplerate(48000);
    for (int receiver = 0; receiver < 16; ++receiver) {
        installed.device.setAesHwStatus(receiver, 0x31);
        installed.device.setAesFrequency(receiver / 2, 2048);
        installed.device.setAesPhase(receiver / 2, 300);
    }
    TwoAesBoards boards;
    NonAudioGroup group;
    auto* instrument = new HardwareStatusInstrument(&group);
    group.addInstrument(instrument);
    g_FrameBuffer.resetAllocation();
    std::unique_ptr<HardwareStatusView> view(new HardwareStatusView(10, 10, 360, 150, instrument, &boards));
    for (auto _ : state) {
        g_FrameBuffer.swapFramebuffer();
        view->paintStaticBackground();
        view->paintDynamic();
    }
    state.counters["texts"] = double(view->getTextLines().size());
    g_mainWidget->removeAndNotDeleteChild(view.get());
}
BENCHMARK(BM_hardwareStatusTableFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    BenchScreen::ViewSetup setup;
    setup.shippedScales = false;
    setup.beforeScreen = [] {
        g_globalConfig->setOv5Sdi(true);
        g_boardController.init();
    };
    setup.screenFormat = SmallScreenFormat;
    setup.rootWidget = true;
    return BenchScreen::runViews(argc, argv, setup);
}
