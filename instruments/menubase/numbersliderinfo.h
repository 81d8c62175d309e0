#pragma once

#include "datamodel/numericattribute.h"

#include <QString>

// What a number editor needs to build its slider; each editor keeps its own copy.
class NumberSliderInfo
{
public:
    QString getTitle() const { return title; }
    void setTitle(const QString& value) { title = value; }
    float getMinValue() const { return minValue; }
    void setMinValue(float value) { minValue = value; }
    float getMaxValue() const { return maxValue; }
    void setMaxValue(float value) { maxValue = value; }
    float getDefaultValue() const { return defaultValue; }
    void setDefaultValue(float value) { defaultValue = value; }
    float getStep() const { return step; }
    void setStep(float value) { step = value; }
    int getMarkerCount() const { return markerCount; }
    void setMarkerCount(int value) { markerCount = value; }
    QString getUnit() const { return unit; }
    void setUnit(const QString& value) { unit = value; }
    bool isNumberVisible() const { return numberVisible; }
    void setNumberVisible(bool value) { numberVisible = value; }
    bool isOffAllowed() const { return offAllowed; }
    void setOffAllowed(bool value) { offAllowed = value; }

private:
    QString title;
    float minValue = 0.0f;
    float maxValue = 0.0f;
    float defaultValue = 0.0f;
    float step = 1.0f;
    int markerCount = 1;
    QString unit;
    bool numberVisible = true;
    bool offAllowed = false;
};

// The slider description of a numeric setting: its label as title, its range, default
// and unit, and one marker per unit of the range (max - min + 1, truncated for float).
// The marker count is held to 1 .. INT_MAX, so that empty, reversed and huge ranges
// neither overflow nor leave the slider without a marker.
template <typename T>
NumberSliderInfo createNumberSliderInfo(NumericAttribute<T>* attribute, float step, bool numberVisible,
                                        bool offAllowed);

extern template NumberSliderInfo createNumberSliderInfo<int>(NumericAttribute<int>*, float, bool, bool);
extern template NumberSliderInfo createNumberSliderInfo<float>(NumericAttribute<float>*, float, bool, bool);
