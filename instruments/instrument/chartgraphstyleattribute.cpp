/*
 * Converts a style to and from text through the full seven-style table, leaving whatever has no
 * match there to the base class.
 */
#include "instrument/chartgraphstyleattribute.h"

ChartGraphStyleAttribute::ChartGraphStyleAttribute()
{
    setKeepsUnknownValues(true);
}

QString ChartGraphStyleAttribute::getAsString() const
{
    const QString name = chartGraphStyleName(getValue());
    return name.isEmpty() ? EnumAttribute<ChartGraphStyle>::getAsString() : name;
}

void ChartGraphStyleAttribute::initByString(const QString& text)
{
    // Only a placeholder: it is stored only after a matching name has overwritten it.
    ChartGraphStyle style = ChartGraphStyleOff;
    if (chartGraphStyleByName(text, &style))
        setValue(style);
    else
        EnumAttribute<ChartGraphStyle>::initByString(text);
}
