#pragma once

#include "view/tagpitch.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>

// One glyph of a FastFont: the list of its set pixels relative to the top-left
// corner of the box it was rendered in, drawn in one colour without anti-aliasing.
class FastChar
{
public:
    // offsets are y * 640 + x, in the order the pixels were found; copied.
    FastChar(int count, const int* offsets, int width, int fontSize);
    // Reads one cache record. A record that is short, or whose count, width or
    // offsets do not fit a glyph box of 2 x fontSize pixels, leaves the glyph
    // empty and isValid() false.
    FastChar(FILE* file, int fontSize);
    virtual ~FastChar();
    FastChar(const FastChar&) = delete;
    FastChar& operator=(const FastChar&) = delete;

    // Appends the cache record: width, count, offsets, each a 32-bit word in the
    // machine's byte order.
    void appendRecord(QByteArray* bytes) const;
    // The fourth argument is not used.
    void draw(int x, int y, uint32_t colour, int, uint32_t* surface, const tagPitch& pitch) const;

    int getWidth() const { return m_width; }
    int getCount() const { return m_count; }
    int getXOffset(int i) const { return m_xOffsets[i]; }
    int getYOffset(int i) const { return m_yOffsets[i]; }
    bool isValid() const { return m_valid; }

    // Builds the glyph's 1-bit bitmap of side cacheSize at bitmap.
    void sm502Cache(unsigned char* bitmap, int cacheSize);
    const unsigned char* getControllerCache() const { return m_controllerCache; }

    // Offsets encode positions as y * RowStride + x.
    static constexpr int RowStride = 640;

private:
    void setOffsets(int count, const int* offsets);
    // Takes a block of 2 * count ints, the offsets in its second half.
    void takeOffsets(int count, int* block);

    int m_count = 0;
    // One block, x offsets then y offsets; none for an empty glyph.
    int* m_xOffsets = nullptr;
    int* m_yOffsets = nullptr;
    int m_width = 0;
    int m_fontSize = 0;
    unsigned char* m_controllerCache = nullptr;
    bool m_valid = true;
};
