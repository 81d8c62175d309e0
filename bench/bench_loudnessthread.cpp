// The loudness log store: a batch of five records into a full three-hour cache, three
// hours of batches, a recalculated batch spliced into a full cache, and the memory a
// group's cache takes. Its log files: rows per second in transactions of 200 records
// with the durable settings and with synchronous writes off and the journal in memory,
// and a full three-hour cache written step by step with the time of each step.
#include "measuringgroup.h"
#include "meterbenchmain.h"
#include "scriptedhardwaredevice.h"

#include "application/loudnesslogdatabase.h"
#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "hardware/hardwaredevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <vector>

namespace {

const QString Main = QStringLiteral("Main");
const quint64 T0 = 1700000000000ULL;
constexpr int RecordsPerBatch = 5;
constexpr int ThreeHoursOfRecords = LoudnessThread::CacheCapacity;
// Log file transactions.
constexpr int BatchRecords = 200;
constexpr int BatchesPerRun = 50;

qint64 benchClock()
{
    return 1700000000000000LL;
}

// Record n of a run that started with record 0, 100 ms apart, 2.5 frames apart at 25 fps.
LoudnessSet recordAt(int n)
{
    LoudnessSet set;
    set.timestamp = T0 + quint64(n) * 100;
    set.frame = n * 5 / 2;
    set.events = n == 0 ? quint32(AudioGroup::LoudnessEventStart) : 0;
    set.Ihisto = -1;
    return set;
}

QList<LoudnessSet> batchAt(int first)
{
    QList<LoudnessSet> sets;
    for (int n = first; n < first + RecordsPerBatch; ++n)
        sets.append(recordAt(n));
    return sets;
}

// The store with the group "Main" registered by its loudness set-up; recalculating with
// a timecode group in the preset.
struct RegisteredStore
{
    explicit RegisteredStore(bool recalculating)
    {
        g_loudnessThread = &store;
        if (recalculating)
            MeasuringGroup::addTimecodeGroup(benchClock);
        auto* group = new MeasuringGroup(benchClock);
        group->setObjectName(Main);
        group->buildLoudnessOutputs();
        group->standard()->getTestTimeControlStartAttribute()->setValue(
            recalculating ? TestTimeControlStartTimecodeRecalc : TestTimeControlStartManual);
        g_configManager.addInstrumentGroup(group);
        const size_t before = mallinfo2().uordblks;
        group->update(false);
        registrationBytes = double(mallinfo2().uordblks - before);
    }
    ~RegisteredStore()
    {
        g_configManager.deleteInstrumentGroups();
        g_loudnessThread = nullptr;
    }

    // Three hours of records, batch by batch.
    void fill()
    {
        for (int n = 0; n < ThreeHoursOfRecords; n += RecordsPerBatch)
            store.slotInsert(Main, batchAt(n), 0);
    }

    double cacheBytes()
    {
        LoggingGroup* entry = store.lockGroup(Main);
        const double bytes = double(entry->cache.capacity()) * sizeof(LoudnessSet);
        store.releaseGroup(entry);
        return bytes;
    }

