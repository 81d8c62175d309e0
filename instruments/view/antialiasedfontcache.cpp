/*
 * Renders characters through Qt once per colouring and keeps them in video memory, so that drawing
 * text is a row of block copies. createFont() builds the glyph table and calls updateFont(), which
 * prepares one image, pen and font and has the glyphs render themselves through it in turn.
 * Calling updateFont() again recolours the glyphs within the surfaces they already have. The
 * drawText functions bound the start position and share drawGlyphs(), which skips characters that
 * have no glyph.
 */
#include "antialiasedfontcache.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

// updateFont() reads this while rendering, so a change leaves glyphs already rendered as they are
// until their next update.
bool g_EnabledGradienFonts = true;

AntialiasedCharCache::AntialiasedCharCache(int size, char c)
    : m_fontSize(size)
    , m_char(static_cast<unsigned char>(c))
{
}

void AntialiasedCharCache::update(QImage* image, QPainter* painter, QColor background)
{
    TRACE_FUNCTION();
    if (!image || !painter || image->isNull())
        return;
    // Taken anew at each rendering, since the key must match the background the glyph is painted
    // on.
    m_colorKey = qColorToPixelType(background);
    const QString character(QChar::fromLatin1(char(m_char)));
    // Without a surface, because none was allocated yet or the pool was exhausted, the box is
    // measured and the allocation tried again.
    if (!m_surface) {
        const QRectF box = painter->boundingRect(QRectF(0, 0, 1000, 1000), 0, character);
        // The glyph is rendered into the image, so its box cannot be larger.
        m_width = std::min(int(box.width()), image->width());
        // At least the font size and at most the image: with size 20 and an image of 40 by 40,
        // between 20 and 40 rows.
        m_height = std::min(std::max(int(box.height()), m_fontSize), image->height());
        // On a vertical screen the sides are swapped: a glyph 10 wide and 20 high gets a pitch of
        // 20 by 10.
        m_pitch = isVerticalScreen(g_screen_rotate) ? tagPitch(m_height, m_width) : tagPitch(m_width, m_height);
        if (m_width > 0 && m_height > 0)
            m_surface = g_FrameBuffer.allocate(m_width * m_height);
    }
    // The image is shared by all glyphs of the font, so the character drawn before must be wiped
    // first.
    painter->fillRect(0, 0, m_width, m_height, background);
    // Qt takes y as the baseline: with size 16 it is row 15, and descenders go below it.
    painter->drawText(0, m_fontSize - 1, character);
    if (!m_surface)
        return;
    // The image has 4 bytes per pixel, so its line length in bytes is divided by 4 to give pixels.
    copyQtPixelsToVram(m_surface, m_pitch, 0, 0, m_width, m_height, reinterpret_cast<const uint32_t*>(image->constBits()),
                       tagPitch(image->bytesPerLine() / 4, image->height()), 0, 0);
}

// Called for every glyph of every text: no trace scope.
void AntialiasedCharCache::drawOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y) const
{
    if (m_surface)
        copyOffscreenTransparent(surface, pitch, x, y, m_width, m_height, m_surface, m_pitch, 0, 0, m_colorKey);
}

void AntialiasedCharCache::drawOffscreenNonTransparent(uint32_t* surface, const tagPitch& pitch, int x, int y) const
{
    if (m_surface)
        copyOffscreen(surface, pitch, x, y, m_width, m_height, m_surface, m_pitch, 0, 0);
}

AntialiasedFontCache::AntialiasedFontCache(const char* characters, int size)
    : m_size(size)
    , m_characters(QString::fromLatin1(characters ? characters : ""))
{
    TRACE_FUNCTION();
    // A repeated character gets one glyph: "AAB" makes two. The unsigned code keeps characters
    // above 127 from giving a negative index.
    for (const char* p = characters; p && *p; ++p) {
        const unsigned char code = static_cast<unsigned char>(*p);
        if (!m_chars[code])
            m_chars[code] = new AntialiasedCharCache(size, *p);
    }
}

// Frees the glyph objects but not their surfaces, which belong to the pool.
AntialiasedFontCache::~AntialiasedFontCache()
{
    for (AntialiasedCharCache* glyph : m_chars)
        delete glyph;
}

