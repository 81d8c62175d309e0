/*
 * Draws a group's marker as a widget whose size is fixed at construction and whose painting is
 * left to the shared paintGroupMarker.
 */
#include "marker.h"

#include "application/debug.h"
#include "instrumentview/instrumentview.h"

#include <QPainter>

Marker::Marker(const QColor& color, int width, int height, Widget* parent)
    : Widget(0, 0, width, height, parent)
    , color(color)
{
    TRACE_FUNCTION();
    setHorizontalSizePolicy(SizePolicyFixed);
    setVerticalSizePolicy(SizePolicyFixed);
}

Marker::~Marker() = default;

void Marker::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!painter)
        return;
    // The painter is moved to the widget's corner, and save and restore keep that shift from
    // reaching whatever is painted next.
    painter->save();
    painter->translate(getScreenX0(), getScreenY0());
    paintGroupMarker(painter, color);
    painter->restore();
}
