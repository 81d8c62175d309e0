/*
 * Supplies the text and XML conversions of the numeric attribute, written once for int and once
 * for float. The display form carries format and unit, while getAsString() and initByString() work
 * on the bare number.
 */
#include "datamodel/numericattribute.h"

#include "application/debug.h"
#include "utility/fastxml.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// Prints one number and the unit with the attribute's format and a blank before the
// unit. QString::asprintf grows as needed and always writes "." as decimal point.
template <typename Number>
QString formatWithUnit(const char* format, const char* fallback, Number value, const QString& unit)
{
    // The format must consume exactly one number of the passed type, since the unit's text is the
    // next argument. With "%i", 50 and "ms" the pattern "%i %s" prints "50 ms"; an empty unit
    // leaves the trailing blank.
    QByteArray pattern(format ? format : fallback);
    pattern.append(" %s");
    return QString::asprintf(pattern.constData(), value, unit.toUtf8().constData());
}

} // namespace

template <>
QString NumericAttribute<int>::getDisplayValue() const
{
    TRACE_FUNCTION();
    return formatWithUnit(m_format, "%i", m_value, m_unit);
}

template <>
void NumericAttribute<int>::save(XmlNode* parent)
{
    TRACE_FUNCTION();
    xmlAddIntNode(parent, getName(), m_value);
}

template <>
void NumericAttribute<int>::load(const XmlNode* parent)
{
    TRACE_FUNCTION();
    m_value = xmlGetInt(parent, getName(), m_value);
}

template <>
void NumericAttribute<int>::initByString(const QString& text)
{
    TRACE_FUNCTION();
    // Text that is no decimal integer, or one too large for int, gives 0.
    m_value = text.toInt(nullptr, 10);
}

template <>
QString NumericAttribute<int>::getAsString() const
{
    return QString::number(m_value, 10);
}

template <>
QString NumericAttribute<float>::getDisplayValue() const
{
    TRACE_FUNCTION();
    // Tested whether or not "off" is allowed for this attribute.
    if (m_value == -std::numeric_limits<float>::infinity())
        return QCoreApplication::translate("FloatAttribute", "off");
    return formatWithUnit(m_format, "%.1f", double(m_value), m_unit);
}

template <>
void NumericAttribute<float>::save(XmlNode* parent)
{
    TRACE_FUNCTION();
    xmlAddFloatNode(parent, getName(), m_value);
}

template <>
void NumericAttribute<float>::load(const XmlNode* parent)
{
    TRACE_FUNCTION();
    m_value = xmlGetFloat(parent, getName(), m_value);
}

template <>
void NumericAttribute<float>::initByString(const QString& text)
{
    TRACE_FUNCTION();
    bool ok = false;
    const float value = text.toFloat(&ok);
    // An overflowing text such as "1e99" converts to infinity with ok false, so the test turns it
    // into 0 as well.
    m_value = ok ? value : 0.0f;
}

template <>
QString NumericAttribute<float>::getAsString() const
{
    // Six decimals: 0.5 becomes "0.500000".
    return QString::asprintf("%f", double(m_value));
}

// The header declares these instantiations extern, so the inline members get their shared
// definitions here.
template class NumericAttribute<int>;
template class NumericAttribute<float>;
