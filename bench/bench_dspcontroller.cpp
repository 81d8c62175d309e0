#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/instrument.h"
#include "instrument/programmeterinstrument.h"
#include "utility/scalemanager.h"

#include "benchhost.h"
#include "benchplatform.h"
#include "configurationpass.h"
#include "testpaths.h"

#include <benchmark/benchmark.h>

#include <vector>

using BenchHostSide::QuietOutput;

namespace {

constexpr int Groups = 8;

// Tables, settings, channel modes, boards and the staged scales, once per program.
void prepareOnce()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    initDefines();
    g_globalConfig->init(false);
    g_configManager.init();
    g_boardController.init();
    g_scaleManager.loadScales(TestSupport::buildPath("Resources/vantrelfs/scale/"));
}

// Eight digital stereo groups of 16 channels in all, each with a programme meter on the
// first digital scale, in the configuration manager's preset. The desktop device has no
// boot wait.
struct Preset
{
    Preset()
    {
        prepareOnce();
        const QString scale = g_scaleManager.getDigitalScaleNames().value(0);
        for (int i = 0; i < Groups; ++i) {
            auto* group = new AudioGroup;
            group->setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
            group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
            group->setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), group));
            auto* meter = new ProgramMeterInstrument(group);
            meter->getPpmBarConfig()->setScaleName(scale);
            group->addInstrument(meter);
            g_configManager.addInstrumentGroup(group);
        }
    }
    ~Preset()
    {
        g_dspController.startConfig();
        g_configManager.deleteInstrumentGroups();
    }
};

void BM_configurationPass(benchmark::State& state)
{
    Preset preset;
    const QuietOutput quiet;
    for (auto _ : state)
        runConfigurationPass();
    state.SetLabel(std::to_string(g_dspController.getDspInputChannels().size()) + " input channels");
}
BENCHMARK(BM_configurationPass)->Unit(benchmark::kMillisecond);

// One display frame's DSP work: the fetch, then every output data's update.
void BM_frameUpdate(benchmark::State& state)
{
    Preset preset;
    {
        const QuietOutput quiet;
        runConfigurationPass();
    }
    const std::vector<OutputData*>& outputs = g_dspController.getOutputDatas();
    for (auto _ : state) {
        updateDspData();
        for (OutputData* output : outputs)
            output->update();
    }
    state.SetLabel(std::to_string(outputs.size()) + " output data");
}
BENCHMARK(BM_frameUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchPlatform::runWidgetBenchmarks(argc, argv);
}
