/*
 * Draws and copies 32-bit pixels by processor on the screen buffer and on offscreen surfaces. A
 * public function first describes its memory as a Surface, limited to the rows that g_FrameBuffer
 * says are there, then maps logical coordinates to stored ones by g_screen_rotate, and hands the
 * work to a shared helper for points, lines, fills or copies. The helpers cut or refuse what lies
 * outside before they write. The clip rectangle is shared state in stored coordinates: screen
 * drawing and the block copies obey it, while offscreen drawing and the Qt uploads do not. The
 * current g_fb, rotation and clip are read without a lock.
 */
#include "sm502.h"

#include "hardware/hardware.h"
#include "view/framebuffer.h"
#include "view/touchcalibration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

// The rectangle counts only while this is set. X0 and Y0 are inside it, X1 and Y1 are the first
// column and row outside.
bool g_clippingOn = false;
int g_clipX0 = 0;
int g_clipY0 = 0;
int g_clipX1 = 0;
int g_clipY1 = 0;

namespace {

using i64 = long long;

constexpr uint32_t OpaqueAlpha = 0xFF000000u;

// The row kernels are built for the widest vector unit of the machine they run on;
// a fill of 32-bit words cannot use memset. Not under ThreadSanitizer: the clones'
// resolvers run while the library is relocated, before the sanitizer's runtime is up.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__linux__) \
    && !defined(__SANITIZE_THREAD__)
#define QUILLON_ROW_KERNEL __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define QUILLON_ROW_KERNEL
#endif

QUILLON_ROW_KERNEL void fillWords(uint32_t* row, i64 count, uint32_t colour)
{
    for (i64 i = 0; i < count; ++i)
        row[i] = colour;
}

// Written as a select so that it vectorises; key pixels keep the destination.
QUILLON_ROW_KERNEL void copyKeyedWords(uint32_t* d, const uint32_t* s, i64 count, uint32_t key)
{
    // The whole word is compared, alpha byte included, so a key pixel must match in all 32 bits.
    for (i64 i = 0; i < count; ++i)
        d[i] = s[i] != key ? s[i] : d[i];
}

QUILLON_ROW_KERNEL void copyOpaqueWords(uint32_t* d, const uint32_t* s, i64 count)
{
    for (i64 i = 0; i < count; ++i)
        d[i] = s[i] | OpaqueAlpha;
}

// d[0] receives the last source word: a half-turned row.
QUILLON_ROW_KERNEL void copyOpaqueWordsReversed(uint32_t* d, const uint32_t* s, i64 count)
{
    for (i64 i = 0; i < count; ++i)
        d[i] = s[count - 1 - i] | OpaqueAlpha;
}

// A surface in stored coordinates. pitch and height place the pixels (rotation);
// rows is how many whole lines may be touched, which a known screen buffer or VRAM
// block may make smaller than height.
struct Surface
{
    uint32_t* pixels = nullptr;
    i64 pitch = 0;
    i64 height = 0;
    i64 rows = 0;

