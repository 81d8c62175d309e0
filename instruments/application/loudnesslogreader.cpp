/*
 * Reads a loudness log through a connection of its own: the version, the settings in the config
 * table, the number of records and the records themselves. The constructor opens the file
 * read-only and, if an interrupted write left a journal to roll back, switches to a temporary
 * copy, so the original is not changed. The queries look the connection up by m_connection,
 * whichever file it is open on. A caller can pass the result of count to readRecords, which uses
 * it to notice a scan that ended early.
 */
#include "application/loudnesslogreader.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/timecodedigits.h"
#include "utility/fastxml.h"
#include "utility/storedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>
#include <cmath>
#include <memory>

namespace {

// programId, M100ms, LRA and Flags are not fetched, so those fields keep the defaults of
// LoudnessSet.
const char* const kSelectRecords
    = "select timestamp,timecode,TP,TPMax,M400ms,MMax,S,SMax,I,Ihisto,Events from Loudness";

// Gives each reader a different connection name; being atomic, it does so even when readers are
// constructed on several threads.
std::atomic<int> s_connections { 0 };

// SQLITE_READONLY, also in the low byte of its extended codes.
constexpr int kReadOnlyError = 8;

QString journalOf(const QString& path)
{
    return path + QStringLiteral("-journal");
}

// 2^64 and 2^63 as doubles; a real outside the 64-bit range has no pattern.
constexpr double kUnsignedLimit = 18446744073709551616.0;
constexpr double kSignedLimit = 9223372036854775808.0;

quint64 patternOfReal(double value)
{
    // Converting a double outside the integer's range is undefined in C++, hence the test before
    // the casts. -2^63 itself still fits and passes, while 2^64 does not. In range, 3.7 gives 3
    // and -1.0 gives 2^64 - 1.
    if (!std::isfinite(value) || value >= kUnsignedLimit || value < -kSignedLimit)
        return 0;
    return value >= 0.0 ? quint64(value) : quint64(qint64(value));
}

quint64 patternOfText(const QString& text)
{
    bool ok = false;
    // Unsigned comes first because values from 2^63 on do not fit the signed type. "-1" fails here
    // and becomes 2^64 - 1 through the signed attempt; "12.5" fails both and ends as 12.
    const quint64 unsignedValue = text.trimmed().toULongLong(&ok);
    if (ok)
        return unsignedValue;
    const qint64 signedValue = text.trimmed().toLongLong(&ok);
    if (ok)
        return quint64(signedValue);
    const double real = text.trimmed().toDouble(&ok);
    return ok ? patternOfReal(real) : 0;
}

} // namespace

const char* const LoudnessLogReader::ConnectionPrefix = "LoudnessLogReader/";

bool LoudnessLogReader::Header::isTimecodeBased() const
{
    // header sets a foreign frame rate to 0, so such a log does not count as timecode based,
    // whatever its time reference says.
    return timeReference != QLatin1String("None") && timecodeFramerate > 0.0f;
}

LoudnessLogReader::LoudnessLogReader(const QString& path, int busyTimeoutMs)
    : m_connection(QString::fromLatin1(ConnectionPrefix) + QString::number(++s_connections))
{
    if (isRefused(path) || isRefused(journalOf(path)))
        return;
    m_open = open(path, true, busyTimeoutMs);
    // A read-only connection cannot roll a journal back, so every query on this file would fail;
    // the copy takes its place under the same connection name.
    if (m_open && hasHotJournal(path))
        m_open = openRecoveredCopy(path, busyTimeoutMs);
}

LoudnessLogReader::~LoudnessLogReader()
{
    // Runs before the members are destroyed, so the connection is closed by the time the temporary
    // folder holding a recovered copy is removed.
    close();
}

bool LoudnessLogReader::open(const QString& path, bool readOnly, int busyTimeoutMs)
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    const QString busyTimeout = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
    database.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") + busyTimeout : busyTimeout);
    database.setDatabaseName(path);
    if (database.open() && database.isValid())
        return true;
    m_error = database.lastError().text();
    return false;
}

// The driver would wait in open() on a named pipe, in place of the file or of its
// journal, for a writer that never comes.
bool LoudnessLogReader::isRefused(const QString& path)
{
    const QString kind = nonRegularKindOf(path);
    if (kind.isEmpty())
        return false;
    m_error = path + QStringLiteral(" refused: ") + kind;
    return true;
}

void LoudnessLogReader::close()
{
    // The handle is a temporary that is gone after this statement; removeDatabase expects no
    // handle or query to be using the connection any more.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool LoudnessLogReader::hasHotJournal(const QString& path)
{
    if (!QFileInfo::exists(journalOf(path)))
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // SQLite reads the file at the first query, not when opening it, so this query is what brings
    // a pending rollback to light. Success means the journal needs none. Of the errors only the
    // read-only one counts, for example 776, which is 3 * 256 + 8.
    if (query.exec(QStringLiteral("select count(*) from sqlite_master")))
        return false;
    return (query.lastError().nativeErrorCode().toInt() & 0xff) == kReadOnlyError;
}

// The copy is opened for writing, so that its first reading rolls the journal back.
bool LoudnessLogReader::openRecoveredCopy(const QString& path, int busyTimeoutMs)
{
    close();
    m_copy = std::make_unique<QTemporaryDir>();
    const QString copy = m_copy->filePath(QStringLiteral("log.db"));
    // The journal's copy must be named after the database's copy, or SQLite would not find it and
    // would read the half-written state.
    if (!m_copy->isValid() || !QFile::copy(path, copy) || !QFile::copy(journalOf(path), journalOf(copy))) {
        m_error = QStringLiteral("No room for a copy to roll back the journal of ") + path;
        return false;
    }
    return open(copy, false, busyTimeoutMs);
}

std::optional<QString> LoudnessLogReader::version()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("select dbVersion from version")) || !query.next())
        return std::nullopt;
    return query.value(0).toString();
}

