#pragma once

#include "ovconf/proxystyle.h"

// The application style: the widget's own style, but no focus frame is ever drawn.
class NoFocusStyle : public ProxyStyle
{
    Q_OBJECT

public:
    explicit NoFocusStyle(QWidget* widget);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
