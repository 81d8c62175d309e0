#include "datamodel/intlistattribute.h"

#include "application/debug.h"
#include "utility/fastxml.h"

IntListAttribute::IntListAttribute()
{
}

void IntListAttribute::init(::Data* owner, const QString& name)
{
    FunctionTracer tracer("datamodel/intlistattribute.cpp", "init");
    Attribute::init(owner, name, QString());
}

QString IntListAttribute::getDisplayValue() const
{
    return QString();
}

void IntListAttribute::save(XmlNode* parent)
{
    FunctionTracer tracer("datamodel/intlistattribute.cpp", "save");
    xmlAddTextNode(parent, getName(), intListToText(*this));
}

void IntListAttribute::load(const XmlNode* parent)
{
    FunctionTracer tracer("datamodel/intlistattribute.cpp", "load");
    const QString text = xmlGetText(parent, getName());
    if (text.isEmpty())
        return;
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
