#include "benchhost.h"

#include "client/interface/IInstruments"

#include <QApplication>
#include <QDir>
#include <QPluginLoader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

using BenchHostSide::BenchHost;
using BenchHostSide::QuietOutput;

// What the configurator pays per plug-in: the factory, LoadInstruments with the whole
// application start, and the stop when the object is destroyed.
void BM_PluginStartStop(benchmark::State& state)
{
    const int id = int(state.range(0));
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/fs/work"));
    QDir().mkpath(dir.path() + QStringLiteral("/configuration"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path() + QStringLiteral("/fs/work"));
    BenchHost host;
    host.configRoot = dir.path() + QStringLiteral("/configuration");
    QPluginLoader loader(QCoreApplication::applicationDirPath() + QStringLiteral("/../PlugIns/libquillon.so"));
    // The application reports every step on the standard output: silenced while timed.
    const QuietOutput quiet;
    for (auto _ : state) {
        IInstruments* plugin = qobject_cast<IInstruments*>(loader.instance());
        if (!plugin || !plugin->LoadInstruments(&host, id)) {
            state.SkipWithError("plug-in not loaded");
            break;
        }
        loader.unload();
    }
    QDir::setCurrent(previous);
}
BENCHMARK(BM_PluginStartStop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
