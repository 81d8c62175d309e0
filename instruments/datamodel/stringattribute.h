#pragma once

#include "datamodel/attribute.h"

// A text setting; an element with empty content loads as the empty text.
class StringAttribute : public Attribute
{
public:
    StringAttribute();

    void init(Data* owner, const QString& name, const QString& label, const QString& value);

    QString getValue() const { return m_value; }
    void setValue(const QString& value) { m_value = value; }

    QString getDisplayValue() const override;
    void save(XmlNode* parent) override;
    void load(const XmlNode* parent) override;
    void initByString(const QString& text) override;
    QString getAsString() const override;

private:
    QString m_value;
};
