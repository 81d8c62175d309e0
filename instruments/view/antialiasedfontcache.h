#pragma once

#include "view/tagpitch.h"

#include <QColor>
#include <QString>

#include <cstdint>

class QImage;
class QPainter;
class VramSprite;

// Allows the gradient pen for anti-aliased fonts above 20 pixels.
extern bool g_EnabledGradienFonts;

// One anti-aliased glyph kept in the VRAM pool in the screen's stored layout; its
// background colour is the transparent key when it is drawn.
class AntialiasedCharCache
{
public:
    AntialiasedCharCache(int size, char c);

    // Renders the glyph with the painter's font and pen into the image and copies
    // it into its surface. The box and surface are fixed at the first rendering.
    void update(QImage* image, QPainter* painter, QColor background);
    void drawOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y) const;
    void drawOffscreenNonTransparent(uint32_t* surface, const tagPitch& pitch, int x, int y) const;

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    uint32_t getColorKey() const { return m_colorKey; }
    const uint32_t* getSurface() const { return m_surface; }
    const tagPitch& getPitch() const { return m_pitch; }

private:
    uint32_t m_colorKey = 0;
    // Pool memory, released by the pool's reset; null until rendered or when the
    // pool was exhausted.
    uint32_t* m_surface = nullptr;
    tagPitch m_pitch;
    int m_width = 0;
    int m_height = 0;
    int m_fontSize = 0;
    unsigned char m_char = 0;
};

// Smooth text of one pixel size for the characters a view needs, pre-rendered
// through Qt in a text colour over a background colour and drawn as keyed block
// copies. GUI thread only; the glyph memory lives until the next pool reset.
class AntialiasedFontCache
{
public:
    AntialiasedFontCache(const char* characters, int size);
    ~AntialiasedFontCache();
    AntialiasedFontCache(const AntialiasedFontCache&) = delete;
    AntialiasedFontCache& operator=(const AntialiasedFontCache&) = delete;

    // Owned by the caller.
    static AntialiasedFontCache* createFont(QColor text, QColor background, int size, const char* characters);

    void updateFont(QColor text, QColor background);
    void update(QImage* image, QPainter* painter, QColor background);

    int getTextWidth(const char* text) const;
    int getSize() const { return m_size; }
    QColor getColor() const { return m_color; }
    const AntialiasedCharCache* getChar(unsigned char c) const { return m_chars[c]; }

    void drawText(int x, int y, const char* text) const;
    void drawTextOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y, const char* text) const;
    void drawTextSprite(VramSprite* sprite, int x, int y, const char* text) const;

    // Sizes above this are drawn with the gradient pen.
    static constexpr int GradientAboveSize = 20;

private:
    void drawGlyphs(uint32_t* surface, const tagPitch& pitch, int x, int y, const char* text) const;

    AntialiasedCharCache* m_chars[256] = {};
    int m_size = 0;
    QString m_characters;
    QColor m_color;
};
