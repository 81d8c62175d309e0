/*
 * Feeds the size and the colours of the instrument palette to ColorSelectionSlider. Since the
 * constructor is private, outside code goes through create and cannot end up with a slider that
 * was not initialised.
 */
#include "instrumentcolorselectionslider.h"

#include "application/debug.h"
#include "config/schemecolor.h"

#include <QCoreApplication>

InstrumentColorSelectionSlider::InstrumentColorSelectionSlider(Widget* parent, int colorIndex, int defaultColorIndex)
    : ColorSelectionSlider(parent, colorIndex, defaultColorIndex,
                           QCoreApplication::translate("Menu", "Choose Default Color"))
{
    TRACE_FUNCTION();
}

InstrumentColorSelectionSlider::~InstrumentColorSelectionSlider() = default;

InstrumentColorSelectionSlider* InstrumentColorSelectionSlider::create(Widget* parent, int colorIndex,
                                                                       int defaultColorIndex)
{
    TRACE_FUNCTION();
    // The order matters: only after construction do virtual calls reach the getColorCount and
    // getColor of this class.
    return initialised(new InstrumentColorSelectionSlider(parent, colorIndex, defaultColorIndex));
}

int InstrumentColorSelectionSlider::getColorCount()
{
    TRACE_FUNCTION();
    return getInstrumentColorCount();
}

QColor InstrumentColorSelectionSlider::getColor(int index)
{
    TRACE_FUNCTION();
    return getQtInstrumentColor(index);
}
