/*
 * Names loudness log files, creates their tables and stores records in transactions. freeFilePath
 * finds an unused path, and initialise has to run once on the new file's open connection, since
 * the inserts need its tables. stage leaves a transaction open for commit to end, and insert does
 * both in one call. Records go in as one batch first; when that is refused they are written
 * singly, so that a repeated timestamp costs only its own record.
 */
#include "application/loudnesslogdatabase.h"

#include "application/debug.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

const char* const LoudnessLogDatabase::CreateLoudnessTable
    = "create table Loudness (timestamp integer primary key, timecode integer, programId integer, TP float, "
      "TPMax float, M100ms float, M400ms float, MMax float, S float, SMax float, I float, Ihisto integer, "
      "LRA float, Events integer, Flags integer)";
const char* const LoudnessLogDatabase::CreateConfigTable = "create table config (name text, config text)";
const char* const LoudnessLogDatabase::CreateVersionTable
    = "create table Version (dbVersion text, creator text, creatorVersion text)";
// Values are bound by position, so the column list here and the array in appendValues must keep
// the same order, with kColumns entries in both.
const char* const LoudnessLogDatabase::InsertStatement
    = "INSERT INTO Loudness (timestamp, timecode, programId, TP, TPMax, M100ms, M400ms, MMax, S, SMax, I, "
      "Ihisto, LRA, Events, Flags) VALUES( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const LoudnessLogDatabase::DatabaseVersion = "1.2";
const char* const LoudnessLogDatabase::Creator = "OV";

namespace {

constexpr int kColumns = 15;
// SQLITE_CONSTRAINT, also in the low byte of its extended codes. The timestamp key
// is the table's only constraint.
constexpr int kConstraintError = 19;

// Rollback journal on disk and every commit on the medium: a crash or a pulled stick
// leaves the last committed batch.
const char* const kSettings[] = {
    "pragma synchronous=FULL",
    "pragma temp_store=MEMORY",
    "pragma journal_mode=DELETE",
};

bool isFileNameCharacter(QChar c)
{
    static const QString illegal = QStringLiteral("/\\<>:\"|?*");
    return c.unicode() >= 0x20 && c.unicode() != 0x7f && !illegal.contains(c);
}

// QSQLITE binds unsigned 64-bit values as text: the key and the timecode go in as
// their signed bit pattern, and floats as doubles.
QVariant integerValue(quint64 value)
{
    // The largest unsigned value, 2^64 - 1, is stored as -1; LoudnessLogReader::integerPattern
    // turns it back.
    return QVariant(qint64(value));
}

QVariant realValue(float value)
{
    return QVariant(double(value));
}

// The record's values in column order.
void appendValues(QVariantList (&columns)[kColumns], const LoudnessSet& set)
{
    const QVariant values[kColumns] = {
        integerValue(set.timestamp), integerValue(set.timecode), integerValue(set.programId),
        realValue(set.TP),           realValue(set.TPMax),       realValue(set.M100ms),
        realValue(set.M400ms),       realValue(set.MMax),        realValue(set.S),
        realValue(set.SMax),         realValue(set.I),           QVariant(qint64(set.Ihisto)),
        realValue(set.LRA),          integerValue(set.events),   integerValue(set.flags),
    };
    for (int column = 0; column < kColumns; ++column)
        columns[column].append(values[column]);
}

bool execute(QSqlDatabase& database, const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query(database);
    bool ok = query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    ok = ok && query.exec();
    if (!ok)
        qDebug().noquote() << QStringLiteral("Database exec failed: ") + query.lastError().text();
    return ok;
}

bool isDuplicateKey(const QSqlError& error)
{
    // The mask strips the extended part: 1555 is 6 * 256 + 19, so 19 remains. An error without a
    // numeric code converts to 0 and does not count as a duplicate.
    return (error.nativeErrorCode().toInt() & 0xff) == kConstraintError;
}

} // namespace

QString LoudnessLogDatabase::connectionName(const QString& groupName)
{
    return QStringLiteral("LoudnessLogDatabase/") + groupName;
}

QString LoudnessLogDatabase::fileNamePart(const QString& text)
{
    QString part;
    part.reserve(text.size());
    for (QChar c : text)
        part.append(isFileNameCharacter(c) ? c : QLatin1Char('_'));
    // Slashes are underscores by now, so "a/../b" arrives here as "a_.._b" and leaves as "a___b".
    // A single dot stays.
    while (part.contains(QLatin1String("..")))
        part.replace(QLatin1String(".."), QLatin1String("_"));
    return part;
}

