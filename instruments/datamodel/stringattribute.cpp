/*
 * Holds one text and uses it unchanged for display, for XML and as string form, so initByString()
 * restores exactly what getAsString() returned.
 */
#include "datamodel/stringattribute.h"

#include "application/debug.h"
#include "utility/fastxml.h"

StringAttribute::StringAttribute()
{
}

void StringAttribute::init(Data* owner, const QString& name, const QString& label, const QString& value)
{
    TRACE_FUNCTION();
    Attribute::init(owner, name, label);
    m_value = value;
}

QString StringAttribute::getDisplayValue() const
{
    return m_value;
}

void StringAttribute::save(XmlNode* parent)
{
    TRACE_FUNCTION();
    xmlAddTextNode(parent, getName(), m_value);
}

void StringAttribute::load(const XmlNode* parent)
{
    TRACE_FUNCTION();
    QString text;
    // The result flag, not the text, decides: an empty text that was read replaces the value, a
    // failed read keeps it.
    if (readValueText(parent, &text))
        m_value = text;
}

void StringAttribute::initByString(const QString& text)
{
    m_value = text;
}

QString StringAttribute::getAsString() const
{
    return m_value;
}