    // False for a null pointer, a bad pitch or no usable row; the block copies return early on it.
    bool valid() const { return pixels && pitch > 0 && rows > 0; }
};

// height < 0: the caller gave none; the memory that holds the pixels decides.
Surface boundSurface(const uint32_t* pixels, i64 pitch, i64 height)
{
    Surface surface;
    surface.pixels = const_cast<uint32_t*>(pixels);
    surface.pitch = pitch;
    surface.height = height;
    // rows stays 0 here, which makes the surface invalid.
    if (!pixels || pitch <= 0)
        return surface;
    const i64 extent = g_FrameBuffer.extentFrom(pixels);
    // Only whole lines count: 1000 pixels at a pitch of 300 give 3 rows. Memory unknown to the
    // pool gets practically no limit, so there the caller's sizes must be right.
    const i64 knownRows = extent >= 0 ? extent / pitch : std::numeric_limits<int>::max();
    surface.rows = height < 0 ? knownRows : std::min(height, knownRows);
    // Without a given height the rotation has to count from the last usable row. A given height is
    // kept even when rows is smaller, because it fixes where the pixels lie.
    if (height < 0)
        surface.height = surface.rows;
    return surface;
}

Surface screenSurface()
{
    // Built anew on each call, since g_fb changes when the buffers rotate.
    return boundSurface(g_fb, g_physical_screen_x_res, g_physical_screen_y_res);
}

Surface recordSurface(const uint32_t* pixels, const tagPitch& pitch)
{
    // A negative record height becomes 0, as boundSurface would otherwise take it for a height not
    // given.
    return boundSurface(pixels, pitch.pitch, std::max(pitch.height, 0));
}

// Logical to stored, with P the pitch and H the height of the stored layout.
void rotatePoint(i64 P, i64 H, i64& x, i64& y)
{
    // x and y are overwritten below, so both old values are saved first. With P 800 and H 480,
    // logical (10, 20) becomes (779, 10) in mode 1, (789, 459) in mode 2 and (20, 10) in mode 3.
    const i64 lx = x;
    const i64 ly = y;
    switch (g_screen_rotate) {
    case 1:
        x = P - 1 - ly;
        y = lx;
        break;
    case 2:
        x = P - 1 - lx;
        y = H - 1 - ly;
        break;
    case 3:
        x = ly;
        y = lx;
        break;
    default:
        break;
    }
}

// Maps a logical rectangle to its stored corner and size.
void rotateRect(i64 P, i64 H, i64& x, i64& y, i64& w, i64& h)
{
    // The logical top left corner need not be the stored one, so the modes that reverse an axis
    // move it back by the size less one. With P 800 in mode 1, the rectangle (10, 20) of 30 x 40
    // has its corner at (779, 10), its size becomes 40 x 30 and x becomes 740. The swap must come
    // first, because x needs the stored width.
    rotatePoint(P, H, x, y);
    switch (g_screen_rotate) {
    case 1:
        std::swap(w, h);
        x += 1 - w;
        break;
    case 2:
        x += 1 - w;
        y += 1 - h;
        break;
    case 3:
        std::swap(w, h);
        break;
    default:
        break;
    }
}

bool insideSurface(const Surface& s, i64 x, i64 y)
{
    // Uses the smaller of height and rows, so a record taller than its memory cannot be written
    // past the end.
    return x >= 0 && x < s.pitch && y >= 0 && y < std::min(s.height, s.rows);
}

bool passesClip(i64 x, i64 y)
{
    // x1 and y1 are excluded: a clip from 10 to 20 passes 10 to 19.
    return !g_clippingOn || (x >= g_clipX0 && x < g_clipX1 && y >= g_clipY0 && y < g_clipY1);
}

// Stored pixel with bounds message; clip only for the screen.
void plot(const Surface& s, i64 x, i64 y, uint32_t colour, bool clip)
{
    if (!s.pixels)
        return;
    // Tested before the clip, so a point off the surface is reported even where clipping would
    // have hidden it.
    if (!insideSurface(s, x, y)) {
        printf("pixel out of range: %i %i\n", int(x), int(y));
        return;
    }
    if (clip && !passesClip(x, y))
        return;
    s.pixels[y * s.pitch + x] = colour;
}

void plotLogical(const Surface& s, i64 x, i64 y, uint32_t colour, bool clip)
{
    // Rotation takes the full height; only the bounds test in plot looks at rows.
    rotatePoint(s.pitch, s.height, x, y);
    plot(s, x, y, colour, clip);
}

// Checks a stored rectangle against the surface and fills it row by row.
void fillStored(const Surface& s, i64 x, i64 y, i64 w, i64 h, uint32_t colour, bool clip, const char* message)
{
    // The message must hold four %i fields, for x, y, w and h.
    if (!s.pixels)
        return;
    const i64 H = std::min(s.height, s.rows);
    // A rectangle that leaves the surface is refused whole, not cut: at pitch 100, x 90 with w 20
    // draws nothing. An empty one also has to start on the surface to avoid the message.
    if (x < 0 || x >= s.pitch || y < 0 || y >= H || w < 0 || h < 0 || x + w > s.pitch
        || y + h > H) {
        printf(message, int(x), int(y), int(w), int(h));
        return;
    }
    i64 x0 = x, y0 = y, x1 = x + w, y1 = y + h;
    // The clip, unlike the surface, trims silently. This comes after the range test so that the
    // test sees the size the caller asked for.
    if (clip && g_clippingOn) {
        x0 = std::max<i64>(x0, g_clipX0);
        y0 = std::max<i64>(y0, g_clipY0);
        x1 = std::min<i64>(x1, g_clipX1);
        y1 = std::min<i64>(y1, g_clipY1);
    }
    if (x0 >= x1 || y0 >= y1)
        return;
    const i64 count = x1 - x0;
    for (i64 i = y0; i < y1; ++i)
        fillWords(s.pixels + i * s.pitch + x0, count, colour);
}

// Bresenham in the coordinates of plotter; both ends included.
template <typename Plotter>
void bresenham(i64 x, i64 y, i64 x1, i64 y1, Plotter plotter)
{
    const i64 dx = std::abs(x1 - x);
    const i64 dy = std::abs(y1 - y);
    const i64 sx = x1 < x ? -1 : 1;
    const i64 sy = y1 < y ? -1 : 1;
    if (dx >= dy) {
        // The error term tells when to step the shorter axis. From (0, 0) to (4, 2) it starts at 0
        // and the points are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
        i64 e = 2 * dy - dx;
        while (x != x1) {
            plotter(x, y);
            if (e >= 0) {
                y += sy;
                e -= 2 * dx;
            }
            e += 2 * dy;
            x += sx;
        }
        // The end point is drawn outside the loop, so a line of length zero still gives one pixel.
        plotter(x1, y);
    } else {
        i64 e = 2 * dx - dy;
        while (y != y1) {
            plotter(x, y);
            if (e >= 0) {
                x += sx;
                e -= 2 * dy;
            }
            e += 2 * dx;
            y += sy;
        }
        plotter(x, y1);
    }
}

// Logical size of a stored surface.
void logicalSize(const Surface& s, i64& width, i64& height)
{
    // For 800 x 480 stored pixels the logical size is 480 x 800 in modes 1 and 3, and 800 x 480
    // otherwise.
    const i64 H = std::min(s.height, s.rows);
    const bool vertical = g_screen_rotate == 1 || g_screen_rotate == 3;
    width = vertical ? H : s.pitch;
    height = vertical ? s.pitch : H;
    // A record taller than its memory: the half turn counts rows from the record's
    // bottom, which is not there, so such a surface takes nothing.
    if (s.rows < s.height && g_screen_rotate == 2) {
        width = 0;
        height = 0;
    }
}

// Dashed line along one logical axis; only the part on the surface is walked, and a
// line that leaves the surface is reported once.
void patternLine(const Surface& s, bool horizontal, i64 fixed, i64 a, i64 b, uint32_t colour, uint32_t pattern,
                 bool clip)
{
    if (!s.pixels)
        return;
    // After this the pattern starts at the smaller coordinate, whichever way round the ends were
    // given.
    if (a > b)
        std::swap(a, b);
    i64 width = 0, height = 0;
    logicalSize(s, width, height);
    const i64 length = horizontal ? width : height;
    const i64 across = horizontal ? height : width;
    const bool onSurface = fixed >= 0 && fixed < across;
    const i64 from = std::max<i64>(a, 0);
    const i64 to = std::min<i64>(b, length - 1);
    if (!onSurface || from != a || to != b) {
        // The pixel named is the start of the line if that is already outside, otherwise the first
        // one past the end: a line from 90 to 120 on a length of 100 reports 100.
        const i64 firstOutside = !onSurface || a < 0 ? a : to + 1;
        i64 x = horizontal ? firstOutside : fixed;
        i64 y = horizontal ? fixed : firstOutside;
        // Rotated so that the message shows stored coordinates, as plot does.
        rotatePoint(s.pitch, s.height, x, y);
        printf("pixel out of range: %i %i\n", int(x), int(y));
        if (!onSurface)
            return;
    }
    for (i64 k = from; k <= to; ++k) {
        // The pattern repeats every 32 pixels and is counted from the uncut start a, so cutting
        // does not shift the dashes: with a = -3 the first visible pixel tests bit 3.
        if (!(pattern & (1u << ((k - a) & 31))))
            continue;
        i64 x = horizontal ? k : fixed;
        i64 y = horizontal ? fixed : k;
        rotatePoint(s.pitch, s.height, x, y);
        // No bounds test is needed here, because from and to were already cut to the logical size.
        if (!clip || passesClip(x, y))
            s.pixels[y * s.pitch + x] = colour;
    }
}

// Copies the w x h block at stored (sx, sy) of src to stored (dx, dy) of dst; the
// block is cut to both surfaces and, when clip is set, to the clip rectangle.
void blit(const Surface& dst, i64 dx, i64 dy, i64 w, i64 h, const Surface& src, i64 sx, i64 sy, bool useKey,
          uint32_t key, bool clip)
{
    if (!dst.valid() || !src.valid() || w <= 0 || h <= 0)
        return;
    // These four are offsets inside the block, not surface coordinates, so one cut moves source
    // and destination together. With dx -5, sx 0 and w 20, x0 is 5: the copy starts at destination
    // column 0 and source column 5.
    i64 x0 = std::max<i64>({0, -dx, -sx});
    i64 y0 = std::max<i64>({0, -dy, -sy});
    i64 x1 = std::min<i64>({w, dst.pitch - dx, src.pitch - sx});
    i64 y1 = std::min<i64>({h, std::min(dst.height, dst.rows) - dy, std::min(src.height, src.rows) - sy});
    if (clip && g_clippingOn) {
        // Subtracting dx and dy turns the clip rectangle into block offsets.
        x0 = std::max<i64>(x0, g_clipX0 - dx);
        y0 = std::max<i64>(y0, g_clipY0 - dy);
        x1 = std::min<i64>(x1, g_clipX1 - dx);
        y1 = std::min<i64>(y1, g_clipY1 - dy);
    }
    if (x0 >= x1 || y0 >= y1)
        return;
    const i64 count = x1 - x0;
    for (i64 i = y0; i < y1; ++i) {
        uint32_t* d = dst.pixels + (dy + i) * dst.pitch + dx + x0;
        const uint32_t* s = src.pixels + (sy + i) * src.pitch + sx + x0;
        if (!useKey) {
            // memmove, unlike memcpy, allows the source and destination runs of a row to overlap.
            memmove(d, s, size_t(count) * sizeof(uint32_t));
            continue;
        }
        copyKeyedWords(d, s, count, key);
    }
}

// The source alpha is the weight; the destination's alpha is ignored and the result is opaque.
inline uint32_t blendPixel(uint32_t source, uint32_t destination)
{
    const uint32_t a = source >> 24;
    const uint32_t r = blendChannel((source >> 16) & 0xFF, (destination >> 16) & 0xFF, a);
    const uint32_t g = blendChannel((source >> 8) & 0xFF, (destination >> 8) & 0xFF, a);
    const uint32_t b = blendChannel(source & 0xFF, destination & 0xFF, a);
    return OpaqueAlpha | r << 16 | g << 8 | b;
}

// Qt pixels at (sx, sy) of an unrotated source to logical (dx, dy) of dst, mapped by
// the rotation when rotate is set; cut to both surfaces.
void uploadPixels(const Surface& dst, bool rotate, i64 dx, i64 dy, i64 w, i64 h, const Surface& src, i64 sx,
                  i64 sy, bool blend)
{
    if (!dst.valid() || !src.valid() || w <= 0 || h <= 0)
        return;
    const int rotation = rotate ? g_screen_rotate : 0;
    i64 width = dst.pitch, height = std::min(dst.height, dst.rows);
    // dx and dy are logical here, so the cut must use the logical size. It happens before the
    // rotation, which then only has to map one corner.
    if (rotate)
        logicalSize(dst, width, height);
    const i64 x0 = std::max<i64>({0, -dx, -sx});
    const i64 y0 = std::max<i64>({0, -dy, -sy});
    const i64 x1 = std::min<i64>({w, width - dx, src.pitch - sx});
    const i64 y1 = std::min<i64>({h, height - dy, std::min(src.height, src.rows) - sy});
    if (x0 >= x1 || y0 >= y1)
        return;

    const i64 P = dst.pitch;
    i64 lx = dx + x0, ly = dy + y0;
    // stepX and stepY are the changes of the stored index for one logical pixel right and one
    // down. In mode 1 with P 800, (10, 20) is index 10 * 800 + 779 = 8779 and its right neighbour
    // (11, 20) is 9579, so stepX is P.
    i64 stepX = 1, stepY = P;
    switch (rotation) {
    case 1:
        stepX = P;
        stepY = -1;
        break;
    case 2:
        stepX = -1;
        stepY = -P;
        break;
    case 3:
        stepX = P;
        stepY = 1;
        break;
    default:
        break;
    }
    // Uses the full height, not the cut one, to agree with rotatePoint's other callers.
    if (rotation != 0)
        rotatePoint(P, dst.height, lx, ly);
    const i64 first = ly * P + lx;
    const i64 count = x1 - x0;
    const i64 lines = y1 - y0;
    // The source is never rotated, so its rows are always contiguous.
    auto sourceRow = [&](i64 j) { return src.pixels + (sy + y0 + j) * src.pitch + sx + x0; };
    // Rows that stay rows in memory go through the row kernels. Blending takes this path in every
    // mode, since it works pixel by pixel with any stepX.
    if (stepX == 1 || stepX == -1 || blend) {
        for (i64 j = 0; j < lines; ++j) {
            uint32_t* rowStart = dst.pixels + first + j * stepY;
            const uint32_t* s = sourceRow(j);
            if (!blend) {
                // In a half turn rowStart is the rightmost pixel of the run, so writing begins
                // count - 1 pixels before it: with count 4 and rowStart at index 100, indices 97
                // to 100 are written.
                if (stepX == 1)
                    copyOpaqueWords(rowStart, s, count);
                else
                    copyOpaqueWordsReversed(rowStart - (count - 1), s, count);
                continue;
            }
            for (i64 i = 0; i < count; ++i) {
                uint32_t& d = rowStart[i * stepX];
                d = blendPixel(s[i], d);
            }
        }
        return;
    }
    // Opaque and turned a quarter: a logical row is a stored column. Bands of source
    // rows make each stored row a short run instead of one pixel per cache line.
    constexpr i64 Band = 16;
    // The last band may be shorter: 40 lines are done as 16, 16 and 8.
    for (i64 j0 = 0; j0 < lines; j0 += Band) {
        const i64 band = std::min(Band, lines - j0);
        const uint32_t* rows[Band];
        for (i64 k = 0; k < band; ++k)
            rows[k] = sourceRow(j0 + k);
        for (i64 i = 0; i < count; ++i) {
            // i moves down one stored row and j0 skips the columns of earlier bands. stepY is 1 or
            // -1 here, so the inner loop writes neighbouring pixels, leftwards in mode 1.
            uint32_t* d = dst.pixels + first + i * stepX + j0 * stepY;
            for (i64 k = 0; k < band; ++k)
                d[k * stepY] = rows[k][i] | OpaqueAlpha;
        }
    }
}

} // namespace

