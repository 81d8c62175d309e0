#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

// A connection of the test's own to an SQLite file, opened read-write and gone with
// the object.
class SqliteTestConnection
{
public:
    explicit SqliteTestConnection(const QString& path);
    ~SqliteTestConnection();
    SqliteTestConnection(const SqliteTestConnection&) = delete;
    SqliteTestConnection& operator=(const SqliteTestConnection&) = delete;

    QSqlDatabase database() const;
    bool exec(const QString& statement) const;
    // The first column of every row; one "failed: " text when the statement fails.
    QVariantList column(const QString& statement) const;
    QVariant value(const QString& statement) const { return column(statement).value(0); }

private:
    QString m_name;
};
