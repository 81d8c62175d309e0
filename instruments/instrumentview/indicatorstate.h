#pragma once

#include <QColor>
#include <QString>

// One image of a state indicator: its caption (empty for none), the lamp's colour and
// the caption's colour.
class IndicatorState
{
public:
    IndicatorState() = default;
    IndicatorState(const QString& text, const QColor& fillColor, const QColor& textColor)
        : text(text)
        , fillColor(fillColor)
        , textColor(textColor)
    {
    }

    QString text;
    QColor fillColor;
    QColor textColor;
};
