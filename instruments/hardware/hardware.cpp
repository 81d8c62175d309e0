/*
 * Keeps the screen layout in global variables and passes system calls on to the installed
 * HardwareDevice. initHardware takes the layout from the format table, initByEnvironment from the
 * boot environment; both record the physical size, swap the logical one for portrait and allocate
 * new raster arrays. The crash path stands apart: prepareCrashWatchdog copies the watchdog
 * descriptor in advance, so that closeWatchdogFromSignal can work without calling the device.
 */
#include "hardware.h"

#include "application/debug.h"
#include "hardware/bootenvironment.h"
#include "hardware/hardwaredevice.h"
#include "hardware/systemfunctions.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

int g_iHardwareConfiguration = 3;
int g_screen_x_res = 0;
int g_screen_y_res = 0;
int g_physical_screen_x_res = 0;
int g_physical_screen_y_res = 0;
int g_screen_rotate = 0;
int g_virtual_screen_rotate = 0;
int g_rasterXCount = 32;
int g_rasterYCount = 18;
int* g_rasterPixelWidth = nullptr;
int* g_rasterPixelHeight = nullptr;
int g_graphics_width = 0;
int g_graphics_height = 0;

std::recursive_mutex g_i2cMutex;

namespace {

struct ScreenFormatRow
{
    int format;
    ScreenFormat screen;
};

static const ScreenFormatRow s_screenFormats[] = {
    {0, {800, 480, 0, false}},
    {1, {480, 800, 1, false}},
    {2, {1024, 600, 1, false}},
    {3, {1024, 600, 0, false}},
    {4, {480, 272, 1, false}},
    {5, {480, 272, 0, false}},
    {6, {272, 480, 0, true}},
    {7, {480, 272, 0, false}},
    {8, {272, 480, 1, false}},
    {9, {480, 272, 2, false}},
    {10, {272, 480, 3, false}},
    {11, {400, 550, 0, true}},
};

static const ScreenFormat s_fallbackScreenFormat = {1024, 600, 0, false};

// The crash handlers' own copy of the watchdog descriptor, -1 for none. Lock-free, so a
// handler may take it.
std::atomic<int> s_crashWatchdogDescriptor{-1};
// Stops the build on a platform where the atomic would need a lock, which a signal handler could
// wait on forever.
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int RasterLongCount = 32;
constexpr int RasterShortCount = 18;

// The arrays live until the library unloads; a new layout replaces them. Unfilled
// entries read 0 rather than garbage.
void allocateRasterArrays()
{
    // Both pointers start as null, so the first call deletes nothing. Pointers to the old arrays
    // must not be kept across a layout change.
    delete[] g_rasterPixelWidth;
    delete[] g_rasterPixelHeight;
    g_rasterPixelWidth = new int[size_t(std::max(g_rasterXCount, 0))]();
    g_rasterPixelHeight = new int[size_t(std::max(g_rasterYCount, 0))]();
}

void setPhysicalScreen(int width, int height)
{
    g_physical_screen_x_res = width;
    g_physical_screen_y_res = height;
    printf("screen resolution: %i x %i\n", width, height);
    printf("screen rotation: %i\n", g_screen_rotate);
}

// A positive decimal value of the boot environment, or the fallback.
int environmentNumber(const char* key, int fallback)
{
    const char* text = envGet(key);
    if (!text)
        return fallback;
    bool ok = false;
    const int value = QByteArray(text).trimmed().toInt(&ok);
    // Zero is accepted as well; a negative number or text that is not a number gives the fallback.
    return ok && value >= 0 ? value : fallback;
}

} // namespace

ScreenFormat screenFormat(int format)
{
    // Rows are found by their number, not by their position in the table.
    for (const ScreenFormatRow& row : s_screenFormats) {
        if (row.format == format)
            return row.screen;
    }
    return s_fallbackScreenFormat;
}

// Format 2 keeps the physical size 1024 x 600, and its rotation 1 makes the logical size 600 x
// 1024 with an 18 x 32 raster. Format 6 is stored as 272 x 480 already, so it gets the tall raster
// without a swap.
int initHardware()
{
    TRACE_FUNCTION();
    g_screen_rotate = 0;
    g_virtual_screen_rotate = 0;
    const ScreenFormat format = screenFormat(g_iHardwareConfiguration);
    g_screen_x_res = format.width;
    g_screen_y_res = format.height;
    g_screen_rotate = format.rotation;
    g_virtual_screen_rotate = format.virtualRotation ? 1 : 0;
    setPhysicalScreen(format.width, format.height);

    const bool portrait = isVerticalScreen(g_screen_rotate);
    if (portrait)
        std::swap(g_screen_x_res, g_screen_y_res);
    const bool tall = portrait || g_virtual_screen_rotate;
    g_rasterXCount = tall ? RasterShortCount : RasterLongCount;
    g_rasterYCount = tall ? RasterLongCount : RasterShortCount;
    // Must follow the raster counts, which give the array sizes.
    allocateRasterArrays();
    return 0;
}

