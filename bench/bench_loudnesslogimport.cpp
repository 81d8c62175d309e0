// Reading loudness log files back: a 24-hour log (864,000 records) imported into a
// group's cache with its time and the heap it takes at most, the same log left with the
// journal of a writer that died in a transaction, the count of its rows,
// the listing of 300 log files for a group that starts by timecode, and the listing
// while another connection writes one of the files batch by batch.
#include "measuringgroup.h"
#include "meterbenchmain.h"
#include "scriptedhardwaredevice.h"

#include "application/loudnesslogdatabase.h"
#include "application/loudnesslogreader.h"
#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "hardware/hardwaredevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const QString Main = QStringLiteral("Main");
const QString LogFolder = QStringLiteral("usb-stick-simulated/qor/logging/");
constexpr int DayOfRecords = 864000;
constexpr int ListedFiles = 300;
constexpr double MiB = 1024.0 * 1024.0;

qint64 benchClock()
{
    return 1700000000000000LL;
}

const QString& timecodeConfig()
{
    static const QString config = QStringLiteral(
        "<Configuration> <LoudnessMeasurement> <TimeReference>LTC</TimeReference> "
        "<TimecodeFramerate>25</TimecodeFramerate> <DataSource> <SourceName>Main</SourceName> "
        "<TestTimeControlStop>link to timecode</TestTimeControlStop> </DataSource> </LoudnessMeasurement> "
        "</Configuration>");
    return config;
}

// Records 100 ms apart from 20:00:00:00 on, a run started by the first.
QList<LoudnessSet> recordsFrom(int first, int count)
{
    QList<LoudnessSet> sets;
    sets.reserve(count);
    for (int n = first; n < first + count; ++n) {
        LoudnessSet set;
        set.timestamp = 1700000000000ULL + quint64(n) * 100;
        const int second = n / 10;
        set.timecode = quint64(2) << 62 | quint64(second / 3600 % 4) << 58 | quint64(second / 600 % 6) << 55
            | quint64(second / 60 % 10) << 51 | quint64(second % 60 / 10) << 48 | quint64(second % 10) << 44;
        set.events = n == 0 ? quint32(AudioGroup::LoudnessEventStart) : 0;
        set.TP = -3.0f;
        set.I = -23.0f;
        set.Ihisto = n % 500;
        sets.append(set);
    }
    return sets;
}

