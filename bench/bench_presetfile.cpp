// Loading, change testing and saving a full preset: 16 groups, as the host does on
// every preset pick and after every edit.
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/bootenvironment.h"
#include "scriptedhardwaredevice.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstring>
#include <sys/resource.h>

namespace {

// The length is given because the text holds NUL bytes: 25 characters and a NUL, 11 characters and
// a NUL, then the closing NUL make 39. Without it QByteArray would stop at the first NUL and keep
// 25 bytes.
const QByteArray Entries("ethaddr=00:1e:c0:12:34:56\0AppReboot=0\0\0", 39);

// Eight audio and eight non-audio groups. There are no instrument classes to put
// into them yet, so the groups are empty.
QByteArray presetText()
{
    QByteArray text = "<Config><Info><ConfigVersion>1</ConfigVersion><ScreenRotate>0</ScreenRotate>"
                      "<Domains/></Info><InstrumentGroups>";
    // Each pass adds one audio and one non-audio group, so the order is A0, N0, A1, N1 up to A7,
    // N7.
    for (int i = 0; i < 8; ++i) {
        text += "<AudioGroup><ObjectName>A" + QByteArray::number(i)
            + "</ObjectName><ChannelMode>stereo</ChannelMode><LoudnessType><Name>EBU</Name></LoudnessType>"
              "</AudioGroup>";
        text += "<NonAudioGroup><ObjectName>N" + QByteArray::number(i) + "</ObjectName></NonAudioGroup>";
    }
    return text + "</InstrumentGroups></Config>\n";
}

struct PresetSetup
{
    PresetSetup()
    {
        QStandardPaths::setTestModeEnabled(true);
        device.setBootEnvironmentStorage(ScriptedHardwareDevice::bootEnvironmentCopy(Entries, 1) + ScriptedHardwareDevice::bootEnvironmentCopy(Entries, 2));
        HardwareDevice::install(&device);
        envRelease();
        // The global configuration outlives this object, and each benchmark function builds a new
        // setup, so attributes that are already there are not initialised again.
        if (g_globalConfig->getAttributes().isEmpty())
            g_globalConfig->init(false);
        g_globalConfig->setGlobalConfigPath(dir.path());
        g_globalConfig->load();
        g_globalConfig->save(false);
        g_boardController.init();
        manager.init();
        // QTemporaryDir::path() ends without a slash, so one is added to the root.
        manager.setInternalPresetRootPath(dir.path() + QLatin1Char('/'));
        const QString folder = manager.getPresetPath(ForcePresetPathCurrent);
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("P-01.XML"));
        file.open(QIODevice::WriteOnly);
        file.write(presetText());
        // Closed before the load, so that buffered bytes are in the file when the manager reads
        // it.
        file.close();
        manager.load(QStringLiteral("P-01"), false);
    }
    // The manager terminates and the environment is released while the device is still installed.
    // The global pointer is cleared last, before the device member itself goes.
    ~PresetSetup()
    {
        manager.terminate();
        envRelease();
        HardwareDevice::install(nullptr);
    }

    // Members are destroyed in reverse order: the manager first, then the folder with its presets,
    // the device last.
    ScriptedHardwareDevice device;
    QTemporaryDir dir;
    ConfigManager manager;
};

void reportPeakMemory(benchmark::State& state)
{
    // On Linux ru_maxrss is in KiB and is the peak of the whole process. It never falls, so a
    // later benchmark's figure includes what earlier ones reached.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRssKiB"] = double(usage.ru_maxrss);
}

void BM_LoadPreset(benchmark::State& state)
{
    PresetSetup setup;
    for (auto _ : state)
        setup.manager.load(QStringLiteral("P-01"), false);
    state.counters["groups"] = double(setup.manager.getInstrumentGroups().size());
    reportPeakMemory(state);
}
BENCHMARK(BM_LoadPreset);

void BM_IsChanged(benchmark::State& state)
{
    PresetSetup setup;
    setup.manager.save();
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.manager.isChanged());
    reportPeakMemory(state);
}
BENCHMARK(BM_IsChanged);

// Alternating names makes every save write the file and remove the previous one.
void BM_SavePreset(benchmark::State& state)
{
    PresetSetup setup;
    bool second = false;
    for (auto _ : state) {
        // Flipped before use, so the first save goes to P-02 and already differs from the loaded
        // P-01.
        second = !second;
        setup.manager.setPresetName(second ? QStringLiteral("P-02") : QStringLiteral("P-01"));
        benchmark::DoNotOptimize(setup.manager.save());
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_SavePreset);

} // namespace

BENCHMARK_MAIN();
