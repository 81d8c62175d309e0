#include "metertables.h"
#include "scriptedhardwaredevice.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "instrument/movingcoilinstrument.h"
#include "utility/scalemanager.h"
#include "testpaths.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

// A moving coil in the mode PPM + Loudness on a digital stereo group with the EBU
// standard, its DSP set up as the screen's rebuild does. The preset owns both.
MovingCoilInstrument* addConfiguredMovingCoil()
{
    auto* group = new AudioGroup;
    group->setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
    group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
    group->setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), group));
    g_configManager.addInstrumentGroup(group);
    auto* coil = new MovingCoilInstrument(group);
    group->addInstrument(coil);
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilModePpmLoudness);
    coil->setMovingCoilArrangement(MovingCoilArrangementDual);
    g_dspController.startConfig();
    g_dspController.setupAudioGroup(group);
    coil->setupDsp();
    // The M and S needles too, as the Dual+M/S arrangements read them.
    coil->setMovingCoilArrangement(MovingCoilArrangementDualPlusMsHorizontal);
    return coil;
}

// What the dial view reads each frame: every needle's deflection, level word, text and
// over state, the loudness needle included.
void BM_frameReads(benchmark::State& state)
{
    MovingCoilInstrument* coil = addConfiguredMovingCoil();
    coil->setMovingCoilLoudnessType(MovingCoilLoudnessType(state.range(0)));
    for (auto _ : state) {
        for (int needle = -1; needle <= 3; ++needle) {
            benchmark::DoNotOptimize(coil->getBal(needle));
            benchmark::DoNotOptimize(coil->getBalNum(needle));
            benchmark::DoNotOptimize(coil->getBalNumDisplayValue(needle));
            benchmark::DoNotOptimize(coil->isOver(needle));
        }
    }
    state.SetLabel(std::string("ns per frame, needles -1 to 3, loudness ") + "MSI"[state.range(0)]);
    g_dspController.startConfig();
    g_configManager.deleteInstrumentGroups();
}
BENCHMARK(BM_frameReads)->DenseRange(0, 2)->Unit(benchmark::kNanosecond);

void BM_validate(benchmark::State& state)
{
    MovingCoilInstrument* coil = addConfiguredMovingCoil();
    for (auto _ : state)
        coil->validate();
    state.SetLabel("ns per validate");
    g_dspController.startConfig();
    g_configManager.deleteInstrumentGroups();
}
BENCHMARK(BM_validate)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    Cyclone cyclone;
    g_cyclone = &cyclone;
    MeterTables::prepare();
    g_scaleManager.loadScales(TestSupport::buildPath("Resources/vantrelfs/scale/"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_configManager.terminate();
    g_cyclone = nullptr;
    HardwareDevice::install(nullptr);
    return 0;
}