// Takes stored coordinates and does not rotate them; a caller with logical ones must map them
// first. An empty or reversed rectangle lets nothing through.
void deSetClipRectangle(int x0, int y0, int x1, int y1)
{
    g_clipX0 = x0;
    g_clipY0 = y0;
    g_clipX1 = x1;
    g_clipY1 = y1;
    g_clippingOn = true;
}

void deClearClipRectangle()
{
    // The old rectangle stays in the variables but has no effect until it is set again.
    g_clippingOn = false;
}

bool testClipRectangle(int x, int y)
{
    // Expects stored coordinates, and is true everywhere while clipping is off.
    return passesClip(x, y);
}

void rotateCoords(int& x, int& y)
{
    // rotatePoint works on 64-bit references, so the values go through copies here and in the two
    // functions below.
    i64 lx = x, ly = y;
    rotatePoint(g_physical_screen_x_res, g_physical_screen_y_res, lx, ly);
    x = int(lx);
    y = int(ly);
}

void rotateCoordsPitch(const tagPitch& pitch, int& x, int& y)
{
    i64 lx = x, ly = y;
    rotatePoint(pitch.pitch, pitch.height, lx, ly);
    x = int(lx);
    y = int(ly);
}

void rotateRectPitch(const tagPitch& pitch, int& x, int& y, int& w, int& h)
{
    i64 lx = x, ly = y, lw = w, lh = h;
    rotateRect(pitch.pitch, pitch.height, lx, ly, lw, lh);
    x = int(lx);
    y = int(ly);
    w = int(lw);
    h = int(lh);
}

