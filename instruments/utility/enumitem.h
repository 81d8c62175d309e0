#pragma once

#include "utility/namedobject.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

template <typename T>
class EnumItem;

// An item table: the choices of one enumeration in the order they are offered.
// Items are shared between the global table and every copy of it.
template <typename T>
using EnumItemList = std::vector<std::shared_ptr<EnumItem<T>>>;

// One choice of an enumerated setting: its value, the persistent name (kept as the
// object name), the English label and the suffix of the label's translation context.
// Lookups never fail: when nothing matches they answer with the table's first item.
template <typename T>
class EnumItem : private NamedObject
{
public:
    EnumItem(T value, const QString& name, const QString& label, const QString& suffix)
        : m_value(value)
        , m_suffix(suffix)
        , m_context(QByteArrayLiteral("Settings") + suffix.toUtf8())
    {
        setObjectName(name);
        setLabel(label);
    }
    ~EnumItem() override {}

    T getValue() const { return m_value; }

    // Translated in the context "Settings" + suffix; an empty suffix shows the label as is.
    QString getLabel() const
    {
        if (m_suffix.isEmpty())
            return m_label;
        return QCoreApplication::translate(m_context.constData(), m_sourceText.constData());
    }

    void setLabel(const QString& label)
    {
        m_label = label;
        m_sourceText = label.toUtf8();
    }

    static QString getLabelByValue(const EnumItemList<T>& items, T value)
    {
        const EnumItem* item = find(items, value);
        return item ? item->getLabel() : QString();
    }

    static QString getName(const EnumItemList<T>& items, T value)
    {
        const EnumItem* item = find(items, value);
        return item ? item->getObjectName() : QString();
    }

    // An empty table gives 0.
    static T getValue(const EnumItemList<T>& items, const QString& name)
    {
        for (const auto& item : items) {
            if (item->getObjectName() == name)
                return item->m_value;
        }
        return items.empty() ? static_cast<T>(0) : items.front()->m_value;
    }

    // An empty table gives null.
    static std::shared_ptr<EnumItem> getEnumItem(const EnumItemList<T>& items, T value)
    {
        for (const auto& item : items) {
            if (item->m_value == value)
                return item;
        }
        return items.empty() ? nullptr : items.front();
    }

    static std::vector<T> toList(const EnumItemList<T>& items)
    {
        std::vector<T> values;
        values.reserve(items.size());
        for (const auto& item : items)
            values.push_back(item->m_value);
        return values;
    }

    // A value that is not in the list gives 0, like a match at the first position.
    static int indexOf(const std::vector<T>& values, T value)
    {
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i] == value)
                return int(i);
        }
        return 0;
    }

private:
    static const EnumItem* find(const EnumItemList<T>& items, T value)
    {
        for (const auto& item : items) {
            if (item->m_value == value)
                return item.get();
        }
        return items.empty() ? nullptr : items.front().get();
    }

    T m_value;
    QString m_label;
    QString m_suffix;
    // Translation keys kept as bytes so that showing a label converts nothing.
    QByteArray m_context;
    QByteArray m_sourceText;
};

// One row of a fixed item table, in the table's own order: value, persistent name
// and label (translated when shown).
template <typename T>
struct EnumItemRow
{
    T value;
    const char* name;
    const char* label;
};

// Appends the rows, in order, as items of the group.
template <typename T, size_t N>
void appendEnumItems(EnumItemList<T>& table, const EnumItemRow<T> (&rows)[N], const QString& group)
{
    for (const EnumItemRow<T>& row : rows)
        table.push_back(std::make_shared<EnumItem<T>>(row.value, QString::fromLatin1(row.name),
                                                      QString::fromLatin1(row.label), group));
}

// Fills the table only while it is empty, so a second set-up does not double it.
template <typename T, size_t N>
void appendEnumItemsOnce(EnumItemList<T>& table, const EnumItemRow<T> (&rows)[N], const QString& group)
{
    if (table.empty())
        appendEnumItems(table, rows, group);
}
