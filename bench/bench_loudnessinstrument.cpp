// The loudness instruments: one frame's reads of a numerics instrument, as its view
// asks them, and saving and loading a preset of twenty loudness instruments.
#include "currentpreset.h"
#include "measuringgroup.h"
#include "metertables.h"
#include "scriptedhardwaredevice.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/bootenvironment.h"
#include "instrument/barattribute.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrument/loudnesssuminstrument.h"
#include "utility/fastxml.h"
#include "utility/scalemanager.h"
#include "testpaths.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The length is given because the text holds NUL separators, at which a plain C string would end:
// 25 characters and a NUL, then 11 characters and two NULs make 39.
const QByteArray Entries("ethaddr=00:1e:c0:12:34:56\0AppReboot=0\0\0", 39);

// Stands still during the runs, so every group reads the same time and elapsed time adds nothing
// to the results.
qint64 s_clockUs = 1700000000000000LL;

qint64 benchClock()
{
    return s_clockUs;
}

// Returns false without calling loadImpl when the text yields no XML tree. The tree is owned here
// and freed on return.
bool loadPresetText(QString text)
{
    QTextStream stream(&text);
    const std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    return root && g_configManager.loadImpl(root.get());
}

// Ten measuring groups, each with a loudness sum and a loudness numerics.
void addTwentyInstruments()
{
    for (int i = 0; i < 10; ++i) {
        auto* group = new MeasuringGroup(benchClock);
        group->setObjectName(QStringLiteral("G%1").arg(i));
        group->addInstrument(new LoudnessSumInstrument(group));
        group->addInstrument(new LoudnessNumericInstrument(group));
        g_configManager.addInstrumentGroup(group);
    }
}

// Every row on, the measurement running on the real output data.
void BM_numericFrameReads(benchmark::State& state)
{
    auto* group = new MeasuringGroup(benchClock);
    g_configManager.addInstrumentGroup(group);
    group->buildLoudnessOutputs();
    group->setMomentaryWord(838860);
    auto* numeric = new LoudnessNumericInstrument(group);
    group->addInstrument(numeric);
    // The rows are switched on before onStart, so the measurement starts with all of them enabled.
    for (BarAttribute* bar : numeric->getBarConfig()->getBarAttributes())
        bar->setBargraphEnabled(true);
    numeric->onStart();
    for (auto _ : state) {
        // One iteration stands for one frame: two reads for each of rows 0 to 7, 16 calls in all.
        for (int i = 0; i < 8; ++i) {
            benchmark::DoNotOptimize(numeric->getDspDataNum(i));
            benchmark::DoNotOptimize(numeric->getNumDisplayValue(i));
        }
    }
    state.SetLabel("ns per frame, eight rows");
    g_configManager.deleteInstrumentGroups();
}
BENCHMARK(BM_numericFrameReads)->Unit(benchmark::kNanosecond);

void BM_savePreset(benchmark::State& state)
{
    addTwentyInstruments();
    for (auto _ : state)
        benchmark::DoNotOptimize(TestSupport::currentPresetText());
    state.SetLabel("ms per save, 20 loudness instruments");
    // The library may call this function several times while it settles the iteration count;
    // groups left behind would make the next call save 40 instruments instead of 20.
    g_configManager.deleteInstrumentGroups();
}
BENCHMARK(BM_savePreset)->Unit(benchmark::kMillisecond);

// Reading the text, replacing the groups and creating the instruments.
void BM_loadPreset(benchmark::State& state)
{
    addTwentyInstruments();
    const QString text = TestSupport::currentPresetText();
    for (auto _ : state) {
        if (!loadPresetText(text)) {
            // After SkipWithError the loop must be left by hand; the count and the clean-up below
            // still run.
            state.SkipWithError("preset not loaded");
            break;
        }
    }
    // Counted after the last load as a check: 20 shows that each load replaced the groups rather
    // than adding to them.
    int instruments = 0;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups())
        instruments += group->getInstrumentsCount();
    state.counters["instruments"] = double(instruments);
    state.SetLabel("ms per load, 20 loudness instruments");
    g_configManager.deleteInstrumentGroups();
}
BENCHMARK(BM_loadPreset)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object exists, so that debug output of the default category is
    // off from the start and does not weigh on the timings.
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QCoreApplication app(argc, argv);
    // Sends Qt's standard writable locations to test folders, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    // Loading a preset reads the settings, which read the boot environment.
    ScriptedHardwareDevice device;
    device.setBootEnvironmentStorage(ScriptedHardwareDevice::bootEnvironmentCopy(Entries, 1)
                                     + ScriptedHardwareDevice::bootEnvironmentCopy(Entries, 2));
    // The device is a local of main and is installed by address, so it must be uninstalled before
    // main returns. Its storage is filled first, so that the first read finds both copies.
    HardwareDevice::install(&device);
    envRelease();
    MeterTables::prepare();
    g_globalConfig->setGlobalConfigPath(settings.path());
    g_scaleManager.loadScales(TestSupport::buildPath("Resources/vantrelfs/scale/"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The configuration is shut down while the scripted device is still installed; only then is
    // the environment released and the device removed.
    g_configManager.terminate();
    envRelease();
    HardwareDevice::install(nullptr);
    return 0;
}
