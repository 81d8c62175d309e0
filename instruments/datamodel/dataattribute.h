#pragma once

#include "application/debug.h"
#include "datamodel/attribute.h"
#include "utility/fastxml.h"

// One nested object, saved as an element named by the key that the object fills.
// Loading never creates or replaces the object: choosing it is the holder's business.
// An owning attribute deletes its object on replacement and in its destructor.
template <typename T>
class DataAttribute : public Attribute
{
public:
    DataAttribute() {}
    ~DataAttribute() override
    {
        if (m_owned)
            delete m_object;
    }
    DataAttribute(const DataAttribute&) = delete;
    DataAttribute& operator=(const DataAttribute&) = delete;

    void init(Data* owner, const QString& name, const QString& label, T* object, bool owned)
    {
        TRACE_FUNCTION();
        Attribute::init(owner, name, label);
        m_owned = owned;
        m_object = object;
    }

    T* getValue() const { return m_object; }

    // Handing back the object already held keeps it alive.
    void setValue(T* object)
    {
        if (object == m_object)
            return;
        if (m_owned)
            delete m_object;
        m_object = object;
    }

    QString getDisplayValue() const override { return QString(); }
    QString getAsString() const override { return QString(); }
    void initByString(const QString& text) override { Q_UNUSED(text); }

    void save(XmlNode* parent) override
    {
        TRACE_FUNCTION();
        if (!m_object)
            return;
        m_object->save(xmlAddNode(parent, getName()));
    }

    void load(const XmlNode* parent) override
    {
        TRACE_FUNCTION();
        if (!m_object)
            return;
        const XmlNode* node = xmlGetNode(parent, getName());
        if (node)
            m_object->load(node);
    }

private:
    T* m_object = nullptr;
    bool m_owned = false;
};
