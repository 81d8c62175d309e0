#pragma once

#include "view/widget.h"

#include <QColor>
#include <QString>

class ExpandingSpacer;

// A row with its label on the left: the label takes a share of the row's width, and
// the controls added after construction fill the part to its right. The background
// covers the whole upper half of the row and, below it, only the controls' part,
// joined to the label by a slant.
class LeftLabel : public Widget
{
public:
    LeftLabel(Widget* parent, const QString& text, int percent);
    ~LeftLabel() override;

    void paint(QPainter* painter) override;

    QString getText() const { return text; }
    // Shows at the next paint; asks for none.
    void setBackgroundColor(const QColor& value) { backgroundColor = value; }

private:
    QString text;
    // The first child: the room the layout gives the label.
    ExpandingSpacer* labelArea;
    QColor backgroundColor;
};
