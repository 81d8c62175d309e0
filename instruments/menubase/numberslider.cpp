/*
 * Keeps a float value on its track and reports it. The buttons compute a new value, a press
 * arrives as a position from 0 to 1000, and createComponent supplies the start value; all of them
 * end in setValue. That method limits the value, updates marker and text in the content and then
 * runs the change event. Off is minus infinity, and getLowerEnd makes room for it by lengthening
 * the track one unit to the left. Both directions of the conversion between value and position
 * must use that same lower end, or a press would not land under the marker.
 */
#include "numberslider.h"

#include "application/debug.h"
#include "menubase/numberchangeevent.h"
#include "menubase/numberslidercontent.h"
#include "menubase/numbersliderinfo.h"
#include "utility/saturatedint.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

// Compares below every finite value, which lets onRight treat off like a value under the minimum.
constexpr float SliderOffValue = -std::numeric_limits<float>::infinity();
// "<" goes off only clearly below the minimum, so that float steps landing a hair
// under it still stop there.
constexpr float OffMargin = 0.001f;

// One decimal, or two for a step finer than a tenth (0.05), so that every step shows.
int decimalsForStep(float step)
{
    // A step of 0.5 is 5 tenths, a whole number, so one decimal is enough; 0.25 is 2.5 tenths and
    // needs two. The margin absorbs float rounding in the product.
    const float tenths = step * 10.0f;
    return step > 0.0f && std::fabs(tenths - std::round(tenths)) > OffMargin ? 2 : 1;
}

} // namespace

NumberSlider::NumberSlider(Widget* parent, const QString& title, float value, float minValue, float maxValue,
                           float defaultValue, float step, int markerCount, const QString& unit, bool numberVisible,
                           bool offAllowed)
    : Slider(parent, QCoreApplication::translate("Menu", "choose default value"))
    , title(title)
    , value(value)
    , minValue(minValue)
    , maxValue(maxValue)
    , defaultValue(defaultValue)
    , step(step)
    , markerCount(markerCount)
    , unit(unit)
    , numberVisible(numberVisible)
    , offAllowed(offAllowed)
{
    TRACE_FUNCTION();
}

NumberSlider::~NumberSlider() = default;

NumberSlider* NumberSlider::create(Widget* parent, const QString& title, float value, float minValue, float maxValue,
                                   float defaultValue, float step, int markerCount, const QString& unit,
                                   bool numberVisible, bool offAllowed)
{
    TRACE_FUNCTION();
    auto* slider = new NumberSlider(parent, title, value, minValue, maxValue, defaultValue, step, markerCount, unit,
                                    numberVisible, offAllowed);
    // A separate step after construction, because a virtual call made from the base class
    // constructor would not reach this class's createComponent.
    slider->init();
    return slider;
}

void NumberSlider::createComponent()
{
    TRACE_FUNCTION();
    // The content takes whole numbers for its end texts, so a range of 0.1 to 6 reads 0 and 6.
    // Positions are still computed from the float limits.
    content = new NumberSliderContent(this, title, saturatedTruncation(minValue), saturatedTruncation(maxValue),
                                      markerCount, unit, numberVisible, offAllowed);
    // Needs the content made above. It also brings a start value outside the range onto the track.
    setValue(value);
}

float NumberSlider::getLowerEnd() const
{
    TRACE_FUNCTION();
    // With off allowed, a range of 0 to 10 has a track from -1 to 10.
    return offAllowed ? minValue - 1.0f : minValue;
}

// In float, as the scale expects; in double only where the float span overflows.
int NumberSlider::getProMillOf(float v, float lowerEnd) const
{
    TRACE_FUNCTION();
    const float span = maxValue - lowerEnd;
    // Written as a negation so that a NaN span ends here too, along with empty and reversed
    // ranges.
    if (!(span > 0.0f))
        return 0;
    // On a track from -1 to 10 the value 0 lies 1 / 11 of the way along, 90.9, which is cut to 90.
    float position = (v - lowerEnd) / span * 1000.0f;
    if (!std::isfinite(span))
        position = float((double(v) - double(lowerEnd)) / (double(maxValue) - double(lowerEnd)) * 1000.0);
    // Both limits are applied before the conversion, since converting a float that does not fit an
    // int is undefined. NaN fails this test and gives 0.
    if (!(position > 0.0f))
        return 0;
    return position < 1000.0f ? int(position) : 1000;
}

