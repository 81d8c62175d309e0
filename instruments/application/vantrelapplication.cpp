#include "application/vantrelapplication.h"

#include "application/debug.h"
#include "application/frameratemeter.h"
#include "application/instruments.h"
#include "application/loudnessthread.h"
#include "application/threads.h"
#include "client/instrumentsclient.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/hardware.h"
#include "hardware/se95.h"
#include "hardware/systemfunctions.h"
#include "menubase/menuframe.h"
#include "view/fastfont.h"
#include "view/touchcalibration.h"
#include "view/virtualfb.h"

#include <QDebug>
#include <QDir>
#include <QTimer>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

FastFont* g_fonts[4] = {nullptr, nullptr, nullptr, nullptr};

namespace {

struct sigaction g_previousSegv;
struct sigaction g_previousFpe;
struct sigaction g_previousAbrt;
bool g_crashHandlersInstalled = false;

void writeText(const char* text)
{
    ssize_t written = ::write(STDOUT_FILENO, text, strlen(text));
    (void)written;
}

// Ends the process by the signal itself, so that a waiting parent and core dumps see
// the crash: the default action comes back and the signal, blocked while its handler
// runs, is let through. The exit status is the fall-back should the raise return.
void dieBySignal(int signal)
{
    struct sigaction fallback;
    memset(&fallback, 0, sizeof(fallback));
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t pending;
    sigemptyset(&pending);
    sigaddset(&pending, signal);
    pthread_sigmask(SIG_UNBLOCK, &pending, nullptr);
    ::raise(signal);
    _exit(128 + signal);
}

// Async-signal-safe: the trace goes to the descriptor and the log prepared in advance,
// the watchdog is closed through its prepared descriptor and no device object is called;
// the signal is raised again with its default action, so the process ends as crashed.
void crashHandler(int signal)
{
    if (signal == SIGSEGV)
        writeText("\n********* segmentation fault *********\n");
    else if (signal == SIGFPE)
        writeText("\n********* floating point exception *********\n");
    else
        writeText("\n********* abort *********\n");
    printFunctionTrace();
    saveFunctionTrace();
    closeWatchdogFromSignal();
    dieBySignal(signal);
}

void exitHandler()
{
    closeWatchdog();
    printf("exitHandler\n\n");
}

void installOne(int signal, struct sigaction* previous, const char* failure)
{
    struct sigaction action;
    memset(&action, 0, sizeof(action));
    action.sa_handler = crashHandler;
    sigemptyset(&action.sa_mask);
    // A second fault inside the handler ends the process at once.
    action.sa_flags = SA_RESETHAND;
    if (sigaction(signal, &action, previous) != 0)
        qFatal("%s", failure);
}

void loadSlideShow()
{
    TRACE_FUNCTION();
    const QDir folder(QStringLiteral("diashow"));
    if (!folder.exists())
        return;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (!name.endsWith(QLatin1String(".png"), Qt::CaseSensitive))
            continue;
        const QString path = QStringLiteral("diashow/") + name;
        QImage* image = new QImage(path);
        if (image->isNull()) {
            printf("image: %s could not be loaded\n", qPrintable(path));
            delete image;
            continue;
        }
        printf("image: %s, width: %i height: %i\n", qPrintable(path), image->width(), image->height());
        g_images.append(image);
    }
}

// The instrument view shows the orientation its host set it up in, as after the host
// turned it. The rotation setting chooses the folder of the start-up preset and tells the
// host that preset's orientation, so it must say so before the start-up preset is
// chosen; it is saved at once, since every preset load reads the file again.
void recordHostScreenOrientation()
{
    if (OvLibMode::g_OvHostWidget != OvLibMode::HostWidgetInstruments)
        return;
    const bool vertical = isVerticalScreen(g_screen_rotate) || g_virtual_screen_rotate != 0;
    if (g_globalConfig->isScreenRotate() == vertical)
        return;
    g_globalConfig->setScreenRotate(vertical);
    g_globalConfig->save(false);
}

} // namespace

void installCrashHandlers()
{
    TRACE_FUNCTION();
    if (g_crashHandlersInstalled)
        return;
    if (crashLogPath().isEmpty())
        prepareCrashLog();
    prepareCrashWatchdog();
    installOne(SIGSEGV, &g_previousSegv, "can't register segmentation fault signal handler");
    installOne(SIGFPE, &g_previousFpe, "can't register SIGFPE signal handler");
    installOne(SIGABRT, &g_previousAbrt, "can't register SIGABRT signal handler");
    g_crashHandlersInstalled = true;
}

void uninstallCrashHandlers()
{
    TRACE_FUNCTION();
    if (!g_crashHandlersInstalled)
        return;
    sigaction(SIGSEGV, &g_previousSegv, nullptr);
    sigaction(SIGFPE, &g_previousFpe, nullptr);
    sigaction(SIGABRT, &g_previousAbrt, nullptr);
    releaseCrashWatchdog();
    g_crashHandlersInstalled = false;
}

