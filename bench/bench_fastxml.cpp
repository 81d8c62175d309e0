// Throughput of the configuration-file reader and writers, and the cost of a trace scope.
#include "application/debug.h"
#include "utility/fastxml.h"

#include <QIODevice>
#include <QString>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

// About 1 MB of text shaped like a preset: groups of instruments with value elements.
QString presetLikeText()
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Config")));
    XmlNode* groups = xmlAddNode(root.get(), QStringLiteral("InstrumentGroups"));
    // 170 groups of 40 instruments make 6,800 instruments, each with four value elements: 27,200
    // values besides the group names.
    for (int g = 0; g < 170; ++g) {
        XmlNode* group = xmlAddNode(groups, QStringLiteral("AudioGroup"));
        xmlAddTextNode(group, QStringLiteral("Name"), QStringLiteral("Group %1").arg(g));
        for (int i = 0; i < 40; ++i) {
            XmlNode* instrument = xmlAddNode(group, QStringLiteral("ProgramMeterInstrument"));
            xmlAddIntNode(instrument, QStringLiteral("X"), i);
            xmlAddFloatNode(instrument, QStringLiteral("Headroom"), -9.5f);
            // The ampersand and angle brackets are characters XML text has to escape, so the label
            // exercises that path too.
            xmlAddTextNode(instrument, QStringLiteral("Label"), QStringLiteral("L&R <main>"));
            xmlAddTextNode(instrument, QStringLiteral("Channels"), QStringLiteral("1,2,3,4,5,6"));
        }
    }
    return root->toString();
}

// The peak belongs to the whole process and never falls, so a benchmark's figure includes what
// earlier ones reached. Linux gives it in kilobytes.
long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ReadPreset(benchmark::State& state)
{
    const QString text = presetLikeText();
    for (auto _ : state) {
        // The stream wants a pointer to a non-const string. The copy shares its data with text
        // until one of them is written to, so it costs little.
        QString copy = text;
        QTextStream stream(&copy, QIODevice::ReadOnly);
        // The tree is freed at the end of each iteration, inside the measured time.
        std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
    state.counters["peak_rss_kb"] = double(peakRssKb());
}
BENCHMARK(BM_ReadPreset)->Unit(benchmark::kMillisecond);

void BM_WritePreset(benchmark::State& state)
{
    QString text = presetLikeText();
    QTextStream input(&text, QIODevice::ReadOnly);
    // Parsed once ahead of the loop, so only writing is timed.
    std::unique_ptr<XmlNode> root(xmlReadFile(&input));
    for (auto _ : state) {
        // A fresh string per iteration keeps the output from growing.
        QString out;
        QTextStream stream(&out);
        xmlWriteFile(&stream, root.get());
        stream.flush();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
    state.counters["peak_rss_kb"] = double(peakRssKb());
}
BENCHMARK(BM_WritePreset)->Unit(benchmark::kMillisecond);

void BM_TraceScope(benchmark::State& state)
{
    // The tracer lives for one loop body, so each iteration pays for its constructor and its
    // destructor.
    for (auto _ : state)
        FunctionTracer tracer("bench/bench_fastxml.cpp", "BM_TraceScope");
}
BENCHMARK(BM_TraceScope)->Threads(1)->Threads(4);

} // namespace

BENCHMARK_MAIN();
