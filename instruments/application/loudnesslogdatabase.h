#pragma once

#include "application/loudnessset.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// One SQLite loudness log file: its name, its tables and its batches of records.
// Every call runs on the thread that opened the connection.
class LoudnessLogDatabase
{
public:
    static const char* const CreateLoudnessTable;
    static const char* const CreateConfigTable;
    static const char* const CreateVersionTable;
    static const char* const InsertStatement;
    static const char* const DatabaseVersion;
    static const char* const Creator;

    // The group's writing connection: a prefix no reader's connection has, then the
    // group's name.
    static QString connectionName(const QString& groupName);

    // "device_group_serial_yy-MM-dd_hh-mm-ss.db" with the time in UTC.
    static QString fileName(const QString& device, const QString& group, const QString& serial,
                            const QDateTime& createdUtc);
    // The name part as it may stand in a file name: no folder steps, no control or
    // FAT-illegal characters.
    static QString fileNamePart(const QString& text);
    // The first creation time from createdUtc on, second by second, whose file does not
    // exist in the folder yet.
    static QString freeFilePath(const QString& folder, const QString& device, const QString& group,
                                const QString& serial, QDateTime createdUtc);

    // Durable settings, the three tables, the config and the Version row. False with
    // the driver's error printed when a statement fails.
    static bool initialise(QSqlDatabase& database, const QString& groupName, const QString& configText,
                           const QString& creatorVersion);

    struct BatchResult
    {
        bool ok = false;
        // Records not stored because their timestamp already was.
        int duplicates = 0;
    };
    // Writes count records from first into an open transaction. A refused batch is
    // rolled back and written again record by record, leaving out those whose
    // timestamp is already stored; any other failure rolls the whole batch back.
    static BatchResult stage(QSqlDatabase& database, const LoudnessSet* first, int count);
    // Ends the staged transaction; a failed commit rolls it back.
    static bool commit(QSqlDatabase& database);
    // stage and commit.
    static BatchResult insert(QSqlDatabase& database, const LoudnessSet* first, int count);

private:
    static bool insertBatch(QSqlDatabase& database, const LoudnessSet* first, int count);
    static BatchResult insertOneByOne(QSqlDatabase& database, const LoudnessSet* first, int count);
};