// A log file as the store writes it, filled in transactions of `batch` records.
void writeLog(const QString& path, int records, int batch)
{
    const QString connection = QStringLiteral("bench-writer");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.open();
        LoudnessLogDatabase::initialise(database, Main, timecodeConfig(), QStringLiteral("bench"));
        for (int first = 0; first < records; first += batch) {
            const QList<LoudnessSet> sets = recordsFrom(first, std::min(batch, records - first));
            LoudnessLogDatabase::insert(database, sets.constData(), int(sets.size()));
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

// A working folder with a simulated stick and the group "Main" registered in a store
// of the benchmark's thread; the group starts by timecode.
struct Stick
{
    Stick()
        : previous(QDir::currentPath())
    {
        QDir::setCurrent(folder.path());
        QDir().mkpath(LogFolder);
        device.setUsbStickFreeSpaceMb(1000.0f);
        HardwareDevice::install(&device);
        group = new MeasuringGroup(benchClock);
        group->setObjectName(Main);
        group->standard()->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartTimecode);
        g_configManager.addInstrumentGroup(group);
        store.slotRegisterAudioGroup(group);
        store.slotUpdateUSBState();
    }
    ~Stick()
    {
        store.unregisterAudioGroups();
        g_configManager.deleteInstrumentGroups();
        HardwareDevice::install(nullptr);
        QDir::setCurrent(previous);
    }

    QString previous;
    QTemporaryDir folder { QDir::currentPath() + QStringLiteral("/bench-XXXXXX") };
    ScriptedHardwareDevice device;
    LoudnessThread store;
    MeasuringGroup* group = nullptr;
};

// Heap in use, small blocks and mapped ones.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

double percentile(std::vector<double>& samples, double fraction)
{
    const size_t index = std::min(samples.size() - 1, size_t(fraction * double(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + long(index), samples.end());
    return samples[index];
}

// Imports the day into a group's cache; with sample set, the heap is sampled at every
// progress report (every 100 records) and its peak above the heap in use before the
// import is returned.
double importDay(Stick& stick, bool sample)
{
    stick.store.slotResetLoudness(Main);
    malloc_trim(0);
    const double before = heapBytes();
    double peak = before;
    QMetaObject::Connection connection;
    if (sample)
        connection = QObject::connect(&stick.store, &LoudnessThread::signalImportLoggingChanged, &stick.store,
                                      [&peak](LoadLoggingStatus, float) { peak = std::max(peak, heapBytes()); });
    stick.store.slotImportLoggingFile(stick.group, QStringLiteral("day.db"));
    QObject::disconnect(connection);
    return std::max(peak, heapBytes()) - before;
}

void BM_importDay(benchmark::State& state)
{
    Stick stick;
    writeLog(LogFolder + QStringLiteral("day.db"), DayOfRecords, 10000);
    for (auto _ : state)
        importDay(stick, false);
    state.counters["records"] = stick.store.getCacheSize(Main);
    state.counters["timerange_s"] = stick.store.getTimerange(Main);
    state.counters["peak_heap_MB"] = importDay(stick, true) / MiB;
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["process_max_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_importDay)->Unit(benchmark::kMillisecond)->Iterations(3);

// The day as a writer leaves it when it dies inside the transaction of its next batch:
// the journal beside the file is rolled back on a private copy of both before reading.
void BM_importCrashedDay(benchmark::State& state)
{
    Stick stick;
    const QString path = LogFolder + QStringLiteral("day.db");
    writeLog(path, DayOfRecords, 10000);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dying"));
            database.setDatabaseName(path);
            database.open();
            // A small cache spills the batch's pages into the file, so that the journal
            // must be rolled back before the file can be read.
            QSqlQuery(database).exec(QStringLiteral("pragma cache_size=10"));
            const QList<LoudnessSet> batch = recordsFrom(DayOfRecords, 10000);
            LoudnessLogDatabase::stage(database, batch.constData(), int(batch.size()));
        }
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    for (auto _ : state)
        importDay(stick, false);
    state.counters["records"] = stick.store.getCacheSize(Main);
    state.counters["journal_kB"] = double(QFileInfo(path + QStringLiteral("-journal")).size()) / 1024.0;
}
BENCHMARK(BM_importCrashedDay)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_countDay(benchmark::State& state)
{
    Stick stick;
    writeLog(LogFolder + QStringLiteral("day.db"), DayOfRecords, 10000);
    qint64 rows = 0;
    for (auto _ : state) {
        LoudnessLogReader reader(LogFolder + QStringLiteral("day.db"), 0);
        rows = reader.count().value_or(-1);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_countDay)->Unit(benchmark::kMillisecond);

// Every file passes the version and the timecode checks, so each is read twice.
void BM_listing300Files(benchmark::State& state)
{
    Stick stick;
    writeLog(LogFolder + QStringLiteral("file000.db"), 100, 100);
    for (int file = 1; file < ListedFiles; ++file)
        QFile::copy(LogFolder + QStringLiteral("file000.db"), LogFolder + QStringLiteral("file%1.db").arg(file, 3, 10, QLatin1Char('0')));
    int listed = 0;
    for (auto _ : state)
        listed = int(stick.store.getValidLoggingFiles(stick.group).size());
    state.counters["listed"] = listed;
}
BENCHMARK(BM_listing300Files)->Unit(benchmark::kMillisecond);

// A writer thread appends batches of 200 records to one of 20 files, each in a
// durable transaction, as the store does while logging; the listing runs beside it.
void BM_listingWhileWritten(benchmark::State& state)
{
    Stick stick;
    writeLog(LogFolder + QStringLiteral("file00.db"), 100, 100);
    for (int file = 1; file < 20; ++file)
        QFile::copy(LogFolder + QStringLiteral("file00.db"), LogFolder + QStringLiteral("file%1.db").arg(file, 2, 10, QLatin1Char('0')));
    const QString written = LogFolder + QStringLiteral("file19.db");
    std::atomic<bool> done { false };
    std::atomic<int> commits { 0 };
    std::thread writer([&] {
        const QString connection = QStringLiteral("bench-appender");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(written);
            database.open();
            for (int first = 1000; !done; first += 200) {
                const QList<LoudnessSet> sets = recordsFrom(first, 200);
                LoudnessLogDatabase::insert(database, sets.constData(), int(sets.size()));
                ++commits;
            }
        }
        QSqlDatabase::removeDatabase(connection);
    });
    std::vector<double> listingMs;
    int listed = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        listed = int(stick.store.getValidLoggingFiles(stick.group).size());
        listingMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    done = true;
    writer.join();
    state.counters["listed"] = listed;
    state.counters["writer_commits"] = double(commits.load());
    state.counters["listing_p50_ms"] = percentile(listingMs, 0.5);
    state.counters["listing_p99_ms"] = percentile(listingMs, 0.99);
    state.counters["listing_max_ms"] = *std::max_element(listingMs.begin(), listingMs.end());
}
BENCHMARK(BM_listingWhileWritten)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    return runMeterBenchmarks(argc, argv);
}
