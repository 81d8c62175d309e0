#pragma once

#include "datamodel/attribute.h"
#include "utility/enumitem.h"
#include "utility/fastxml.h"

// A setting that holds one value of the enumeration T, chosen from a copy of an item
// table. It is saved and compared as the item's name and shown as the item's label;
// a value that no item has is written and shown as the first item.
template <typename T>
class EnumAttribute : public Attribute
{
public:
    EnumAttribute() {}

    // Takes a copy of the table: items added to the table later do not reach it.
    void init(Data* owner, const QString& name, const QString& label, const EnumItemList<T>& items, T value)
    {
        Attribute::init(owner, name, label);
        m_items = items;
        m_value = value;
    }

    T getValue() const { return m_value; }
    void setValue(T value) { m_value = value; }
    EnumItemList<T> getEnumItemList() const { return m_items; }

    QString getDisplayValue() const override { return EnumItem<T>::getLabelByValue(m_items, m_value); }
    QString getAsString() const override { return EnumItem<T>::getName(m_items, m_value); }

    // Without items the value stays as it is.
    void initByString(const QString& text) override
    {
        if (!m_items.empty())
            m_value = EnumItem<T>::getValue(m_items, text);
    }

    void save(XmlNode* parent) override { xmlAddTextNode(parent, getName(), getAsString()); }

    // A missing or empty element keeps the value.
    void load(const XmlNode* parent) override
    {
        const QString text = xmlGetText(parent, getName());
        if (!text.isEmpty())
            initByString(text);
    }

private:
    EnumItemList<T> m_items;
    T m_value = static_cast<T>(0);
};
