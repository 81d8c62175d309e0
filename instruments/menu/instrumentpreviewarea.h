#pragma once

#include "menu/rasterlayout.h"
#include "menubase/group.h"

#include <QRect>

#include <vector>

class InstrumentBase;
class QPainter;
class ViewMenu;

// The screen raster of the layout editor, scaled into the widget, with every visible
// element as its icon on its cells. A touch selects the element under it or places the
// selected one; the cursor buttons move and resize the selected one by one cell. The
// elements belong to the preset and the owner page outlives the area. GUI thread only.
class InstrumentPreviewArea : public Group
{
public:
    InstrumentPreviewArea(Widget* parent, ViewMenu* owner);
    ~InstrumentPreviewArea() override;

    // No repaint.
    void setSelectedInstrument(InstrumentBase* element) { selected = element; }
    InstrumentBase* getSelectedInstrument() const { return selected; }

    void paint(QPainter* painter) override;
    // Draws the visible elements, or only the selected one, on the raster whose top-left
    // screen point is (x, y); the paint tells the owner whether one overlapped another.
    void paintInstrumentIcons(QPainter* painter, int x, int y, bool selectedOnly);
    // Whether the element shares a cell with another visible element of the owner's list;
    // never for the info instrument.
    bool isOverlapping(InstrumentBase* element);
    // Ignored until a paint has given the raster its place.
    bool mousePressed(int x, int y) override;
    // One cell; each step -1, 0 or 1.
    void onPosition(int dx, int dy);
    void onSize(int dw, int dh);

    // The raster as the last paint drew it, in screen coordinates; empty before.
    QRect getPreviewRect() const;

private:
    // The info instrument first, then the owner's elements.
    std::vector<InstrumentBase*> drawnElements() const;
    void paintElement(QPainter* painter, InstrumentBase* element, const QRect& preview);
    void paintOverlapMessage(QPainter* painter, const QRect& preview);
    // Stores the rectangle in the selected element.
    void storeSelected(const RasterRect& rect);

    ViewMenu* owner;
    InstrumentBase* selected = nullptr;
    // Set by every paint: the raster's margin inside the widget and its size, in pixels.
    int xOffset = 0;
    int yOffset = 0;
    int previewWidth = 0;
    int previewHeight = 0;
    // An element overlapped another in the present paint.
    bool overlapFound = false;
};

// The raster rectangle an element stores.
RasterRect rasterRectOf(InstrumentBase* element);
