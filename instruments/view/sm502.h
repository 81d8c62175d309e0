#pragma once

#include "view/tagpitch.h"

#include <QColor>

#include <cstdint>

// Drawing operations modelled on the SM502's 2D engine, run by the processor on the
// 32-bit pixel memory of the frame buffer and the VRAM pool. Coordinates are logical
// unless the name says NonRotated; the screen rotation maps them to the stored
// layout. Nothing is reported to callers: what does not fit is dropped with a line
// on the standard output, and no operation writes outside its surface.

// Clip rectangle in stored coordinates: x0 <= x < x1, y0 <= y < y1.
extern bool g_clippingOn;
extern int g_clipX0;
extern int g_clipY0;
extern int g_clipX1;
extern int g_clipY1;

void deSetClipRectangle(int x0, int y0, int x1, int y1);
void deClearClipRectangle();
bool testClipRectangle(int x, int y);
void rotateCoords(int& x, int& y);
void rotateCoordsPitch(const tagPitch& pitch, int& x, int& y);
// A logical rectangle of a surface as its stored corner and size.
void rotateRectPitch(const tagPitch& pitch, int& x, int& y, int& w, int& h);

// Screen operations on the draw buffer g_fb.
void setPixel(int x, int y, uint32_t colour);
void drawLine(int x0, int y0, int x1, int y1, int colour);
void drawRect(int x, int y, int w, int h, uint32_t colour);
void drawPatternHLine(int x0, int y, int x1, int colour, int pattern);
void drawPatternVLine(int x, int y0, int y1, int colour, int pattern);
void fillRect(int x, int y, int w, int h, uint32_t colour);

// Offscreen operations; the clip rectangle does not apply.
void setPixelOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y, uint32_t colour);
void drawLineOffscreen(uint32_t* surface, const tagPitch& pitch, int x0, int y0, int x1, int y1, int colour);
void drawPatternHLineOffscreen(uint32_t* surface, const tagPitch& pitch, int x0, int y, int x1, int colour,
                               int pattern);
void drawPatternVLineOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y0, int y1, int colour,
                               int pattern);
void drawHLineOffscreen(uint32_t* surface, const tagPitch& pitch, int x0, int y, int x1, int colour);
void drawVLineOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y0, int y1, int colour);
void drawRectOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y, int w, int h, uint32_t colour);
void fillRectOffscreen(uint32_t* surface, const tagPitch& pitch, int x, int y, int w, int h, uint32_t colour);
void fillRectOffscreenCPU(uint32_t* surface, const tagPitch& pitch, int x, int y, int w, int h, uint32_t colour);

// Block copies, destination first. A surface given by a bare pitch is bounded by the
// screen buffer or VRAM block that holds it; the block is cut to both surfaces and
// to the clip rectangle.
void alphaCopy(uint32_t* dst, int dstPitch, int dx, int dy, int w, int h, uint32_t* src, int srcPitch, int sx,
               int sy, bool useKey, uint32_t key);
void copyOffscreenNonRotated(uint32_t* dst, int dstPitch, int dx, int dy, int w, int h, uint32_t* src,
                             int srcPitch, int sx, int sy);
void copyOffscreenTransparentNonRotated(uint32_t* dst, int dstPitch, int dx, int dy, int w, int h,
                                        uint32_t* src, int srcPitch, int sx, int sy, uint32_t key);
void copyOffscreen(uint32_t* dst, const tagPitch& dstPitch, int dx, int dy, int w, int h, uint32_t* src,
                   const tagPitch& srcPitch, int sx, int sy);
void copyOffscreenTransparent(uint32_t* dst, const tagPitch& dstPitch, int dx, int dy, int w, int h,
                              uint32_t* src, const tagPitch& srcPitch, int sx, int sy, uint32_t key);

// Qt image pixels (never rotated) into a surface: opaque with alpha forced to 0xFF,
// or blended by the source alpha. The clip rectangle does not apply.
void copyQtPixelsToVramNonRotated(uint32_t* dst, int dstPitch, int dx, int dy, int w, int h, const uint32_t* src,
                                  int srcPitch, int sx, int sy);
void copyQtPixelsToVram(uint32_t* dst, const tagPitch& dstPitch, int dx, int dy, int w, int h,
                        const uint32_t* src, const tagPitch& srcPitch, int sx, int sy);
void copyQtPixelsToVramNonRotatedTransparent(uint32_t* dst, int dstPitch, int dx, int dy, int w, int h,
                                             const uint32_t* src, int srcPitch, int sx, int sy);
void copyQtPixelsToVramTransparent(uint32_t* dst, const tagPitch& dstPitch, int dx, int dy, int w, int h,
                                   const uint32_t* src, int srcPitch, int sx, int sy);

// One channel of the blend: (source * alpha + destination * (255 - alpha)) / 255.
inline uint32_t blendChannel(uint32_t source, uint32_t destination, uint32_t alpha)
{
    return (source * alpha + destination * (255u - alpha)) / 255u;
}

// Millimetres to pixels at 137 pixels per inch.
int mm2pixel(int mm);
QColor pixelTypeToQColor(uint32_t pixel);
uint32_t qColorToPixelType(const QColor& colour);
void startOffscreenDraw();
void finishOffscreenDraw();
void hideCursor();
void showCursor();
