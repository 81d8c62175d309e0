#pragma once

#include "datamodel/attribute.h"

#include <QList>

// A persistent list of integers, saved joined by ","; no label and no text form.
// The attribute is itself the list.
class IntListAttribute : public Attribute, public QList<int>
{
public:
    IntListAttribute();

    // "::Data": the list base has a member type of that name.
    void init(::Data* owner, const QString& name);

    QString getDisplayValue() const override;
    // One element holding the list text; an empty or missing element keeps the list.
    void save(XmlNode* parent) override;
    void load(const XmlNode* parent) override;
    void initByString(const QString& text) override;
    QString getAsString() const override;
};