void StartHelperTimer(tagThreadContainer* container)
{
    TRACE_FUNCTION();
    if (container && container->timer)
        container->timer->start(FrameLoopIntervalMs);
}

void StopHelperTimer(tagThreadContainer* container)
{
    TRACE_FUNCTION();
    if (container && container->timer)
        container->timer->stop();
}

Instruments* StartVantrelApplication(int argc, char** argv, tagThreadContainer** container, CInstrumentsClient* client)
{
    TRACE_FUNCTION();
    static bool exitHandlerRegistered = false;
    if (!exitHandlerRegistered) {
        atexit(exitHandler);
        exitHandlerRegistered = true;
    }
    setlocale(LC_NUMERIC, "C");
    installCrashHandlers();
    loadSlideShow();
    initDefines();
    // The settings object registers its settings once for its whole life.
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
    g_globalConfig->load();

    qDebug() << "init hardware...";
    if (initHardware() != 0)
        qFatal("hardware initialization failed");
    if (!g_cyclone)
        g_cyclone = new Cyclone();
    if (!g_mainboardSe95)
        g_mainboardSe95 = new SE95(SE95::SensorPositionMainboard);

    char mouse[64];
    snprintf(mouse, sizeof(mouse), "Auto:accel=%.1f:accel_limit=%i", double(g_globalConfig->getMouseAcceleration()),
             g_globalConfig->getMouseAccelerationLimit());
    quillon::setenv("QWS_MOUSE_PROTO", mouse, 1);

    if (argc > 2 && argv && argv[2] && strcmp(argv[2], "safe") == 0) {
        printf("starting in safe mode with default preset\n");
        g_globalConfig->setStartupPresetName(QStringLiteral("DEFAULT"));
    }
    if (g_globalConfig->isSmartDevice()) {
        const QString model = g_globalConfig->getModelNumber();
        if (!model.toUpper().contains(QLatin1String("SMART")))
            g_globalConfig->getModelNumberAttribute()->setValue(model + QStringLiteral(" SMART"));
    }
    g_globalConfig->save(false);

    g_graphics_width = g_screen_x_res;
    g_graphics_height = g_screen_y_res;
    if (g_globalConfig->isSimulate7inch()) {
        const bool vertical = isVerticalScreen(g_screen_rotate);
        g_graphics_width = vertical ? 480 : 800;
        g_graphics_height = vertical ? 800 : 480;
    }

    g_boardController.init();
    g_configManager.init();
    g_configManager.ResetIsCompatibleMap(true);
    g_globalConfig->load();
    recordHostScreenOrientation();

    qDebug() << "starting application now...";
    Instruments* instruments = nullptr;
    // Without a host widget the root widget would become a window of its own.
    if (QWidget* hostWidget = client ? client->GetHostWidget() : nullptr) {
        g_VirtualFbMainWidget = hostWidget;
        instruments = new Instruments(hostWidget);
        client->SetInstruments(instruments);
    }
    setlocale(LC_NUMERIC, "C");

    g_font10 = new FastFont(10);
    g_font14 = new FastFont(14);
    g_font18 = new FastFont(18);
    g_font48 = new FastFont(48);
    g_fonts[0] = g_font10;
    g_fonts[1] = g_font14;
    g_fonts[2] = g_font18;
    g_fonts[3] = g_font48;
    if (client)
        client->updateLanguage();

    if (instruments)
        instruments->init();

    // The threads and the frame timer drive the Instruments object: none without it.
    if (container && instruments)
        *container = new tagThreadContainer;
    else if (!container)
        qDebug() << "No Threads started, missing temporary thread container pointer.";
    initTouchscreenCalibration();
    qDebug() << "Initialization finished.";

    if (container && *container && instruments) {
        QObject::connect((*container)->timer, &QTimer::timeout, instruments, &Instruments::onIdle);
        StartHelperTimer(*container);
    }
    return instruments;
}

int TerminateVantrelApplication(Instruments* instruments, tagThreadContainer** container)
{
    TRACE_FUNCTION();
    printf("TerminateVantrelApplication\n");
    // The threads end before anything they use goes away.
    if (container) {
        delete *container;
        *container = nullptr;
    }
    // Widgets go before the groups and the fonts they use.
    if (instruments) {
        instruments->removeWidgets();
        delete g_menuFrame;
        g_menuFrame = nullptr;
        if (g_VirtualFbMainWidget == instruments->parentWidget())
            g_VirtualFbMainWidget = nullptr;
        delete instruments;
    }
    g_configManager.terminate();
    stopLoudnessLogStore();
    terminateDefines();
    deleteTochscreenCalibration();
    for (FastFont** font : {&g_font10, &g_font14, &g_font18, &g_font48}) {
        delete *font;
        *font = nullptr;
    }
    for (FastFont*& font : g_fonts)
        font = nullptr;
    releaseHardware();
    closeWatchdog();
    delete g_mainboardSe95;
    g_mainboardSe95 = nullptr;
    delete g_cyclone;
    g_cyclone = nullptr;
    uninstallCrashHandlers();
    return 0;
}
