/*
 * Runs the store's listing and import of log files from a simulated stick and checks what it
 * reports and what its cache holds afterwards. Log files are written with plain SQL, so the reader
 * is tested against the format and not against the store's own writer; the round trip alone lets
 * the store write the file. In most tests a fixture keeps the store in the test's thread, so an
 * import has ended when the call returns. A listener turns the store's progress signals into
 * strings that are compared as a list. The last test runs the store in its own thread and waits on
 * a semaphore instead.
 */
#include "loudnesscache.h"
#include "measuringgroup.h"
#include "metertables.h"
#include "scriptedhardwaredevice.h"
#include "sqlitetestconnection.h"
#include "testregistry.h"
#include "testsupport.h"
#include "threadedlogstore.h"

#include "application/loudnesslogreader.h"
#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/timecodedigits.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "hardware/hardwaredevice.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTranslator>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>
#include <cstring>
#include <mutex>
#include <thread>

#include <sys/stat.h>

// Named, so that its helpers stay apart from those of the other tests built with it.
namespace logimport {

// The paths are relative, so they resolve inside whatever folder is current when a test runs. The
// log folder ends in a slash because file names are appended to it directly.
const QString Main = QStringLiteral("Main");
const quint64 LogEpoch = 1700000000000ULL;
const QString Stick = QStringLiteral("usb-stick-simulated");
const QString LogFolder = QStringLiteral("usb-stick-simulated/qor/logging/");
const quint32 Start = AudioGroup::LoudnessEventStart;
const quint32 Stop = AudioGroup::LoudnessEventStop;

// The statements of the log file format.
const char* const CreateLoudness
    = "create table Loudness (timestamp integer primary key, timecode integer, programId integer, TP float, "
      "TPMax float, M100ms float, M400ms float, MMax float, S float, SMax float, I float, Ihisto integer, "
      "LRA float, Events integer, Flags integer)";
const char* const CreateConfig = "create table config (name text, config text)";
const char* const CreateVersion = "create table Version (dbVersion text, creator text, creatorVersion text)";
const char* const InsertRecord
    = "INSERT INTO Loudness (timestamp, timecode, programId, TP, TPMax, M100ms, M400ms, MMax, S, SMax, I, "
      "Ihisto, LRA, Events, Flags) VALUES( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

QDateTime testClock()
{
    // A fixed instant in UTC, so that what the store takes from this clock does not change with
    // the time or the time zone the test runs in.
    return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
}

quint64 packedTimecode(int hours, int minutes, int seconds, int frames)
{
    // Splits each number into its decimal digits: 20:00:29:09 becomes 2 0, 0 0, 2 9 and 0 9. The
    // arguments must lie between 0 and 99, as a larger one would put more than a single digit into
    // the tens.
    TimecodeDigits digits;
    digits.hoursTens = hours / 10;
    digits.hoursUnits = hours % 10;
    digits.minutesTens = minutes / 10;
    digits.minutesUnits = minutes % 10;
    digits.secondsTens = seconds / 10;
    digits.secondsUnits = seconds % 10;
    digits.framesTens = frames / 10;
    digits.framesUnits = frames % 10;
    return digits.pack();
}

// Records 100 ms apart with every field set; a run from record 0 to 99 and one from
// 150 that the log ends in. Timecodes from 20:00:00:00 on, ten frames a second, so
// that bit 63 is set.
QList<LoudnessSet> records(int count, int firstTimecodeHour = 20)
{
    QList<LoudnessSet> sets;
    for (int n = 0; n < count; ++n) {
        LoudnessSet set;
        set.timestamp = LogEpoch + quint64(n) * 100;
        // Ten records make a second and the remainder is the frame digit. With the default hour,
        // record 299 falls in second 29 and gets 20:00:29:09.
        const int second = n / 10;
        set.timecode = packedTimecode((firstTimecodeHour + second / 3600) % 24, second / 60 % 60, second % 60, n % 10);
        set.frame = -1;
        set.programId = 7;
        // A list of 99 records or fewer has a start and no stop, so its run stays open. Lists of
        // 30 and 40 records are used in this way to leave a run open in the cache.
        set.events = n == 0 || n == 150 ? Start : n == 99 ? Stop : 0;
        set.flags = 2;
        // The one level that changes from record to record, so that a lost, doubled or misplaced
        // record shows up in a comparison.
        set.TP = -1.5f - float(n);
        set.TPMax = -1.25f;
        set.M100ms = -20.0f;
        set.M400ms = -21.5f;
        set.MMax = -10.0f;
        set.S = -22.75f;
        set.SMax = -12.0f;
        set.I = -23.25f;
        set.LRA = 5.0f;
        // Cycles through -1 to 5, which puts negative values into the column as well.
        set.Ihisto = n % 7 - 1;
        sets.append(set);
    }
    return sets;
}

// The config text as the logging header carries it; a null frame rate or source name
// leaves its element out.
QString configXml(const QString& timeReference, const QString& framerate, const QString& sourceName,
                  const QString& stopText)
{
    // Null and empty differ here: a null frame rate drops the element, while an empty one would
    // write an element without text. The time reference is written in any case.
    QString xml = QStringLiteral("<Configuration> <LoudnessMeasurement> <TimeReference>") + timeReference
        + QStringLiteral("</TimeReference>");
    if (!framerate.isNull())
        xml += QStringLiteral("<TimecodeFramerate>") + framerate + QStringLiteral("</TimecodeFramerate>");
    // Another group's source comes first and is linked to the timecode.
    xml += QStringLiteral("<DataSource><SourceName>Other</SourceName><TestTimeControlStop>link to timecode"
                          "</TestTimeControlStop></DataSource>");
    // The group's own source follows the one named Other. A reader that took the first source it
    // met would find "link to timecode" there and accept a file whose own group is missing or is
    // not linked.
    if (!sourceName.isNull())
        xml += QStringLiteral("<DataSource><SourceName>") + sourceName + QStringLiteral("</SourceName><TestTimeControlStop>")
            + stopText + QStringLiteral("</TestTimeControlStop></DataSource>");
    return xml + QStringLiteral("</LoudnessMeasurement> </Configuration>");
}

// A log file written with the format's own statements, not through the store. A null
// version leaves the Version row out, a null group name the config row.
void writeLog(const QString& path, const QString& version, const QString& groupName, const QString& config,
              const QList<LoudnessSet>& sets = {})
{
    // Declared first, so that the query and the database handle below are destroyed before this
    // connection. The helper returns nothing because QVERIFY leaves a function with a plain
    // return.
    SqliteTestConnection file(path);
    for (const char* create : {CreateLoudness, CreateConfig, CreateVersion})
        QVERIFY(file.exec(QString::fromLatin1(create)));
    // The values are placed between double quotes inside the statement, so neither the group name
    // nor the config text may contain a double quote. The text from configXml has none.
    if (!groupName.isNull())
        QVERIFY(file.exec(QStringLiteral("insert into config (name, config) values (\"") + groupName
                          + QStringLiteral("\", \"") + config + QStringLiteral("\")")));
    if (!version.isNull())
        QVERIFY(file.exec(QStringLiteral("insert into version (dbVersion, creator, creatorVersion) values (\"")
                          + version + QStringLiteral("\", \"OV\", \"1.0\")")));
    QSqlDatabase database = file.database();
    // One transaction around all the inserts, since SQLite would otherwise commit each row by
    // itself, which is slow for logs of thousands of rows.
    database.transaction();
    QSqlQuery insert(database);
    QVERIFY(insert.prepare(QString::fromLatin1(InsertRecord)));
    for (const LoudnessSet& set : sets) {
        // SQLite integers are signed 64-bit values. A timecode with bit 63 set is therefore stored
        // as a negative integer with the same bits, and the reader has to turn it back into the
        // unsigned pattern.
        const QVariantList values{qint64(set.timestamp), qint64(set.timecode), set.programId, set.TP, set.TPMax,
                                  set.M100ms, set.M400ms, set.MMax, set.S, set.SMax, set.I, set.Ihisto, set.LRA,
                                  set.events, set.flags};
        for (int column = 0; column < values.size(); ++column)
            insert.bindValue(column, values.at(column));
        QVERIFY(insert.exec());
    }
    QVERIFY(database.commit());
}

// The plainest file that is accepted: time reference None, no frame rate and no source for the
// group. The run time of such a file cannot come from its timecodes.
void writeLogOfMain(const QString& path, int rows)
{
    writeLog(path, QStringLiteral("1.2"), Main, configXml(QStringLiteral("None"), QString(), QString(), QString()),
             records(rows));
}

bool sameRecords(const QList<LoudnessSet>& a, const QList<LoudnessSet>& b)
{
    // The sizes are compared first because std::equal with three iterators would read past the end
    // of a shorter second list. The records are compared by their bytes, so 0.0f and -0.0f count
    // as different and a float has to match to the last bit.
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin(), [](const LoudnessSet& x, const LoudnessSet& y) {
               return memcmp(&x, &y, sizeof x) == 0;
           });
}

