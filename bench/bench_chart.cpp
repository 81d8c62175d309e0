// The chart recorder's graph: one paint pass of an 800 x 400 graph while it scrolls with a
// set every 100 ms, and the replay of a full window from a three-hour cache; the chart
// view's window change over that cache, range search and replay under the group's lock.
#include "benchscreen.h"
#include "measuringgroup.h"
#include "metertables.h"
#include "testpaths.h"

#include "application/instruments.h"
#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "instrument/chartgraphattribute.h"
#include "instrument/chartinstrument.h"
#include "instrumentview/chartgraph.h"
#include "instrumentview/chartview.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

constexpr qint64 StartMs = 1700000000000LL;
const QString Main = QStringLiteral("Main");

qint64 s_clockUs = StartMs * 1000;

qint64 benchClock()
{
    return s_clockUs;
}

LoudnessSet setAt(qint64 ms, float loudness)
{
    LoudnessSet set;
    set.timestamp = quint64(StartMs + ms);
    set.frame = -1;
    set.M400ms = loudness;
    set.S = loudness - 1.0f;
    set.I = -3.0f;
    set.TP = loudness + 2.0f;
    return set;
}

// A chart with momentary, short-term, integrated and true-peak traces in the line style,
// its graph 800 x 400 with the true-peak scale, the sum bar and the relative gate.
struct ChartBench
{
    ChartBench()
    {
        g_loudnessThread = &store;
        group = new MeasuringGroup(benchClock);
        group->setObjectName(Main);
        g_configManager.addInstrumentGroup(group);
        chart = new ChartInstrument(group, benchClock);
        group->addInstrument(chart);
        for (ChartGraphAttribute* row : chart->getChartGraphAttributes())
            row->setStyle(ChartGraphStyleLine);
        chart->getChartGraphStyleAttribute()->setValue(ChartGraphStyleLine);
        store.slotRegisterAudioGroup(group);
        g_FrameBuffer.resetAllocation();
        Scale* loudness = g_scaleManager.getScale(QStringLiteral("Ebu18"));
        Scale* truePeak = g_scaleManager.getScale(QStringLiteral("TruePeak60-3"));
        const int scaleWidth = ChartGraph::getMinChartOffset(loudness, truePeak, true);
        graph = std::make_unique<ChartGraph>(0, 40, 800, 400, scaleWidth, chart, loudness, 0, truePeak, true, true);
    }
    ~ChartBench()
    {
        graph.reset();
        g_configManager.deleteInstrumentGroups();
        g_loudnessThread = nullptr;
    }

    LoudnessThread store;
    MeasuringGroup* group = nullptr;
    ChartInstrument* chart = nullptr;
    std::unique_ptr<ChartGraph> graph;
};

void BM_chartDrawScrolling(benchmark::State& state)
{
    ChartBench bench;
    ChartGraph& graph = *bench.graph;
    graph.setTimerange(nullptr, LoudnessSet(), 60, 60, -1, -1);
    s_clockUs = StartMs * 1000;
    graph.start();
    qint64 ms = 0;
    // Fill the graph first: the paint copies its window from then on.
    while (!graph.isGraphFull()) {
        ms += 100;
        s_clockUs = (StartMs + ms) * 1000;
        graph.insert(setAt(ms, -20.0f + float(ms % 3000) / 100.0f), -12.0f);
        graph.draw();
    }
    int frame = 0;
    for (auto _ : state) {
        // Five frames of 20 ms to one set.
        s_clockUs += 20000;
        if (++frame % 5 == 0) {
            ms += 100;
            graph.insert(setAt(ms, -20.0f + float(ms % 3000) / 100.0f), -12.0f);
        }
        benchmark::DoNotOptimize(graph.draw());
    }
}
BENCHMARK(BM_chartDrawScrolling)->Unit(benchmark::kMicrosecond);

void BM_chartReplayThreeHours(benchmark::State& state)
{
    ChartBench bench;
    const int hours = 3;
    const int count = hours * 3600 * 10;
    QList<LoudnessSet> sets;
    for (int i = 0; i < count; ++i)
        sets.append(setAt(qint64(i) * 100, -20.0f + float(i % 300) / 10.0f));
    sets.first().events = 1;
    for (qsizetype i = 0; i < sets.size(); i += 500)
        bench.store.slotInsert(Main, sets.mid(i, 500), 0);
    const int range = hours * 3600;
    int windowEnd = range;
    for (auto _ : state) {
        LoggingGroup* entry = bench.store.lockGroup(Main);
        const int size = entry ? int(entry->cache.size()) : 0;
        // A new window end each time: the graph starts afresh.
        bench.graph->setTimerange(entry, sets.last(), range, ++windowEnd, 0, size);
        bench.store.releaseGroup(entry);
    }
    state.counters["cached"] = bench.store.getCacheSize(Main);
    state.counters["columns"] = bench.graph->getScrollPosition();
}
BENCHMARK(BM_chartReplayThreeHours)->Unit(benchmark::kMillisecond);

// Three hours of sets, 100 ms apart, in the store's cache of the group.
void fillThreeHours(LoudnessThread& store)
{
    const int count = 3 * 3600 * 10;
    QList<LoudnessSet> sets;
    for (int i = 0; i < count; ++i)
        sets.append(setAt(qint64(i) * 100, -20.0f + float(i % 300) / 10.0f));
    sets.first().events = 1;
    for (qsizetype i = 0; i < sets.size(); i += 500)
        store.slotInsert(Main, sets.mid(i, 500), 0);
}

// Two windows of 179 minutes in turn, so that every call searches and replays; the read
// lock is held from the range search through the replay, timed the same way apart.
void BM_chartViewUpdateChart(benchmark::State& state)
{
    ChartBench bench;
    fillThreeHours(bench.store);
    Widget root(0, 0, g_screen_x_res, g_screen_y_res, nullptr);
    g_mainWidget = &root;
    auto* view = dynamic_cast<ChartView*>(bench.chart->createView(0, 20, 800, 440));
    const int range = 10740;
    view->updateChart(0, range, true, false);
    int start = 0;
    for (auto _ : state) {
        start = start == 0 ? 60 : 0;
        view->updateChart(start, start + range, true, false);
    }
    double lockedMs = 0.0;
    const int rounds = 5;
    for (int i = 0; i < rounds; ++i) {
        start = start == 0 ? 60 : 0;
        const auto begin = std::chrono::steady_clock::now();
        LoggingGroup* entry = bench.store.lockGroup(Main);
        int from = 0;
        int to = 0;
        view->_getCacheRange(entry, start, start + range, from, to);
        view->getChartGraph()->setTimerange(entry, bench.group->getLastLoudness(), range, start + range, from, to);
        bench.store.releaseGroup(entry);
        lockedMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["lock_held_ms"] = lockedMs / rounds;
    state.counters["cached"] = bench.store.getCacheSize(Main);
    root.removeAndNotDeleteChild(view);
    delete view;
    g_mainWidget = nullptr;
}
BENCHMARK(BM_chartViewUpdateChart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchScreen::ViewSetup setup;
    setup.screenFormat = 3;
    setup.instruments = false;
    return BenchScreen::runViews(argc, argv, setup);
}
