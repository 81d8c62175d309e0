// The frame loop of the application's root widget.
#include "application/instruments.h"

#include "application/debug.h"
#include "application/frameratemeter.h"
#include "application/loudnessthread.h"
#include "application/threads.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "instrument/instrument.h"
#include "menu/menupageregistry.h"
#include "menubase/menuframe.h"
#include "utility/profile.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/widget.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <mutex>

// Stays 0 until the first measurement, which runningFrameRate takes as the sign to use the timer's
// rate.
float g_fps = 0.0f;
int g_fpsi = 0;
int g_lostFrames = 0;
float g_paintSum = 0.0f;
float g_dynamicSum = 0.0f;
int g_touchscreenX = 0;
int g_touchscreenY = 0;
int g_filteredPressure = 0;
QList<QImage*> g_images;
QImage* g_testImage = nullptr;
int g_imagesIndex = 0;
int g_imagesDelay = 0;
// Held by paintScreen for its whole pass; being recursive, it can be locked again by the same
// thread during that pass.
std::recursive_mutex g_sm502Mutex;

namespace {

FrameRateMeter g_frameRateMeter;
bool g_highPrioritySet = false;

// Copies the menu picture's area into the upright screen buffer a row at a time, as far
// as the buffer of size pixels reaches.
void copyMenuRows(const QImage& image, const QRect& area, long long size)
{
    const long long width = area.width();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Offsets are 64-bit, so a large row number cannot overflow the product.
        const long long start = (long long)y * g_screen_x_res + area.left();
        // Pixels before the buffer's start are left out at both source and target: a start of -10
        // with a width of 100 skips 10 and copies at most 90.
        const long long skipped = std::max(0LL, -start);
        const long long count = std::min(width, size - start) - skipped;
        if (count <= 0)
            continue;
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::memcpy(g_fb + start + skipped, row + area.left() + skipped, size_t(count) * sizeof(QRgb));
    }
}

} // namespace

void Instruments::init()
{
    TRACE_FUNCTION();
    startLoudnessLogStore();
    // The command thread joins here once it exists.
    createMenuImage();
    // A repeated init keeps the existing menu frame.
    if (!g_menuFrame) {
        g_menuFrame = new MenuFrame;
        g_menuFrame->init();
    }
    registerMenuPages();
    // A new frame-buffer widget brings a new video-memory pool; the views of a screen
    // built before hold sprites in the old one.
    if (g_mainWidget)
        removeWidgets();
    InitOverlay(this);
    QCoreApplication::processEvents();
    show();
    // Loads the start-up preset.
    initInstrumentView(false, true, true);
}

void Instruments::onIdle()
{
    TRACE_FUNCTION();
    painterFunction();
}

// Runs one frame: the audio groups and DSP data are updated before the painting, and the buffers
// are swapped after it.
void painterFunction()
{
    TRACE_FUNCTION();
    g_frameRateMeter.countFrame();
    updateAudioGroups();
    updateDspData();
    if (g_instruments)
        g_instruments->paintScreen();
    g_FrameBuffer.swapFramebuffer();
}

void Instruments::paintScreen()
{
    TRACE_FUNCTION();
    // The lock lasts to the end of the method, so it also covers onVSync and the instruments'
    // updates.
    const std::lock_guard<std::recursive_mutex> locker(g_sm502Mutex);
    if (!g_images.isEmpty()) {
        // The delay alternates between 1 and 0, so the picture changes on every second frame. The
        // index is raised before use, so a list of several images starts with its second one.
        if (g_imagesDelay != 0) {
            --g_imagesDelay;
        } else {
            g_imagesDelay = 1;
            if (++g_imagesIndex >= g_images.size())
                g_imagesIndex = 0;
            g_testImage = g_images.at(g_imagesIndex);
        }
    }
    // A test image takes precedence over both the menu and the instruments.
    if (g_testImage) {
        if (g_fb) {
            const int w = g_physical_screen_x_res;
            const int h = g_physical_screen_y_res;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    uint32_t pixel = 0;
                    // Image pixels are forced opaque; screen pixels outside the image become 0.
                    if (x < g_testImage->width() && y < g_testImage->height())
                        pixel = g_testImage->pixel(x, y) | 0xff000000u;
                    g_fb[y * w + x] = pixel;
                }
            }
        }
    } else if (menuVisible) {
        paintMenu();
    } else {
        paintInstruments();
    }
    onVSync();
    // Instruments are not updated while the menu is visible.
    if (!menuVisible) {
        for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
            for (Instrument* instrument : group->getInstrumentList())
                instrument->update();
        }
    }
}

