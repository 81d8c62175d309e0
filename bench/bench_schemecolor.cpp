/*
 * Times the colour lookups by role and by instrument index, and the saving and loading of the
 * global settings as an XML tree. The benchmarks share one set-up, which runs on the first call
 * and leaves the settings and palettes in global state for the rest. Saving includes turning the
 * tree into text, whereas loading reads a tree already in memory.
 */
#include "config/globalconfig.h"
#include "config/schemecolor.h"
#include "datamodel/data.h"
#include "utility/fastxml.h"

#include <QString>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void prepare()
{
    // The library enters each benchmark function more than once, so the flag keeps the global
    // set-up from being repeated.
    static bool done = false;
    if (done)
        return;
    initGlobalConfigDefines();
    g_globalConfig->init(false);
    initColorPalettes();
    done = true;
}

// Views ask for scheme colours for every element they paint.
void BM_schemeColor(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        // Adding the colours up and handing over the sum keeps the compiler from dropping the
        // lookups.
        unsigned int sum = 0;
        for (int role = 0; role < SchemeColorCount; ++role)
            sum += getSM502SchemeColor(SchemeColor(role));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SchemeColorCount);
}

void BM_instrumentColor(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        unsigned int sum = 0;
        for (int index = 0; index < 32; ++index)
            sum += getSM502InstrumentColor(index);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 32);
}

// The settings are serialised and compared whenever the menus check for changes.
void BM_saveGlobalConfig(benchmark::State& state)
{
    prepare();
    for (auto _ : state) {
        // A new tree for each pass, so nodes do not pile up; freeing it is timed too.
        std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("GlobalConfig")));
        g_globalConfig->save(root.get());
        QString text;
        QTextStream stream(&text);
        xmlWriteFile(&stream, root.get());
        stream.flush();
        benchmark::DoNotOptimize(text);
    }
}

void BM_loadGlobalConfig(benchmark::State& state)
{
    prepare();
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("GlobalConfig")));
    // The tree comes from the current settings, so each load writes back the values they already
    // hold.
    g_globalConfig->save(root.get());
    for (auto _ : state)
        g_globalConfig->load(root.get());
}

} // namespace

BENCHMARK(BM_schemeColor);
BENCHMARK(BM_instrumentColor);
BENCHMARK(BM_saveGlobalConfig)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_loadGlobalConfig)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
