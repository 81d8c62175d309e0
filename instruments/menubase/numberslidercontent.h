#pragma once

#include "menubase/valueslidercontent.h"

class NumberSlider;

// The value component of a number slider: one marker per unit of the range, with an
// extra one on the left for off when off is allowed; only the two ends carry text.
class NumberSliderContent : public ValueSliderContent
{
public:
    NumberSliderContent(NumberSlider* slider, const QString& title, int minValue, int maxValue, int markerCount,
                        const QString& unit, bool numberVisible, bool offAllowed);
    ~NumberSliderContent() override;

    bool mousePressed(int x, int y) override;
    int getMarkerCount() override;
    QString getMarkerText(int index) override;

    void setMinValueLabel(const QString& value) { minValueLabel = value; }
    void setMaxValueLabel(const QString& value) { maxValueLabel = value; }

private:
    QString minValueLabel;
    QString maxValueLabel;
    int markerCount;
    // The parent.
    NumberSlider* slider;
    QString unit;
    bool numberVisible;
    bool offAllowed;
};