QString LoudnessLogDatabase::fileName(const QString& device, const QString& group, const QString& serial,
                                      const QDateTime& createdUtc)
{
    return fileNamePart(device) + QLatin1Char('_') + fileNamePart(group) + QLatin1Char('_')
        + fileNamePart(serial) + QLatin1Char('_')
        + createdUtc.toUTC().toString(QStringLiteral("yy-MM-dd_HH-mm-ss")) + QStringLiteral(".db");
}

QString LoudnessLogDatabase::freeFilePath(const QString& folder, const QString& device, const QString& group,
                                          const QString& serial, QDateTime createdUtc)
{
    QString path;
    for (;; createdUtc = createdUtc.addSecs(1)) {
        // The folder is joined as it stands and must end in a separator. If the names for seconds
        // 10 and 11 are taken, the result carries second 12. No file is created here, so the name
        // is known to be free only at the moment of the test.
        path = folder + fileName(device, group, serial, createdUtc);
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool LoudnessLogDatabase::initialise(QSqlDatabase& database, const QString& groupName, const QString& configText,
                                     const QString& creatorVersion)
{
    TRACE_FUNCTION();
    bool ok = true;
    // execute stands to the left of && so that the remaining statements still run after a failure;
    // each error gets printed and ok stays false.
    for (const char* setting : kSettings)
        ok = execute(database, QString::fromLatin1(setting)) && ok;
    for (const char* create : {CreateLoudnessTable, CreateConfigTable, CreateVersionTable})
        ok = execute(database, QString::fromLatin1(create)) && ok;
    ok = execute(database, QStringLiteral("insert into config (name, config) values (?, ?)"),
                 {groupName, configText})
        && ok;
    ok = execute(database, QStringLiteral("insert into version (dbVersion, creator, creatorVersion) values (?, ?, ?)"),
                 {QString::fromLatin1(DatabaseVersion), QString::fromLatin1(Creator), creatorVersion})
        && ok;
    return ok;
}

bool LoudnessLogDatabase::insertBatch(QSqlDatabase& database, const LoudnessSet* first, int count)
{
    // One list per column, each with count entries: execBatch takes the n-th entry of every list
    // as the n-th row.
    QVariantList columns[kColumns];
    for (int i = 0; i < count; ++i)
        appendValues(columns, first[i]);
    QSqlQuery query(database);
    if (!query.prepare(QString::fromLatin1(InsertStatement)))
        return false;
    for (const QVariantList& column : columns)
        query.addBindValue(column);
    return query.execBatch();
}

LoudnessLogDatabase::BatchResult LoudnessLogDatabase::insertOneByOne(QSqlDatabase& database,
                                                                     const LoudnessSet* first, int count)
{
    BatchResult result;
    QSqlQuery query(database);
    if (!database.transaction() || !query.prepare(QString::fromLatin1(InsertStatement)))
        return result;
    for (int i = 0; i < count; ++i) {
        QVariantList columns[kColumns];
        appendValues(columns, first[i]);
        for (int column = 0; column < kColumns; ++column)
            query.bindValue(column, columns[column].first());
        if (query.exec())
            continue;
        // SQLite undoes only the refused statement and keeps the transaction, so after a duplicate
        // the loop can go on. In an empty table the timestamps 10, 11, 11, 12 give three stored
        // records and one duplicate.
        if (!isDuplicateKey(query.lastError())) {
            qDebug().noquote() << QStringLiteral("Database exec failed: ") + query.lastError().text();
            database.rollback();
            return result;
        }
        ++result.duplicates;
    }
    result.ok = true;
    return result;
}

LoudnessLogDatabase::BatchResult LoudnessLogDatabase::stage(QSqlDatabase& database, const LoudnessSet* first,
                                                            int count)
{
    TRACE_FUNCTION();
    BatchResult result;
    if (!database.transaction())
        return result;
    if (insertBatch(database, first, count)) {
        result.ok = true;
        return result;
    }
    // The rollback has to come first: insertOneByOne begins its own transaction, which SQLite
    // refuses inside another, and rows the batch had already stored would be counted as duplicates
    // of themselves.
    database.rollback();
    return insertOneByOne(database, first, count);
}

bool LoudnessLogDatabase::commit(QSqlDatabase& database)
{
    if (database.commit())
        return true;
    // A failed commit can leave the transaction open, and the next stage could then not begin its
    // own.
    database.rollback();
    return false;
}

LoudnessLogDatabase::BatchResult LoudnessLogDatabase::insert(QSqlDatabase& database, const LoudnessSet* first,
                                                             int count)
{
    if (count <= 0)
        return {true, 0};
    BatchResult result = stage(database, first, count);
    // After a failed staging commit is not called. The duplicates count is passed on even when ok
    // ends up false.
    result.ok = result.ok && commit(database);
    return result;
}
