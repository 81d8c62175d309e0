#pragma once
// The main of the configurator's benchmark programs: the configurator's application
// object on the offscreen platform, with the standard folders in test mode.

#include "benchplatform.h"

#include "ovconf/ovconfapp.h"

#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <vector>

namespace OvConfBench {

inline int runBenchmarks(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    std::vector<char*> arguments = BenchPlatform::offscreenArguments(argc, argv);
    int applicationArgc = int(arguments.size());
    OvConfApp app(applicationArgc, arguments.data());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace OvConfBench
