#include "fieldpage.h"
#include "labelledbarconfig.h"

#include "hardware/hardware.h"
#include "menubase/activefieldmenu.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"

#include "benchmenu.h"
#include "benchplatform.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int PageRows = 20;
constexpr int PressedBar = 2;

using BenchPlatform::BenchMenu;

// A checkbox press on an open six-bar pane of a page of twenty rows: the checkbox
// toggles as the press toggles it, the handler writes the bar, and the page is rebuilt
// with its pane open again, laid out and painted as the menu paints it. Without a
// frame loop the rebuild the handler asks for is run here.
void BM_RebuildPagePerCheckboxPress(benchmark::State& state)
{
    BenchMenu menu;
    LabelledBarConfig bars({QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("C"), QStringLiteral("LFE"),
                            QStringLiteral("Ls"), QStringLiteral("Rs")});
    DataAttribute<BarConfig> setting;
    setting.init(nullptr, QStringLiteral("BarConfig"), QString(), &bars, false);
    FieldPage page;
    page.rows.push_back([&](MenuScreen* p) {
        p->newRow();
        return p->addCompactActiveFieldRow(&setting, QStringLiteral("Active Bars"), nullptr);
    });
    for (int i = 1; i < PageRows; ++i)
        page.rows.push_back([i](MenuScreen* p) { return p->addInfoButton(QStringLiteral("Setting %1").arg(i), "-"); });
    page.setFocus(bars.getBarAttributes().at(0)->getBargraphEnabledAttribute());
    page.show();
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        auto* editor = editorOf<ActiveFieldMenu>(page.buttons.at(0));
        MenuButton* checkbox = editor->getBarButtons().at(PressedBar);
        checkbox->setSelected(!checkbox->isSelected());
        editor->onActiveChannel(PressedBar);
        page.show();
        menu.frame->paintRecursive(&painter);
    }
    state.counters["rows"] = PageRows;
    state.counters["builds"] = page.builds;
}
BENCHMARK(BM_RebuildPagePerCheckboxPress)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchPlatform::runWidgetBenchmarks(argc, argv);
}
