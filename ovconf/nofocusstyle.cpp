/*
 * Drops the one primitive that marks keyboard focus and hands all other primitives on to the base
 * style.
 */
#include "ovconf/nofocusstyle.h"

NoFocusStyle::NoFocusStyle(QWidget* widget)
    : ProxyStyle(widget)
{
}

void NoFocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == PE_FrameFocusRect)
        return;
    ProxyStyle::drawPrimitive(element, option, painter, widget);
}