    LoudnessThread store;
    double registrationBytes = 0.0;
};

double percentile(std::vector<double>& samples, double fraction)
{
    const size_t index = std::min(samples.size() - 1, size_t(fraction * double(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + long(index), samples.end());
    return samples[index];
}

// Every insertion trims as much as it adds. The write lock is held from the cache's
// first change to the end of the trimming, nearly the whole call: its hold is at most
// the call's time.
void BM_insertIntoFullCache(benchmark::State& state)
{
    RegisteredStore registered(false);
    registered.fill();
    int next = ThreeHoursOfRecords;
    std::vector<double> callUs;
    for (auto _ : state) {
        const QList<LoudnessSet> batch = batchAt(next);
        const auto start = std::chrono::steady_clock::now();
        registered.store.slotInsert(Main, batch, 0);
        callUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        next += RecordsPerBatch;
    }
    state.counters["p50_us"] = percentile(callUs, 0.5);
    state.counters["p99_us"] = percentile(callUs, 0.99);
    // The rare calls that move the records to the front of their allocation.
    state.counters["p99.99_us"] = percentile(callUs, 0.9999);
    state.counters["max_us"] = *std::max_element(callUs.begin(), callUs.end());
    state.counters["records"] = registered.store.getCacheSize(Main);
    state.counters["cache_MB"] = registered.cacheBytes() / (1024.0 * 1024.0);
    state.counters["registration_MB"] = registered.registrationBytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_insertIntoFullCache)->Unit(benchmark::kMicrosecond);

// 21,600 batches of five records: three hours of a measuring group.
void BM_threeHoursOfBatches(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            RegisteredStore registered(false);
            state.ResumeTiming();
            registered.fill();
            state.PauseTiming();
            state.counters["records"] = registered.store.getCacheSize(Main);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_threeHoursOfBatches)->Unit(benchmark::kMillisecond);

// A recalculated batch of five replaces five records in the middle of a full cache.
void BM_spliceIntoFullCache(benchmark::State& state)
{
    RegisteredStore registered(true);
    registered.fill();
    const QList<LoudnessSet> replay = batchAt(ThreeHoursOfRecords / 2);
    for (auto _ : state)
        registered.store.slotInsert(Main, replay, 4);
    state.counters["records"] = registered.store.getCacheSize(Main);
    state.counters["status"] = registered.store.getRecalculationStatus(Main, 0);
}
BENCHMARK(BM_spliceIntoFullCache)->Unit(benchmark::kMicrosecond);

// Records for the log files, with a timecode after 20:00.
QList<LoudnessSet> recordsFrom(int first, int count)
{
    QList<LoudnessSet> sets;
    for (int n = first; n < first + count; ++n) {
        LoudnessSet set;
        set.timestamp = 1700000000000ULL + quint64(n) * 100;
        set.timecode = quint64(2) << 62;
        set.TP = -3.0f;
        set.I = -23.0f;
        set.Ihisto = n % 500;
        sets.append(set);
    }
    return sets;
}

// Seconds for BatchesPerRun transactions of BatchRecords records into a new file; the
// settings without synchronous writes and with the journal in memory replace the
// durable ones when asked. The time of each batch's writing before its commit, which is
// what a write step does under the group's read lock, is added to holdMs.
double secondsForBatches(const QString& path, bool partSettings, std::vector<double>& holdMs)
{
    const QString connection = QStringLiteral("bench");
    double seconds = 0.0;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.open();
        LoudnessLogDatabase::initialise(database, Main, QStringLiteral("<Configuration/>"), QStringLiteral("bench"));
        if (partSettings) {
            QSqlQuery query(database);
            query.exec(QStringLiteral("pragma synchronous=OFF"));
            query.exec(QStringLiteral("pragma journal_mode=MEMORY"));
        }
        const QList<LoudnessSet> sets = recordsFrom(0, BatchRecords * BatchesPerRun);
        const auto start = std::chrono::steady_clock::now();
        for (int batch = 0; batch < BatchesPerRun; ++batch) {
            const auto staging = std::chrono::steady_clock::now();
            LoudnessLogDatabase::stage(database, sets.constData() + batch * BatchRecords, BatchRecords);
            holdMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - staging).count());
            LoudnessLogDatabase::commit(database);
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    QSqlDatabase::removeDatabase(connection);
    QFile::remove(path);
    return seconds;
}

// In a temporary folder inside the working folder, on the disk the benchmark runs from.
void BM_rowsPerSecond(benchmark::State& state)
{
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    double durable = 0.0;
    double part = 0.0;
    std::vector<double> holdMs;
    std::vector<double> partHoldMs;
    for (auto _ : state) {
        durable += secondsForBatches(folder.filePath(QStringLiteral("durable.db")), false, holdMs);
        part += secondsForBatches(folder.filePath(QStringLiteral("part.db")), true, partHoldMs);
    }
    state.counters["read_lock_hold_p50_ms"] = percentile(holdMs, 0.5);
    state.counters["read_lock_hold_max_ms"] = *std::max_element(holdMs.begin(), holdMs.end());
    const double rows = double(state.iterations()) * BatchRecords * BatchesPerRun;
    state.counters["durable_rows_per_s"] = rows / durable;
    state.counters["part_settings_rows_per_s"] = rows / part;
    state.counters["durable_to_part_ratio"] = part / durable;
}
BENCHMARK(BM_rowsPerSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

// A three-hour cache written by the store in steps of 200 records, each with its
// commit.
void BM_fullCacheWritten(benchmark::State& state)
{
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QDir().mkpath(QStringLiteral("usb-stick-simulated"));
    ScriptedHardwareDevice device;
    device.setUsbStickFreeSpaceMb(1000.0f);
    HardwareDevice::install(&device);
    auto* group = new MeasuringGroup(benchClock);
    group->setObjectName(Main);
    g_configManager.addInstrumentGroup(group);
    LoudnessThread store;
    store.slotRegisterAudioGroup(group);
    const QList<LoudnessSet> cache = recordsFrom(0, LoudnessThread::CacheCapacity);
    for (qsizetype n = 0; n < cache.size(); n += 1000)
        store.slotInsert(Main, cache.mid(n, 1000), 0);
    std::vector<double> stepMs;
    int rows = 0;
    for (auto _ : state) {
        store.slotSetLoggingMode(Main, LoggingModeUsb);
        store.slotUpdateUSBState();
        store.setWriteBatchSize(0);
        store.slotStartLogging(Main);
        store.setWriteBatchSize(BatchRecords);
        int left = store.getCacheSize(Main);
        QObject::connect(&store, &LoudnessThread::signalWriteSamplesDone, &store,
                         [&left, &rows](const QString&, int, int written, int remaining) {
                             left = remaining;
                             rows += written;
                         });
        while (left > 0) {
            const auto start = std::chrono::steady_clock::now();
            store.slotWriteSamples(Main);
            stepMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        QObject::disconnect(&store, &LoudnessThread::signalWriteSamplesDone, &store, nullptr);
        store.slotStopLogging(Main);
    }
    state.counters["records_written"] = double(rows) / double(state.iterations());
    state.counters["step_p50_ms"] = percentile(stepMs, 0.5);
    state.counters["step_p99_ms"] = percentile(stepMs, 0.99);
    state.counters["step_max_ms"] = *std::max_element(stepMs.begin(), stepMs.end());
    store.unregisterAudioGroups();
    g_configManager.deleteInstrumentGroups();
    HardwareDevice::install(nullptr);
    QDir::setCurrent(previous);
}
BENCHMARK(BM_fullCacheWritten)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return runMeterBenchmarks(argc, argv);
}
