#pragma once

#include "datamodel/stringattribute.h"

// A password: the entered clear text lives in the string base and is never saved;
// files hold only its hash. Every text shown or compared is "*******".
class PasswordAttribute : public StringAttribute
{
public:
    PasswordAttribute();

    QString getValue() const;
    QString getHashedPassword() const { return m_hashedPassword; }

    QString getDisplayValue() const override;
    void save(XmlNode* parent) override;
    void load(const XmlNode* parent) override;
    QString getAsString() const override;

private:
    QString m_hashedPassword;
};
