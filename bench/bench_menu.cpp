#include "application/instruments.h"
#include "hardware/hardware.h"
#include "menubase/event.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "menubase/verticallayout.h"
#include "menugallery.h"
#include "view/fastfont.h"
#include "view/widget.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "benchplatform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int NestingDepth = 8;
constexpr int LeavesPerLevel = 62;

class NoOpEvent : public Event
{
public:
    void process() override { benchmark::DoNotOptimize(this); }
};

// Eight groups nested one in the other, each holding 62 leaves (every third fixed,
// the others flexible with differing stretch) beside the next group, layouts
// alternating vertical and horizontal: 504 widgets under the root.
std::unique_ptr<Widget> nestedTree(int* widgets)
{
    auto root = std::make_unique<Widget>(0, 0, 800, 480, nullptr);
    root->setLayout(new VerticalLayout(6, 6, 6, 6));
    *widgets = 0;
    Widget* level = root.get();
    for (int depth = 0; depth < NestingDepth; ++depth) {
        const bool vertical = depth % 2 == 1;
        for (int i = 0; i < LeavesPerLevel; ++i) {
            auto* leaf = new Widget(0, 0, 20, 10, level);
            ++*widgets;
            if (i % 3 == 0) {
                leaf->setHorizontalSizePolicy(SizePolicyFixed);
                leaf->setVerticalSizePolicy(SizePolicyFixed);
            } else {
                leaf->setHorizontalStretch(float(1 + i % 4));
                leaf->setVerticalStretch(float(1 + i % 4));
            }
        }
        auto* next = new Group(level);
        ++*widgets;
        if (vertical)
            next->setLayout(new VerticalLayout(2, 2, 2, 2));
        else
            next->setLayout(new HorizontalLayout(2, 2, 2, 2));
        level = next;
    }
    return root;
}

void BM_LayoutNested500(benchmark::State& state)
{
    int widgets = 0;
    auto root = nestedTree(&widgets);
    for (auto _ : state)
        root->doLayout();
    state.counters["widgets"] = widgets;
}
BENCHMARK(BM_LayoutNested500)->Unit(benchmark::kMicrosecond);

// Runs the event queue as the frame's pass does, without the rest of the frame.
class DrainingInstruments : public Instruments
{
public:
    void drain()
    {
        std::lock_guard<std::recursive_mutex> locker(eventMutex);
        processEvents();
    }
};

// Running queued events in the frame's pass; each event is released after it ran.
void BM_EventDrain(benchmark::State& state)
{
    constexpr int Batch = 10000;
    DrainingInstruments instruments;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < Batch; ++i)
            instruments.addEvent(std::make_shared<NoOpEvent>());
        state.ResumeTiming();
        instruments.drain();
    }
    state.SetItemsProcessed(state.iterations() * Batch);
}
BENCHMARK(BM_EventDrain)->Unit(benchmark::kMicrosecond);

// A widget going away while 1,000 events wait: arg 0 none of them is its own, arg 100
// a tenth are and are dropped.
void BM_DeleteEvents1000Queued(benchmark::State& state)
{
    const int ownEvents = int(state.range(0));
    Instruments instruments;
    Widget gone(0, 0, 1, 1, nullptr);
    Widget other(0, 0, 1, 1, nullptr);
    auto queue = [&] {
        for (int i = 0; i < 1000; ++i) {
            auto event = std::make_shared<NoOpEvent>();
            event->setSender(ownEvents != 0 && i % (1000 / ownEvents) == 0 ? &gone : &other);
            instruments.addEvent(event);
        }
    };
    queue();
    for (auto _ : state) {
        instruments.deleteEvents(&gone);
        if (ownEvents == 0)
            continue;
        state.PauseTiming();
        instruments.deleteEvents(&other);
        queue();
        state.ResumeTiming();
    }
    instruments.deleteEvents(&other);
}
BENCHMARK(BM_DeleteEvents1000Queued)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// The whole gallery painted into the menu's 800 x 480 picture, antialiased as the
// menu frame paints its pages.
void BM_GalleryPaint800x480(benchmark::State& state)
{
    g_graphics_width = 800;
    g_graphics_height = 480;
    g_screen_rotate = 0;
    g_virtual_screen_rotate = 0;
    auto frame = std::make_unique<MenuFrame>();
    g_menuFrame = frame.get();
    MenuGallery::build(frame.get());
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state)
        frame->paintRecursive(&painter);
    painter.end();
    g_menuFrame = nullptr;
    frame.reset();
}
BENCHMARK(BM_GalleryPaint800x480)->Unit(benchmark::kMillisecond);

// A landscape menu frame of 800 x 480 holding a page of 40 buttons, eight rows of five,
// with captions of differing length; one in four is selected.
struct ButtonPage
{
    ButtonPage()
    {
        g_graphics_width = 800;
        g_graphics_height = 480;
        g_screen_rotate = 0;
        g_virtual_screen_rotate = 0;
        frame = std::make_unique<MenuFrame>();
        g_menuFrame = frame.get();
        auto* page = new Group(frame.get());
        page->setBounds(0, 0, 800, 480);
        page->setLayout(new VerticalLayout(6, 6, 6, 6));
        for (int row = 0; row < 8; ++row) {
            auto* line = new Group(page);
            line->setLayout(new HorizontalLayout(0, 0, 0, 0));
            for (int column = 0; column < 5; ++column) {
                const int index = row * 5 + column;
                auto* button = new MenuButton(line, QStringLiteral("Button %1 %2").arg(index).arg(
                                                        index % 3 == 0 ? "with a longer caption" : ""));
                button->setSelected(index % 4 == 0);
                buttons.push_back(button);
            }
        }
        page->doLayout();
    }
    ~ButtonPage()
    {
        g_menuFrame = nullptr;
        frame.reset();
    }
    std::unique_ptr<MenuFrame> frame;
    std::vector<MenuButton*> buttons;
};

