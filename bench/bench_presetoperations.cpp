// The preset operations the configurator runs over a whole preset list: the summary of
// each preset for its cover, and the preview picture of a preset.
#include "benchhost.h"
#include "runningplugin.h"

#include "client/instrumentsclient.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

using BenchHostSide::QuietOutput;

// Sixteen used audio groups, each with a programme meter, alternating standards.
QByteArray sixteenGroupPreset()
{
    QByteArray groups;
    for (int i = 0; i < 16; ++i) {
        groups += audioGroupElement(i, i % 2 ? "EBU" : "SPL",
                                    "<ProgramMeterInstrument><Visible>1</Visible><RasterX0>" + QByteArray::number(i * 2) +
                                        "</RasterX0><RasterWidth>2</RasterWidth><RasterHeight>18</RasterHeight>"
                                        "</ProgramMeterInstrument>");
    }
    return presetOfGroups(groups);
}

void BM_QueryPresetQuickInfo16Groups(benchmark::State& state)
{
    QuietOutput quiet;
    RunningPlugin plugin(sixteenGroupPreset());
    for (auto _ : state) {
        NSInstruments::TPresetQuickInfo info;
        benchmark::DoNotOptimize(plugin.client.QueryPresetQuickInfo(plugin.presetFile, &info));
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_QueryPresetQuickInfo16Groups)->Unit(benchmark::kMicrosecond);

// Load, one painted frame, the repaints that serve the request and the PNG file.
void BM_PreviewScreenshot(benchmark::State& state)
{
    QuietOutput quiet;
    RunningPlugin plugin(sixteenGroupPreset());
    for (auto _ : state) {
        QString file = plugin.presetFile;
        plugin.client.MakeScreenShotFromPreset(&file);
    }
    if (!QFile::exists(plugin.presetFile + QStringLiteral(".png")))
        state.SkipWithError("no preview written");
    reportPeakMemory(state);
}
BENCHMARK(BM_PreviewScreenshot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
