#pragma once

#include "datamodel/attribute.h"
#include "utility/enumitem.h"
#include "utility/fastxml.h"

// A setting that holds one value of the enumeration T, chosen from a copy of an item
// table. It is saved and compared as the item's name and shown as the item's label;
// a value that no item has is written and shown as the first item, unless the owner
// lets the attribute keep such values (setKeepsUnknownValues).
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

    // A value that no item has is then saved as its decimal number and read back from
    // it, so that it survives a save and a load unchanged.
    void setKeepsUnknownValues(bool on) { m_keepsUnknownValues = on; }

    QString getDisplayValue() const override { return EnumItem<T>::getLabelByValue(m_items, m_value); }
    QString getAsString() const override
    {
        if (m_keepsUnknownValues && !hasItemWithValue())
            return QString::number(static_cast<long long>(m_value));
        return EnumItem<T>::getName(m_items, m_value);
    }

    // Without items the value stays as it is.
    void initByString(const QString& text) override
    {
        if (m_items.empty())
            return;
        bool isNumber = false;
        const int number = text.toInt(&isNumber);
        if (m_keepsUnknownValues && isNumber && !hasItemWithName(text)) {
            m_value = static_cast<T>(number);
            return;
        }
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
    bool hasItemWithValue() const
    {
        for (const auto& item : m_items) {
            if (item->getValue() == m_value)
                return true;
        }
        return false;
    }

    bool hasItemWithName(const QString& name) const
    {
        for (const auto& item : m_items) {
            if (EnumItem<T>::getName(m_items, item->getValue()) == name)
                return true;
        }
        return false;
    }

    EnumItemList<T> m_items;
    T m_value = static_cast<T>(0);
    bool m_keepsUnknownValues = false;
};
