#pragma once

#include <QPoint>

#include <cstdint>

// Copies the inside of a polygon from src to dst (same coordinates, no rotation),
// putting the source over the background colour by its alpha. Each of the two
// chains of edges from the top vertex must run downwards (a convex polygon does).
// A polygon that leaves either surface is not drawn.
void polygonBlitAlpha(QPoint* points, int count, uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int red,
                      int green, int blue);
void polygonBlit(QPoint* points, int count, uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int red,
                 int green, int blue);

// Fits width x height into the box, keeping its proportions; each side at least 1.
void proportionalScaling(int boxWidth, int boxHeight, int& width, int& height);
