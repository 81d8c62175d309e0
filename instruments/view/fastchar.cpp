/*
 * Keeps one glyph as a list of its set pixels and converts that list between the packed offsets of
 * a cache record, the x and y arrays used for drawing, and 1-bit tiles for the display controller.
 * Both constructors bring their offsets to takeOffsets, which takes over the block and splits it
 * in place; drawing and saving then only read the arrays. A record that fails a check leaves an
 * empty glyph, so it can still be drawn or deleted without harm.
 */
#include "fastchar.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "view/sm502.h"

#include <cstring>

namespace {

// Bitmaps with a longer side are built from square tiles of this side, stored one after the other.
constexpr int ControllerBlock = 32;

bool readInt(FILE* file, int& value)
{
    int32_t word = 0;
    if (fread(&word, sizeof word, 1, file) != 1)
        return false;
    value = int(word);
    return true;
}

void appendInt(QByteArray* bytes, int value)
{
    const int32_t word = int32_t(value);
    bytes->append(reinterpret_cast<const char*>(&word), sizeof word);
}

} // namespace

FastChar::FastChar(int count, const int* offsets, int width, int fontSize)
    : m_width(width)
    , m_fontSize(fontSize)
{
    TRACE_FUNCTION();
    setOffsets(count > 0 && offsets ? count : 0, offsets);
}

FastChar::FastChar(FILE* file, int fontSize)
    : m_fontSize(fontSize)
{
    TRACE_FUNCTION();
    m_valid = false;
    const int box = 2 * fontSize;
    int width = 0;
    int count = 0;
    // The upper limit of 319 keeps the box at 638 pixels or less, below the row stride of 640, so
    // an x inside the box can't run into the next row of the encoding.
    if (!file || fontSize < 1 || fontSize > RowStride / 2 - 1 || !readInt(file, width) || !readInt(file, count))
        return;
    // A count or width outside the box is a corrupt record; nothing of it is
    // allocated or drawn.
    if (width < 0 || width > box || count < 0 || count > box * box)
        return;
    // Read straight into the glyph's own block, where takeOffsets splits them.
    int* block = count > 0 ? new int[2 * size_t(count)] : nullptr;
    int* offsets = block ? block + count : nullptr;
    const bool complete = count == 0 || fread(offsets, sizeof(int32_t), size_t(count), file) == size_t(count);
    bool inBox = complete;
    // With fontSize 10 the box is 20: offset 1935 is x 15, y 3 and passes, while 25 is x 25 and
    // rejects the whole record.
    for (int i = 0; inBox && i < count; ++i)
        inBox = offsets[i] >= 0 && offsets[i] % RowStride < box && offsets[i] / RowStride < box;
    if (!inBox) {
        delete[] block;
        return;
    }
    m_width = width;
    takeOffsets(count, block);
    m_valid = true;
}

FastChar::~FastChar()
{
    // Frees both arrays, since m_yOffsets points into the middle of the same block and must not be
    // deleted itself.
    delete[] m_xOffsets;
}

void FastChar::setOffsets(int count, const int* offsets)
{
    int* block = count > 0 ? new int[2 * size_t(count)] : nullptr;
    if (count > 0)
        std::memcpy(block + count, offsets, sizeof(int) * size_t(count));
    takeOffsets(count, block);
}

// The offsets stand in the block's second half; each becomes its x in the first half
// and its y in its own place.
void FastChar::takeOffsets(int count, int* block)
{
    m_count = count;
    m_xOffsets = block;
    m_yOffsets = block ? block + count : nullptr;
    for (int i = 0; i < count; ++i) {
        // The offset is read before its own slot is overwritten by y: 1935 becomes x 15 and y 3.
        const int offset = m_yOffsets[i];
        m_xOffsets[i] = offset % RowStride;
        m_yOffsets[i] = offset / RowStride;
    }
}

void FastChar::appendRecord(QByteArray* bytes) const
{
    TRACE_FUNCTION();
    if (!bytes)
        return;
    appendInt(bytes, m_width);
    appendInt(bytes, m_count);
    for (int i = 0; i < m_count; ++i)
        appendInt(bytes, m_yOffsets[i] * RowStride + m_xOffsets[i]);
}

// Called for every glyph of every text: no trace scope. A label at a sprite's edge may
// hang over it; only the part on the sprite is drawn.
void FastChar::draw(int x, int y, uint32_t colour, int, uint32_t* surface, const tagPitch& pitch) const
{
    // On a quarter turn x runs along the pitch's height: a pitch of 480 and a height of 800 allow
    // x below 800 and y below 480.
    const bool quarterTurn = g_screen_rotate == 1 || g_screen_rotate == 3;
    const int width = quarterTurn ? pitch.height : pitch.pitch;
    const int height = quarterTurn ? pitch.pitch : pitch.height;
    for (int i = 0; i < m_count; ++i) {
        const int px = x + m_xOffsets[i];
        const int py = y + m_yOffsets[i];
        if (px >= 0 && px < width && py >= 0 && py < height)
            setPixelOffscreen(surface, pitch, px, py, colour);
    }
}

void FastChar::sm502Cache(unsigned char* bitmap, int cacheSize)
{
    TRACE_FUNCTION();
    if (!bitmap || cacheSize < 8)
        return;
    // Only the pointer is kept and the glyph doesn't free it, so the bitmap must outlive its use
    // through getControllerCache.
    m_controllerCache = bitmap;
    // A side of 64 gives 2 x 2 tiles of 32 x 4 = 128 bytes each, ordered left to right and then
    // down, 512 bytes in all.
    const int blockSide = cacheSize <= ControllerBlock ? cacheSize : ControllerBlock;
    const int blocksPerRow = cacheSize <= ControllerBlock ? 1 : cacheSize / ControllerBlock;
    const int blockBytes = blockSide * (blockSide / 8);
    for (int r = 0; r < blocksPerRow; ++r) {
        for (int c = 0; c < blocksPerRow; ++c) {
            unsigned char* block = bitmap + (c + blocksPerRow * r) * blockBytes;
            memset(block, 0, size_t(blockBytes));
            for (int i = 0; i < m_count; ++i) {
                const int x = m_xOffsets[i] - c * blockSide;
                const int y = m_yOffsets[i] - r * blockSide;
                if (x < 0 || y < 0 || x >= blockSide - blockSide % 8 || y >= blockSide)
                    continue;
                // The leftmost pixel is the highest bit: in a 32-pixel tile, x 10 and y 2 set 0x20
                // in byte 9.
                block[x / 8 + y * (blockSide / 8)] |= (unsigned char)(0x80 >> (x % 8));
            }
        }
    }
}