// Translates the stop mode "link to timecode" and nothing else.
class GermanStopLabel : public QTranslator
{
public:
    static inline const QString Label = QStringLiteral("an Timecode gekoppelt");

    // A QTranslator that has loaded no file reports itself as empty, so this one has to say that
    // it has something to offer.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // The views compare the characters and not the pointers. For any other text the null
        // string tells Qt that there is no translation here, and it goes on to the next translator
        // or to the source text.
        const bool stopLabel = QByteArrayView(context) == "SettingsTestTimeControlStop"
            && QByteArrayView(sourceText) == "link to timecode";
        return stopLabel ? Label : QString();
    }
};

// What the store reports of an import, in order: "status progress".
class ImportListener : public QObject
{
public:
    explicit ImportListener(LoudnessThread& store)
    {
        // With a direct connection the lambda runs in the thread that emits the signal, which can
        // be the store's own. The reports are thus recorded in the order of emission and without
        // an event loop in the test's thread, but the list needs the mutex.
        connect(&store, &LoudnessThread::signalImportLoggingChanged, this,
                [this](LoadLoggingStatus status, float progress) {
                    const std::lock_guard<std::mutex> locker(mutex);
                    // Six significant digits hide the rounding of the float: 0.4f as a double is
                    // about 0.400000006 and is written as "0.4".
                    heard.append(QStringLiteral("%1 %2").arg(int(status)).arg(double(progress), 0, 'g', 6));
                    // These three statuses end an import, so the semaphore gains one permit per
                    // import. It is released after the text was appended, so whoever acquires it
                    // finds the complete list.
                    if (status == LoadLoggingStatusDone || status == LoadLoggingStatusNoStick
                        || status == LoadLoggingStatusNoFile)
                        finished.release();
                },
                Qt::DirectConnection);
    }
    void clear()
    {
        const std::lock_guard<std::mutex> locker(mutex);
        heard.clear();
    }
    QStringList taken()
    {
        const std::lock_guard<std::mutex> locker(mutex);
        // The copy is made while the lock is held, so the caller can compare it while the store
        // goes on reporting.
        return heard;
    }
    std::mutex mutex;
    QStringList heard;
    QSemaphore finished;
};

// A working folder with the stick, a scripted device and a store in the test's thread
// with "Main" registered and holding a few records of its own.
struct ImportFixture
{
    // By default there is no timecode group and the group is started by hand. Tests that need
    // frame counts or the timecode checks of the listing ask for them here.
    explicit ImportFixture(bool timecodeGroup = false,
                           TestTimeControlStart startMode = TestTimeControlStartManual)
    {
        HardwareDevice::install(&device);
        device.setUsbStickFreeSpaceMb(100.0f);
        // The folder has to exist before the store is told to look for the stick at the end of
        // this constructor.
        QDir().mkpath(LogFolder);
        if (timecodeGroup)
            MeasuringGroup::addTimecodeGroup(TestSupport::steppedClock);
        group = new MeasuringGroup(TestSupport::steppedClock);
        group->setObjectName(Main);
        group->standard()->getTestTimeControlStartAttribute()->setValue(startMode);
        g_configManager.addInstrumentGroup(group);
        // The configuration owns the group from the line above on, and the store is given the same
        // pointer. The fixture never deletes the group itself.
        store.slotRegisterAudioGroup(group);
        // Records for a refused import to leave alone. They lie 5000 s after the log's first
        // record, beyond the times of the logs imported through this fixture that are expected to
        // load, so kept records cannot be mistaken for imported ones.
        QList<LoudnessSet> own = records(30);
        for (LoudnessSet& set : own)
            set.timestamp += 5000000;
        store.slotInsert(Main, own, 0);
        store.slotUpdateUSBState();
    }
    ~ImportFixture()
    {
        // The store lets go of the groups before the configuration deletes them, as it would
        // otherwise be left with pointers to deleted objects. The device is uninstalled before the
        // member it points to is destroyed.
        store.unregisterAudioGroups();
        g_configManager.deleteInstrumentGroups();
        HardwareDevice::install(nullptr);
    }
    void setLogging(int mode, int state)
    {
        // Sets the state directly, without running a real logging session. Each lockGroup must be
        // paired with a releaseGroup, and the entry must not be used after that.
        LoggingGroup* entry = store.lockGroup(Main);
        entry->loggingMode = mode;
        entry->loggingState = state;
        store.releaseGroup(entry);
    }
    QStringList import(const QString& dbFile)
    {
        // The listener lives for this one import, and its connection ends with it. Taking the list
        // right after the call works because this store runs in the caller's thread, so the
        // reports have been made by then.
        ImportListener listener(store);
        store.slotImportLoggingFile(group, dbFile);
        return listener.taken();
    }

