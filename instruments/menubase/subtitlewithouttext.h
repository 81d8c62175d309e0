#pragma once

#include "view/widget.h"

// A section break without a heading: a third of a button height high, with a line
// across its middle.
class SubtitleWithoutText : public Widget
{
public:
    explicit SubtitleWithoutText(Widget* parent);
    ~SubtitleWithoutText() override;

    void paint(QPainter* painter) override;
};
