#include "config/defines.h"
#include "hardware/hardware.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrumentview/globalkeyboardview.h"
#include "menubase/action.h"
#include "menubase/button.h"
#include "menubase/globalaction.h"
#include "view/sramsprite.h"
#include "view/framebuffer.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "benchplatform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int ButtonCount = 12;

// The labels of a full button block: one and two lines, braces, a wide one.
std::vector<std::shared_ptr<Action>> blockActions()
{
    const char* const labels[ButtonCount] = {"Start",      "Stop",  "Reset\nLoudness", "{L/R}\nM/S",
                                             "M {S} I",    "Hold",  "Reset\nPeak",     "Gain +",
                                             "Gain -",     "Mute",  "Integration\nTime", "Next"};
    std::vector<std::shared_ptr<Action>> actions;
    for (const char* label : labels) {
        actions.push_back(std::make_shared<Action>(nullptr, QStringLiteral("Key"), QString::fromLatin1(label)));
        actions.back()->setButtonEnabled(true);
    }
    return actions;
}

// An 800 x 480 screen with its frame buffers.
struct ButtonScreen
{
    std::unique_ptr<VirtualFb> fb;
    ButtonScreen()
    {
        g_iHardwareConfiguration = 0;
        initHardware();
        fb = std::make_unique<VirtualFb>(nullptr);
        fb->setGeometry(0, 0, 800, 480);
        fb->Init();
        g_FrameBuffer.resetAllocation();
        g_screen_rotate = 0;
        g_screen_x_res = 800;
        g_screen_y_res = 480;
        g_graphics_width = 800;
        g_graphics_height = 480;
    }
};

// Widget::addActions on a 12-button block of 800 x 100: every button rendered at
// 10 points, one size fitted, every button rendered again.
void BM_ButtonFontFit12(benchmark::State& state)
{
    const auto actions = blockActions();
    Widget block(0, 0, 800, 100, nullptr);
    for (auto _ : state)
        block.addActions(actions, 1);
    state.SetItemsProcessed(state.iterations() * ButtonCount);
}
BENCHMARK(BM_ButtonFontFit12)->Unit(benchmark::kMillisecond);

// One frame's copy of 12 pre-rendered buttons into the frame buffer.
void BM_ButtonCopy12(benchmark::State& state)
{
    ButtonScreen screen;
    const auto actions = blockActions();
    Widget block(0, 380, 800, 100, nullptr);
    block.addActions(actions, 1);
    std::vector<Button*> buttons;
    for (int i = 0; i < block.getChildCount(); ++i)
        buttons.push_back(static_cast<Button*>(block.getChild(i)));
    for (auto _ : state) {
        for (Button* button : buttons)
            button->paintUpdateFramebuffer();
    }
    benchmark::DoNotOptimize(g_fb);
    state.SetItemsProcessed(state.iterations() * ButtonCount);
}
BENCHMARK(BM_ButtonCopy12)->Unit(benchmark::kMicrosecond);

// One rendering of a two-line label on a 130 x 46 button.
void BM_ButtonCreateImageTwoLines(benchmark::State& state)
{
    Button button(0, 0, 130, 46, QStringLiteral("Reset\nLoudness"), nullptr);
    button.setFontSize(12);
    for (auto _ : state)
        delete button.createImage(false);
}
BENCHMARK(BM_ButtonCreateImageTwoLines)->Unit(benchmark::kMicrosecond);

// A repaint of the global keyboard's view with all ten keys shown: the buttons thrown
// away, built again and fitted to one font size.
void BM_GlobalKeyboardViewRebuild10(benchmark::State& state)
{
    ButtonScreen screen;
    GlobalKeyboardInstrument keyboard;
    for (int index = 0; index < GlobalKeyboardInstrument::KeyCount; ++index) {
        keyboard.getKey(index)->setKeyFunction(KeyFunctionInstrument);
        keyboard.getKey(index)->setGlobalButtonVisible(true);
    }
    GlobalKeyboardView view(0, 0, 120, 460, &keyboard);
    for (auto _ : state)
        view.repaint();
    state.SetItemsProcessed(state.iterations() * GlobalKeyboardInstrument::KeyCount);
}
BENCHMARK(BM_GlobalKeyboardViewRebuild10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments = BenchPlatform::offscreenArguments(argc, argv);
    int qtArgc = int(arguments.size());
    QApplication app(qtArgc, arguments.data());
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    if (!BenchPlatform::enterWorkFolder(folder))
        return 1;
    initDefines();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
