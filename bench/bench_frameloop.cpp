#include "application/instruments.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// One frame with nothing to draw: no instrument screen, no menu, no queued events.
void BM_EmptyFrame(benchmark::State& state)
{
    Instruments instruments;
    resetFrameRateMeasurement();
    for (auto _ : state)
        painterFunction();
    resetFrameRateMeasurement();
}
BENCHMARK(BM_EmptyFrame);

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
