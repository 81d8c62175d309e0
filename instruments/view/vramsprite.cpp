/*
 * Turns a picture painted through Qt into pixels in VRAM and copies them into the draw buffer
 * g_fb. Painting runs from startPainting, which hands out a QPainter on a temporary QImage, to
 * finishPainting, which moves the image into the surface and frees it. The surface layout,
 * m_pitch, is fixed at construction from the screen rotation of that moment, and pixel access and
 * copies rely on it. The logical draw methods test the target against the logical screen and drop
 * the whole copy when it does not fit; drawNonRotated works in physical coordinates instead.
 */
#include "vramsprite.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "view/framebuffer.h"
#include "view/sm502.h"

#include <QImage>
#include <QPainter>

#include <climits>
#include <cstdio>

namespace {

tagPitch screenPitch()
{
    return tagPitch(g_physical_screen_x_res, g_physical_screen_y_res);
}

bool fitsScreen(long long x, long long y, long long w, long long h)
{
    return x >= 0 && y >= 0 && x + w <= g_screen_x_res && y + h <= g_screen_y_res;
}

bool isVertical()
{
    return g_screen_rotate == 1 || g_screen_rotate == 3;
}

} // namespace

// Rotations 1 and 3 swap the stored sides: a 100 x 40 sprite then gets a pitch of 40 x 100. For a
// zero or negative size no surface is allocated, and startPainting later returns null.
VramSprite::VramSprite(int width, int height, uint32_t key, uint32_t* memory)
    : m_width(width)
    , m_height(height)
    , m_key(key)
    , m_pitch(isVertical() ? tagPitch(height, width) : tagPitch(width, height))
    , m_surface(memory)
{
    TRACE_FUNCTION();
    if (!validSize()) {
        printf("Vram sprite size (%dx%d) invalid! \n", width, height);
        return;
    }
    const long long pixels = (long long)width * height;
    if (!m_surface && pixels <= INT_MAX)
        m_surface = g_FrameBuffer.allocate(int(pixels));
}

VramSprite::~VramSprite()
{
    delete m_painter;
    delete m_image;
}

QPainter* VramSprite::startPainting()
{
    TRACE_FUNCTION();
    if (!validSize())
        return nullptr;
    // The painter goes before its image, since a QPainter must end before its paint device is
    // destroyed. A painting left unfinished is dropped here.
    delete m_painter;
    delete m_image;
    m_image = new QImage(m_width, m_height, QImage::Format_ARGB32);
    m_painter = new QPainter(m_image);
    return m_painter;
}

void VramSprite::finishPainting()
{
    TRACE_FUNCTION();
    if (!validSize() || !m_image)
        return;
    // Deleting the painter ends the painting, so the image is complete before its pixels are read.
    delete m_painter;
    m_painter = nullptr;
    const long long pixels = (long long)m_width * m_height;
    if (!m_surface && pixels <= INT_MAX)
        m_surface = g_FrameBuffer.allocate(int(pixels));
    if (m_surface) {
        const QImage& image = *m_image;
        // ARGB32 rows carry no padding, so the logical size serves as the source pitch.
        copyQtPixelsToVram(m_surface, m_pitch, 0, 0, m_width, m_height,
                           reinterpret_cast<const uint32_t*>(image.constBits()), tagPitch(m_width, m_height), 0, 0);
    } else {
        printf("VramSprite: out of VRAM\n");
    }
    delete m_image;
    m_image = nullptr;
}

long long VramSprite::offsetOf(int x, int y) const
{
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return -1;
    int sx = x;
    int sy = y;
    rotateCoordsPitch(m_pitch, sx, sy);
    return (long long)sy * m_pitch.pitch + sx;
}

void VramSprite::setPixel(int x, int y, uint32_t colour)
{
    const long long offset = offsetOf(x, y);
    if (offset >= 0)
        m_surface[offset] = colour;
}

uint32_t VramSprite::getPixel(int x, int y) const
{
    const long long offset = offsetOf(x, y);
    return offset >= 0 ? m_surface[offset] : 0;
}

void VramSprite::draw(int x, int y)
{
    // A negative position is moved to the edge, not cropped: at x = -5 the sprite appears at 0.
    // Past the right or lower edge nothing is drawn.
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (!m_surface || !fitsScreen(x, y, m_width, m_height))
        return;
    copyOffscreenTransparent(g_fb, screenPitch(), x, y, m_width, m_height, m_surface, m_pitch, 0, 0, m_key);
}

void VramSprite::drawCentered(int x, int y)
{
    draw(x - m_width / 2, y - m_height / 2);
}

void VramSprite::drawNonTransparent(int x, int y)
{
    drawNonTransparent(x, y, m_width, m_height, 0, 0);
}

void VramSprite::drawCenteredNonTransparent(int x, int y)
{
    drawNonTransparent(x - m_width / 2, y - m_height / 2);
}

void VramSprite::drawNonTransparent(int x, int y, int w, int h, int sx, int sy)
{
    drawRegionNonTransparent(x, y, w, h, sx, sy);
}

void VramSprite::drawRegion(int x, int y, int w, int h, int sx, int sy)
{
    if (!m_surface || !fitsScreen(x, y, w, h))
        return;
    copyOffscreenTransparent(g_fb, screenPitch(), x, y, w, h, m_surface, m_pitch, sx, sy, m_key);
}

void VramSprite::drawRegionNonTransparent(int x, int y, int w, int h, int sx, int sy)
{
    if (!m_surface || !fitsScreen(x, y, w, h))
        return;
    copyOffscreen(g_fb, screenPitch(), x, y, w, h, m_surface, m_pitch, sx, sy);
}

void VramSprite::drawNonRotated(int x, int y, int w, int h, int sx, int sy)
{
    // Stored coordinates: the block must fit the physical screen and the sprite.
    if (!m_surface || x < 0 || y < 0 || (long long)x + w > g_physical_screen_x_res
        || (long long)y + h > g_physical_screen_y_res)
        return;
    if (sx < 0 || sy < 0 || (long long)sx + w > m_pitch.pitch || (long long)sy + h > m_pitch.height)
        return;
    copyOffscreenNonRotated(g_fb, g_physical_screen_x_res, x, y, w, h, m_surface, m_pitch.pitch, sx, sy);
}
