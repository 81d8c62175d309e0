#pragma once

#include "datamodel/attribute.h"

#include <QStringList>

// A persistent list of texts, saved quoted and joined by ";"; no label and no text
// form. The attribute is itself the list.
class StringListAttribute : public Attribute, public QStringList
{
public:
    StringListAttribute();

    // "::Data": the list base has a member type of that name.
    void init(::Data* owner, const QString& name);

    QString getDisplayValue() const override;
    // One element holding the list text; an empty or missing element keeps the list.
    void save(XmlNode* parent) override;
    void load(const XmlNode* parent) override;
    void initByString(const QString& text) override;
    QString getAsString() const override;
};
