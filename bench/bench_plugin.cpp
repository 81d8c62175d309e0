#include "client/interface/IInstruments"

#include <QApplication>
#include <QDir>
#include <QPluginLoader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A host with one widget per view and a temporary configuration root.
class BenchHost : public IOVHost
{
public:
    QWidget widgets[2];
    QString configRoot;

    QWidget* GetParentWidgetPtr(enParentWidgetId id) override { return id == 0 || id == 1 ? &widgets[id] : nullptr; }
    void ForceInstrumentRefresh(enParentWidgetId) override {}
    QString GetConfigRootPath() override { return configRoot; }
    void SetCurrentPresetName(const QString&, const QString&) override {}
    void MenuPageUpdate(enMenuPageUpdateFlags) override {}
    void SetScreenRotation(bool) override {}
    bool isHorizontalScreen() override { return true; }
    QString GetLanguageString() override { return QStringLiteral("en"); }
    void ShowBackButton(enParentWidgetId, bool) override {}
    void SetPresetErrorMessage(const QString&, const QString&) override {}
};

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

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
    std::fflush(stdout);
    const int savedStdout = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    const QtMessageHandler handler = qInstallMessageHandler(quiet);
    for (auto _ : state) {
        IInstruments* plugin = qobject_cast<IInstruments*>(loader.instance());
        if (!plugin || !plugin->LoadInstruments(&host, id)) {
            state.SkipWithError("plug-in not loaded");
            break;
        }
        loader.unload();
    }
    qInstallMessageHandler(handler);
    std::fflush(stdout);
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);
    close(null);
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
