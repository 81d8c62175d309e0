// The vectorscope view's point loop: 10000 words into each of two views per frame, with
// the heap allocations of a frame, and a 480 x 272 screen of two vectorscopes beside a
// loudness radar, frame by frame with the programs' fetch of a full stream.
#include "benchscreen.h"
#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "metertables.h"
#include "testpaths.h"
#include "vectorscopeprogramemulator.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "dsp/vscdsp.h"
#include "hardware/hardware.h"
#include "instrument/radarinstrument.h"
#include "instrument/vectorscopeinstrument.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/radarview.h"
#include "instrumentview/vectorscopeview.h"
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

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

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

constexpr int SmallScreenFormat = 5;
constexpr int WordsPerView = VscDsp::MaxFetchWords;
constexpr double Pi = 3.14159265358979323846;

using BenchScreen::MeterScreen;

template <class V>
struct ViewRemover
{
    void operator()(V* view) const
    {
        if (g_mainWidget)
            g_mainWidget->removeAndNotDeleteChild(view);
        delete view;
    }
};
template <class V>
using ViewPtr = std::unique_ptr<V, ViewRemover<V>>;

// A Lissajous figure over the whole scope, as the program would stream it.
std::vector<int> figureWords(double radius, int count, double phase)
{
    std::vector<int> words;
    words.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const double t = 2.0 * Pi * i / 480.0;
        words.push_back(VectorscopeProgramEmulator::pointWord(radius * std::sin(3.0 * t + phase),
                                                              radius * std::sin(2.0 * t), false));
    }
    return words;
}

// A stereo vectorscope on a program of its own (not the controller's) whose stream
// delivers the words.
struct Scope
{
    Scope(int core, const QRect& rect)
        : group(AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, QStringLiteral("EBU")))
        , instrument(std::make_unique<VectorscopeInstrument>(group.get()))
        , program(std::make_unique<VscDsp>(0, core))
    {
        instrument->setVscDsp(program.get());
        view.reset(dynamic_cast<VectorscopeView*>(
            instrument->createView(rect.x(), rect.y(), rect.width(), rect.height())));
        words = figureWords(0.9 * view->getRadius(), WordsPerView, core);
    }
    void fetch(ScriptedHardwareDevice& device)
    {
        device.setSscRing(2 * WordsPerView, 0, 0);
        device.queueSscWords(words);
        program->readBuffer();
    }

    std::unique_ptr<AudioGroup> group;
    std::unique_ptr<VectorscopeInstrument> instrument;
    std::unique_ptr<VscDsp> program;
    ViewPtr<VectorscopeView> view;
    std::vector<int> words;
};

// The point loops of two half-screen views over 10000 fetched words each; the time is
// per frame of both, the counters per view and the allocations per frame.
void BM_vectorscopePointLoop(benchmark::State& state)
{
    MeterScreen screen(SmallScreenFormat);
    InstalledDevice installed;
    Scope left(0, QRect(0, 0, 240, 272));
    Scope right(1, QRect(240, 0, 240, 272));
    left.fetch(installed.device);
    right.fetch(installed.device);
    left.view->paintStaticBackground();
    right.view->paintStaticBackground();
    long long allocations = 0;
    std::chrono::duration<double, std::milli> spent{0};
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        left.view->paintDynamic();
        right.view->paintDynamic();
        spent += std::chrono::steady_clock::now() - start;
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["ms per view"] = spent.count() / (2.0 * double(state.iterations()));
    state.counters["allocations per frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_vectorscopePointLoop)->Unit(benchmark::kMillisecond);

// The fetch of 10000 words, which only copies into the write half and swaps the halves.
void BM_vectorscopeFetch(benchmark::State& state)
{
    MeterScreen screen(SmallScreenFormat);
    InstalledDevice installed;
    Scope scope(0, QRect(0, 0, 240, 272));
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        installed.device.setSscRing(2 * WordsPerView, 0, 0);
        installed.device.queueSscWords(scope.words);
        state.ResumeTiming();
        const long long before = g_allocations.load(std::memory_order_relaxed);
        scope.program->readBuffer();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocations per fetch"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_vectorscopeFetch)->Unit(benchmark::kMillisecond);

// A 480 x 272 screen: a loudness radar on the left half and two vectorscopes one above
// the other on the right, every frame the programs' fetch of a full stream, then the
// static and dynamic passes of all three views; the counter keeps the slowest frame
// against the frame loop's 33 ms.
void BM_vectorscopeScreenFrame(benchmark::State& state)
{
    MeterScreen screen(SmallScreenFormat);
    InstalledDevice installed;
    auto radarGroup = AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, QStringLiteral("EBU"));
    auto* radar = new RadarInstrument(radarGroup.get());
    radarGroup->addInstrument(radar);
    g_dspController.startConfig();
    g_dspController.setupAudioGroup(radarGroup.get());
    radar->setupDsp();
    radarGroup->start(false);
    ViewPtr<RadarView> radarView(dynamic_cast<RadarView*>(radar->createView(4, 4, 232, 264)));
    radarView->paintUpdate();
    Scope upper(0, QRect(244, 0, 236, 136));
    Scope lower(1, QRect(244, 136, 236, 136));
    auto frame = [&]() {
        g_FrameBuffer.swapFramebuffer();
        upper.fetch(installed.device);
        lower.fetch(installed.device);
        radarView->paintStaticBackground();
        radarView->paintDynamic();
        for (Scope* scope : {&upper, &lower}) {
            scope->view->paintStaticBackground();
            scope->view->paintDynamic();
        }
    };
    // The radar's first frames draw its whole background once.
    for (int i = 0; i < 30; ++i)
        frame();
    double slowestMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        slowestMs = std::max(slowestMs, took.count());
    }
    state.counters["slowest ms"] = slowestMs;
    state.counters["frame budget ms"] = 33.0;
    radarView.reset();
    g_dspController.startConfig();
}
BENCHMARK(BM_vectorscopeScreenFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchScreen::runViews(argc, argv);
}