AntialiasedFontCache* AntialiasedFontCache::createFont(QColor text, QColor background, int size,
                                                       const char* characters)
{
    TRACE_FUNCTION();
    auto* font = new AntialiasedFontCache(characters, size);
    font->updateFont(text, background);
    return font;
}

void AntialiasedFontCache::updateFont(QColor text, QColor background)
{
    TRACE_FUNCTION();
    m_color = text;
    // The glyphs stay as they were, although getColor() already returns the new colour.
    if (m_size < 1 || m_size > FastFont::MaxSize) {
        printf("anti-aliased font size %i not supported\n", m_size);
        return;
    }
    auto* image = new QImage(2 * m_size, 2 * m_size, QImage::Format_ARGB32);
    auto* painter = new QPainter(image);
    if (g_EnabledGradienFonts && m_size > GradientAboveSize) {
        // Runs from lighter at the top to darker at the bottom, slightly slanted: for size 40 from
        // (0, 0) to (-8, 40), with the plain text colour at 70 percent of the way.
        QLinearGradient gradient(0, 0, -0.2 * m_size, m_size);
        gradient.setColorAt(0.2, text.lighter(150));
        gradient.setColorAt(0.7, text);
        gradient.setColorAt(1.0, text.darker(160));
        painter->setPen(QPen(QBrush(gradient), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    } else {
        painter->setPen(QPen(QBrush(text), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setRenderHint(QPainter::Antialiasing, true);
    }
    painter->setFont(meterFont(m_size));
    update(image, painter, background);
    // The painter must be gone before the image it paints on.
    delete painter;
    delete image;
}

void AntialiasedFontCache::update(QImage* image, QPainter* painter, QColor background)
{
    TRACE_FUNCTION();
    for (const QChar c : m_characters) {
        AntialiasedCharCache* glyph = m_chars[static_cast<unsigned char>(c.toLatin1())];
        if (glyph)
            glyph->update(image, painter, QColor(background));
    }
}

int AntialiasedFontCache::getTextWidth(const char* text) const
{
    TRACE_FUNCTION();
    if (!text)
        return 0;
    int width = 0;
    for (const char* p = text; *p; ++p) {
        const AntialiasedCharCache* glyph = m_chars[static_cast<unsigned char>(*p)];
        if (glyph)
            width += glyph->getWidth();
    }
    // No glyph contributed a width, as when none is rendered yet, so Qt measures the text. If even
    // one did, characters without a glyph count as 0.
    if (width == 0)
        width = QFontMetrics(meterFont(m_size)).horizontalAdvance(QString::fromLatin1(text));
    return width;
}

void AntialiasedFontCache::drawText(int x, int y, const char* text) const
{
    drawTextOffscreen(g_fb, tagPitch(g_physical_screen_x_res, g_physical_screen_y_res), x, y, text);
}

void AntialiasedFontCache::drawTextOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y,
                                             const char* text) const
{
    if (!text)
        return;
    // Bounds the start of the text only: with a graphics width of 800, -5 becomes 0 and 900
    // becomes 799.
    x = std::max(std::min(x, g_graphics_width - 1), 0);
    y = std::max(std::min(y, g_graphics_height - 1), 0);
    drawGlyphs(surface, pitch, x, y, text);
}

void AntialiasedFontCache::drawTextSprite(VramSprite* sprite, int x, int y, const char* text) const
{
    if (!text || !sprite)
        return;
    // Only negative positions are corrected here; the sprite's own size is not consulted.
    drawGlyphs(sprite->getVram(), sprite->getPitch(), std::max(x, 0), std::max(y, 0), text);
}

void AntialiasedFontCache::drawGlyphs(uint32_t* surface, const tagPitch& pitch, int x, int y,
                                      const char* text) const
{
    for (const char* p = text; *p; ++p) {
        const AntialiasedCharCache* glyph = m_chars[static_cast<unsigned char>(*p)];
        if (!glyph)
            continue;
        glyph->drawOffscreen(surface, pitch, x, y);
        x += glyph->getWidth();
    }
}
