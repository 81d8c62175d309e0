/*
 * Times the loading of a folder of generated scale files and the lookup of values by level in one
 * of them. The files are written on first use into a temporary folder that both benchmarks share
 * and that lasts until the process ends. Loading starts from a new manager in each iteration,
 * while the lookup loads its scale once before timing.
 */
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int FileCount = 40;

// Swallows Qt's messages, so that printing them does not count towards the timed work.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// A peak meter scale of 46 ticks with the usual definitions, as the shipped files have.
QByteArray scaleText(int number)
{
    QByteArray text = "; scale " + QByteArray::number(number) + "\n"
                      "@ScaleName Scale " + QByteArray::number(number) + "\n"
                      "@ShortName S" + QByteArray::number(number) + "\n"
                      "@unit dBFS\n@Domain DIGITAL\n@Order " + QByteArray::number(number % 5) + "\n"
                      "@BarReferenz 0\n@NUMREFERENZ 0\n@NumThreshold -60\n@Headroom -9\n"
                      "@FALLBACK 1700,0,-20\n@INTEGRATIONTIMELIST 10,1,01,Sample\n@INTEGRATIONTIMEDEFAULT 10\n"
                      "@Loudness EBU\n@BASICPPM\n";
    for (int level = -45; level <= 0; ++level) {
        // Spreads -45 to 0 over 0 to 1000 with integer division: level -30 gives 15 * 1000 / 45 =
        // 333. As a multiple of five it also gets a label, while -31 at 311 gets the short form.
        const int position = (level + 45) * 1000 / 45;
        const bool major = level % 5 == 0;
        text += ':' + QByteArray::number(level) + ',' + QByteArray::number(position)
                + (major ? ",,*,,,," + QByteArray::number(level) : QByteArray(",,,*")) + '\n';
    }
    return text;
}

const QString& scaleFolder()
{
    static QTemporaryDir dir;
    // Runs once, on the first call. If a file cannot be opened the writing stops, and this and
    // each later call return an empty path.
    static const bool written = [] {
        for (int i = 0; i < FileCount; ++i) {
            QFile file(dir.filePath(QStringLiteral("Scale%1.ska").arg(i)));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(scaleText(i));
        }
        return true;
    }();
    static const QString path = written ? dir.path() : QString();
    return path;
}

void BM_loadScaleFolder(benchmark::State& state)
{
    qInstallMessageHandler(quiet);
    if (g_integrationTimes.empty())
        initScaleDefines();
    const QString folder = scaleFolder();
    for (auto _ : state) {
        // Building and destroying the manager is part of the measured time.
        ScaleManager manager;
        manager.loadScales(folder);
        benchmark::DoNotOptimize(manager.getScale(QStringLiteral("Scale7")));
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK(BM_loadScaleFolder)->Unit(benchmark::kMillisecond);

void BM_valueByDb(benchmark::State& state)
{
    qInstallMessageHandler(quiet);
    Scale scale;
    scale.load(QStringLiteral("Scale1.ska"), scaleFolder());
    for (auto _ : state) {
        // Counts in tenths from -60.0 to 6.0 dB, which is 600 + 60 + 1 = 661 lookups, the number
        // used for the item count below. Integer steps avoid adding up float rounding errors.
        for (int tenth = -600; tenth <= 60; ++tenth)
            benchmark::DoNotOptimize(scale.getValueByDb(float(tenth) / 10.0f, 400));
    }
    state.SetItemsProcessed(state.iterations() * 661);
}
BENCHMARK(BM_valueByDb);

} // namespace

BENCHMARK_MAIN();