    // The order of these members matters: the folder is created first and destroyed last, so the
    // store is built and destroyed while the folder still exists.
    TestSupport::TemporaryWorkFolder folder;
    ScriptedHardwareDevice device;
    LoudnessThread store { testClock };
    MeasuringGroup* group = nullptr;
};

// Says how the stick and the store are prepared before the import. The data table pairs each case
// with the file name asked for and the reports expected.
enum class ImportCase {
    Rows250,
    EmptyTable,
    NoStick,
    StickRemovedAfterListing,
    MissingFile,
    FolderStepUp,
    SubFolder,
    RandomBytes,
    EmptyFile,
    ForeignDatabase,
    CutAtHalf,
    Logging,
    Flushing,
    LockedByWriter,
};

// Says which rollback journal lies beside the log, or lies there alone, and whether its writer is
// still alive.
enum class CrashCase {
    HotJournal,
    JournalOfAnotherFile,
    JournalWithoutItsFile,
    JournalOfALiveWriter,
};

} // namespace logimport

// The macro has to stand at global scope and before the first addColumn or QFETCH with these
// types, which is why the namespace is closed here and opened again below.
Q_DECLARE_METATYPE(logimport::ImportCase)
Q_DECLARE_METATYPE(logimport::CrashCase)

namespace logimport {

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the test of the same name, which then runs once per row.
class TestLoudnessLogImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listing_data();
    void listing();
    void listingIsSortedAndNeedsTheStick();
    void listingComparesTheTranslatedStopText();
    void importReportsAndKeepsTheCache_data();
    void importReportsAndKeepsTheCache();
    void roundTrip_data();
    void roundTrip();
    void importFillsTheReservedRoomLiveSamplesAppendTo();
    void runTimeOfImportedFile_data();
    void runTimeOfImportedFile();
    void framerateNoGroupCountsWithIsRefused_data();
    void framerateNoGroupCountsWithIsRefused();
    void crashedLogs_data();
    void crashedLogs();
    void integerPatterns_data();
    void integerPatterns();
    void importOnTheStoreThread();
};

void TestLoudnessLogImport::initTestCase()
{
    // Sends the standard paths to test locations, so that the tests leave the user's own settings
    // and data alone. It has to come before anything asks for such a path.
    QStandardPaths::setTestModeEnabled(true);
    MeterTables::prepare();
}

void TestLoudnessLogImport::cleanupTestCase()
{
    g_configManager.terminate();
}

void TestLoudnessLogImport::listing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("version");
    // Null: no config row.
    QTest::addColumn<QString>("timeReference");
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QString>("stopText");
    QTest::addColumn<bool>("timecodeStart");
    QTest::addColumn<bool>("listed");
    // The start of the line that refuses the file.
    QTest::addColumn<QString>("message");
    // A null string, which means "leave it out" in the columns for the version, the time reference
    // and the source name, and "no line expected" in the column for the message.
    const QString none;
    const QString link = QStringLiteral("link to timecode");
    const QString incompatible = QStringLiteral("Incompatible database version");
    const QString missing = QStringLiteral("Missing timecode in Audiogroup for file ");
    const QString notStored = QStringLiteral("Audiogroup not stored with timecode control for file ");
    // The pair x.Db with 1.2 and with 0.1 shows that the extension is matched without regard to
    // case and that such a file is really opened: the version inside it decides.
    QTest::newRow("x.Db examined") << "x.Db" << "1.2" << "None" << none << none << false << true << none;
    QTest::newRow("x.Db examined: 0.1 refused") << "x.Db" << "0.1" << "None" << none << none << false << false
                                                << incompatible;
    QTest::newRow("x.db3 not examined") << "x.db3" << "1.2" << "None" << none << none << false << false << none;
    // The limit lies between 0.1 and 0.2. The version is compared as a number, so that "1" without
    // a decimal part passes and "0" does not.
    QTest::newRow("0.0 refused") << "a.db" << "0.0" << "None" << none << none << false << false << incompatible;
    QTest::newRow("0.2 accepted") << "a.db" << "0.2" << "None" << none << none << false << true << none;
    QTest::newRow("1 accepted") << "a.db" << "1" << "None" << none << none << false << true << none;
    QTest::newRow("0 refused") << "a.db" << "0" << "None" << none << none << false << false << incompatible;
    // A file that names no version is accepted, just like one with a new enough version.
    QTest::newRow("no Version row") << "a.db" << none << "None" << none << none << false << true << none;
    QTest::newRow("no timecode needed: None") << "a.db" << "1.2" << "None" << none << none << false << true << none;
    // From here on the group starts by timecode, so the file has to name a timecode source and the
    // group's own stop has to be linked to it. None and Unknown both count as having no timecode.
    QTest::newRow("timecode start: None") << "a.db" << "1.2" << "None" << "Main" << link << true << false << missing;
    QTest::newRow("timecode start: Unknown") << "a.db" << "1.2" << "Unknown" << "Main" << link << true << false
                                             << missing;
    QTest::newRow("timecode start: LTC, stop linked") << "a.db" << "1.2" << "LTC" << "Main" << link << true << true
                                                      << none;
    QTest::newRow("timecode start: VITC, stop linked") << "a.db" << "1.2" << "VITC" << "Main" << link << true << true
                                                       << none;
    QTest::newRow("timecode start: no DataSource of the group") << "a.db" << "1.2" << "LTC" << none << none << true
                                                                << false << notStored;
    QTest::newRow("timecode start: stop not linked") << "a.db" << "1.2" << "LTC" << "Main" << "manual control only"
                                                     << true << false << notStored;
    // Without a config row there is nothing to hold against the file, so it is listed even for a
    // group that starts by timecode.
    QTest::newRow("timecode start: no config row") << "a.db" << "1.2" << none << none << none << true << true << none;
    // This file would pass the timecode checks, so the message shows that the old version alone
    // refuses it.
    QTest::newRow("timecode start: version checked first") << "a.db" << "0.1" << "LTC" << "Main" << link << true
                                                           << false << incompatible;
}

