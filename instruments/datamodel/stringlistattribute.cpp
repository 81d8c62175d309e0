/*
 * Saves a list of texts as the content of a single XML element and splits it again on loading. The
 * display and string forms stay empty and initByString() does nothing, so the entries travel only
 * through save() and load().
 */
#include "datamodel/stringlistattribute.h"

#include "application/debug.h"
#include "utility/fastxml.h"

StringListAttribute::StringListAttribute()
{
}

void StringListAttribute::init(::Data* owner, const QString& name)
{
    TRACE_FUNCTION();
    Attribute::init(owner, name, QString());
}

QString StringListAttribute::getDisplayValue() const
{
    return QString();
}

void StringListAttribute::save(XmlNode* parent)
{
    TRACE_FUNCTION();
    xmlAddTextNode(parent, getName(), stringListToText(*this));
}

void StringListAttribute::load(const XmlNode* parent)
{
    TRACE_FUNCTION();
    const QString text = xmlGetText(parent, getName());
    if (text.isEmpty())
        return;
    // Only the list base is assigned; owner and name stay as init() set them.
    QStringList::operator=(textToStringList(text));
}

void StringListAttribute::initByString(const QString& text)
{
    Q_UNUSED(text);
}

QString StringListAttribute::getAsString() const
{
    return QString();
}
