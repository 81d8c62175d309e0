#pragma once

#include <QList>

class Attribute;
class XmlNode;

// A settings object: the ordered list of its attributes, which are members of the
// subclass. The list only refers to them; registration order is the order in files.
class Data
{
public:
    Data();
    virtual ~Data();
    // Data objects are never copied; a copy would list another object's attributes.
    Data(const Data&) = delete;

    virtual void save(XmlNode* node);
    virtual void load(const XmlNode* node);
    // Copies nothing: neither the attribute list nor any value.
    virtual Data& operator=(const Data& other);

    void addAttribute(Attribute* attribute);
    QList<Attribute*> getAttributes() const { return m_attributes; }

private:
    QList<Attribute*> m_attributes;
};
