/*
 * Generates a predictable series of loudness records and writes records into an SQLite log file.
 */
#include "loudnessrecords.h"

#include "application/loudnesslogdatabase.h"
#include "config/instrumentgroup/audiogroup.h"

#include <QSqlDatabase>

namespace TestSupport {

QList<LoudnessSet> loudnessRecords(int count)
{
    QList<LoudnessSet> sets;
    sets.reserve(count);
    for (int n = 0; n < count; ++n) {
        LoudnessSet set;
        // Widened before multiplying, so a large n cannot overflow int.
        set.timestamp = 1700000000000ULL + quint64(n) * 100;
        set.events = n == 0 ? AudioGroup::LoudnessEventStart : 0;
        // A sawtooth: record 0 has -23, record 9 has -32 and record 10 is back at -23.
        set.S = -23.0f - float(n % 10);
        set.I = -23.0f;
        set.Ihisto = -1;
        sets.append(set);
    }
    return sets;
}

bool writeLoudnessLog(const QString& path, const QString& groupName, const QList<LoudnessSet>& records)
{
    // Including the path gives logs at different paths separate connections.
    const QString connection = QStringLiteral("test log ") + path;
    bool written = false;
    {
        // The inner block destroys this handle before removeDatabase runs, because Qt requires
        // that no handle still uses the connection.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        // The chain stops at the first step that fails; closing and removal follow either way.
        written = database.open()
                  && LoudnessLogDatabase::initialise(database, groupName, QString(), QStringLiteral("1.0"))
                  && LoudnessLogDatabase::insert(database, records.constData(), int(records.size())).ok;
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return written;
}

} // namespace TestSupport
