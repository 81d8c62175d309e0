#pragma once

#include "application/loudnessset.h"

#include <QList>
#include <QString>
#include <QVariant>

class QTemporaryDir;

#include <functional>
#include <memory>
#include <optional>

// One loudness log file opened for reading. Read-only, so a missing path creates
// nothing; under a connection name of its own, so that readers on several threads
// never share one; with a busy timeout of the caller's, so that a file being written
// delays a reader only briefly. A file left by a writer that died in a transaction
// carries a journal that must be rolled back before it can be read: the reader then
// reads a private copy of both, rolled back, and leaves the original as it is. A file or
// journal that is there but no regular file is not opened: the reader stays closed and
// says why. Used on one thread from construction to destruction.
class LoudnessLogReader
{
public:
    // Records read between two progress reports.
    static constexpr int ProgressStep = 100;

    // What the config row says about the time reference and the group that logged.
    struct Header
    {
        // The "name" column: the group that wrote the file.
        QString name;
        QString timeReference;
        // 0 when the file has none, or one that no timecode group counts with.
        float timecodeFramerate = 0.0f;
        // "TestTimeControlStop" of the first "DataSource" named after the group; empty
        // without one.
        QString stopText;
        // The file names a frame rate that no timecode group counts with: not written
        // by a meter.
        bool foreignFramerate = false;

        // The records count timecode frames at the file's frame rate.
        bool isTimecodeBased() const;
    };

    // busyTimeoutMs: the longest a query waits for the file's writer.
    LoudnessLogReader(const QString& path, int busyTimeoutMs);
    ~LoudnessLogReader();
    LoudnessLogReader(const LoudnessLogReader&) = delete;
    LoudnessLogReader& operator=(const LoudnessLogReader&) = delete;

    // The prefix of every reader's connection name, which no writer's name has.
    static const char* const ConnectionPrefix;

    bool isOpen() const { return m_open; }
    // The file is read from a rolled-back private copy.
    bool isRecovered() const { return m_copy != nullptr; }
    // The driver's last error.
    QString lastError() const { return m_error; }

    // dbVersion of the Version table; none when it yields no row.
    std::optional<QString> version();
    // Split at "." into major and minor; a missing minor counts as 0.
    static bool isCompatibleVersion(const QString& version);
    // The first config row; none without one.
    std::optional<Header> header();
    // Rows of the Loudness table; none when they cannot be counted.
    std::optional<qint64> count();
    // Every record of the Loudness table in key order, with frame from the timecode at
    // frameRate (0 without a timecode group: frame 0). progress gets the number of
    // records read after every ProgressStep of them. False, with lastError, when the
    // table cannot be read to its end.
    bool readRecords(float frameRate, qint64 expected, QList<LoudnessSet>& records,
                     const std::function<void(qint64)>& progress);

    // An integer column's value as its unsigned 64-bit pattern: integers as stored,
    // reals and number texts of older files converted within range, anything else 0.
    static quint64 integerPattern(const QVariant& value);

private:
    // True, with the reason kept, when the entry at path is there but no regular file.
    bool isRefused(const QString& path);
    bool open(const QString& path, bool readOnly, int busyTimeoutMs);
    void close();
    // SQLite refuses a read-only reading of a file whose journal it must roll back.
    bool hasHotJournal(const QString& path);
    bool openRecoveredCopy(const QString& path, int busyTimeoutMs);

    QString m_connection;
    bool m_open = false;
    QString m_error;
    // Holds the rolled-back copy while it is read.
    std::unique_ptr<QTemporaryDir> m_copy;
};
