#pragma once
// The meter's screen for the benchmarks that draw into it, and their quiet main.

#include "metertables.h"
#include "testpaths.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "instrumentview/bargraphicsinfo.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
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

// The screen of a format with its buffers, an empty pool, no cached bar graphics and a
// root widget, for a benchmark's own screen.
struct MeterScreen
{
    explicit MeterScreen(int format)
    {
        g_iHardwareConfiguration = format;
        initHardware();
        deClearClipRectangle();
        fb = std::make_unique<VirtualFb>(nullptr);
        fb->setGeometry(0, 0, g_physical_screen_x_res, g_physical_screen_y_res);
        fb->Init();
        g_FrameBuffer.resetAllocation();
        clearBarGraphicsCache();
        root = std::make_unique<Widget>(0, 0, g_screen_x_res, g_screen_y_res, nullptr);
        g_mainWidget = root.get();
    }
    ~MeterScreen() { g_mainWidget = nullptr; }

    std::unique_ptr<VirtualFb> fb;
    std::unique_ptr<Widget> root;
};

// What a view benchmark's program makes before its benchmarks run, besides the meter's
// tables, the colour palettes and the 10-point font.
struct ViewSetup
{
    bool shippedScales = true;
    // Run before the screen is made, such as the settings the screen depends on.
    std::function<void()> beforeScreen;
    // The hardware and the frame buffer of a screen format, or none with -1.
    int screenFormat = -1;
    bool largeFont = false;
    bool rootWidget = false;
    bool instruments = true;
};

// Runs a view benchmark's benchmarks on the offscreen platform without Qt's messages,
// in a temporary work folder that keeps the font cache.
inline int runViews(int argc, char** argv, const ViewSetup& setup = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    QDir().mkpath(QStringLiteral("../fonts/fastfont"));
    MeterTables::prepare();
    if (setup.shippedScales)
        g_scaleManager.loadScales(TestSupport::sourcePath("resources/vantrelfs/scale/"));
    if (setup.beforeScreen)
        setup.beforeScreen();
    std::unique_ptr<VirtualFb> fb;
    if (setup.screenFormat >= 0) {
        g_iHardwareConfiguration = setup.screenFormat;
        initHardware();
        deClearClipRectangle();
        fb = std::make_unique<VirtualFb>(nullptr);
        fb->setGeometry(0, 0, g_physical_screen_x_res, g_physical_screen_y_res);
        fb->Init();
    }
    initColorPalettes();
    g_font10 = new FastFont(10);
    if (setup.largeFont)
        g_font48 = new FastFont(48);
    std::unique_ptr<Widget> root;
    if (setup.rootWidget) {
        root = std::make_unique<Widget>(0, 0, g_screen_x_res, g_screen_y_res, nullptr);
        g_mainWidget = root.get();
    }
    std::unique_ptr<Instruments> instruments;
    if (setup.instruments) {
        instruments = std::make_unique<Instruments>();
        g_instruments = instruments.get();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    g_instruments = nullptr;
    g_mainWidget = nullptr;
    g_configManager.terminate();
    return 0;
}

} // namespace BenchScreen
