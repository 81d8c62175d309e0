#pragma once

#include "menubase/slider.h"

#include <QString>

#include <memory>

class NumberChangeEvent;
class NumberSliderContent;

// A slider for a float value between a minimum and a maximum, with a step, a default
// and optionally an off state (minus infinity) below the minimum. With off allowed the
// track starts one unit below the minimum, and that end stands for off. A press on
// the track picks the nearest step; the buttons step from the current value without
// snapping to the grid. Every new value goes to the change event at once.
//
// Ranges the track cannot show keep the marker at the left end: a maximum at or below
// the track's lower end. A step of 0 (or less) leaves presses unsnapped; NaN counts as
// the lower end.
class NumberSlider : public Slider
{
public:
    static NumberSlider* create(Widget* parent, const QString& title, float value, float minValue, float maxValue,
                                float defaultValue, float step, int markerCount, const QString& unit,
                                bool numberVisible, bool offAllowed);
    ~NumberSlider() override;

    void onFastLeft() override;
    void onLeft() override;
    void onDefault() override;
    void onRight() override;
    void onFastRight() override;
    void createComponent() override;

    // Held to the track, except minus infinity, which shows the off state whether or
    // not off is allowed. Runs the change event.
    void setValue(float v);
    // The nearest step to a track position 0 .. 1000.
    void setNearProMillValue(int position);
    // Takes ownership; the event sees every later value.
    void setNumberChangeEvent(NumberChangeEvent* event);
    // Replace the end texts; no repaint.
    void setMinValueLabel(const QString& label);
    void setMaxValueLabel(const QString& label);
    // Shows the value without decimals from the next value on, for counts and numbers
    // that are never fractional.
    void setWholeNumbers() { wholeNumbers = true; }

    float getValue() const { return value; }
    NumberSliderContent* getContent() const { return content; }

private:
    NumberSlider(Widget* parent, const QString& title, float value, float minValue, float maxValue,
                 float defaultValue, float step, int markerCount, const QString& unit, bool numberVisible,
                 bool offAllowed);

    float getLowerEnd() const;
    int getProMillOf(float v, float lowerEnd) const;

    QString title;
    float value;
    float minValue;
    float maxValue;
    float defaultValue;
    float step;
    int markerCount;
    QString unit;
    bool numberVisible;
    bool offAllowed;
    bool wholeNumbers = false;
    // A child widget.
    NumberSliderContent* content = nullptr;
    std::unique_ptr<NumberChangeEvent> numberChangeEvent;
};