void setPixel(int x, int y, uint32_t colour)
{
    plotLogical(screenSurface(), x, y, colour, true);
}

void drawLine(int x0, int y0, int x1, int y1, int colour)
{
    const Surface screen = screenSurface();
    // std::clamp needs a lower bound no greater than the upper one, which a resolution of 0 would
    // break.
    if (!screen.pixels || g_screen_x_res <= 0 || g_screen_y_res <= 0)
        return;
    auto clampX = [](int x) { return i64(std::clamp(x, 0, g_screen_x_res - 1)); };
    auto clampY = [](int y) { return i64(std::clamp(y, 0, g_screen_y_res - 1)); };
    // Each end is clamped on its own, so the line is not cut at the border: on a screen 800 wide
    // an end at x 1000 moves to 799 and the slope changes with it.
    bresenham(clampX(x0), clampY(y0), clampX(x1), clampY(y1),
              [&](i64 x, i64 y) { plotLogical(screen, x, y, uint32_t(colour), true); });
}

void drawRect(int x, int y, int w, int h, uint32_t colour)
{
    // The last column is inside the rectangle: x 10 with w 5 gives 14. The sum is done in 64 bits,
    // so large arguments saturate instead of overflowing.
    const int right = int(std::clamp<i64>(i64(x) + w - 1, INT32_MIN, INT32_MAX));
    const int bottom = int(std::clamp<i64>(i64(y) + h - 1, INT32_MIN, INT32_MAX));
    drawLine(x, y, right, y, int(colour));
    drawLine(right, y, right, bottom, int(colour));
    drawLine(right, bottom, x, bottom, int(colour));
    drawLine(x, bottom, x, y, int(colour));
}

