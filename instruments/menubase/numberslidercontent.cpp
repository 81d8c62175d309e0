/*
 * Supplies the number of markers and their texts and turns a press into a position on the track.
 * The position goes to the slider, which picks the value and then writes marker and text back into
 * this component. The end texts are made once in the constructor, and the setters replace them
 * later.
 */
#include "numberslidercontent.h"

#include "application/debug.h"
#include "menubase/numberslider.h"

#include <QCoreApplication>

#include <climits>

NumberSliderContent::NumberSliderContent(NumberSlider* slider, const QString& title, int minValue, int maxValue,
                                         int markerCount, const QString& unit, bool numberVisible, bool offAllowed)
    : ValueSliderContent(slider, title)
    , markerCount(markerCount)
    , slider(slider)
    , unit(unit)
    , numberVisible(numberVisible)
    , offAllowed(offAllowed)
{
    TRACE_FUNCTION();
    // Both end texts stay empty then, though the setters can still fill them.
    if (!numberVisible)
        return;
    // The blank belongs to the unit: 40 with "dB" reads "40 dB", and without a unit just "40".
    const QString suffix = unit.isEmpty() ? QString() : QLatin1Char(' ') + unit;
    minValueLabel = QString::number(minValue) + suffix;
    maxValueLabel = QString::number(maxValue) + suffix;
}

NumberSliderContent::~NumberSliderContent() = default;

bool NumberSliderContent::mousePressed(int x, int y)
{
    TRACE_FUNCTION();
    // A press outside changes nothing and is reported as not handled.
    if (!isInside(x, y))
        return false;
    slider->setNearProMillValue(getProMillValueByPosition(x));
    return true;
}

// The off marker never pushes the count past INT_MAX.
int NumberSliderContent::getMarkerCount()
{
    TRACE_FUNCTION();
    if (offAllowed && markerCount < INT_MAX)
        return markerCount + 1;
    return markerCount;
}

QString NumberSliderContent::getMarkerText(int index)
{
    TRACE_FUNCTION();
    if (index == 0) {
        if (offAllowed)
            return QCoreApplication::translate("NumberSliderContent", "off, %1").arg(minValueLabel);
        return minValueLabel;
    }
    // Asks the method, not the field, so the off marker is counted: 11 markers plus off make 11
    // the last index. Index 0 is handled above, so a single marker shows the minimum.
    if (index == getMarkerCount() - 1)
        return maxValueLabel;
    return QString();
}
