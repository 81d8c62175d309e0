#pragma once
// The meter's screen for the benchmarks that draw into it, and their quiet main.

#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "view/sm502.h"
#include "view/virtualfb.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace BenchScreen {

inline void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The 800 x 480 screen with its three buffers, its pool and the colour palettes, made
// once.
inline void prepare()
{
    static std::unique_ptr<VirtualFb> fb;
    if (fb)
        return;
    g_iHardwareConfiguration = 0;
    initHardware();
    deClearClipRectangle();
    fb = std::make_unique<VirtualFb>(nullptr);
    fb->setGeometry(0, 0, g_physical_screen_x_res, g_physical_screen_y_res);
    fb->Init();
    initColorPalettes();
}

// Runs the benchmarks on the offscreen platform without Qt's messages.
inline int run(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchScreen
