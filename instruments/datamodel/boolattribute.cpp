/*
 * Implements an on/off setting whose file form is "1" or "0". Saving writes getAsString, and
 * loading passes the element's text to initByString, so those two define the format.
 */
#include "datamodel/boolattribute.h"

#include "application/debug.h"
#include "utility/fastxml.h"

#include <QCoreApplication>

BoolAttribute::BoolAttribute()
{
}

void BoolAttribute::init(Data* owner, const QString& name, const QString& label, bool value)
{
    TRACE_FUNCTION();
    Attribute::init(owner, name, label);
    m_value = value;
}

QString BoolAttribute::getDisplayValue() const
{
    TRACE_FUNCTION();
    return m_value ? onText() : offText();
}

QString BoolAttribute::onText()
{
    return QCoreApplication::translate("Menu", "on");
}

QString BoolAttribute::offText()
{
    return QCoreApplication::translate("Menu", "off");
}

void BoolAttribute::save(XmlNode* parent)
{
    TRACE_FUNCTION();
    xmlAddTextNode(parent, getName(), getAsString());
}

void BoolAttribute::load(const XmlNode* parent)
{
    TRACE_FUNCTION();
    QString text;
    // A missing or empty element keeps the current value instead of switching off.
    if (readValueText(parent, &text))
        initByString(text);
}

void BoolAttribute::initByString(const QString& text)
{
    TRACE_FUNCTION();
    // The match is exact: "true" or "01" switches off.
    m_value = text == QLatin1String("1");
}

QString BoolAttribute::getAsString() const
{
    TRACE_FUNCTION();
    return m_value ? QStringLiteral("1") : QStringLiteral("0");
}
