// The configurator's start with fake plug-ins, and the copies of a configuration of 32
// presets (about 130 files, 10 MB): the folder copy, the write-back and a plain copy
// for comparison.
#include "ovconfbundle.h"

#include "ovconf/helperfunctions.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfstart.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ovconfbenchmain.h"
#include "testpaths.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

const QString s_builtResources = TestSupport::buildPath("Resources");
const QString s_fakePlugin = TestSupport::buildPath(OVCONF_FAKE_PLUGIN);

bool writeBytes(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(int(std::min<qint64>(size, 65536)), 'x');
    for (qint64 written = 0; written < size; written += block.size())
        file.write(block.constData(), std::min<qint64>(block.size(), size - written));
    return true;
}

// 32 presets over both orientations, each with its three companions, and the settings
// file and logo: 130 files, about 10 MB.
bool writeConfiguration(const QString& root)
{
    bool written = QDir().mkpath(root) && writeBytes(root + QStringLiteral("/global.xml"), 30000)
        && writeBytes(root + "/logo.png", 10000);
    for (int preset = 0; preset < 32 && written; ++preset) {
        const QString folder = root + (preset < 16 ? QStringLiteral("/ov5h/preset/") : QStringLiteral("/ov5v/preset/"));
        const QString base = folder + QStringLiteral("P-%1").arg(preset + 1, 2, 10, QLatin1Char('0'));
        written = QDir().mkpath(folder) && writeBytes(base + ".XML", 20000) && writeBytes(base + ".XML.png", 120000)
            && writeBytes(base + ".png", 120000) && writeBytes(base + ".logo.png", 60000);
    }
    return written;
}

// What the copies start from: a working folder and a configuration folder it goes back to.
struct CopyFixture
{
    CopyFixture()
    {
        valid = writeConfiguration(working()) && writeConfiguration(configuration());
    }
    QString working() const { return dir.path() + QStringLiteral("/QOR-TMP"); }
    QString configuration() const { return dir.path() + QStringLiteral("/Studio"); }

    QTemporaryDir dir;
    bool valid = false;
};

void BM_CpDir32Presets(benchmark::State& state)
{
    CopyFixture fixture;
    if (!fixture.valid)
        state.SkipWithError("fixture not written");
    for (auto _ : state) {
        if (!cpDir(fixture.configuration(), fixture.working(), true, 0))
            state.SkipWithError("copy failed");
    }
}

void BM_Sync32Presets(benchmark::State& state)
{
    CopyFixture fixture;
    if (!fixture.valid)
        state.SkipWithError("fixture not written");
    for (auto _ : state) {
        if (!syncConfigFolders(fixture.working(), fixture.configuration()))
            state.SkipWithError("write-back failed");
    }
}

// The copy without staging: the old folder removed, the new one copied in its place.
void BM_PlainCopy32Presets(benchmark::State& state)
{
    CopyFixture fixture;
    if (!fixture.valid)
        state.SkipWithError("fixture not written");
    for (auto _ : state) {
        QDir(fixture.working()).removeRecursively();
        if (!OvConfBench::copyPlain(fixture.configuration(), fixture.working()))
            state.SkipWithError("copy failed");
    }
}

// A bundle of its own with fresh copies of the fake plug-in in both slots, so that each
// start loads and starts its own plug-ins.
class StartFixture
{
public:
    bool isValid() const { return m_bundle.isValid(); }
    void start() { m_bundle.keep(startConfigurator(*g_App)); }

private:
    OvConfBench::Bundle m_bundle{s_builtResources, s_fakePlugin};
};

// A new user's start: the root and the working folder are made and filled.
void BM_FirstStartToEventLoop(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<StartFixture>();
        if (!fixture->isValid())
            state.SkipWithError("bundle not written");
        state.ResumeTiming();
        fixture->start();
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_FirstStartToEventLoop)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CpDir32Presets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sync32Presets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy32Presets)->Unit(benchmark::kMillisecond);

// Runs under the configurator's application object on the offscreen platform; the
// standard folders are the test-mode ones and are removed after each start.
int main(int argc, char** argv)
{
    registerOvConfResources();
    return OvConfBench::runBenchmarks(argc, argv);
}
