#pragma once

#include "datamodel/attribute.h"

// A named, labelled view of an object pointer that its holder keeps and persists itself
// (a group's input domain, its channel mode): pages bind to it as a focus key and show
// the object's name. It reads and writes nothing, so its holder registers it with no
// data object. The holder's pointer member must outlive the attribute.
template <typename T>
class ReferenceAttribute : public Attribute
{
public:
    ReferenceAttribute() {}
    ReferenceAttribute(const ReferenceAttribute&) = delete;
    ReferenceAttribute& operator=(const ReferenceAttribute&) = delete;

    void init(const QString& name, const QString& label, T* const* object)
    {
        Attribute::init(nullptr, name, label);
        m_object = object;
    }

    T* getValue() const { return m_object ? *m_object : nullptr; }

    QString getDisplayValue() const override { return getAsString(); }
    QString getAsString() const override
    {
        T* object = getValue();
        return object ? object->getObjectName() : QString();
    }
    void initByString(const QString& text) override { Q_UNUSED(text); }
    void save(XmlNode* parent) override { Q_UNUSED(parent); }
    void load(const XmlNode* parent) override { Q_UNUSED(parent); }

private:
    T* const* m_object = nullptr;
};
