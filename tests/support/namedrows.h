#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>

// Lookups in a fixed table whose rows carry a `const char* name`, for the tools and
// tests that pick a row by the name given on their command line.
namespace NamedRows {

// The rows' names, in the table's order.
template <typename Row, std::size_t Count>
QStringList names(const Row (&rows)[Count])
{
    QStringList list;
    for (const Row& row : rows)
        list.append(QString::fromLatin1(row.name));
    return list;
}

// The row of that name, or null.
template <typename Row, std::size_t Count>
const Row* find(const Row (&rows)[Count], const QString& name)
{
    for (const Row& row : rows) {
        if (name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

} // namespace NamedRows
