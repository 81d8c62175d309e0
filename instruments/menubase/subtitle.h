#pragma once

#include "view/widget.h"

#include <QString>

// A section heading, two thirds of a button height high, underlined along its bottom.
class Subtitle : public Widget
{
public:
    Subtitle(Widget* parent, const QString& text);
    ~Subtitle() override;

    void paint(QPainter* painter) override;

    QString getText() const { return text; }
    void setText(const QString& value);

private:
    QString text;
};
