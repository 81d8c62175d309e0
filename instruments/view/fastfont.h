#pragma once

#include "view/fastchar.h"
#include "view/tagpitch.h"

#include <QFont>
#include <QString>

#include <cstdint>

enum TextAlignment {
    TextAlignmentLeft = 0,
    TextAlignmentRight = 1,
    TextAlignmentCenter = 2,
};

// The face every font of the meter is rendered from: DejaVu Sans, loaded from its
// file, so that glyphs and cache files are the same on every machine whatever the
// system's default font is. Hinting and sub-pixel rendering are fixed for the same
// reason.
QFont meterFont(int pixelSize);
// meterFont of the largest pixel size, from pixelSize down to two thirds of it, in which
// every line is at most room pixels wide; the smallest when none is.
QFont meterFontFitting(int pixelSize, const QString& text, int room);
// The face's file: "../fonts/" of the working folder as the bundle lays it out, or
// else the resource tree beside the loaded code; empty when neither holds it.
QString meterFontFilePath();

// A bitmap font of one pixel size: 256 glyphs indexed by byte value, rendered once
// through Qt and kept in the cache file "../fonts/fastfont/fastfont<size>.bin".
// Immutable after construction; drawn from the GUI thread.
class FastFont
{
public:
    explicit FastFont(int size);
    ~FastFont();
    FastFont(const FastFont&) = delete;
    FastFont& operator=(const FastFont&) = delete;

    int getSize() const { return m_size; }
    int getCharWidth(char c) const;
    int getTextWidth(const char* text) const;
    const FastChar* getChar(unsigned char c) const { return m_chars[c]; }
    // True when the glyphs came from the cache file.
    bool isLoadedFromCache() const { return m_loadedFromCache; }

    void drawChar(int x, int y, uint32_t colour, char c, uint32_t* surface, const tagPitch& pitch) const;
    void drawText(int x, int y, uint32_t colour, const char* text, uint32_t* surface, const tagPitch& pitch) const;
    void drawTextLineInRect(int x, int y, int w, int h, uint32_t colour, const char* text, TextAlignment alignment,
                            uint32_t* surface, const tagPitch& pitch) const;
    void drawTextLineInRect(int x, int y, int w, int h, uint32_t colour, const char* text, uint32_t* surface,
                            const tagPitch& pitch) const;
    void drawTextInRectImpl(int x, int y, int w, int h, uint32_t colour, const char* text, TextAlignment alignment,
                            uint32_t* surface, const tagPitch& pitch) const;
    void drawTextInRect(int x, int y, int w, int h, uint32_t colour, const char* text, uint32_t* surface,
                        const tagPitch& pitch) const;
    void drawTextInRectLeft(int x, int y, int w, int h, uint32_t colour, const char* text, uint32_t* surface,
                            const tagPitch& pitch) const;

    // Builds the 1-bit glyph bitmaps of side size for the display controller;
    // buffer must hold 256 x size x size / 8 bytes.
    void sm502Cache(unsigned char* buffer, int size);
    int getControllerCacheSize() const { return m_controllerCacheSize; }

    // The cache file of a size, as the application resolves it for reading and
    // writing.
    static QString cacheFileName(int size);

    // Sizes whose glyph box fits the offset encoding.
    static constexpr int MaxSize = FastChar::RowStride / 2 - 1;

private:
    bool load(const QString& fileName);
    // False when there is no Qt application to render with: the glyphs are left empty.
    bool render();
    void save(const QString& fileName) const;
    void deleteChars();

    FastChar* m_chars[256] = {};
    int m_controllerCacheSize = 0;
    int m_size = 0;
    bool m_loadedFromCache = false;
};

// The application's four fonts, created by the start function.
extern FastFont* g_font10;
extern FastFont* g_font14;
extern FastFont* g_font18;
extern FastFont* g_font48;
