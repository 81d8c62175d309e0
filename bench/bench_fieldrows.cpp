#include "allbuildersdemopage.h"

#include "config/schemecolor.h"
#include "menubase/menuframe.h"

#include "benchmenu.h"
#include "benchplatform.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using BenchPlatform::BenchMenu;

const char* const TabNames[] = {"choices", "text", "colours"};

// The page on one tab as the frame shows it: the content panel cleared, every field
// of the tab built by its row builder, the frame laid out. Argument: the tab.
void BM_BuildAllBuildersPage(benchmark::State& state)
{
    BenchMenu menu;
    if (getInstrumentColorCount() == 0)
        initColorPalettes();
    AllBuildersDemoPage page(AllBuildersDemoPage::Tab(state.range(0)));
    for (auto _ : state)
        menu.frame->showMenuScreenImpl(&page);
    state.SetLabel(TabNames[state.range(0)]);
    state.counters["fields"] = double(page.getFieldButtons().size());
}
BENCHMARK(BM_BuildAllBuildersPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The whole menu frame with the page on one tab painted at 800 x 480 as the menu paints
// it. Argument: the tab.
void BM_PaintAllBuildersPage(benchmark::State& state)
{
    BenchMenu menu;
    if (getInstrumentColorCount() == 0)
        initColorPalettes();
    AllBuildersDemoPage page(AllBuildersDemoPage::Tab(state.range(0)));
    menu.frame->showMenuScreenImpl(&page);
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state)
        menu.frame->paintRecursive(&painter);
    state.SetLabel(TabNames[state.range(0)]);
}
BENCHMARK(BM_PaintAllBuildersPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchPlatform::runWidgetBenchmarks(argc, argv);
}
