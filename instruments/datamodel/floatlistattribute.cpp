/*
 * Saves a list of floats as the text of one XML element and reads it back through the opposite
 * conversion. The display and string forms are empty and initByString() ignores its text, so only
 * load() and the list's own operations change the contents.
 */
#include "datamodel/floatlistattribute.h"

#include "application/debug.h"
#include "utility/fastxml.h"

FloatListAttribute::FloatListAttribute()
{
}

void FloatListAttribute::init(::Data* owner, const QString& name)
{
    TRACE_FUNCTION();
    Attribute::init(owner, name, QString());
}

QString FloatListAttribute::getDisplayValue() const
{
    return QString();
}

void FloatListAttribute::save(XmlNode* parent)
{
    TRACE_FUNCTION();
    xmlAddTextNode(parent, getName(), floatListToText(*this));
}

void FloatListAttribute::load(const XmlNode* parent)
{
    TRACE_FUNCTION();
    const QString text = xmlGetText(parent, getName());
    if (text.isEmpty())
        return;
    // Assigns the list base alone, so the attribute keeps its owner and name.
    QList<float>::operator=(textToFloatList(text));
}

void FloatListAttribute::initByString(const QString& text)
{
    Q_UNUSED(text);
}

QString FloatListAttribute::getAsString() const
{
    return QString();
}
