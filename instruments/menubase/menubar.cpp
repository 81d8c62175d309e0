/*
 * Paints a bar's colour indexes as stacked bands inside a thin frame, reading them from the bar
 * attribute each time and leaving only the frame when there is no bar.
 */
#include "menubar.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "instrument/barattribute.h"
#include "menubase/menuframe.h"

#include <QPainter>

MenuBar::MenuBar(Widget* parent, BarAttribute* bar, int width)
    : Group(parent)
    , bar(bar)
{
    TRACE_FUNCTION();
    setWidth(width);
    setHorizontalSizePolicy(SizePolicyFixed);
}

MenuBar::~MenuBar() = default;

// Five segments of h / 5 rows; the normal zone at the bottom takes what is left.
void MenuBar::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    const int x = getScreenX0();
    const int y = getScreenY0();
    const int w = getWidth();
    const int h = getHeight();
    // Integer division: h = 52 gives s = 10, so four bands are 10 high and the last, from 40 down,
    // is 12.
    const int s = h / 5;
    if (bar) {
        const int peakhold = bar->getPeakholdColorIndex();
        // Fills the full height first; the later bands leave only its top fifth visible.
        painter->fillRect(QRect(x, y, w, h), getQtInstrumentColor(bar->getBackgroundColorIndex()));
        // An index of -1 means no peak hold colour, so the band takes the theme's label
        // background.
        painter->fillRect(QRect(x, y + s, w, s), peakhold == -1 ? g_menuFrame->getLabelBackgroundColor()
                                                                : getQtInstrumentColor(peakhold));
        painter->fillRect(QRect(x, y + 2 * s, w, s), getQtInstrumentColor(bar->getOverColorIndex()));
        painter->fillRect(QRect(x, y + 3 * s, w, s), getQtInstrumentColor(bar->getOperationColorIndex()));
        painter->fillRect(QRect(x, y + 4 * s, w, h - 4 * s), getQtInstrumentColor(bar->getNormalColorIndex()));
    }
    painter->setPen(QPen(g_menuFrame->getTextColor(), 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(x, y, w, h);
    Group::paint(painter);
}
