// The loudness log store: a batch of five records into a full three-hour cache, three
// hours of batches, a recalculated batch spliced into a full cache, and the memory a
// group's cache takes.
#include "measuringgroup.h"
#include "metertables.h"

#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/loudnesstype/loudnessloudnesstype.h"

#include <QCoreApplication>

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
        if (recalculating) {
            auto* timecode = new MeasuringGroup(benchClock, QStringLiteral("Timecode"), QString());
            g_configManager.addInstrumentGroup(timecode);
            timecode->getTimecodeFramerateAttribute()->setValue(TimecodeFramerate25fps);
            timecode->initTimecode();
        }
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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QCoreApplication app(argc, argv);
    MeterTables::prepare();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_configManager.terminate();
    return 0;
}