void drawPatternHLine(int x0, int y, int x1, int colour, int pattern)
{
    // The cut, the message and the rotation are all done in patternLine; the ends are not clamped
    // as in drawLine.
    patternLine(screenSurface(), true, y, x0, x1, uint32_t(colour), uint32_t(pattern), true);
}

void drawPatternVLine(int x, int y0, int y1, int colour, int pattern)
{
    patternLine(screenSurface(), false, x, y0, y1, uint32_t(colour), uint32_t(pattern), true);
}

void fillRect(int x, int y, int w, int h, uint32_t colour)
{
    const Surface screen = screenSurface();
    i64 sx = x, sy = y, sw = w, sh = h;
    // The whole rectangle is mapped once, so the fill runs along stored rows in every rotation and
    // the message shows stored values.
    rotateRect(screen.pitch, screen.height, sx, sy, sw, sh);
    fillStored(screen, sx, sy, sw, sh, colour, true, "rect out of range: %i %i %i %i\n");
}

void setPixelOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y, uint32_t colour)
{
    plotLogical(recordSurface(surface, pitch), x, y, colour, false);
}

void drawLineOffscreen(uint32_t* surface, const tagPitch& pitch, int x0, int y0, int x1, int y1, int colour)
{
    const Surface s = recordSurface(surface, pitch);
    if (!s.valid())
        return;
    i64 ax = x0, ay = y0, bx = x1, by = y1;
    // Unlike drawLine, this maps the ends first and steps in stored coordinates, so the clamp
    // below uses the stored limits.
    rotatePoint(s.pitch, s.height, ax, ay);
    rotatePoint(s.pitch, s.height, bx, by);
    const i64 lastX = s.pitch - 1;
    const i64 lastY = std::min(s.height, s.rows) - 1;
    if (lastY < 0)
        return;
    ax = std::clamp<i64>(ax, 0, lastX);
    bx = std::clamp<i64>(bx, 0, lastX);
    ay = std::clamp<i64>(ay, 0, lastY);
    by = std::clamp<i64>(by, 0, lastY);
    // Writes without a test per pixel: both ends are on the surface and the line stays in the box
    // they span.
    bresenham(ax, ay, bx, by, [&](i64 x, i64 y) { s.pixels[y * s.pitch + x] = uint32_t(colour); });
}

