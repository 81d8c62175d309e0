#pragma once

#include "application/debug.h"
#include "datamodel/attribute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

// A number with range, default, unit and display format, instantiated for int and
// float only. Range, default and off-allowed only inform the editors: the value is
// stored as given and never brought into the range.
template <typename T>
class NumericAttribute : public Attribute
{
public:
    NumericAttribute() {}

    // Leaves the display format as it is.
    void init(Data* owner, const QString& name, const QString& label, T value, T minValue, T maxValue,
              T defaultValue, const QString& unit)
    {
        TRACE_FUNCTION();
        Attribute::init(owner, name, label);
        m_value = value;
        m_minValue = minValue;
        m_maxValue = maxValue;
        m_defaultValue = defaultValue;
        m_unit = unit;
    }

    T getValue() const { return m_value; }
    void setValue(T value) { m_value = value; }
    // The value held to the range, for computing with it; the stored value stays as it
    // is. Minus infinity stays where it means "off", and NaN gives the default.
    T getValueInRange() const
    {
        if (!(m_minValue <= m_maxValue))
            return m_value;
        if constexpr (std::is_floating_point_v<T>) {
            if (isOffAllowed() && m_value == -std::numeric_limits<T>::infinity())
                return m_value;
            if (std::isnan(m_value))
                return std::clamp(m_defaultValue, m_minValue, m_maxValue);
        }
        return std::clamp(m_value, m_minValue, m_maxValue);
    }
    T getMinValue() const { return m_minValue; }
    void setMinValue(T value) { m_minValue = value; }
    T getMaxValue() const { return m_maxValue; }
    void setMaxValue(T value) { m_maxValue = value; }
    T getDefaultValue() const { return m_defaultValue; }
    void setDefaultValue(T value) { m_defaultValue = value; }
    QString getUnit() const { return m_unit; }
    void setUnit(const QString& unit) { m_unit = unit; }
    // The format is borrowed: it must be a constant that outlives the attribute.
    void setFormatString(const char* format) { m_format = format; }

    QString getDisplayValue() const override;
    void save(XmlNode* parent) override;
    void load(const XmlNode* parent) override;
    void initByString(const QString& text) override;
    QString getAsString() const override;

private:
    T m_value = 0;
    // For float this is the smallest positive normalised number, not the most negative one.
    T m_minValue = std::numeric_limits<T>::min();
    T m_maxValue = std::numeric_limits<T>::max();
    T m_defaultValue = 0;
    QString m_unit;
    const char* m_format = nullptr;
};

template <> QString NumericAttribute<int>::getDisplayValue() const;
template <> void NumericAttribute<int>::save(XmlNode* parent);
template <> void NumericAttribute<int>::load(const XmlNode* parent);
template <> void NumericAttribute<int>::initByString(const QString& text);
template <> QString NumericAttribute<int>::getAsString() const;

template <> QString NumericAttribute<float>::getDisplayValue() const;
template <> void NumericAttribute<float>::save(XmlNode* parent);
template <> void NumericAttribute<float>::load(const XmlNode* parent);
template <> void NumericAttribute<float>::initByString(const QString& text);
template <> QString NumericAttribute<float>::getAsString() const;

extern template class NumericAttribute<int>;
extern template class NumericAttribute<float>;