void NumberSlider::setValue(float v)
{
    TRACE_FUNCTION();
    const float lowerEnd = getLowerEnd();
    // NaN is replaced first: it compares false with both limits and would slip through the checks
    // below.
    value = std::isnan(v) ? lowerEnd : v;
    int position = 0;
    // Off skips the limits, which would raise it to the lower end, and keeps position 0.
    if (value != SliderOffValue) {
        if (value < lowerEnd)
            value = lowerEnd;
        if (value > maxValue)
            value = maxValue;
        position = getProMillOf(value, lowerEnd);
    }
    if (content) {
        content->setProMillValue(position);
        const int decimals = wholeNumbers ? 0 : decimalsForStep(step);
        content->setValue(QString::number(double(value), 'f', decimals) + QLatin1Char(' ') + unit);
    }
    if (!numberChangeEvent)
        return;
    // The event gets the limited value, and gets it on each call, whether or not the value differs
    // from the last one.
    numberChangeEvent->setNumber(value);
    numberChangeEvent->process();
}

void NumberSlider::setNearProMillValue(int position)
{
    TRACE_FUNCTION();
    const float lowerEnd = getLowerEnd();
    // Still the distance from the lower end, not yet a value.
    float v = float(position) * ((maxValue - lowerEnd) / 1000.0f);
    if (!std::isfinite(v))
        v = float(double(position) * ((double(maxValue) - double(lowerEnd)) / 1000.0));
    // Steps are counted from the lower end, and adding a half before truncating rounds to the
    // nearest. On a track from -1 to 10 with step 1, position 400 is 4.4 along, becomes 4 steps
    // and gives 3.
    if (step > 0.0f)
        v = lowerEnd + std::trunc(v / step + 0.5f) * step;
    else
        v = lowerEnd + v;
    // The unit below the minimum stands for off as a whole. On the same track, position 30 is 0.33
    // along, rounds to 0 steps, gives -1 and so turns off.
    if (offAllowed && v < minValue)
        v = SliderOffValue;
    // Rounding can pass the maximum: from 0 to 10 with step 6, the right end rounds to 12, which
    // setValue brings back to 10.
    setValue(v);
}

void NumberSlider::setNumberChangeEvent(NumberChangeEvent* event)
{
    TRACE_FUNCTION();
    // Deletes the event held before; null just detaches it. The current value is not sent to the
    // new event.
    numberChangeEvent.reset(event);
}

void NumberSlider::setMinValueLabel(const QString& label)
{
    TRACE_FUNCTION();
    if (content)
        content->setMinValueLabel(label);
}

void NumberSlider::setMaxValueLabel(const QString& label)
{
    TRACE_FUNCTION();
    if (content)
        content->setMaxValueLabel(label);
}

void NumberSlider::onFastLeft()
{
    TRACE_FUNCTION();
    setValue(offAllowed ? SliderOffValue : minValue);
}

void NumberSlider::onLeft()
{
    TRACE_FUNCTION();
    const float v = value - step;
    // With minimum 0 and step 1, the value 1 goes to 0 and the next press turns off. Without off,
    // setValue holds the value at the minimum.
    if (offAllowed && v < minValue - OffMargin)
        setValue(SliderOffValue);
    else
        setValue(v);
}

void NumberSlider::onDefault()
{
    TRACE_FUNCTION();
    setValue(defaultValue);
}

// From off, or from a stored value below the range, the first step is the lowest value.
void NumberSlider::onRight()
{
    TRACE_FUNCTION();
    // Minus infinity plus a step is still minus infinity, so without this case the button could
    // not leave off. At the top, setValue holds the sum to the maximum.
    setValue(value < minValue ? minValue : value + step);
}

void NumberSlider::onFastRight()
{
    TRACE_FUNCTION();
    setValue(maxValue);
}
