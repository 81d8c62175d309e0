// The two load generators of the diagnostics view, per load unit in milliseconds as the
// instrument's settings give them: the rectangle fills of the static foreground and the
// multiply-accumulate passes of each frame. Each runs over the range of the setting and
// reports its slope (the complexity fit's coefficient is the time per unit); a value far
// above the range costs what 100 costs.
#include "benchscreen.h"

#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/messageboxinstrument.h"
#include "instrumentview/messageboxview.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A message box of a non-audio group and its view on the screen.
struct DiagnosticsScreen
{
    explicit DiagnosticsScreen(int loadMs)
    {
        instrument = new MessageBoxInstrument(&group);
        group.addInstrument(instrument);
        instrument->setSm502Last(loadMs);
        instrument->setAtmelLast(loadMs);
        view = std::make_unique<MessageBoxView>(10, 10, 400, 200, instrument);
    }
    ~DiagnosticsScreen() { g_mainWidget->removeAndNotDeleteChild(view.get()); }

    NonAudioGroup group;
    MessageBoxInstrument* instrument = nullptr;
    std::unique_ptr<MessageBoxView> view;
};

void BM_graphicsLoad(benchmark::State& state)
{
    DiagnosticsScreen screen(int(state.range(0)));
    for (auto _ : state)
        screen.view->paintStaticForeground();
    state.SetComplexityN(screen.instrument->getSm502Last());
}
BENCHMARK(BM_graphicsLoad)->Arg(1)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_processorLoad(benchmark::State& state)
{
    const int loadMs = int(state.range(0));
    atmelLastTest(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(atmelLastTest(2 * loadMs));
    state.SetComplexityN(loadMs);
}
BENCHMARK(BM_processorLoad)->Arg(1)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The setting read back from a preset far above its range: the fills of 100.
void BM_graphicsLoadOfAMillion(benchmark::State& state)
{
    DiagnosticsScreen screen(1000000);
    for (auto _ : state)
        screen.view->paintStaticForeground();
    state.counters["units"] = screen.instrument->getSm502Last();
}
BENCHMARK(BM_graphicsLoadOfAMillion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchScreen::ViewSetup setup;
    setup.shippedScales = false;
    setup.screenFormat = 0;
    setup.rootWidget = true;
    return BenchScreen::runViews(argc, argv, setup);
}
