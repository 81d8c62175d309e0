// The raster editor's catalogue: the instruments a full preset offers and holds.
#include "benchhost.h"
#include "benchplatform.h"
#include "runningplugin.h"

#include "client/instrumentsclient.h"

#include <benchmark/benchmark.h>

namespace {

using BenchHostSide::QuietOutput;

// Twelve audio groups; every other one holds a programme meter with its buttons on
// and their part hidden, the rest offer the meter.
QByteArray twelveGroupPreset()
{
    QByteArray groups;
    for (int i = 0; i < 12; ++i) {
        const QByteArray meter = "<ProgramMeterInstrument><Visible>1</Visible><RasterX0>" + QByteArray::number(i * 2) +
                                 "</RasterX0><RasterWidth>2</RasterWidth><RasterHeight>18</RasterHeight>"
                                 "<Buttons>Gain</Buttons></ProgramMeterInstrument>";
        groups += audioGroupElement(i, "EBU", i % 2 ? QByteArray() : meter);
    }
    return presetOfGroups(groups);
}

// Both passes over every group, with the DSP resource test of each group.
void BM_QueryInstrumentList12Groups(benchmark::State& state)
{
    QuietOutput quiet;
    RunningPlugin plugin(twelveGroupPreset());
    QString file = plugin.presetFile;
    if (!plugin.client.LoadPreset(&file, false)) {
        state.SkipWithError("preset not loaded");
        return;
    }
    int count = 0;
    for (auto _ : state) {
        NSInstruments::InstrumentListItem* items = nullptr;
        benchmark::DoNotOptimize(plugin.client.QueryInstrumentList(&items, &count, nullptr));
        plugin.client.FreeInstrumentList(&items);
    }
    state.counters["entries"] = count;
    reportPeakMemory(state);
}
BENCHMARK(BM_QueryInstrumentList12Groups)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchPlatform::runWidgetBenchmarks(argc, argv);
}
