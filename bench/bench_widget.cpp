#include "view/sm502.h"
#include "view/widget.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Counts its calls so that the passes cannot be optimised away.
class CountingWidget : public Widget
{
public:
    using Widget::Widget;
    void paintStaticBackground() override { ++calls; }
    void paintDynamic() override { ++calls; }
    void paintDynamicFramebuffer() override { ++calls; }
    void paintFast() override { ++calls; }
    void paintStaticForeground() override { ++calls; }
    void paintUpdate() override { ++calls; }
    void paintUpdateFramebuffer() override { ++calls; }
    static long long calls;
};

long long CountingWidget::calls = 0;

// A screen root with 20 views of 9 parts each: 200 widgets below the root, the shape
// of a full instrument screen.
std::unique_ptr<Widget> makeScreen()
{
    auto root = std::make_unique<Widget>(0, 0, 800, 480, nullptr);
    for (int view = 0; view < 20; ++view) {
        auto* v = new CountingWidget((view % 5) * 160, (view / 5) * 120, 160, 120, root.get());
        for (int part = 0; part < 9; ++part)
            new CountingWidget(part * 16, 10, 16, 100, v);
    }
    return root;
}

void passes(Widget& root)
{
    root.paintUpdateFramebufferRecursive();
    root.paintStaticBackgroundRecursive();
    root.paintDynamicRecursive();
    root.paintDynamicFramebufferRecursive();
    root.paintFastRecursive();
    root.paintStaticForegroundRecursive();
}

void BM_WidgetFrameClean(benchmark::State& state)
{
    auto root = makeScreen();
    for (auto _ : state)
        passes(*root);
    benchmark::DoNotOptimize(CountingWidget::calls);
    state.SetItemsProcessed(state.iterations() * 201);
}
BENCHMARK(BM_WidgetFrameClean);

// A frame after a full repaint request: repaint and the update pass come first.
void BM_WidgetFrameDirty(benchmark::State& state)
{
    auto root = makeScreen();
    for (auto _ : state) {
        deClearClipRectangle();
        root->repaint();
        root->paintUpdateRecursive();
        passes(*root);
    }
    benchmark::DoNotOptimize(CountingWidget::calls);
    state.SetItemsProcessed(state.iterations() * 201);
}
BENCHMARK(BM_WidgetFrameDirty);

} // namespace

BENCHMARK_MAIN();
