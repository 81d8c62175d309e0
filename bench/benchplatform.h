#pragma once
// What every benchmark program with widgets needs before its application object.

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <vector>

namespace BenchPlatform {

// The program's arguments with "-platform offscreen" added, unless QT_QPA_PLATFORM
// chooses a platform: widgets need one even without a display, and it is asked for on
// the command line Qt reads, not through the environment.
inline std::vector<char*> offscreenArguments(int argc, char** argv)
{
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    std::vector<char*> arguments(argv, argv + argc);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        arguments.push_back(platformOption);
        arguments.push_back(offscreen);
    }
    return arguments;
}

// Makes <folder>/fs/work the current folder, laid out like the meter's, so that what the
// benchmarked code saves never reaches the user's files.
inline bool enterWorkFolder(const QTemporaryDir& folder)
{
    const QString work = folder.path() + QStringLiteral("/fs/work");
    return folder.isValid() && QDir().mkpath(work) && QDir::setCurrent(work);
}

// The whole main of a benchmark program with widgets: the application on the offscreen
// platform, the standard locations in test mode, a temporary work folder, then the
// benchmarks. Returns the program's exit status.
inline int runWidgetBenchmarks(int argc, char** argv)
{
    std::vector<char*> arguments = offscreenArguments(argc, argv);
    int qtArgc = int(arguments.size());
    QApplication app(qtArgc, arguments.data());
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir folder;
    if (!enterWorkFolder(folder))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchPlatform
