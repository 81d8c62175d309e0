/*
 * Turns a numeric setting into the values a slider is built from. The limits and the default are
 * converted to float, while the markers are counted in the setting's own type by the matching
 * overload. Step and flags come from the caller and are kept even without a setting.
 */
#include "numbersliderinfo.h"

#include "application/debug.h"
#include "utility/saturatedint.h"

namespace {

int markerCountOf(double count)
{
    // The negated test catches NaN as well. A reversed range of 5 to 2 counts -2 and gets 1.
    if (!(count >= 1.0))
        return 1;
    return saturatedTruncation(count);
}

// The int range in 64 bits, so that INT_MIN .. INT_MAX does not overflow.
int markerCountOfRange(int minValue, int maxValue)
{
    // Both ends count: 1 to 8 gives 8 markers.
    return markerCountOf(double(qint64(maxValue) - qint64(minValue) + 1));
}

// Float settings count in float, as their owners expect: 0.1 .. 6 gives 6.9, so 6.
int markerCountOfRange(float minValue, float maxValue)
{
    return markerCountOf(double(maxValue - minValue + 1.0f));
}

} // namespace

template <typename T>
NumberSliderInfo createNumberSliderInfo(NumericAttribute<T>* attribute, float step, bool numberVisible,
                                        bool offAllowed)
{
    TRACE_FUNCTION();
    NumberSliderInfo info;
    info.setStep(step);
    info.setNumberVisible(numberVisible);
    info.setOffAllowed(offAllowed);
    // The rest keeps its defaults: no title or unit, a range of 0 to 0 and one marker.
    if (!attribute)
        return info;
    info.setTitle(attribute->getLabel());
    info.setMinValue(float(attribute->getMinValue()));
    info.setMaxValue(float(attribute->getMaxValue()));
    info.setDefaultValue(float(attribute->getDefaultValue()));
    // Takes the limits from the setting, not the floats stored above, so that int ranges are
    // counted exactly.
    info.setMarkerCount(markerCountOfRange(attribute->getMinValue(), attribute->getMaxValue()));
    info.setUnit(attribute->getUnit());
    return info;
}

template NumberSliderInfo createNumberSliderInfo<int>(NumericAttribute<int>*, float, bool, bool);
template NumberSliderInfo createNumberSliderInfo<float>(NumericAttribute<float>*, float, bool, bool);
