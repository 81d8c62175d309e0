// Start-up cost of the boot environment: both copies read and CRC-checked,
// then the keys the start reads looked up.
#include "hardware/bootenvironment.h"
#include "scriptedhardwaredevice.h"

#include <QByteArray>

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// The length is explicit because the entries are separated by NUL bytes: without it the
// constructor would stop at the first one and keep only X=480. The 87 bytes include the second NUL
// after AppReboot=0, so the count must change with the text.
const QByteArray Entries("X=480\0Y=272\0rotation=0\0ethaddr=00:1e:c0:12:34:56\0FirmwareVersion=OV5_1.23\0"
                         "AppReboot=0\0\0",
                         87);

void BM_EnvironmentInit(benchmark::State& state)
{
    ScriptedHardwareDevice device;
    // The two copies hold the same entries and differ only in the second argument, 1 and 2.
    device.setBootEnvironmentStorage(ScriptedHardwareDevice::bootEnvironmentCopy(Entries, 1) + ScriptedHardwareDevice::bootEnvironmentCopy(Entries, 2));
    HardwareDevice::install(&device);
    for (auto _ : state) {
        // Built anew in each iteration, so that every pass pays for init() and no lookup meets an
        // environment loaded earlier.
        BootEnvironment environment;
        benchmark::DoNotOptimize(environment.init());
        benchmark::DoNotOptimize(environment.get("X"));
        benchmark::DoNotOptimize(environment.get("AppReboot"));
    }
    // The device is a local, so it is uninstalled before it goes out of scope.
    HardwareDevice::install(nullptr);
}
BENCHMARK(BM_EnvironmentInit)->Unit(benchmark::kMicrosecond);

void BM_Crc32DataArea(benchmark::State& state)
{
    const QByteArray area(BootEnvironment::DataSize, 'e');
    for (auto _ : state)
        benchmark::DoNotOptimize(BootEnvironment::crc32(
            0, reinterpret_cast<const unsigned char*>(area.constData()), size_t(area.size())));
    state.SetBytesProcessed(state.iterations() * area.size());
}
BENCHMARK(BM_Crc32DataArea)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
