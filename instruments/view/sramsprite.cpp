/*
 * Paints a picture once with Qt into an ARGB32 image and then copies it to the draw buffer on
 * demand. The order is startPainting, then finishPainting, then one of the draw calls, which all
 * end in draw.
 */
#include "sramsprite.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "view/framebuffer.h"
#include "view/sm502.h"

#include <QImage>
#include <QPainter>

SramSprite::SramSprite(int width, int height, uint32_t key)
    : m_width(width)
    , m_height(height)
    , m_key(key)
{
}

SramSprite::~SramSprite()
{
    // The painter goes before the image it paints on.
    delete m_painter;
    delete m_image;
}

QPainter* SramSprite::startPainting()
{
    TRACE_FUNCTION();
    // Painting again replaces the picture rather than leaking it.
    delete m_painter;
    delete m_image;
    m_image = new QImage(m_width, m_height, QImage::Format_ARGB32);
    m_painter = new QPainter(m_image);
    return m_painter;
}

void SramSprite::finishPainting()
{
    TRACE_FUNCTION();
    delete m_painter;
    m_painter = nullptr;
}

void SramSprite::draw(int x, int y)
{
    // A negative corner moves the picture instead of cutting it: drawCentered(10, 10) with a 40 by
    // 40 picture starts at 0, not -10.
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    // A picture that would cross the right or bottom edge is skipped whole; the wide sum cannot
    // overflow.
    if ((long long)x + m_width > g_screen_x_res || (long long)y + m_height > g_screen_y_res)
        return;
    if (!m_image || m_image->isNull())
        return;
    const QImage& image = *m_image;
    copyQtPixelsToVram(g_fb, tagPitch(g_physical_screen_x_res, g_physical_screen_y_res), x, y, m_width, m_height,
                       reinterpret_cast<const uint32_t*>(image.constBits()), tagPitch(m_width, m_height), 0, 0);
}

void SramSprite::drawCentered(int x, int y)
{
    draw(x - m_width / 2, y - m_height / 2);
}

void SramSprite::drawNonTransparent(int x, int y)
{
    draw(x, y);
}

void SramSprite::drawCenteredNonTransparent(int x, int y)
{
    drawCentered(x, y);
}
