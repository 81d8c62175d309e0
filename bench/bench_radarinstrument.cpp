// The loudness radar's per-frame work: the GUI thread's collection of 150 DSP frames
// with the update thread's feeding after it, and the feeding of full queues; both
// with the heap allocations they make once running.
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"
#include "instrument/radarinstrument.h"
#include "utility/scalemanager.h"

#include "audiogroupfixture.h"
#include "benchhost.h"
#include "benchplatform.h"
#include "configurationpass.h"
#include "installeddevice.h"
#include "metertables.h"
#include "scriptedprograms.h"
#include "testpaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_allocations{0};

} // namespace

// Every allocation of the program counts, so that the steady state shows none.
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

using BenchHostSide::QuietOutput;

namespace {

void prepareOnce()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    MeterTables::prepare();
    g_scaleManager.loadScales(TestSupport::buildPath("Resources/vantrelfs/scale/"));
}

// A digital 5.1 group with a visible radar on the level and loudness programs, its
// measurement running, and a fetch of 150 result frames with a word in each.
struct RadarPreset
{
    RadarPreset()
    {
        prepareOnce();
        group = AudioGroupFixture::addListedGroup({{QStringLiteral("RadarInstrument")}, QStringLiteral("5.1")});
        radar = new RadarInstrument(group);
        radar->setVisible(true);
        group->addInstrument(radar);
        const QuietOutput quiet;
        runConfigurationPass();
        // The programs read the frames written below, not the simulation that their
        // creation switched on.
        g_DemoModus = 0;
        const int first = group->getLastPpmStartOffset();
        const auto* momentary = dynamic_cast<SplOutputData*>(group->getLoudnessOutputDatas().value(0));
        for (int frame = 0; frame < Dsp::ResultFrames; ++frame) {
            if (momentary) {
                setFrameWord(*group->getSplDsp(), g_splCommands, frame, SplRxItuSplBinRadar,
                             momentary->getDspDataIndex(), 0x200000 + frame * 256);
            }
            for (int channel = 0; channel < group->getChannelCount(); ++channel) {
                setFrameWord(*group->getPpmDsp(), g_ppmCommands, frame, PpmRxTruePeakNum, first + channel,
                             0x100000 + frame * 16 + channel);
            }
        }
        installed.device.setTasklistData(Dsp::ResultFrames, {}, {});
        g_dspController.update();
        group->start(false);
    }
    ~RadarPreset()
    {
        g_dspController.startConfig();
        g_configManager.deleteInstrumentGroups();
    }

    InstalledDevice installed;
    AudioGroup* group = nullptr;
    RadarInstrument* radar = nullptr;
};

// One display frame: the GUI thread's update over 150 frames, then the update thread's
// pass that feeds those 150 values to the engine.
void BM_updateOf150Frames(benchmark::State& state)
{
    RadarPreset preset;
    preset.radar->update();
    preset.radar->updateAsync();
    const long long before = g_allocations.load();
    for (auto _ : state) {
        preset.radar->update();
        preset.radar->updateAsync();
    }
    state.counters["allocations_per_frame"] =
        double(g_allocations.load() - before) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.SetLabel("us per display frame of 150 DSP frames: update + updateAsync");
}
BENCHMARK(BM_updateOf150Frames)->Unit(benchmark::kMicrosecond);

// The update thread's pass over full queues (1000 values each), after the GUI thread
// stalled it for seven display frames. Only the pass is timed; the queued values per
// pass show that every pass found the queues full.
void BM_updateAsyncOfFullQueues(benchmark::State& state)
{
    RadarPreset preset;
    long long allocations = 0;
    long long queuedValues = 0;
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i)
            preset.radar->update();
        const RadarInstrument::QueuedBlocks queued = preset.radar->getQueuedBlocks();
        queuedValues += (long long)(queued.momentary.size() + queued.shortTerm.size() + queued.truePeak.size());
        const long long before = g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        preset.radar->updateAsync();
        const auto end = std::chrono::steady_clock::now();
        allocations += g_allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double passes = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocations_per_pass"] = double(allocations) / passes;
    state.counters["queued_values_per_pass"] = double(queuedValues) / passes;
    state.SetLabel("us per updateAsync of 3 x 1000 queued values");
}
BENCHMARK(BM_updateAsyncOfFullQueues)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchPlatform::runWidgetBenchmarks(argc, argv);
}