void drawPatternHLineOffscreen(uint32_t* surface, const tagPitch& pitch, int x0, int y, int x1, int colour,
                               int pattern)
{
    patternLine(recordSurface(surface, pitch), true, y, x0, x1, uint32_t(colour), uint32_t(pattern), false);
}

void drawPatternVLineOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y0, int y1, int colour,
                               int pattern)
{
    patternLine(recordSurface(surface, pitch), false, x, y0, y1, uint32_t(colour), uint32_t(pattern), false);
}

void drawHLineOffscreen(uint32_t* surface, const tagPitch& pitch, int x0, int y, int x1, int colour)
{
    // -1 has all 32 bits set, which makes the dashed line solid.
    drawPatternHLineOffscreen(surface, pitch, x0, y, x1, colour, -1);
}

void drawVLineOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y0, int y1, int colour)
{
    drawPatternVLineOffscreen(surface, pitch, x, y0, y1, colour, -1);
}

void drawRectOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y, int w, int h, uint32_t colour)
{
    const int right = int(std::clamp<i64>(i64(x) + w - 1, INT32_MIN, INT32_MAX));
    const int bottom = int(std::clamp<i64>(i64(y) + h - 1, INT32_MIN, INT32_MAX));
    // These sides are cut at the surface and reported there, while drawRect moves its corners to
    // the border.
    drawHLineOffscreen(surface, pitch, x, y, right, int(colour));
    drawVLineOffscreen(surface, pitch, right, y, bottom, int(colour));
    drawHLineOffscreen(surface, pitch, x, bottom, right, int(colour));
    drawVLineOffscreen(surface, pitch, x, y, bottom, int(colour));
}

void fillRectOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y, int w, int h, uint32_t colour)
{
    const Surface s = recordSurface(surface, pitch);
    i64 sx = x, sy = y, sw = w, sh = h;
    rotateRect(s.pitch, s.height, sx, sy, sw, sh);
    fillStored(s, sx, sy, sw, sh, colour, false, "offscreen rect out of range: %i %i %i %i\n");
}

void fillRectOffscreenCPU(uint32_t* surface, const tagPitch& pitch, int x, int y, int w, int h, uint32_t colour)
{
    fillRectOffscreen(surface, pitch, x, y, w, h, colour);
}

void alphaCopy(uint32_t* dst, int dstPitch, int dx, int dy, int w, int h, uint32_t* src, int srcPitch, int sx,
               int sy, bool useKey, uint32_t key)
{
    // The height of -1 lets the memory behind each pointer set the limit. The clip rectangle
    // applies to the destination even when that is not the screen, so a clip left on also cuts
    // offscreen copies. Pixels are copied with their alpha byte, not blended.
    blit(boundSurface(dst, dstPitch, -1), dx, dy, w, h, boundSurface(src, srcPitch, -1), sx, sy, useKey, key, true);
}

void copyOffscreenNonRotated(uint32_t* dst, int dstPitch, int dx, int dy, int w, int h, uint32_t* src,
                             int srcPitch, int sx, int sy)
{
    // A negative destination is refused here, whereas the version with a key colour passes it on
    // and blit cuts it.
    if (dx < 0 || dy < 0 || w < 0 || h < 0) {
        printf("copyOffscreenNonRotated: out of range: dst_X: %i, dst_Y: %i, dst_width: %i, dst_height: %i\n", dx,
               dy, w, h);
        return;
    }
    alphaCopy(dst, dstPitch, dx, dy, w, h, src, srcPitch, sx, sy, false, 0);
}

void copyOffscreenTransparentNonRotated(uint32_t* dst, int dstPitch, int dx, int dy, int w, int h,
                                        uint32_t* src, int srcPitch, int sx, int sy, uint32_t key)
{
    alphaCopy(dst, dstPitch, dx, dy, w, h, src, srcPitch, sx, sy, true, key);
}

