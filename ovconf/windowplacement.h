#pragma once

#include <QPoint>
#include <QRect>

// Where a shown window goes to open at a stored rectangle: pulled back by how far the
// stored bottom-right corner lies beyond the window's right and bottom edges, and never
// so far up or left that its frame leaves the screen. own is the window's own rectangle
// (origin 0, 0); geometry and frame are its geometry and frame geometry as shown.
QPoint windowPlacement(const QRect& stored, const QRect& own, const QRect& geometry, const QRect& frame);
