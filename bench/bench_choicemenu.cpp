/*
 * Times two costs of the settings menu: rebuilding a whole page of enumerated fields and opening
 * the choices of a single field. Both pages build themselves in show(), in the same order: content
 * panels, toolbar, fields, then finishContent(). The first benchmark runs show() inside the timed
 * loop; the second runs it once beforehand, then presses the field through the editor pointer that
 * show() stored and paints the detail pane into an off-screen image.
 */
#include "fieldpage.h"
#include "hardware/hardware.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menuframe.h"
#include "menubase/menuitemlist.h"
#include "menubase/menuscreen.h"
#include "menubase/menuwindow.h"

#include "datamodel/data.h"
#include "datamodel/enumattribute.h"

#include "benchmenu.h"
#include "benchplatform.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int EnumFieldCount = 60;
constexpr int FieldsPerRow = 3;
constexpr int GridChoiceCount = 40;

enum BenchLevel {
    BenchLevelFirst = 0,
};

// Values run from 0 to count - 1; a count of 5 gives the labels Level 0 to Level 4.
EnumItemList<BenchLevel> benchLevelItems(int count)
{
    EnumItemList<BenchLevel> items;
    for (int i = 0; i < count; ++i)
        items.push_back(std::make_shared<EnumItem<BenchLevel>>(BenchLevel(i), QStringLiteral("BenchLevel%1").arg(i),
                                                               QStringLiteral("Level %1").arg(i), QString()));
    return items;
}

// Counts the widget itself and everything below it, so a parent with two childless children gives
// 3.
int countWidgets(Widget* widget)
{
    int count = 1;
    for (int i = 0; i < widget->getChildCount(); ++i)
        count += countWidgets(widget->getChild(i));
    return count;
}

using BenchPlatform::BenchMenu;

// Sixty enumerated settings of five values each, in compact rows of three.
class EnumFieldsPage : public MenuScreen
{
public:
    EnumFieldsPage()
        : attributes(EnumFieldCount)
    {
        // The vector has its full size before this loop and never grows, so the addresses that
        // show() hands to the rows stay valid. Starting values cycle through 0 to 4.
        for (int i = 0; i < EnumFieldCount; ++i)
            attributes[size_t(i)].init(&settings, QStringLiteral("Level%1").arg(i), QStringLiteral("Level %1").arg(i),
                                       benchLevelItems(5), BenchLevel(i % 5));
    }
    void show() override
    {
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        for (int i = 0; i < EnumFieldCount; ++i) {
            // Starts a row before fields 0, 3, 6 and so on, which makes twenty rows of three.
            if (i % FieldsPerRow == 0)
                newRow();
            addCompactFieldRow(&attributes[size_t(i)]);
        }
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Levels"); }
    QString getHelpName() override { return QStringLiteral("Levels"); }

private:
    Data settings;
    std::vector<EnumAttribute<BenchLevel>> attributes;
};

// One full-width field of forty values.
class GridPage : public MenuScreen
{
public:
    GridPage() { attribute.init(&settings, QStringLiteral("Level"), QStringLiteral("Level"), benchLevelItems(GridChoiceCount), BenchLevelFirst); }
    void show() override
    {
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        editor = editorOf<MenuItemList>(addField(&attribute, false));
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Level"); }
    QString getHelpName() override { return QStringLiteral("Level"); }

    // Null until show() has run, and set again by each show(), so process() may be called on it
    // only after that.
    MenuItemList* editor = nullptr;

private:
    Data settings;
    EnumAttribute<BenchLevel> attribute;
};

// Clearing the content panel, building the sixty fields and laying the window out.
void BM_BuildPageWith60EnumFields(benchmark::State& state)
{
    // Declared before the page, so it is also destroyed after it.
    BenchMenu menu;
    EnumFieldsPage page;
    for (auto _ : state)
        page.show();
    state.counters["fields"] = EnumFieldCount;
    state.counters["widgets"] = countWidgets(menu.frame->getMenuWindow());
}
BENCHMARK(BM_BuildPageWith60EnumFields)->Unit(benchmark::kMillisecond);

// The field pressed: forty choice buttons built into the detail pane, laid out and
// painted as the menu paints them.
void BM_Open40ChoiceGrid(benchmark::State& state)
{
    BenchMenu menu;
    GridPage page;
    page.show();
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        // The press comes first because it fills the detail pane that the next line paints; both
        // are part of the measured time.
        page.editor->process();
        page.getDetailContent()->paintRecursive(&painter);
    }
    state.counters["choices"] = GridChoiceCount;
}
BENCHMARK(BM_Open40ChoiceGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchPlatform::runWidgetBenchmarks(argc, argv);
}