void Instruments::paintInstruments()
{
    TRACE_FUNCTION();
    // Done on the first instrument paint rather than in init, so that the call comes from the
    // painting thread, and only once.
    if (!g_highPrioritySet) {
        g_highPrioritySet = true;
        setHighThreadPriority();
    }
    Profile stopWatch;
    if (!g_mainWidget)
        return;
    // Counts the full repaints still due, one per frame: a value of 2 clears and redraws
    // everything in this frame and the next.
    if (g_dirtyCount != 0) {
        --g_dirtyCount;
        deClearClipRectangle();
        fillRect(0, 0, g_graphics_width, g_graphics_height, getSM502SchemeColor(SchemeColor0));
        g_mainWidget->repaint();
        g_mainWidget->paintUpdateRecursive();
    }
    // These passes run in every frame, after any full repaint. Their order matters where they
    // overlap, since a later pass draws over an earlier one.
    g_mainWidget->paintUpdateFramebufferRecursive();
    g_mainWidget->paintStaticBackgroundRecursive();
    g_mainWidget->paintDynamicRecursive();
    g_mainWidget->paintDynamicFramebufferRecursive();
    g_mainWidget->paintFastRecursive();
    g_mainWidget->paintStaticForegroundRecursive();
    // Milliseconds for the whole paint, a full repaint included: 12500 microseconds give 12.5.
    if (g_globalConfig && g_globalConfig->isPaintDebug())
        g_paintSum = float(stopWatch.getElapsedMicroseconds()) / 1000.0f;
}

void Instruments::paintMenu()
{
    TRACE_FUNCTION();
    if (!menuImage || !menuPainter)
        return;
    // The menu is drawn into its image only when the count stands at exactly 3. The loop below
    // then copies that image out once per remaining count, so a request of 3 draws once and copies
    // three times; a count of 1 or 2 only copies again.
    if (menuRepaintCount == 3 && g_menuFrame)
        g_menuFrame->paintRecursive(menuPainter);
    while (menuRepaintCount != 0) {
        --menuRepaintCount;
        QRect area(0, 0, g_graphics_width, g_graphics_height);
        // With clipping set, only the bounding box of the clipped region is copied.
        if (menuPainter->hasClipping())
            area = menuPainter->clipRegion().boundingRect();
        // Keeps the row and column reads below inside the menu image.
        area &= menuImage->rect();
        const int w = g_physical_screen_x_res;
        const int h = g_physical_screen_y_res;
        const long long size = (long long)w * h;
        // An upright screen takes whole rows; the other rotations have to place each pixel
        // separately.
        if (g_fb && size > 0 && g_screen_rotate == 0) {
            copyMenuRows(*menuImage, area, size);
        } else if (g_fb && size > 0) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                const QRgb* row = reinterpret_cast<const QRgb*>(menuImage->constScanLine(y));
                for (int x = area.left(); x <= area.right(); ++x) {
                    long long index;
                    switch (g_screen_rotate) {
                    // Image rows become screen columns, starting at the right edge: with w = 480,
                    // pixel (0, 0) goes to index 479 and (1, 0) to 959, one row below.
                    case 1: index = (long long)x * w + (w - 1 - y); break;
                    // Half a turn: pixel (0, 0) lands on the last pixel of the buffer, index w * h
                    // - 1.
                    case 2: index = (long long)(h - 1 - y) * w + (w - 1 - x); break;
                    case 3: index = (long long)x * w + y; break;
                    default: index = (long long)y * g_screen_x_res + x; break;
                    }
                    // A drawing area larger than the buffer must not write past it.
                    if (index >= 0 && index < size)
                        g_fb[index] = row[x];
                }
            }
        }
        // A fresh painter starts without the old clipping and other state. The old one goes first,
        // because an image can have only one active painter at a time.
        if (menuRepaintCount == 0) {
            delete menuPainter;
            menuPainter = new QPainter(menuImage);
        }
        // Each copy is swapped and waits for its own sync before the next, so the loop holds up
        // the frame loop until the count reaches 0.
        g_FrameBuffer.swapFramebuffer();
        if (g_vsyncThread)
            g_vsyncThread->vsyncWait();
    }
}
