// The preset manager's per-frame timecode-group walk over a full preset, and the
// listing of a preset folder the preset pages repeat on every show.
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class BenchAudioGroup : public AudioGroup
{
public:
    bool isAudio() override { return true; }
    MenuScreen* createMenu() override { return nullptr; }
    QString className() override { return QStringLiteral("AudioGroup"); }
    QStringList getInstrumentClassNames() override { return {}; }
    Instrument* createInstrument(const QString&) override { return nullptr; }
};

// Twelve audio groups, none of them timecode: the walk runs to the end every frame.
void BM_TimecodeGroupLookup(benchmark::State& state)
{
    ConfigManager manager;
    manager.init();
    for (int i = 0; i < 12; ++i) {
        auto* group = new BenchAudioGroup();
        group->setChannelMode(manager.getChannelModeByName(QStringLiteral("stereo")));
        manager.addInstrumentGroup(group);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.getTimecodeAudioGroup());
    manager.terminate();
}
BENCHMARK(BM_TimecodeGroupLookup);

// 32 presets with their previews: the most a preset folder of the meter holds.
void BM_ListPresetFolder(benchmark::State& state)
{
    QTemporaryDir folder;
    for (int i = 1; i <= 32; ++i) {
        const QString name = folder.path() + QStringLiteral("/P-%1.XML").arg(i, 2, 10, QLatin1Char('0'));
        QFile(name).open(QIODevice::WriteOnly);
        QFile(name + QStringLiteral(".png")).open(QIODevice::WriteOnly);
    }
    const QString path = folder.path() + QLatin1Char('/');
    for (auto _ : state)
        benchmark::DoNotOptimize(ConfigManager::getPresetNames(path));
}
BENCHMARK(BM_ListPresetFolder);

} // namespace

BENCHMARK_MAIN();
