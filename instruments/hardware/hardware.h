#pragma once

#include "hardware/hardwaretypes.h"

#include <QString>

#include <mutex>

// Screen format chosen by the plug-in instance before the meter application starts.
extern int g_iHardwareConfiguration;
// Logical screen size, after a portrait rotation has swapped it.
extern int g_screen_x_res;
extern int g_screen_y_res;
// Screen size before any swap: the stored frame-buffer layout.
extern int g_physical_screen_x_res;
extern int g_physical_screen_y_res;
// Frame-buffer rotation in quarter turns; 1 and 3 are portrait.
extern int g_screen_rotate;
// 1 when a portrait layout is drawn on an unrotated buffer.
extern int g_virtual_screen_rotate;
extern int g_rasterXCount;
extern int g_rasterYCount;
// Pixel size of every raster column and row; filled by the screen rebuild.
extern int* g_rasterPixelWidth;
extern int* g_rasterPixelHeight;
// Drawing surface size, set by the start function and the plug-in instance.
extern int g_graphics_width;
extern int g_graphics_height;

// Guards the I2C bus; a leaf lock, taken alone or innermost.
extern std::recursive_mutex g_i2cMutex;

struct ScreenFormat
{
    int width;
    int height;
    int rotation;
    bool virtualRotation;
};

// The row for a format number; unknown numbers get the 1024 x 600 fall-back.
ScreenFormat screenFormat(int format);

// Configures the screen from g_iHardwareConfiguration; always 0 on the desktop.
int initHardware();
void releaseHardware();
// Screen set-up from the boot environment keys "X", "Y" and "R".
void initByEnvironment();
void FlipScreenRotation();

void createExitFile();
void printError(const char* text);
void fileSync();
void watchdogKeepalive();
void closeWatchdog();
// Takes a copy of the device's watchdog descriptor for the crash handlers, replacing an
// earlier one; the release closes it. Neither may run in a signal handler.
void prepareCrashWatchdog();
void releaseCrashWatchdog();
// Async-signal-safe: disarms the watchdog through the prepared descriptor alone (nothing
// without one) and closes it.
void closeWatchdogFromSignal();
void restart();
// The installed device's root of the meter's file system; empty when it has none.
QString getDeviceRoot();
// Ends the application through the installed device.
void exitProcess(int status);

// Kept out of the global namespace so that it can never bind to the C library's
// reboot(2).
namespace quillon {
void reboot();
}
