#pragma once

#include "metertables.h"

#include "config/configmanager.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main function of a benchmark of the meter's models: debug output off, the
// meter's tables and scales ready, the registered benchmarks run, the preset gone.
// Benchmarks only: the support library itself does not link Google Benchmark.
inline int runMeterBenchmarks(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "default.debug=false");
    QCoreApplication app(argc, argv);
    MeterTables::prepare();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_configManager.terminate();
    return 0;
}
