/*
 * Connects the number editor to an int or float setting. setNumber converts the slider's float to
 * the setting's type and stores it, while getNumber and getLabel read the setting back, so the
 * editor keeps no value of its own. Opening the field tells the page which setting is selected.
 * Without a setting nothing is written, and the getters return 0 or an empty text.
 */
#include "numbereditmenu.h"

#include "application/debug.h"
#include "menubase/menuscreen.h"
#include "utility/saturatedint.h"

#include <QCoreApplication>

#include <limits>

namespace {

// Int settings drop the fraction; they have no off state, so off stands for their
// minimum.
int settingValueOf(float value, const NumericAttribute<int>& attribute)
{
    // Off is tested first, because minus infinity has no whole part to keep. In a range of 1 to 8,
    // off gives 1 and 3.9 gives 3.
    if (value == -std::numeric_limits<float>::infinity())
        return attribute.getMinValue();
    return saturatedTruncation(double(value));
}

// The unnamed parameter only selects the overload. Minus infinity passes through too, so a float
// setting receives the off value itself.
float settingValueOf(float value, const NumericAttribute<float>&)
{
    return value;
}

} // namespace

template <typename T>
NumberEditMenu<T>::NumberEditMenu(Widget* fieldParent, Widget* detailContent, const NumberSliderInfo& info,
                                  MenuScreen* screen, NumericAttribute<T>* attribute, bool labelInButton,
                                  bool showValue, bool rebuildOnChange)
    : NumberEdit(fieldParent, detailContent, info)
    , screen(screen)
    , attribute(attribute)
    , labelInButton(labelInButton)
    , showValue(showValue)
    , rebuildOnChange(rebuildOnChange)
{
    TRACE_FUNCTION();
}

template <typename T>
NumberEditMenu<T>::~NumberEditMenu() = default;

template <typename T>
void NumberEditMenu<T>::setNumber(float value)
{
    TRACE_FUNCTION();
    if (!attribute)
        return;
    // The type of the attribute picks the conversion. Storing comes before the rebuild, so that
    // the page is built from the new value.
    attribute->setValue(settingValueOf(value, *attribute));
    if (rebuildOnChange && screen)
        screen->showThis();
}

template <typename T>
QString NumberEditMenu<T>::getLabel()
{
    TRACE_FUNCTION();
    if (!attribute)
        return QString();
    // showValue false wins over labelInButton. For a label "Gain" and a value "3 dB" the text is
    // "Gain" here, "Gain" above "3 dB" with labelInButton, and "3 dB" alone without it.
    if (!showValue)
        return attribute->getLabel();
    if (labelInButton)
        return attribute->getLabel() + QLatin1Char('\n') + attribute->getDisplayValue();
    return attribute->getDisplayValue();
}

template <typename T>
float NumberEditMenu<T>::getNumber()
{
    TRACE_FUNCTION();
    // Whole numbers are exact in float only up to 16777216; a larger int setting may reach the
    // slider rounded.
    return attribute ? float(attribute->getValue()) : 0.0f;
}

template <typename T>
void NumberEditMenu<T>::onButton()
{
    TRACE_FUNCTION();
    if (!screen || !attribute)
        return;
    // process calls this before it makes the slider, so subtitle and focus are set first.
    screen->setDetailSubtitle(QCoreApplication::translate("Menu", "Selection: %1").arg(attribute->getLabel()));
    screen->setFocus(attribute);
}

// The template's bodies are in this file, so each type needs a line here and an extern line in the
// header, as well as a settingValueOf overload that fits it.
template class NumberEditMenu<int>;
template class NumberEditMenu<float>;
