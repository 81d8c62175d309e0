/*
 * Feeds the size and the colours of the identifier palette to ColorSelectionSlider. The
 * constructor is private, so outside code gets its instances from create, which also initialises
 * them.
 */
#include "identifiercolorselectionslider.h"

#include "application/debug.h"
#include "config/schemecolor.h"

#include <QCoreApplication>

IdentifierColorSelectionSlider::IdentifierColorSelectionSlider(Widget* parent, int colorIndex, int defaultColorIndex)
    : ColorSelectionSlider(parent, colorIndex, defaultColorIndex,
                           QCoreApplication::translate("Menu", "Choose Default Color"))
{
    TRACE_FUNCTION();
}

IdentifierColorSelectionSlider::~IdentifierColorSelectionSlider() = default;

IdentifierColorSelectionSlider* IdentifierColorSelectionSlider::create(Widget* parent, int colorIndex,
                                                                       int defaultColorIndex)
{
    TRACE_FUNCTION();
    // Initialising waits until the object is complete: a virtual call from the base constructor
    // would not reach this class's getColorCount or getColor.
    return initialised(new IdentifierColorSelectionSlider(parent, colorIndex, defaultColorIndex));
}

int IdentifierColorSelectionSlider::getColorCount()
{
    TRACE_FUNCTION();
    return getIdentifierColorCount();
}

QColor IdentifierColorSelectionSlider::getColor(int index)
{
    TRACE_FUNCTION();
    return getQtIdentifierColor(index);
}
