/*
 * Paints a list of colour settings as stacked segments, then the outline over them.
 */
#include "colorbar.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "datamodel/instrumentcolorattribute.h"
#include "menubase/menuframe.h"

#include <QPainter>

ColorBar::ColorBar(Widget* parent, std::vector<InstrumentColorAttribute*>* colors, int width)
    : Group(parent)
    , colors(colors)
{
    TRACE_FUNCTION();
    setWidth(width);
    setHorizontalSizePolicy(SizePolicyFixed);
}

ColorBar::~ColorBar() = default;

void ColorBar::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    const int x = getScreenX0();
    const int y = getScreenY0();
    const int w = getWidth();
    const int h = getHeight();
    const int n = colors ? int(colors->size()) : 0;
    for (int i = 0; i < n; ++i) {
        // A null setting keeps its share of the height as an unpainted gap, so the other segments
        // stay in place.
        const InstrumentColorAttribute* color = (*colors)[size_t(i)];
        if (!color)
            continue;
        // Division by zero cannot occur, since the loop body needs n above 0. With h = 50 and n =
        // 4, s is 12: three segments take 36 and the last gets 14.
        const int s = h / n;
        const int height = i == n - 1 ? h - (n - 1) * s : s;
        painter->fillRect(QRect(x, y + i * s, w, height), getQtInstrumentColor(color->getValue()));
    }
    painter->setPen(QPen(g_menuFrame->getTextColor(), 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(x, y, w, h);
    Group::paint(painter);
}