void BM_ButtonPagePaint800x480(benchmark::State& state)
{
    ButtonPage page;
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state)
        page.frame->paintRecursive(&painter);
    state.counters["buttons"] = double(page.buttons.size());
}
BENCHMARK(BM_ButtonPagePaint800x480)->Unit(benchmark::kMillisecond);

// The pass after one button changed: the painter clipped to that button, the others
// skipped by their clipping test.
void BM_ButtonPageRepaintOneClipped(benchmark::State& state)
{
    ButtonPage page;
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    MenuButton* changed = page.buttons[17];
    painter.setClipRect(QRect(changed->getScreenX0() - 2, changed->getScreenY0() - 2, changed->getWidth() + 4,
                              changed->getHeight() + 4));
    for (auto _ : state)
        page.frame->paintRecursive(&painter);
}
BENCHMARK(BM_ButtonPageRepaintOneClipped)->Unit(benchmark::kMicrosecond);

// A 200-character caption cut to fit a 200-pixel button in the landscape menu font.
void BM_ElideCaption200(benchmark::State& state)
{
    const QFont font = meterFont(12);
    const QString caption = QStringLiteral("Loudness range of the programme, ").repeated(7).left(200);
    for (auto _ : state)
        benchmark::DoNotOptimize(MenuButton::elideCaption(caption, font, 200));
}
BENCHMARK(BM_ElideCaption200)->Unit(benchmark::kMicrosecond);

// A settings page of 30 labelled buttons, 15 in each column, with captions of differing
// length.
class ThirtyButtonsPage : public MenuScreen
{
public:
    void show() override
    {
        createMainAndDetailContent(true);
        setMainSubtitle(QStringLiteral("Channels"));
        setDetailSubtitle(QStringLiteral("Outputs"));
        for (int i = 0; i < 30; ++i) {
            Widget* column = i < 15 ? static_cast<Widget*>(mainContent) : detailContent;
            new MenuButton(column,
                           QStringLiteral("Channel %1 %2").arg(i + 1).arg(i % 3 == 0 ? "reference level" : "gain"));
        }
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Audio"); }
    QString getHelpName() override { return QStringLiteral("Audio"); }
};

// The landscape menu of 800 x 480 as the application holds it: its application object,
// so that the frame's events queue and run, and the initialised frame.
struct MenuScene
{
    MenuScene()
    {
        g_graphics_width = 800;
        g_graphics_height = 480;
        g_screen_rotate = 0;
        g_virtual_screen_rotate = 0;
        instruments = std::make_unique<Instruments>();
        frame = std::make_unique<MenuFrame>();
        g_menuFrame = frame.get();
        frame->init();
        instruments->showNewMenu(true);
    }
    ~MenuScene()
    {
        frame.reset();
        g_menuFrame = nullptr;
        instruments.reset();
    }
    // One frame's event pass, without painting.
    void pass()
    {
        const std::lock_guard<std::recursive_mutex> locker(g_sm502Mutex);
        instruments->onVSync();
    }
    std::unique_ptr<Instruments> instruments;
    std::unique_ptr<MenuFrame> frame;
};

// Switching to a page of 30 labelled buttons: the page builds its widgets, the frame
// lays them out, and the whole frame is painted at 800 x 480.
void BM_PageSwitch30Buttons800x480(benchmark::State& state)
{
    MenuScene scene;
    ThirtyButtonsPage first;
    ThirtyButtonsPage second;
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    bool toSecond = true;
    for (auto _ : state) {
        scene.frame->showMenuScreenImpl(toSecond ? &second : &first);
        scene.frame->paintRecursive(&painter);
        toSecond = !toSecond;
    }
    // The page widgets go before the pages.
    scene.frame->showMenuScreenImpl(&first);
    painter.end();
    scene.frame.reset();
    g_menuFrame = nullptr;
}
BENCHMARK(BM_PageSwitch30Buttons800x480)->Unit(benchmark::kMillisecond);

// Resident memory in KiB, from /proc/self/status; 0 where it cannot be read.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Opening a page, a second on top, Back to the first and closing, 10,000 times, each
// step with its frame pass; the growth of resident memory after a warm-up round.
void BM_MenuCyclesRssGrowth(benchmark::State& state)
{
    constexpr int Cycles = 10000;
    constexpr int WarmUpCycles = 200;
    MenuScene scene;
    const auto cycle = [&scene] {
        scene.frame->showMenuWithMenuLock(new ThirtyButtonsPage, true);
        scene.frame->showMenuScreenAndAddToHistory(new ThirtyButtonsPage);
        scene.pass();
        scene.frame->onBackButton();
        scene.pass();
        scene.frame->closeMenu();
        scene.pass();
        scene.instruments->showNewMenu(true);
    };
    for (auto _ : state) {
        for (int i = 0; i < WarmUpCycles; ++i)
            cycle();
        const long before = residentKiB();
        for (int i = 0; i < Cycles; ++i)
            cycle();
        state.counters["rssGrowthKiB"] = double(residentKiB() - before);
    }
    state.counters["cycles"] = Cycles;
}
BENCHMARK(BM_MenuCyclesRssGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments = BenchPlatform::offscreenArguments(argc, argv);
    int qtArgc = int(arguments.size());
    QApplication app(qtArgc, arguments.data());
    // A frame that ran events saves the settings, and the gallery writes its pictures:
    // both into a temporary work folder laid out like the meter's, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    if (!BenchPlatform::enterWorkFolder(folder))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