void releaseHardware()
{
}

void initByEnvironment()
{
    TRACE_FUNCTION();
    // These values stay when the environment can't be loaded, and each one stays when its own key
    // is missing or unusable.
    g_screen_x_res = 480;
    g_screen_y_res = 272;
    g_screen_rotate = 0;
    g_virtual_screen_rotate = 0;
    if (envInit() == 0) {
        g_screen_x_res = environmentNumber("X", g_screen_x_res);
        g_screen_y_res = environmentNumber("Y", g_screen_y_res);
        g_virtual_screen_rotate = environmentNumber("R", g_virtual_screen_rotate);
    }
    // Has to come before the swap, since the physical size is the one without rotation.
    setPhysicalScreen(g_screen_x_res, g_screen_y_res);
    if (isVerticalScreen(g_virtual_screen_rotate)) {
        std::swap(g_screen_x_res, g_screen_y_res);
        // Swaps whatever counts are set, so a portrait layout relies on the initial 32 x 18 still
        // being in place.
        std::swap(g_rasterXCount, g_rasterYCount);
    }
    allocateRasterArrays();
}

// Only the logical layout turns; the physical size and g_screen_rotate stay. The new raster arrays
// read 0 until they are filled again.
void FlipScreenRotation()
{
    TRACE_FUNCTION();
    // Every toggle swaps, so flipping twice gives the layout back.
    g_virtual_screen_rotate = g_virtual_screen_rotate ? 0 : 1;
    std::swap(g_screen_x_res, g_screen_y_res);
    std::swap(g_rasterXCount, g_rasterYCount);
    allocateRasterArrays();
}

// Tells the meter's start script that the application ended on purpose.
void createExitFile()
{
    TRACE_FUNCTION();
    // The file is left empty; its existence is the message.
    if (FILE* file = std::fopen("/tmp/instruments-exit", "w"))
        std::fclose(file);
    fileSync();
}

// No trace scope: it must report errno as the failed call left it.
void printError(const char* text)
{
    // Saved first because printf may itself change errno.
    const int error = errno;
    printf("%s: %i %s\n", text ? text : "", error, std::strerror(error));
}

void fileSync()
{
    HardwareDevice::current().fileSync();
}

void watchdogKeepalive()
{
    HardwareDevice::current().watchdogKeepalive();
}

void closeWatchdog()
{
    HardwareDevice::current().closeWatchdog();
}

void prepareCrashWatchdog()
{
    TRACE_FUNCTION();
    // Closes an earlier copy, so repeated calls don't leak descriptors. If the device has none
    // now, the crash handlers are left with -1 and do nothing.
    releaseCrashWatchdog();
    const int device = HardwareDevice::current().watchdogDescriptor();
    if (device < 0)
        return;
    // A copy of its own: the device may close its descriptor, and the number be reused.
    const int copy = fcntl(device, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        printError("prepareCrashWatchdog: can't copy the watchdog descriptor");
        return;
    }
    s_crashWatchdogDescriptor.store(copy);
}

void releaseCrashWatchdog()
{
    // The exchange hands the descriptor to one caller only, so it is never closed twice, even if a
    // crash handler runs in between. No character is written, so this does not disarm the
    // watchdog, and the device's own descriptor stays open.
    const int descriptor = s_crashWatchdogDescriptor.exchange(-1);
    if (descriptor >= 0)
        ::close(descriptor);
}

void closeWatchdogFromSignal()
{
    // Only an atomic exchange, write and close are used from here on, all of which are allowed in
    // a signal handler. A second crash signal finds -1 and returns.
    const int descriptor = s_crashWatchdogDescriptor.exchange(-1);
    if (descriptor < 0)
        return;
    // The magic character: the watchdog stops instead of resetting the meter once its
    // device is closed.
    const ssize_t written = ::write(descriptor, "V", 1);
    (void)written;
    ::close(descriptor);
}

void restart()
{
    HardwareDevice::current().restart();
}

QString getDeviceRoot()
{
    TRACE_FUNCTION();
    return HardwareDevice::current().deviceRoot();
}

void exitProcess(int status)
{
    TRACE_FUNCTION();
    HardwareDevice::current().exitProcess(status);
}

void quillon::reboot()
{
    HardwareDevice::current().reboot();
}
