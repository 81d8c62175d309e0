#include "application/instruments.h"
#include "application/threads.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// One frame with nothing to draw: no instrument screen, no menu, no queued events.
void BM_EmptyFrame(benchmark::State& state)
{
    Instruments instruments;
    for (auto _ : state)
        painterFunction();
}
BENCHMARK(BM_EmptyFrame);

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Starting the worker threads and stopping them again, as the start and the stop of the
// application do; the stop waits for at most one vertical-sync period plus one cycle.
void BM_ThreadsStartStop(benchmark::State& state)
{
    const QtMessageHandler handler = qInstallMessageHandler(quiet);
    for (auto _ : state)
        tagThreadContainer container;
    qInstallMessageHandler(handler);
}
BENCHMARK(BM_ThreadsStartStop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
