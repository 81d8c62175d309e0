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
    QByteArray text = "<Config><Info><ConfigVersion>1</ConfigVersion><ScreenRotate>0</ScreenRotate>"
                      "<Domains><digital><InputChannelCount>2</InputChannelCount></digital></Domains></Info>"
                      "<InstrumentGroups>";
    for (int i = 0; i < 12; ++i) {
        const QByteArray meter = i % 2 ? QByteArray()
                                       : "<ProgramMeterInstrument><Visible>1</Visible><RasterX0>" +
                                             QByteArray::number(i * 2) +
                                             "</RasterX0><RasterWidth>2</RasterWidth><RasterHeight>18</RasterHeight>"
                                             "<Buttons>Gain</Buttons></ProgramMeterInstrument>";
        text += "<AudioGroup><IdentifierColorIndex>" + QByteArray::number(i % 10) +
                "</IdentifierColorIndex><LoudnessType><Name>EBU</Name></LoudnessType><ObjectName>G" +
                QByteArray::number(i) + "</ObjectName><Instruments>" + meter +
                "</Instruments><ChannelMode>stereo</ChannelMode><Domain>digital</Domain></AudioGroup>";
    }
    return text + "</InstrumentGroups></Config>\n";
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