bool LoudnessLogReader::isCompatibleVersion(const QString& version)
{
    // split returns at least one part even for an empty text, so at(0) exists. "1.2", "1" and
    // "0.2" pass; "0.1", an empty text and a non-numeric one do not.
    const QStringList parts = version.split(QLatin1Char('.'));
    const int major = parts.at(0).toInt();
    const int minor = parts.size() > 1 ? parts.at(1).toInt() : 0;
    return major > 0 || minor > 1;
}

std::optional<LoudnessLogReader::Header> LoudnessLogReader::header()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("select * from config")) || !query.next())
        return std::nullopt;
    Header header;
    header.name = query.value(QStringLiteral("name")).toString();
    QString text = query.value(QStringLiteral("config")).toString();
    // The stream works on text itself, which therefore has to outlive it.
    QTextStream stream(&text, QIODevice::ReadOnly);
    const std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    const XmlNode* measurement = xmlGetNode(root.get(), QStringLiteral("LoudnessMeasurement"));
    header.timeReference = xmlGetText(measurement, QStringLiteral("TimeReference"));
    // A missing or empty entry leaves both frame rate fields at their defaults. A rate that
    // AudioGroup does not know is flagged as foreign and replaced by 0.
    if (!xmlGetText(measurement, QStringLiteral("TimecodeFramerate")).isEmpty()) {
        const float framerate = xmlGetFloat(measurement, QStringLiteral("TimecodeFramerate"));
        header.foreignFramerate = !AudioGroup::isTimecodeFramerateFps(framerate);
        header.timecodeFramerate = header.foreignFramerate ? 0.0f : framerate;
    }
    for (const XmlNode* source : xmlGetNodes(measurement, QStringLiteral("DataSource"))) {
        if (xmlGetText(source, QStringLiteral("SourceName")) == header.name) {
            header.stopText = xmlGetText(source, QStringLiteral("TestTimeControlStop"));
            break;
        }
    }
    return header;
}

std::optional<qint64> LoudnessLogReader::count()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("select count(*) from Loudness")) || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

bool LoudnessLogReader::readRecords(float frameRate, qint64 expected, QList<LoudnessSet>& records,
                                    const std::function<void(qint64)>& progress)
{
    TRACE_FUNCTION();
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // Lets Qt drop each row once it is passed instead of caching the whole result, which matters
    // for long logs.
    query.setForwardOnly(true);
    if (!query.exec(QString::fromLatin1(kSelectRecords))) {
        m_error = query.lastError().text();
        return false;
    }
    const QSqlRecord columns = query.record();
    const int timestamp = columns.indexOf(QStringLiteral("timestamp"));
    const int timecode = columns.indexOf(QStringLiteral("timecode"));
    const int tp = columns.indexOf(QStringLiteral("TP"));
    const int tpMax = columns.indexOf(QStringLiteral("TPMax"));
    const int m400ms = columns.indexOf(QStringLiteral("M400ms"));
    const int mMax = columns.indexOf(QStringLiteral("MMax"));
    const int s = columns.indexOf(QStringLiteral("S"));
    const int sMax = columns.indexOf(QStringLiteral("SMax"));
    const int integrated = columns.indexOf(QStringLiteral("I"));
    const int histo = columns.indexOf(QStringLiteral("Ihisto"));
    const int events = columns.indexOf(QStringLiteral("Events"));
    progress(0);
    qint64 read = 0;
    while (query.next()) {
        LoudnessSet set;
        set.timestamp = integerPattern(query.value(timestamp));
        set.timecode = integerPattern(query.value(timecode));
        set.TP = query.value(tp).toFloat();
        set.TPMax = query.value(tpMax).toFloat();
        set.M400ms = query.value(m400ms).toFloat();
        set.MMax = query.value(mMax).toFloat();
        set.S = query.value(s).toFloat();
        set.SMax = query.value(sMax).toFloat();
        set.I = query.value(integrated).toFloat();
        // Keeps the low 32 bits: a stored -1 arrives as 2^64 - 1 and becomes -1 again.
        set.Ihisto = qint32(integerPattern(query.value(histo)));
        set.events = quint32(integerPattern(query.value(events)));
        if (frameRate > 0.0f)
            set.frame = TimecodeDigits::frameCountOfPacked(set.timecode, frameRate);
        records.append(set);
        if (++read % ProgressStep == 0)
            progress(read);
    }
    // next returns false at the end and on an error alike; only lastError tells them apart.
    // Records appended before a failure stay in the list.
    if (query.lastError().isValid()) {
        m_error = query.lastError().text();
        return false;
    }
    // A damaged file can end a scan early without an error.
    if (expected >= 0 && read != expected) {
        // With 1000 expected and 990 read, the message is "990 of 1000 records readable". Finding
        // more rows than expected fails as well; a negative expected turns the comparison off.
        m_error = QStringLiteral("%1 of %2 records readable").arg(read).arg(expected);
        return false;
    }
    return true;
}

quint64 LoudnessLogReader::integerPattern(const QVariant& value)
{
    if (value.isNull())
        return 0;
    // SQLite stores a type with each value rather than enforcing the column's, so an integer
    // column can also deliver reals or text. Other types, such as a blob, give 0.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return quint64(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return value.toULongLong();
    case QMetaType::Double:
        return patternOfReal(value.toDouble());
    case QMetaType::QString:
        return patternOfText(value.toString());
    default:
        return 0;
    }
}
