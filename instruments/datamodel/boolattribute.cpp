#include "datamodel/boolattribute.h"

#include "application/debug.h"
#include "utility/fastxml.h"

#include <QCoreApplication>

BoolAttribute::BoolAttribute()
{
}

void BoolAttribute::init(Data* owner, const QString& name, const QString& label, bool value)
{
    FunctionTracer tracer("datamodel/boolattribute.cpp", "init");
    Attribute::init(owner, name, label);
    m_value = value;
}

QString BoolAttribute::getDisplayValue() const
{
    FunctionTracer tracer("datamodel/boolattribute.cpp", "getDisplayValue");
    return m_value ? QCoreApplication::translate("Menu", "on") : QCoreApplication::translate("Menu", "off");
}

void BoolAttribute::save(XmlNode* parent)
{
    FunctionTracer tracer("datamodel/boolattribute.cpp", "save");
    xmlAddTextNode(parent, getName(), getAsString());
}

void BoolAttribute::load(const XmlNode* parent)
{
    FunctionTracer tracer("datamodel/boolattribute.cpp", "load");
    QString text;
    if (readValueText(parent, &text))
        initByString(text);
}

void BoolAttribute::initByString(const QString& text)
{
    FunctionTracer tracer("datamodel/boolattribute.cpp", "initByString");
    m_value = text == QLatin1String("1");
}

QString BoolAttribute::getAsString() const
{
    FunctionTracer tracer("datamodel/boolattribute.cpp", "getAsString");
    return m_value ? QStringLiteral("1") : QStringLiteral("0");
}
