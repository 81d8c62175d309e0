#include "keysdemopage.h"
#include "listedgroup.h"
#include "stubinstrument.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/defines.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/globalkeyboardinstrument.h"
#include "menu/buttonsmenu.h"
#include "menu/tolerancerangemenu.h"
#include "menubase/action.h"
#include "menubase/globalaction.h"
#include "menubase/menuframe.h"

#include "benchmenu.h"
#include "benchplatform.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using BenchPlatform::BenchMenu;

constexpr int ActionCount = 12;
constexpr int KeyCount = 10;

// A preset with one keyboard of ten instrument keys, and an instrument with twelve
// actions, each a key switch and a key choice.
struct KeysScene
{
    KeysScene()
        : opener(&meter, nullptr)
        , page(&meter, &opener)
    {
        initDefines();
        auto* group = new ListedGroup<NonAudioGroup>({QStringLiteral("GlobalKeyboardInstrument")});
        g_configManager.addInstrumentGroup(group);
        auto* keyboard = new GlobalKeyboardInstrument(group);
        group->addInstrument(keyboard);
        for (int i = 0; i < KeyCount; ++i)
            keyboard->addKey(QStringLiteral("KEY %1").arg(i + 1))->setKeyFunction(KeyFunctionInstrument);
        for (int i = 0; i < ActionCount; ++i) {
            std::shared_ptr<Action> action = meter.addTestAction(QStringLiteral("Action%1").arg(i + 1),
                                                                 QStringLiteral("Action %1").arg(i + 1));
            action->setButtonEnableable(true);
            action->setGlobalButtonEnableable(true);
        }
    }
    ~KeysScene() { g_configManager.deleteInstrumentGroups(); }

    BenchMenu menu;
    StubInstrument meter{QStringLiteral("Meter")};
    KeysDemoPage opener;
    ButtonsMenu page;
};

// The keys page as the frame shows it: the content panel cleared, every row built, the
// frame laid out; then the whole frame painted at 800 x 480.
void BM_KeysPageBuildAndPaint(benchmark::State& state)
{
    KeysScene scene;
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        scene.menu.frame->showMenuScreenImpl(&scene.page);
        scene.menu.frame->paintRecursive(&painter);
    }
    state.counters["actions"] = ActionCount;
    state.counters["keys"] = KeyCount;
}
BENCHMARK(BM_KeysPageBuildAndPaint)->Unit(benchmark::kMillisecond);

// The tolerance page of an EBU group, as the frame rebuilds it after every edit: the
// content panel cleared, both rows of bands and the true-peak choice built, the frame
// laid out; then the whole frame painted at 800 x 480.
void BM_ToleranceRangePageBuildAndPaint(benchmark::State& state)
{
    BenchMenu menu;
    initDefines();
    AudioGroup group;
    group.setLoudnessType(new EbuLoudnessType(&group));
    ToleranceRangeMenu page(&group);
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        menu.frame->showMenuScreenImpl(&page);
        menu.frame->paintRecursive(&painter);
    }
}
BENCHMARK(BM_ToleranceRangePageBuildAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchPlatform::runWidgetBenchmarks(argc, argv);
}
