/*
 * Times one update() of a control bar that already holds its actions. main sets the process up in
 * a fixed order: the Qt application, a temporary work folder, initDefines(), and then the
 * benchmark run.
 */
#include "config/defines.h"
#include "menubase/action.h"
#include "menubase/controlbar.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "benchplatform.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One rebuild of a 402-pixel bar with six actions in six slots: buttons, page slots
// and the painted background.
void BM_ControlbarUpdateSixButtons(benchmark::State& state)
{
    Controlbar bar(0, 0, 402, 60, nullptr);
    const char* const labels[] = {"Start", "Stop", "Reset\nLoudness", "Hold", "Gain +", "Gain -"};
    for (const char* label : labels)
        bar.addAction(std::make_shared<Action>(nullptr, QStringLiteral("Key"), QString::fromLatin1(label)));
    for (auto _ : state)
        bar.update();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ControlbarUpdateSixButtons)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments = BenchPlatform::offscreenArguments(argc, argv);
    // QApplication keeps a reference to this count and uses the array, so both stay alive in main
    // for as long as the application does.
    int qtArgc = int(arguments.size());
    QApplication app(qtArgc, arguments.data());
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    // A failed change of folder ends the program with 1 before a benchmark has run.
    if (!BenchPlatform::enterWorkFolder(folder))
        return 1;
    initDefines();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
