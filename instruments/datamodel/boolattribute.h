#pragma once

#include "datamodel/attribute.h"

// A switch, stored as "1" or "0"; any text but "1" reads as off.
class BoolAttribute : public Attribute
{
public:
    BoolAttribute();

    void init(Data* owner, const QString& name, const QString& label, bool value);

    bool isValue() const { return m_value; }
    // Any non-zero number switches on.
    void setValue(int value) { m_value = value != 0; }

    QString getDisplayValue() const override;
    void save(XmlNode* parent) override;
    void load(const XmlNode* parent) override;
    void initByString(const QString& text) override;
    QString getAsString() const override;

    // The menu's words for the two states.
    static QString onText();
    static QString offText();

private:
    bool m_value = false;
};