void TestLoudnessLogImport::listing()
{
    QFETCH(QString, fileName);
    QFETCH(QString, version);
    QFETCH(QString, timeReference);
    QFETCH(QString, sourceName);
    QFETCH(QString, stopText);
    QFETCH(bool, timecodeStart);
    QFETCH(bool, listed);
    QFETCH(QString, message);
    ImportFixture fixture(true, timecodeStart ? TestTimeControlStartTimecode : TestTimeControlStartManual);
    // A null time reference stands for a file without a config row, and writeLog leaves that row
    // out when the group name is null.
    const QString groupName = timeReference.isNull() ? QString() : QStringLiteral("Main");
    writeLog(LogFolder + fileName, version, groupName,
             configXml(timeReference, QStringLiteral("25"), sourceName, stopText), records(3));
    // An expected line that never appears fails the test, so this checks the reason for the
    // refusal and not just the missing name. The first part is escaped to be matched literally.
    if (!message.isNull())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(message)
                                                            + QStringLiteral(".*") + fileName));
    const QStringList files = fixture.store.getValidLoggingFiles(fixture.group);
    QCOMPARE(files, listed ? QStringList{fileName} : QStringList());
}

// Names sorted by character; an unreadable file stays listed (its import reports
// it), a named pipe is never opened nor listed; without the stick nothing.
void TestLoudnessLogImport::listingIsSortedAndNeedsTheStick()
{
    // The names try one rule each: upper and lower case in the name and in the extension, another
    // extension, a file that is no database, a folder named like a log and a named pipe. A.db and
    // a.db can stand side by side only where the file system tells case apart.
    ImportFixture fixture;
    for (const char* name : {"b.DB", "a.db", "A.db", "c.txt"})
        writeLogOfMain(LogFolder + QString::fromLatin1(name), 2);
    QVERIFY(TestSupport::writeFile(LogFolder + QStringLiteral("d.db"), QByteArray(4096, '\x5a')));
    QVERIFY(QDir().mkpath(LogFolder + QStringLiteral("e.db")));
    // Opening a pipe for reading blocks until a writer comes, so a listing that opened this one
    // would hang the test.
    QCOMPARE(::mkfifo(QFile::encodeName(LogFolder + QStringLiteral("f.db")).constData(), 0600), 0);
    QCOMPARE(fixture.store.getValidLoggingFiles(fixture.group),
             (QStringList{QStringLiteral("A.db"), QStringLiteral("a.db"), QStringLiteral("b.DB"),
                          QStringLiteral("d.db")}));
    // Listing opens nothing for writing and leaves no connection behind.
    QVERIFY(!QFile::exists(LogFolder + QStringLiteral("a.db-journal")));
    // Counts just the connections with the reader's own prefix, as the test helpers may have
    // connections of their own.
    QVERIFY(QSqlDatabase::connectionNames().filter(QLatin1String(LoudnessLogReader::ConnectionPrefix)).isEmpty());
    QVERIFY(QDir(Stick).removeRecursively());
    // Removing the folder is not enough: the store has to be told to look for the stick again
    // before the listing is expected to be empty.
    fixture.store.slotUpdateUSBState();
    QCOMPARE(fixture.store.getValidLoggingFiles(fixture.group), QStringList());
}

// The stop text a timecode-started group's file must carry is the translated label.
void TestLoudnessLogImport::listingComparesTheTranslatedStopText()
{
    GermanStopLabel german;
    QCoreApplication::installTranslator(&german);
    // The translator is a local object, so it has to be removed before it goes out of scope, also
    // when a comparison fails and returns early. It is installed before the fixture and therefore
    // outlives it.
    const auto removeTranslator = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    ImportFixture fixture(true, TestTimeControlStartTimecode);
    writeLog(LogFolder + QStringLiteral("english.db"), QStringLiteral("1.2"), Main,
             configXml(QStringLiteral("LTC"), QStringLiteral("25"), Main, QStringLiteral("link to timecode")));
    writeLog(LogFolder + QStringLiteral("german.db"), QStringLiteral("1.2"), Main,
             configXml(QStringLiteral("LTC"), QStringLiteral("25"), Main, GermanStopLabel::Label));
    // The English text was a match in the listing test. With the translator installed the same
    // text is refused, and the file with the translated label is listed in its place.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Audiogroup not stored with timecode control for file .*english.db$")));
    QCOMPARE(fixture.store.getValidLoggingFiles(fixture.group), QStringList{QStringLiteral("german.db")});
}

void TestLoudnessLogImport::importReportsAndKeepsTheCache_data()
{
    QTest::addColumn<ImportCase>("importCase");
    QTest::addColumn<QString>("dbFile");
    QTest::addColumn<QStringList>("statuses");
    // Each entry is a status number and a progress. For 250 rows the steps 0.4 and 0.8 are 100 and
    // 200 rows, and the last report is 1 with the closing status.
    const QStringList loaded{QStringLiteral("3 0"), QStringLiteral("3 0.4"), QStringLiteral("3 0.8"),
                             QStringLiteral("4 1")};
    // A file that is there but cannot be taken gives 2 and then the same closing report as a
    // success. A missing stick or file gives a single report and no closing one.
    const QStringList refused{QStringLiteral("2 0"), QStringLiteral("4 1")};
    const QStringList noStick{QStringLiteral("0 0")};
    const QStringList noFile{QStringLiteral("1 0")};
    QTest::newRow("250 rows") << ImportCase::Rows250 << "log.db" << loaded;
    // With no rows there are no steps between the first report and the last. This counts as a
    // successful import and not as a refusal.
    QTest::newRow("empty Loudness table") << ImportCase::EmptyTable << "log.db"
                                          << QStringList{QStringLiteral("3 0"), QStringLiteral("4 1")};
    QTest::newRow("no stick") << ImportCase::NoStick << "log.db" << noStick;
    QTest::newRow("stick removed after listing") << ImportCase::StickRemovedAfterListing << "log.db" << noStick;
    QTest::newRow("missing file") << ImportCase::MissingFile << "gone.db" << noFile;
    QTest::newRow("../ out of the folder") << ImportCase::FolderStepUp << "../log.db" << noFile;
    QTest::newRow("/ into a folder") << ImportCase::SubFolder << "sub/log.db" << noFile;
    QTest::newRow("random bytes") << ImportCase::RandomBytes << "log.db" << refused;
    QTest::newRow("empty file") << ImportCase::EmptyFile << "log.db" << refused;
    QTest::newRow("foreign SQLite file") << ImportCase::ForeignDatabase << "log.db" << refused;
    QTest::newRow("cut at half its size") << ImportCase::CutAtHalf << "log.db" << refused;
    QTest::newRow("while logging") << ImportCase::Logging << "log.db" << refused;
    QTest::newRow("while flushing") << ImportCase::Flushing << "log.db" << refused;
    QTest::newRow("locked by its writer") << ImportCase::LockedByWriter << "log.db" << refused;
}

