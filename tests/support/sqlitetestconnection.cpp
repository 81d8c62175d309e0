/*
 * Opens an SQLite connection under a name of its own and runs statements on it. The object keeps
 * only that name and looks the connection up for each call.
 */
#include "sqlitetestconnection.h"

#include <QSqlQuery>

#include <atomic>

namespace {

// Incremented before use, so the first name is test-connection-1. Adding a name twice would
// replace the earlier connection.
std::atomic<int> s_connections { 0 };

} // namespace

SqliteTestConnection::SqliteTestConnection(const QString& path)
    : m_name(QStringLiteral("test-connection-") + QString::number(++s_connections))
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    database.setDatabaseName(path);
    database.open();
}

SqliteTestConnection::~SqliteTestConnection()
{
    // Copies from database() must be gone by now, or Qt warns and their queries stop working.
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase SqliteTestConnection::database() const
{
    return QSqlDatabase::database(m_name);
}

bool SqliteTestConnection::exec(const QString& statement) const
{
    return QSqlQuery(database()).exec(statement);
}

QVariantList SqliteTestConnection::column(const QString& statement) const
{
    QSqlQuery query(database());
    QVariantList values;
    if (!query.exec(statement))
        return {QStringLiteral("failed: ") + statement};
    while (query.next())
        values.append(query.value(0));
    return values;
}
