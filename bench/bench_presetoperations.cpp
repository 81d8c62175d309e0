// The preset operations the configurator runs over a whole preset list: the summary of
// each preset for its cover, and the preview picture of a preset.
#include "benchhost.h"

#include "client/instrumentsclient.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using BenchHostSide::BenchHost;
using BenchHostSide::QuietOutput;

// Sixteen used audio groups, each with a programme meter, alternating standards.
QByteArray sixteenGroupPreset()
{
    QByteArray text = "<Config><Info><ConfigVersion>1</ConfigVersion><ScreenRotate>0</ScreenRotate>"
                      "<Domains><digital><InputChannelCount>2</InputChannelCount></digital></Domains></Info>"
                      "<InstrumentGroups>";
    for (int i = 0; i < 16; ++i) {
        text += "<AudioGroup><IdentifierColorIndex>" + QByteArray::number(i % 10)
            + "</IdentifierColorIndex><LoudnessType><Name>" + (i % 2 ? "EBU" : "SPL")
            + "</Name></LoudnessType><ObjectName>G" + QByteArray::number(i)
            + "</ObjectName><Instruments><ProgramMeterInstrument><Visible>1</Visible><RasterX0>" + QByteArray::number(i * 2)
            + "</RasterX0><RasterWidth>2</RasterWidth><RasterHeight>18</RasterHeight></ProgramMeterInstrument>"
              "</Instruments><ChannelMode>stereo</ChannelMode><Domain>digital</Domain></AudioGroup>";
    }
    return text + "</InstrumentGroups></Config>\n";
}

void reportPeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRssKiB"] = double(usage.ru_maxrss);
}

// The meter application of the raster view on a host, in a working folder whose
// configuration root holds the preset as "P-01".
struct RunningPlugin
{
    RunningPlugin()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir().mkpath(dir.path() + QStringLiteral("/fs/work"));
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path() + QStringLiteral("/fs/work"));
        host.configRoot = dir.path() + QStringLiteral("/configuration");
        const QString folder = host.configRoot + QStringLiteral("/ov5h/preset/");
        QDir().mkpath(folder);
        presetFile = folder + QStringLiteral("P-01.XML");
        QFile file(presetFile);
        file.open(QIODevice::WriteOnly);
        file.write(sixteenGroupPreset());
        file.close();
        QFile settings(host.configRoot + QStringLiteral("/global.xml"));
        settings.open(QIODevice::WriteOnly);
        settings.write("<GlobalConfig><rotation>0</rotation></GlobalConfig>\n");
        settings.close();
        host.widgets[0].resize(480, 272);
        host.widgets[0].show();
        client.LoadInstruments(&host, 0);
    }
    ~RunningPlugin() { QDir::setCurrent(previous); }

    QTemporaryDir dir;
    QString previous;
    QString presetFile;
    BenchHost host;
    CInstrumentsClient client;
};

void BM_QueryPresetQuickInfo16Groups(benchmark::State& state)
{
    QuietOutput quiet;
    RunningPlugin plugin;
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
    RunningPlugin plugin;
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
