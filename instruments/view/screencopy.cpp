/*
 * Copies the spare screen buffer into memory of its own and can write that copy as a picture. The
 * lock covers only the copying, so the slower turning and saving run without it.
 */
#include "view/screencopy.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "view/framebuffer.h"

#include <QDebug>
#include <QImage>
#include <QIODevice>
#include <QTransform>

#include <algorithm>
#include <memory>
#include <mutex>

uint32_t* getScreenshot()
{
    TRACE_FUNCTION();
    const std::lock_guard<std::recursive_mutex> locker(g_sm502Mutex);
    const long long pixels = (long long)g_physical_screen_x_res * g_physical_screen_y_res;
    if (!g_fb2 || pixels <= 0)
        return nullptr;
    auto* copy = new uint32_t[size_t(pixels)];
    std::copy(g_fb2, g_fb2 + pixels, copy);
    return copy;
}

void saveScreenshot(QIODevice* device)
{
    TRACE_FUNCTION();
    qDebug() << "saveScreenshot";
    const std::unique_ptr<uint32_t[]> pixels(getScreenshot());
    if (!pixels || !device)
        return;
    const int width = g_physical_screen_x_res;
    const int height = g_physical_screen_y_res;
    // QImage uses this memory without copying it, so pixels must outlive image. RGB32 ignores the
    // top byte of a pixel.
    const QImage image(reinterpret_cast<const uchar*>(pixels.get()), width, height, width * 4, QImage::Format_RGB32);
    const qreal turn = isVerticalScreen(g_screen_rotate) ? -90 : 180;
    image.transformed(QTransform().rotate(turn)).save(device, "BMP");
}
