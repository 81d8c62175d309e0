#pragma once

#include "view/widget.h"

#include <QColor>

// A fixed-size square that draws the group marker shape of a group's colour.
class Marker : public Widget
{
public:
    Marker(const QColor& color, int width, int height, Widget* parent);
    ~Marker() override;

    void paint(QPainter* painter) override;

    QColor getColor() const { return color; }

private:
    QColor color;
};
