/*
 * Times three things the configurator does with a meter's volume: reading the firmware version,
 * waiting for a folder that is absent, and reacting when the volume appears. Each benchmark builds
 * its own MeterVolume but calls the one g_App, so the connected state outlives a round and the
 * mount benchmark clears it each time. main drops Qt's log messages before the runs start.
 */
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/volumeroots.h"
#include "ovconf/platform/volumewatcher.h"

#include "ovconfbenchmain.h"
#include "ovconfmeter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// CPU time of the whole process, all threads together, so only the difference of two calls is
// useful: 2 s and 500000000 ns give 2.5.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The version read of a normal global settings file, from the folder on.
void BM_FirmwareVersionRead(benchmark::State& state)
{
    OvConfBench::MeterVolume volume;
    for (auto _ : state)
        benchmark::DoNotOptimize(g_App->getFirmwareVersionFromDevice(volume.configfs()));
}
BENCHMARK(BM_FirmwareVersionRead)->Unit(benchmark::kMillisecond);

// The whole 5 s wait for a folder that never comes, on the real clock: the share of one
// core it uses.
void BM_FolderWaitCpu(benchmark::State& state)
{
    OvConfBench::MeterVolume volume;
    const QString missing = volume.volume() + QStringLiteral("/never");
    double cpuSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const double cpuStart = processCpuSeconds();
        benchmark::DoNotOptimize(g_App->getFirmwareVersionFromDevice(missing));
        cpuSeconds += processCpuSeconds() - cpuStart;
        wallSeconds += double(wall.nsecsElapsed()) / 1e9;
    }
    // 0.05 CPU seconds over a 5 s wait give 1 percent; several busy threads can push it above 100.
    state.counters["cpu_percent_of_a_core"] = 100.0 * cpuSeconds / wallSeconds;
}
// One iteration, as each lasts the whole wait.
BENCHMARK(BM_FolderWaitCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the rename that mounts the volume to OV5Connected(), through the watcher.
void BM_MountToConnected(benchmark::State& state)
{
    OvConfBench::MeterVolume volume;
    // Start with the volume away, so that the first timed rename is a mount.
    QDir().rename(volume.volume(), volume.away());
    VolumeWatcher watcher;
    QObject::connect(&watcher, &VolumeWatcher::volumesChanged, g_App, &OvConfApp::updateConnectedDevices);
    bool connected = false;
    const QMetaObject::Connection signal = QObject::connect(g_App, &OvConfApp::OV5Connected, [&]() { connected = true; });
    for (auto _ : state) {
        g_App->setDeviceConnected(false);
        connected = false;
        QElapsedTimer clock;
        clock.start();
        QDir().rename(volume.away(), volume.volume());
        // A mount that goes unnoticed ends after about 10 s and is recorded as that time.
        while (!connected && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // With manual time only this value counts, so the rename back below stays out of the
        // result.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        QDir().rename(volume.volume(), volume.away());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // The lambda holds a reference to the local flag, so it must be disconnected before this
    // function returns.
    QObject::disconnect(signal);
}
BENCHMARK(BM_MountToConnected)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quiet);
    return OvConfBench::runBenchmarks(argc, argv);
}
