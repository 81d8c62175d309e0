#pragma once

#include <QPoint>
#include <QRect>

// Where a shown window goes to open at a stored rectangle: pulled back by how far the
// stored bottom-right corner lies beyond the window's right and bottom edges, and never
// so far up or left that its frame leaves the screen. own is the window's own rectangle
// (origin 0, 0); geometry and frame are its geometry and frame geometry as shown.
// Computed without overflow for any rectangle; the result is held to the range of int.
QPoint windowPlacement(const QRect& stored, const QRect& own, const QRect& geometry, const QRect& frame);

// Whether a stored rectangle can place a window: a positive width and height that an int
// holds. A rectangle read from a garbled store may span more than that.
bool isPlaceableRect(const QRect& stored);
