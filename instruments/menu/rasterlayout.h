#pragma once

#include <QMetaType>
#include <QRect>

// An element's place on the screen raster: its top-left cell and its size in cells.
struct RasterRect
{
    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;

    bool operator==(const RasterRect& other) const
    {
        return x0 == other.x0 && y0 == other.y0 && width == other.width && height == other.height;
    }
    bool operator!=(const RasterRect& other) const { return !(*this == other); }
};
Q_DECLARE_METATYPE(RasterRect)

// A pixel rectangle whose sides are formed in 64 bits, so that any stored raster value
// maps to it without overflow.
struct PixelSpan
{
    long long left = 0;
    long long top = 0;
    long long width = 0;
    long long height = 0;

    bool contains(int x, int y) const { return left <= x && x < left + width && top <= y && y < top + height; }
    // The part inside the area, empty when none.
    QRect clippedTo(const QRect& area) const;
};

// The raster arithmetic of the layout editor, on an element's rectangle, its minimum size
// and the raster of columns x rows. Products are formed before the division, in 64 bits;
// division truncates towards zero.
namespace RasterLayout {

// The rectangle moved by (dx, dy) cells; false, and unchanged, when it would leave the
// raster.
bool move(RasterRect& rect, int dx, int dy, int columns, int rows);
// The rectangle one cell wider or narrower (dw) and taller or lower (dh), never below the
// minimum; at the right or bottom edge it moves towards the top-left instead of leaving
// the raster. False, and unchanged, when the result does not fit or falls below the
// minimum.
bool resize(RasterRect& rect, int dw, int dh, int minWidth, int minHeight, int columns, int rows);
// The sides swapped, each at least its minimum, moved towards the top-left until the
// rectangle fits; a side still too long is cut to the raster, even below its minimum.
RasterRect rotate(const RasterRect& rect, int minWidth, int minHeight, int columns, int rows);
// The top-left corner put on the cell; false, and unchanged, when the whole rectangle
// would not fit there.
bool place(RasterRect& rect, const QPoint& cell, int columns, int rows);

// The cell under a screen point of the preview, the raster drawn in the preview
// rectangle; a point less than one cell left of or above it still gives 0. The preview
// must not be empty.
QPoint cellAt(int x, int y, const QRect& preview, int columns, int rows);
// The pixels that the rectangle's cells take in the preview.
PixelSpan cellPixels(const RasterRect& rect, const QRect& preview, int columns, int rows);
// Where an element's icon goes: its cells' pixels less 4 at the top-left and 2 at the
// bottom-right.
PixelSpan iconPixels(const RasterRect& rect, const QRect& preview, int columns, int rows);

// The size of the raster picture in a widget: the drawing area, less the control bar
// when it is permanent (twice on a portrait screen), fitted into the widget with its
// aspect ratio kept. Empty for a widget without area.
QSize previewSize(int widgetWidth, int widgetHeight, int graphicsWidth, int graphicsHeight, bool controlbarPermanent,
                  bool portrait);

} // namespace RasterLayout
