// Cost of the settings file operations the menus and the preset manager call
// often: the change test (boot environment and file compared with the settings)
// and a full save (restart test, mirror, atomic file replacement).
#include "config/globalconfig.h"
#include "hardware/bootenvironment.h"
#include "scriptedhardwaredevice.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QByteArray Entries("ethaddr=00:1e:c0:12:34:56\0AppReboot=0\0\0", 39);

// A saved configuration with a valid boot environment, so that the change test
// walks every mirrored key and then compares the whole file.
struct SavedConfig
{
    SavedConfig()
    {
        device.setBootEnvironmentStorage(ScriptedHardwareDevice::bootEnvironmentCopy(Entries, 1) + ScriptedHardwareDevice::bootEnvironmentCopy(Entries, 2));
        HardwareDevice::install(&device);
        envRelease();
        config.init(false);
        config.setGlobalConfigPath(dir.path());
        config.load();
        config.save(false);
    }
    ~SavedConfig()
    {
        envRelease();
        HardwareDevice::install(nullptr);
    }

    QTemporaryDir dir;
    ScriptedHardwareDevice device;
    GlobalConfig config;
};

void buildDefinesOnce()
{
    static bool built = false;
    if (!built) {
        initGlobalConfigDefines();
        built = true;
    }
}

void BM_IsChanged(benchmark::State& state)
{
    buildDefinesOnce();
    SavedConfig saved;
    for (auto _ : state)
        benchmark::DoNotOptimize(saved.config.isChanged());
}
BENCHMARK(BM_IsChanged)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& state)
{
    buildDefinesOnce();
    SavedConfig saved;
    // The save prints a line each time; keep the benchmark's table readable.
    std::fflush(stdout);
    const int console = dup(STDOUT_FILENO);
    const int sink = open("/dev/null", O_WRONLY);
    dup2(sink, STDOUT_FILENO);
    for (auto _ : state) {
        saved.config.setDemo(!saved.config.isDemo());
        benchmark::DoNotOptimize(saved.config.save(false));
    }
    std::fflush(stdout);
    dup2(console, STDOUT_FILENO);
    close(sink);
    close(console);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
