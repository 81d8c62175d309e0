#pragma once

#include "view/widget.h"

#include <QColor>
#include <QString>

// One line of menu text, a button height high. The flags are Qt's alignment and text
// flags as QPainter::drawText takes them; only the word-wrap flag wraps the text.
class Label : public Widget
{
public:
    Label(Widget* parent, const QString& text, int flags);
    ~Label() override;

    void paint(QPainter* painter) override;

    QString getText() const { return text; }
    void setText(const QString& value);
    // Shows at the next paint; asks for none.
    void setColor(const QColor& value);

private:
    QString text;
    int flags;
    bool hasColor = false;
    QColor color;
};
