#include "dsp/dspcontroller.h"
#include "dsp/dspoutputdata.h"
#include "dsp/ppmdsp.h"
#include "dsp/ppmdspsimulation.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The 16 input channels of a level/loudness pair, as the bars of a full preset read them.
constexpr int Channels = 16;

struct Outputs
{
    std::vector<DspOutputData*> level;
    std::vector<SplOutputData*> loudness;

    Outputs()
    {
        g_dspController.startConfig();
        g_dspController.reserveNextPpmSpl();
        PpmDsp* ppm = g_dspController.getCurrentPpmDsp();
        SplDsp* spl = g_dspController.getCurrentSplDsp();
        for (int channel = 0; channel < Channels; ++channel) {
            level.push_back(new DspOutputData(ppm, PpmRxBal, PpmRxBalNum, channel, channel, nullptr));
            loudness.push_back(new SplOutputData(spl, SplRxSpl, SplRxSplNum, channel, channel, nullptr, nullptr));
        }
    }
    ~Outputs() { g_dspController.startConfig(); }
};

// One read per call through the level program's simulation: the bar value (0) or the
// held numeric (1), the most work a level read does. The simulation advances once
// per 16 reads, as it does once per frame.
void BM_levelRead(benchmark::State& state)
{
    Outputs outputs;
    const bool numeric = state.range(0) != 0;
    int channel = 0;
    for (auto _ : state) {
        DspOutputData* data = outputs.level[size_t(channel)];
        benchmark::DoNotOptimize(numeric ? data->getDataNum() : data->getData());
        if (++channel == Channels) {
            channel = 0;
            g_PpmDspSimulation.update();
        }
    }
    state.SetLabel(numeric ? "ns per getDataNum" : "ns per getData");
}
BENCHMARK(BM_levelRead)->Arg(0)->Arg(1);

void BM_loudnessBarValue(benchmark::State& state)
{
    Outputs outputs;
    int channel = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(outputs.loudness[size_t(channel)]->getData());
        if (++channel == Channels)
            channel = 0;
    }
    state.SetLabel("ns per getData");
}
BENCHMARK(BM_loudnessBarValue);

} // namespace

BENCHMARK_MAIN();
