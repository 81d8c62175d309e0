// One frame of the surround sound analyser's view on a 7.1 DD group with every display
// on (level polygon, phantom sources, dominance, correlators, LFE warning), with the heap
// allocations of a frame.
#include "benchscreen.h"
#include "scriptedprograms.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/ssainstrument.h"
#include "instrumentview/ssaview.h"
#include "view/widget.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

std::atomic<long long> g_allocations{0};

} // namespace

// Every allocation of the program counts, so that a frame shows whether it makes any.
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

constexpr int ScreenFormat = 5;

// A 7.1 DD analyser of 240 x 240 whose loudness and correlator words are scripted to
// spread over the range; the view repainted.
struct SsaScreen
{
    SsaScreen()
        : screen(ScreenFormat)
    {
        group.setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
        group.setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("7.1dd")));
        ssa = new SsaInstrument(&group);
        group.addInstrument(ssa);
        ssa->setLfePhaseEnabled(true);
        ssa->setMcInfo(&correlator, 0);
        ssa->setSplInfo(&loudness, 0);
        for (int i = 0; i < 8; ++i) {
            loudness.setWord(SplRxSsaNum, i, 0x100000 + i * 0x080000);
            loudness.setWord(SplRxSsaLinBin, i, 0x100000 + i * 0x080000);
        }
        for (int n = 0; n < 18; ++n) {
            correlator.setWord(2, n, (n * 0x0E3000) & 0xFFFFFF);
            correlator.setWord(3, n, (n * 0x0B0000) & 0x7FFFFF);
            correlator.setWord(5, n, n == 0 ? 33 : 0);
        }
        view.reset(static_cast<SsaView*>(ssa->createView(0, 0, 240, 240)));
        view->repaint();
        view->paintUpdate();
    }
    ~SsaScreen()
    {
        if (g_mainWidget)
            g_mainWidget->removeAndNotDeleteChild(view.get());
    }

    BenchScreen::MeterScreen screen;
    ScriptedCorrelatorProgram correlator;
    ScriptedLoudnessProgram loudness;
    AudioGroup group;
    SsaInstrument* ssa = nullptr;
    std::unique_ptr<SsaView> view;
};

void BM_ssaFrame(benchmark::State& state)
{
    SsaScreen screen;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        screen.view->paintStaticBackground();
        screen.view->paintDynamic();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocations per frame"] = double(allocations) / double(state.iterations());
    state.SetLabel("one frame of a 240 x 240 7.1 DD analyser, every display on (target under 0.5 ms)");
}
BENCHMARK(BM_ssaFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchScreen::runViews(argc, argv);
}