namespace {

void copyRotated(uint32_t* dst, const tagPitch& dstPitch, int dx, int dy, int w, int h, uint32_t* src,
                 const tagPitch& srcPitch, int sx, int sy, bool useKey, uint32_t key)
{
    const Surface d = recordSurface(dst, dstPitch);
    const Surface s = recordSurface(src, srcPitch);
    i64 ddx = dx, ddy = dy, sw = w, sh = h;
    // Each corner is mapped with its own surface's pitch and height, because the two layouts may
    // differ.
    rotateRect(d.pitch, d.height, ddx, ddy, sw, sh);
    // The source size turns the same way as the destination size, so the copies made here serve
    // only to find the corner.
    i64 ssx = sx, ssy = sy, unusedW = w, unusedH = h;
    rotateRect(s.pitch, s.height, ssx, ssy, unusedW, unusedH);
    // Tested on stored values, and only for copies without a key; keyed ones are cut in blit.
    if (!useKey && (ddx < 0 || ddy < 0 || sw < 0 || sh < 0)) {
        printf("copyOffscreen: out of range: dst_X: %i, dst_Y: %i, dst_width: %i, dst_height: %i\n", int(ddx),
               int(ddy), int(sw), int(sh));
        return;
    }
    blit(d, ddx, ddy, sw, sh, s, ssx, ssy, useKey, key, true);
}

} // namespace

void copyOffscreen(uint32_t* dst, const tagPitch& dstPitch, int dx, int dy, int w, int h, uint32_t* src,
                   const tagPitch& srcPitch, int sx, int sy)
{
    copyRotated(dst, dstPitch, dx, dy, w, h, src, srcPitch, sx, sy, false, 0);
}

void copyOffscreenTransparent(uint32_t* dst, const tagPitch& dstPitch, int dx, int dy, int w, int h,
                              uint32_t* src, const tagPitch& srcPitch, int sx, int sy, uint32_t key)
{
    copyRotated(dst, dstPitch, dx, dy, w, h, src, srcPitch, sx, sy, true, key);
}

void copyQtPixelsToVramNonRotated(uint32_t* dst, int dstPitch, int dx, int dy, int w, int h, const uint32_t* src,
                                  int srcPitch, int sx, int sy)
{
    // The stored pixels get full alpha whatever the source holds. Source memory the pool does not
    // know has no row limit, so sy + h must fit the image.
    uploadPixels(boundSurface(dst, dstPitch, -1), false, dx, dy, w, h, boundSurface(src, srcPitch, -1), sx, sy,
                 false);
}

void copyQtPixelsToVram(uint32_t* dst, const tagPitch& dstPitch, int dx, int dy, int w, int h,
                        const uint32_t* src, const tagPitch& srcPitch, int sx, int sy)
{
    // Only the destination is rotated; the source record just supplies its pitch and height as
    // limits.
    uploadPixels(recordSurface(dst, dstPitch), true, dx, dy, w, h, recordSurface(src, srcPitch), sx, sy, false);
}

void copyQtPixelsToVramNonRotatedTransparent(uint32_t* dst, int dstPitch, int dx, int dy, int w, int h,
                                             const uint32_t* src, int srcPitch, int sx, int sy)
{
    uploadPixels(boundSurface(dst, dstPitch, -1), false, dx, dy, w, h, boundSurface(src, srcPitch, -1), sx, sy,
                 true);
}

void copyQtPixelsToVramTransparent(uint32_t* dst, const tagPitch& dstPitch, int dx, int dy, int w, int h,
                                   const uint32_t* src, int srcPitch, int sx, int sy)
{
    // The source has a bare pitch and no height, so the caller must keep the block within the
    // image's rows.
    uploadPixels(recordSurface(dst, dstPitch), true, dx, dy, w, h, boundSurface(src, srcPitch, -1), sx, sy, true);
}

int mm2pixel(int mm)
{
    // Rounds to the nearest pixel: 10 mm gives 53.94, so 54.
    return int(std::lround(mm * 137 / 25.4));
}

QColor pixelTypeToQColor(uint32_t pixel)
{
    // The alpha byte is dropped, so the colour is opaque: 0x00FF8000 becomes red 255, green 128,
    // blue 0.
    return QColor(int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF));
}

uint32_t qColorToPixelType(const QColor& colour)
{
    // The colour's own alpha is ignored, so a translucent colour is stored as opaque.
    return OpaqueAlpha | uint32_t(colour.red()) << 16 | uint32_t(colour.green()) << 8 | uint32_t(colour.blue());
}

// Empty, as the offscreen functions write directly to memory and have finished when they return.
void startOffscreenDraw()
{
}

void finishOffscreenDraw()
{
}

void hideCursor()
{
}

void showCursor()
{
    if (g_calibration)
        hideCursor();
}
