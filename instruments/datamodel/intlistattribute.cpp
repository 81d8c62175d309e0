/*
 * Saves a list of integers as the text of one XML element and reads it back through the opposite
 * conversion. There is no string form: both getters return an empty text and initByString() leaves
 * the list untouched.
 */
#include "datamodel/intlistattribute.h"

#include "application/debug.h"
#include "utility/fastxml.h"

IntListAttribute::IntListAttribute()
{
}

void IntListAttribute::init(::Data* owner, const QString& name)
{
    TRACE_FUNCTION();
    Attribute::init(owner, name, QString());
}

QString IntListAttribute::getDisplayValue() const
{
    return QString();
}

void IntListAttribute::save(XmlNode* parent)
{
    TRACE_FUNCTION();
    xmlAddTextNode(parent, getName(), intListToText(*this));
}

void IntListAttribute::load(const XmlNode* parent)
{
    TRACE_FUNCTION();
    const QString text = xmlGetText(parent, getName());
    if (text.isEmpty())
        return;
    // Replaces the whole list but not the attribute base, so owner and name survive.
    QList<int>::operator=(textToIntList(text));
}

void IntListAttribute::initByString(const QString& text)
{
    Q_UNUSED(text);
}

QString IntListAttribute::getAsString() const
{
    return QString();
}