// Every refusal leaves the cache, the run bookkeeping and the files as they were.
void TestLoudnessLogImport::importReportsAndKeepsTheCache()
{
    QFETCH(ImportCase, importCase);
    QFETCH(QString, dbFile);
    QFETCH(QStringList, statuses);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    // The filter rules hold for the whole process. The guard restores them on an early return too,
    // so that tests which wait for a debug line still get it.
    const auto restoreDebug = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    ImportFixture fixture;
    const QString log = LogFolder + QStringLiteral("log.db");
    // Declared after the fixture, so the writer's connection is closed before the fixture is torn
    // down.
    std::unique_ptr<SqliteTestConnection> writer;
    switch (importCase) {
    case ImportCase::Rows250:
    case ImportCase::NoStick:
    case ImportCase::StickRemovedAfterListing:
    case ImportCase::Logging:
    case ImportCase::Flushing:
        writeLogOfMain(log, 250);
        break;
    case ImportCase::EmptyTable:
        writeLogOfMain(log, 0);
        break;
    case ImportCase::MissingFile:
        break;
    case ImportCase::FolderStepUp:
        // The log does exist at the place "../log.db" leads to, so the refusal comes from the step
        // out of the folder and not from a missing file. The case with a subfolder is built in the
        // same way.
        writeLogOfMain(Stick + QStringLiteral("/qor/log.db"), 250);
        break;
    case ImportCase::SubFolder:
        QVERIFY(QDir().mkpath(LogFolder + QStringLiteral("sub")));
        writeLogOfMain(LogFolder + QStringLiteral("sub/log.db"), 250);
        break;
    case ImportCase::RandomBytes: {
        QByteArray bytes(8192, '\0');
        // A computed pattern, the same in every run. It begins with a zero byte, while an SQLite
        // file begins with the text "SQLite format 3".
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7919 % 251);
        QVERIFY(TestSupport::writeFile(log, bytes));
        break;
    }
    case ImportCase::EmptyFile:
        // SQLite takes a file of no bytes for an empty database, so it can be opened without an
        // error. What is missing is the Loudness table.
        QVERIFY(TestSupport::writeFile(log, QByteArray()));
        break;
    case ImportCase::ForeignDatabase:
        // The table has the right name but other columns. The connection is a temporary object
        // that ends with this statement, so no lock is left for the import to run into.
        QVERIFY(SqliteTestConnection(log).exec(QStringLiteral("create table Loudness (a text, b text)")));
        break;
    case ImportCase::CutAtHalf: {
        // Many rows, so that the file spans many pages and the half that is cut off holds pages
        // the rest refers to.
        writeLogOfMain(log, 5000);
        QFile file(log);
        QVERIFY(file.resize(file.size() / 2));
        break;
    }
    case ImportCase::LockedByWriter:
        writeLogOfMain(log, 250);
        writer = std::make_unique<SqliteTestConnection>(log);
        // In rollback-journal mode an exclusive lock keeps readers out as well. It is held until
        // the writer is destroyed at the end of the test.
        QVERIFY(writer->exec(QStringLiteral("begin exclusive")));
        break;
    }
    // The listing succeeds first, so the stick is lost between the choice of a file and its
    // import. The import has to look for the stick itself and cannot rely on the listing.
    if (importCase == ImportCase::StickRemovedAfterListing) {
        QCOMPARE(fixture.store.getValidLoggingFiles(fixture.group), QStringList{QStringLiteral("log.db")});
        QVERIFY(QDir(Stick).removeRecursively());
        fixture.store.slotUpdateUSBState();
    }
    if (importCase == ImportCase::NoStick) {
        QVERIFY(QDir().rename(Stick, QStringLiteral("away")));
        fixture.store.slotUpdateUSBState();
    }
    if (importCase == ImportCase::Logging || importCase == ImportCase::Flushing)
        fixture.setLogging(LoggingModeUsb,
                           importCase == ImportCase::Logging ? LoggingStateUsbLogging : LoggingStateUsbFlushing);
    // Taken after the case has been prepared, so the preparation does not count as a change made
    // by the import.
    const QList<LoudnessSet> before = cacheOf(fixture.store, Main);
    const int rangeBefore = fixture.store.getTimerange(Main);
    const QStringList filesBefore = QDir(LogFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QCOMPARE(fixture.import(dbFile), statuses);

    const QList<LoudnessSet> after = cacheOf(fixture.store, Main);
    if (importCase == ImportCase::Rows250) {
        QCOMPARE(after.size(), 250);
    } else if (importCase == ImportCase::EmptyTable) {
        // An empty log replaces the cache like any other, so the fixture's 30 records are gone and
        // the run time drops to 0.
        QVERIFY(after.isEmpty());
        QCOMPARE(fixture.store.getTimerange(Main), 0);
    } else {
        QVERIFY(sameRecords(after, before));
        QCOMPARE(fixture.store.getTimerange(Main), rangeBefore);
        QCOMPARE(QDir(LogFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
    }
    QVERIFY(QSqlDatabase::connectionNames().filter(QLatin1String(LoudnessLogReader::ConnectionPrefix)).isEmpty());
}

void TestLoudnessLogImport::roundTrip_data()
{
    QTest::addColumn<bool>("timecodeGroup");
    QTest::addColumn<bool>("timecodeStart");
    // For 300 records the wall clock gives 9.9 s for records 0 to 99 and 14.9 s for 150 to 299,
    // together 24.8 s and so 24. The timecodes run from 20:00:00:00 to 20:00:29:09, which at 25
    // fps is 29.36 s and so 29.
    QTest::addColumn<int>("timerange");
    // Without a timecode group: the wall-clock runs, 9.9 s and 14.9 s.
    QTest::newRow("no timecode group") << false << false << 24;
    // With one: the timecodes' span at 25 fps, 29 s and 9 frames.
    QTest::newRow("timecode group") << true << false << 29;
    QTest::newRow("timecode start") << true << true << 29;
}

// Records logged by the store's writer and imported back.
void TestLoudnessLogImport::roundTrip()
{
    QFETCH(bool, timecodeGroup);
    QFETCH(bool, timecodeStart);
    QFETCH(int, timerange);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const auto restoreDebug = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    ImportFixture fixture(timecodeGroup, timecodeStart ? TestTimeControlStartTimecode : TestTimeControlStartManual);
    LoudnessThread& store = fixture.store;
    // Drops the fixture's own records first, so that the file holds exactly the 300 records
    // inserted next.
    store.slotResetLoudness(Main);
    const QList<LoudnessSet> logged = records(300);
    store.slotInsert(Main, logged, 0);
    store.slotSetLoggingMode(Main, LoggingModeUsb);
    store.slotUpdateUSBState();
    store.slotStartLogging(Main);
    store.slotStopLogging(Main);
    // Stopping leaves records still to be written. No thread runs this store, so the test calls
    // the writing step itself until the state is no longer flushing.
    while (store.getLoggingState(Main) == LoggingStateUsbFlushing)
        store.slotWriteSamples(Main);
    QCOMPARE(store.getLoggingState(Main), int(LoggingStateUsbReady));
    const QStringList files = QDir(LogFolder).entryList({QStringLiteral("*.db")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    // Something else in the cache meanwhile, with a run open.
    store.slotInsert(Main, records(40), 0);

    QCOMPARE(fixture.import(files.first()).last(), QStringLiteral("4 1"));

    // What comes back is not quite what was logged: programId, flags, M100ms and LRA return as
    // zero. The frame is counted anew from the timecode when there is a timecode group, and is 0
    // without one.
    QList<LoudnessSet> expected = logged;
    for (LoudnessSet& set : expected) {
        set.programId = 0;
        set.flags = 0;
        set.M100ms = 0.0f;
        set.LRA = 0.0f;
        set.frame = timecodeGroup ? TimecodeDigits::frameCountOfPacked(set.timecode, 25.0f) : 0;
    }
    QVERIFY(sameRecords(cacheOf(store, Main), expected));
    QCOMPARE(store.getTimerange(Main), timerange);
    // The values are copied while the group is locked and compared after it is released. A failing
    // QCOMPARE returns at once and would otherwise leave the group locked.
    LoggingGroup* entry = store.lockGroup(Main);
    const int writeIndex = entry->writeIndex;
    const int runStartIndex = entry->runStartIndex;
    const int first = entry->firstFrame;
    const int last = entry->lastFrame;
    store.releaseGroup(entry);
    QCOMPARE(writeIndex, 0);
    // The cache had an open run before the import, and the imported records end inside a run too.
    // Neither is carried on as a live run.
    QCOMPARE(runStartIndex, -1);
    if (timecodeStart) {
        // The span kept for a group started by timecode is that of the file: 29 s and 9 frames, or
        // 734 frames at 25 fps.
        QCOMPARE(first, expected.first().frame);
        QCOMPARE(last, expected.last().frame);
    }
    QCOMPARE(store.getLoggingState(Main), int(LoggingStateUsbReady));
}

// The imported records take the cache's reserved room, and live samples after them go
// on appending into the same allocation.
void TestLoudnessLogImport::importFillsTheReservedRoomLiveSamplesAppendTo()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const auto restoreDebug = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    ImportFixture fixture;
    LoudnessThread& store = fixture.store;
    writeLogOfMain(LogFolder + QStringLiteral("REC.db"), 250);
    // The address together with the capacity identifies the allocation. constData is used because
    // it never makes the list detach, which could itself move the records.
    const auto allocation = [&store] {
        LoggingGroup* entry = store.lockGroup(Main);
        const auto room = std::make_pair(entry->cache.constData(), entry->cache.capacity());
        store.releaseGroup(entry);
        return room;
    };
    const auto reserved = allocation();
    QCOMPARE(reserved.second, qsizetype(LoudnessThread::ReservedRecords));

    QCOMPARE(fixture.import(QStringLiteral("REC.db")).last(), QStringLiteral("4 1"));
    QCOMPARE(allocation(), reserved);
    QCOMPARE(store.getCacheSize(Main), 250);
    QList<LoudnessSet> live = records(40);
    // 250 records 100 ms apart cover 25000 ms, so the live records go on one step after the last
    // imported one, which lies at 24900.
    for (LoudnessSet& set : live)
        set.timestamp += 25000;
    store.slotInsert(Main, live, 0);

    QCOMPARE(allocation(), reserved);
    const QList<LoudnessSet> cache = cacheOf(store, Main);
    QCOMPARE(cache.size(), 290);
    // Record 249 is the last imported one, so this shows that the live samples were added behind
    // it and did not overwrite it.
    QCOMPARE(cache.at(249).TP, -1.5f - 249.0f);
    QCOMPARE(cache.last().timestamp, live.last().timestamp);
}

void TestLoudnessLogImport::runTimeOfImportedFile_data()
{
    QTest::addColumn<QString>("timeReference");
    QTest::addColumn<QString>("framerate");
    QTest::addColumn<int>("firstTimecodeHour");
    QTest::addColumn<int>("timerange");
    const QString none;
    // 300 records: the timecodes span 29 s and 9 frames, the wall-clock runs 24.8 s.
    QTest::newRow("LTC at 25 fps: timecode span") << "LTC" << "25" << 20 << 29;
    // At each of these rates the 29 full seconds decide the result, as the nine frames left over
    // are less than one second.
    QTest::newRow("LTC at 30 fps: timecode span") << "LTC" << "30" << 20 << 29;
    QTest::newRow("LTC at 29.97 fps: timecode span") << "LTC" << "29.97" << 20 << 29;
    QTest::newRow("LTC at 23.98 fps: timecode span") << "LTC" << "23.98" << 20 << 29;
    QTest::newRow("LTC at 24 fps: timecode span") << "LTC" << "24" << 20 << 29;
    QTest::newRow("VITC at 24.98 fps: timecode span") << "VITC" << "24.98" << 20 << 29;
    // Without a frame rate, or with the reference None, the timecodes cannot be turned into time,
    // and the two runs of the wall clock are added up instead.
    QTest::newRow("no TimecodeFramerate: wall clock") << "LTC" << none << 20 << 24;
    QTest::newRow("None: wall clock") << "None" << "25" << 20 << 24;
    // 23:59:50 to 00:00:19.
    QTest::newRow("timecode past midnight: wall clock") << "LTC" << "25" << 23 << 24;
}

// The preset has no timecode group: frame stays 0 and the run time comes from the
// file.
void TestLoudnessLogImport::runTimeOfImportedFile()
{
    QFETCH(QString, timeReference);
    QFETCH(QString, framerate);
    QFETCH(int, firstTimecodeHour);
    QFETCH(int, timerange);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const auto restoreDebug = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    ImportFixture fixture;
    QList<LoudnessSet> sets = records(300, firstTimecodeHour);
    if (firstTimecodeHour == 23) {
        for (int n = 0; n < sets.size(); ++n) {
            // Starts ten seconds before midnight and wraps around: record 99 gets 23:59:59:09,
            // record 100 gets second 86400 % 86400 and so 00:00:00:00, and record 299 ends at
            // 00:00:19:09. The last timecode is then smaller than the first, so no span can be
            // taken from them.
            const int second = (86390 + n / 10) % 86400;
            sets[n].timecode = packedTimecode(second / 3600, second / 60 % 60, second % 60, n % 10);
        }
    }
    writeLog(LogFolder + QStringLiteral("log.db"), QStringLiteral("1.2"), Main,
             configXml(timeReference, framerate, Main, QStringLiteral("manual control only")), sets);
    QCOMPARE(fixture.import(QStringLiteral("log.db")).last(), QStringLiteral("4 1"));
    QCOMPARE(fixture.store.getCacheSize(Main), 300);
    QCOMPARE(cacheOf(fixture.store, Main).last().frame, 0);
    QCOMPARE(fixture.store.getTimerange(Main), timerange);
}

void TestLoudnessLogImport::framerateNoGroupCountsWithIsRefused_data()
{
    QTest::addColumn<QString>("framerate");
    // Zero, negative, not finite, far too large, far too small and no number at all. The values
    // 24.5 and 10 look plausible but are refused too, so a rate has to be a known one and not
    // merely lie in a range.
    for (const char* framerate : {"0", "-1", "nan", "inf", "1e30", "1e-30", "24.5", "10", "x"})
        QTest::newRow(framerate) << framerate;
}

// A frame rate no timecode group counts with is no meter's: refused as a foreign file.
void TestLoudnessLogImport::framerateNoGroupCountsWithIsRefused()
{
    QFETCH(QString, framerate);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const auto restoreDebug = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    // The group starts by timecode and the file is linked to it, so nothing but the frame rate
    // stands in the way of the import.
    ImportFixture fixture(true, TestTimeControlStartTimecode);
    writeLog(LogFolder + QStringLiteral("log.db"), QStringLiteral("1.2"), Main,
             configXml(QStringLiteral("LTC"), framerate, Main, QStringLiteral("link to timecode")), records(300));
    const QList<LoudnessSet> before = cacheOf(fixture.store, Main);
    QCOMPARE(fixture.import(QStringLiteral("log.db")), (QStringList{QStringLiteral("2 0"), QStringLiteral("4 1")}));
    QVERIFY(sameRecords(cacheOf(fixture.store, Main), before));
}

void TestLoudnessLogImport::crashedLogs_data()
{
    QTest::addColumn<CrashCase>("crashCase");
    QTest::addColumn<QStringList>("listed");
    // Empty: refused or imported, as the rolled-back pages make it.
    QTest::addColumn<QStringList>("statuses");
    const QStringList log{QStringLiteral("log.db")};
    const QStringList loaded{QStringLiteral("3 0"), QStringLiteral("3 0.4"), QStringLiteral("3 0.8"),
                             QStringLiteral("4 1")};
    QTest::newRow("hot journal") << CrashCase::HotJournal << log << loaded;
    // The journal does not belong to the log it lies beside, so the contents after the rollback
    // are not fixed. The test asks just that the import ends and that the stick is unchanged.
    QTest::newRow("journal of another file") << CrashCase::JournalOfAnotherFile
                                             << QStringList{QStringLiteral("log.db"), QStringLiteral("other.db")}
                                             << QStringList();
    QTest::newRow("journal without its file") << CrashCase::JournalWithoutItsFile << QStringList()
                                              << QStringList{QStringLiteral("1 0")};
    QTest::newRow("journal of a live writer") << CrashCase::JournalOfALiveWriter << log << loaded;
}

// A log whose writer died in a transaction is read from a rolled-back private copy; the
// stick's files stay byte for byte as they were.
void TestLoudnessLogImport::crashedLogs()
{
    QFETCH(CrashCase, crashCase);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, statuses);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const auto restoreDebug = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    ImportFixture fixture;
    const QString log = LogFolder + QStringLiteral("log.db");
    writeLogOfMain(log, 250);
    std::unique_ptr<SqliteTestConnection> writer;
    switch (crashCase) {
    case CrashCase::HotJournal:
        QVERIFY(TestSupport::dieInsideTransaction(log));
        break;
    case CrashCase::JournalOfAnotherFile: {
        const QString other = LogFolder + QStringLiteral("other.db");
        // Eight times the rows of log.db, so the copied journal describes a database of another
        // size.
        writeLogOfMain(other, 2000);
        QVERIFY(TestSupport::dieInsideTransaction(other));
        QVERIFY(QFile::copy(other + QStringLiteral("-journal"), log + QStringLiteral("-journal")));
        break;
    }
    case CrashCase::JournalWithoutItsFile:
        QVERIFY(TestSupport::dieInsideTransaction(log));
        QVERIFY(QFile::remove(log));
        break;
    case CrashCase::JournalOfALiveWriter:
        writer = std::make_unique<SqliteTestConnection>(log);
        // An immediate transaction keeps other writers out but still lets readers in. The deletion
        // is not committed, so the import has to deliver all 250 rows.
        QVERIFY(writer->exec(QStringLiteral("begin immediate")));
        QVERIFY(writer->exec(QStringLiteral("delete from Loudness")));
        QVERIFY(QFile::exists(log + QStringLiteral("-journal")));
        break;
    }
    // Taken while a live writer still has its transaction open, so the contents compared at the
    // end include its journal.
    QMap<QString, QByteArray> stick;
    for (const QString& name : QDir(LogFolder).entryList(QDir::Files))
        stick.insert(name, TestSupport::readFile(LogFolder + name));

    QCOMPARE(fixture.store.getValidLoggingFiles(fixture.group), listed);
    const QStringList heard = fixture.import(QStringLiteral("log.db"));

    if (statuses.isEmpty())
        QCOMPARE(heard.value(heard.size() - 1), QStringLiteral("4 1"));
    else
        QCOMPARE(heard, statuses);
    if (statuses == QStringList{QStringLiteral("3 0"), QStringLiteral("3 0.4"), QStringLiteral("3 0.8"),
                                QStringLiteral("4 1")})
        QCOMPARE(cacheOf(fixture.store, Main).size(), 250);
    for (auto file = stick.cbegin(); file != stick.cend(); ++file)
        QCOMPARE(TestSupport::readFile(LogFolder + file.key()), file.value());
    // Finds files that were added or removed, such as a journal rolled back in place or a copy
    // left behind. The keys of the map are sorted by name, as entryList sorts its names.
    QCOMPARE(QDir(LogFolder).entryList(QDir::Files), stick.keys());
    QVERIFY(QSqlDatabase::connectionNames().filter(QLatin1String(LoudnessLogReader::ConnectionPrefix)).isEmpty());
}

void TestLoudnessLogImport::integerPatterns_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<quint64>("pattern");
    const quint64 bit63 = quint64(1) << 63;
    QTest::newRow("integer") << QVariant(qint64(1700000000000)) << quint64(1700000000000ULL);
    QTest::newRow("negative integer: bit 63 set") << QVariant(qint64(-1)) << ~quint64(0);
    // This is 2 to the power of 63, one more than the largest signed 64-bit value, so a plain
    // conversion to a signed integer would not do.
    QTest::newRow("real of an old file, bit 63") << QVariant(9223372036854775808.0) << bit63;
    // A double holds 53 significant bits, and from bit 63 down to bit 38 there are 26, so this
    // pattern survives being stored as a real without loss.
    QTest::newRow("real of an old file, 20:00:00:00 frame 1")
        << QVariant(double(bit63 | quint64(1) << 38)) << (bit63 | quint64(1) << 38);
    // From 2 to the power of 64 on, a real has no 64-bit pattern and gives 0. The range has to be
    // checked before the conversion, as C++ leaves the result of one that does not fit undefined.
    QTest::newRow("real of 2^64: no pattern") << QVariant(18446744073709551616.0) << quint64(0);
    QTest::newRow("huge real") << QVariant(1e300) << quint64(0);
    // Negative reals in range give the two's complement: -2 has all bits set but the lowest.
    QTest::newRow("negative real") << QVariant(-2.0) << ~quint64(1);
    QTest::newRow("very negative real") << QVariant(-1e300) << quint64(0);
    QTest::newRow("not a number") << QVariant(std::nan("")) << quint64(0);
    // The number is 2^63 + 2^62, too large for a signed integer, so text has to be tried as
    // unsigned as well as signed and real.
    QTest::newRow("text of an unsigned pattern") << QVariant(QStringLiteral("13835058055282163712"))
                                                 << quint64(13835058055282163712ULL);
    QTest::newRow("text of a signed value") << QVariant(QStringLiteral("-3")) << quint64(-3);
    QTest::newRow("text of a real") << QVariant(QStringLiteral("1.5e3")) << quint64(1500);
    QTest::newRow("text past 2^64") << QVariant(QStringLiteral("99999999999999999999999")) << quint64(0);
    QTest::newRow("other text") << QVariant(QStringLiteral("abc")) << quint64(0);
    QTest::newRow("null") << QVariant() << quint64(0);
}

void TestLoudnessLogImport::integerPatterns()
{
    QFETCH(QVariant, stored);
    QFETCH(quint64, pattern);
    QCOMPARE(LoudnessLogReader::integerPattern(stored), pattern);
}

// Run under ThreadSanitizer too: the store in its own thread imports while another
// thread reads the cache and the test's thread lists the files; a group deleted
// between the request and the reading is never touched.
void TestLoudnessLogImport::importOnTheStoreThread()
{
    ThreadedLogStore threaded(Main);
    LoudnessThread* store = threaded.store;
    MeasuringGroup* group = threaded.group;
    QDir().mkpath(LogFolder);
    for (int file = 0; file < 5; ++file)
        writeLogOfMain(LogFolder + QStringLiteral("log%1.db").arg(file), 3000);
    // Waits until the store's thread has looked for the stick, so that the imports below do not
    // start without it. This kind of call must come from another thread, as it would wait for
    // itself in the store's own.
    QMetaObject::invokeMethod(store, "slotUpdateUSBState", Qt::BlockingQueuedConnection);
    ImportListener listener(*store);

    // Reads from a third thread while the imports replace the cache, and its stop reports whether
    // what it saw was in order.
    CacheOrderWatcher reader(*store, Main, [store] {
        store->getTimerange(Main);
        store->getCacheSize(Main);
    });
    for (int file = 0; file < 5; ++file) {
        // The call does not wait for the import, so the listing in the next line can run in this
        // thread while the store's thread is still reading a file.
        store->slotImportLoggingFile(group, QStringLiteral("log%1.db").arg(file));
        QCOMPARE(store->getValidLoggingFiles(group).size(), 5);
    }
    // One permit per import, so after five of them no report is outstanding and the list can be
    // cleared for the second part.
    for (int file = 0; file < 5; ++file)
        listener.finished.acquire();
    QVERIFY(reader.stop());
    // Each import replaces the one before. Had they been added up, five files would have left
    // 15000 records.
    QCOMPARE(store->getCacheSize(Main), 3000);

    // The store's thread waits at a gate while the group goes.
    QSemaphore gate;
    // Queued calls run in order, so the import requested next cannot begin until the gate opens.
    // By then the group has been unregistered and deleted. The semaphore outlives the lambda
    // because the test waits for the import to end.
    QMetaObject::invokeMethod(store, [&gate] { gate.acquire(); }, Qt::QueuedConnection);
    listener.clear();
    store->slotImportLoggingFile(group, QStringLiteral("log0.db"));
    store->slotUnregisterAudioGroup(Main);
    g_configManager.deleteInstrumentGroups();
    gate.release();
    listener.finished.acquire();
    // The request is still answered, with the reports of a refusal, so whoever waits for the end
    // of the import is not left waiting.
    QCOMPARE(listener.taken(), (QStringList{QStringLiteral("2 0"), QStringLiteral("4 1")}));
    QCOMPARE(store->getCacheSize(Main), 0);
}

} // namespace logimport

using logimport::TestLoudnessLogImport;
// The macro takes the class name without its namespace, hence the using declaration above. The
// class is defined in a source file, so the moc output has to be included at the end of it, where
// the class is complete.
QUILLON_TEST(TestLoudnessLogImport)

#include "tst_loudnesslogimport.moc"
