/*
 * Tests how a store moves cached loudness records into SQLite files on a USB stick that is only a
 * folder below the working directory. A fixture registers a group, fills its cache, picks USB mode
 * and polls the stick, in that order, so that a test can begin with the start of logging. From
 * there a start, single write steps and a stop carry the records into the file in batches, while a
 * write index in the group's entry marks how far the cache has been written. The results are then
 * read back over separate connections and compared with the signals heard. Further tests disturb
 * this path with a missing, full or renamed stick, a deleted file, a killed process and concurrent
 * threads.
 */
#include "measuringgroup.h"
#include "metertables.h"
#include "scriptedhardwaredevice.h"
#include "sqlitetestconnection.h"
#include "testregistry.h"
#include "testsupport.h"
#include "threadedlogstore.h"

#include "application/loudnesslogdatabase.h"
#include "application/loudnesslogreader.h"
#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/hardwaredevice.h"
#include "hardware/systemfunctions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>

#include <atomic>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString Logged = QStringLiteral("Main");
const quint64 LogEpoch = 1700000000000ULL;
const QString Stick = QStringLiteral("usb-stick-simulated");
// The trailing slash matters: file names are appended to this string directly, and one test cuts
// the slash off to put a plain file in the folder's place. The path is relative, so it holds only
// while the working directory stays the fixture's.
const QString LogFolder = QStringLiteral("usb-stick-simulated/qor/logging/");

// The store's clock; the tests move it.
QDateTime s_now;
// The time stands still unless a test moves s_now. Two starts in a row therefore see the same
// second, and a day passes without waiting.
QDateTime testClock()
{
    return s_now;
}

// hh:mm:ss:ff in the packed word of the sample set: BCD digits from bit 38 up.
quint64 packedTimecode(int hours, int minutes, int seconds, int frames)
{
    // The tens of the hours end up in bits 62 and 63, so 20 to 23 hours give 2 << 62, which is bit
    // 63. As a signed 64-bit number such a word is negative, which is what the read-back test
    // relies on.
    return quint64(hours / 10) << 62 | quint64(hours % 10) << 58 | quint64(minutes / 10) << 55
        | quint64(minutes % 10) << 51 | quint64(seconds / 10) << 48 | quint64(seconds % 10) << 44
        | quint64(frames / 10) << 42 | quint64(frames % 10) << 38;
}

// Records 100 ms apart; their timecodes run from 20:00:00 on, so that every one has
// bit 63 set.
QList<LoudnessSet> records(int count, int first = 0)
{
    QList<LoudnessSet> sets;
    // n numbers the records across calls, so records(5, 450) continues records(450) without a gap,
    // while records(10, 95) repeats the timestamps of records 95 to 99.
    for (int n = first; n < first + count; ++n) {
        LoudnessSet set;
        set.timestamp = LogEpoch + quint64(n) * 100;
        const int second = n / 10;
        // Ten records make a second and n % 10 is the frame: record 449 gets 20:00:44:09. The hour
        // wraps after 23, so it never leaves the range that sets bit 63.
        set.timecode = packedTimecode(20 + second / 3600 % 4, second / 60 % 60, second % 60, n % 10);
        set.TP = -1.5f;
        set.I = -23.25f;
        // Runs from -1 to 5, so a negative value is among the records once seven or more follow
        // each other.
        set.Ihisto = n % 7 - 1;
        set.events = n == first ? 1 : 0;
        sets.append(set);
    }
    return sets;
}

// SQLite keeps a create statement with its first two words in capitals.
QString storedSchema(const char* createStatement)
{
    // The replacement below counts characters, not words: the statement has to begin with exactly
    // the twelve characters of "create table", with one blank between them.
    QString schema = QString::fromLatin1(createStatement);
    return schema.replace(0, 12, QStringLiteral("CREATE TABLE"));
}

// Sorted by name. Files of one device, group and serial differ only in the date and time at the
// end, written from year to second, so index 0 is the oldest and index 1 the next one.
QStringList logFiles()
{
    return QDir(LogFolder).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
}

// Qt's list of connections belongs to the process. A true result means that the store still has
// the group's connection registered, whether or not the file itself exists.
bool hasWritingConnection(const QString& name)
{
    return QSqlDatabase::contains(LoudnessLogDatabase::connectionName(name));
}

// The log file through a connection of the test's own.
class LogReader : public SqliteTestConnection
{
public:
    using SqliteTestConnection::SqliteTestConnection;

    int rows() const { return value(QStringLiteral("select count(*) from Loudness")).toInt(); }
    // SQLite answers with the single word "ok" only if it finds no damage; otherwise the rows
    // describe the errors.
    bool intact() const { return value(QStringLiteral("pragma integrity_check")).toString() == QLatin1String("ok"); }
};

// What the listeners of the store hear, in order: "state N" and "done written left".
class StoreListener : public QObject
{
public:
    explicit StoreListener(LoudnessThread& store)
        : m_store(store)
    {
        // The signal carries just the group's name, so the state is fetched while the signal is
        // being delivered. The number is thus the state at that moment and the order of the
        // entries shows whether a state was set before or after a batch was reported.
        connect(&store, &LoudnessThread::signalLoggingStateChanged, this,
                [this](const QString& name) { heard.append(QStringLiteral("state %1").arg(m_store.getLoggingState(name))); });
        connect(&store, &LoudnessThread::signalWriteSamplesDone, this,
                [this](const QString&, int, int written, int left) {
                    heard.append(QStringLiteral("done %1 %2").arg(written).arg(left));
                });
    }
    QStringList heard;

private:
    LoudnessThread& m_store;
};

// A working folder with the stick in it, a scripted device and a store in the test's
// thread with the group "Main" registered and holding records.
struct LoggingFixture
{
    explicit LoggingFixture(int cached = 450, float freeMb = 100.0f, const QString& name = Logged)
        : name(name)
    {
        // The scripted device is installed before the poll at the end, so that the free space the
        // store sees is the scripted one. The names are set before the group is registered; a test
        // that changes them later registers the group again.
        HardwareDevice::install(&device);
        device.setUsbStickFreeSpaceMb(freeMb);
        QDir().mkpath(Stick);
        g_globalConfig->getDeviceNameAttribute()->setValue(QStringLiteral("D"));
        g_globalConfig->getSerialNumberAttribute()->setValue(QStringLiteral("S"));
        s_now = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
        group = new MeasuringGroup(TestSupport::steppedClock);
        group->setObjectName(name);
        g_configManager.addInstrumentGroup(group);
        store.slotRegisterAudioGroup(group);
        store.slotInsert(name, records(cached), 0);
        store.slotSetLoggingMode(name, LoggingModeUsb);
        // The poll finds the folder made above and brings the group to the ready state. Without it
        // a start would have no stick to go by.
        store.slotUpdateUSBState();
    }
    ~LoggingFixture()
    {
        // The store lets go of the groups before they are deleted, and the device is taken out
        // last, while the members are still alive.
        store.unregisterAudioGroups();
        g_configManager.deleteInstrumentGroups();
        HardwareDevice::install(nullptr);
    }
    // An index past the last file gives the bare folder path, since value() returns an empty
    // string there.
    QString file(int index = 0) const { return LogFolder + logFiles().value(index); }
    // Write steps until the store has nothing left or stops.
    void writeAll()
    {
        // The cap on the steps ends the loop if the write index stops advancing while the state
        // stays at logging; the test then fails on its row count instead of hanging.
        for (int step = 0; step < 10000 && store.getLoggingState(name) == LoggingStateUsbLogging
             && store.getCacheSize(name) > lockedWriteIndex();
             ++step)
            store.slotWriteSamples(name);
    }
    // The index is copied under the group's lock and the lock is released before returning, so the
    // caller can go on to a write step. A name without a group gives 0.
    int lockedWriteIndex()
    {
        LoggingGroup* entry = store.lockGroup(name);
        const int index = entry ? entry->writeIndex.load() : 0;
        store.releaseGroup(entry);
        return index;
    }

    QString name;
    // Members are destroyed in reverse order: the store goes before the device and the folder, so
    // both are still there while the store is torn down. Keep the folder and the device declared
    // above it.
    TestSupport::TemporaryWorkFolder folder;
    ScriptedHardwareDevice device;
    LoudnessThread store { testClock };
    MeasuringGroup* group = nullptr;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot with the suffix _data
// supplies the rows for the test of the same name, which then runs once for each row with a fresh
// fixture where it builds one.
class TestLoudnessLogDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loggedFileReadsBack();
    void fileNamesStayInTheFolder_data();
    void fileNamesStayInTheFolder();
    void hostileGroupNameIsStored();
    void flushReportsProgress();
    void loggingEndsOnlyOnAFullStick_data();
    void loggingEndsOnlyOnAFullStick();
    void pollFollowsTheStick();
    void stickRemovedWhileLogging();
    void dailyChangeStartsANewFile();
    void startsInOneSecondGiveTwoFiles();
    void failedStartIsAFailedWrite_data();
    void failedStartIsAFailedWrite();
    void groupNamedLikeAReaderKeepsLogging_data();
    void groupNamedLikeAReaderKeepsLogging();
    void deletedFileIsAFailedWrite();
    void storedTimestampsAreSkipped();
    void diskFullKeepsCommittedBatches();
    void killedWriterKeepsCommittedBatches();
    void unregistrationWritesTheRest();
    void loggingModeTable();
    void writeStepsBesideInsertsAndReaders();
};

void TestLoudnessLogDatabase::initTestCase()
{
    // Sends the standard paths of Qt to separate test locations, so that the user's own settings
    // and data are not touched.
    QStandardPaths::setTestModeEnabled(true);
    MeterTables::prepare();
}

void TestLoudnessLogDatabase::cleanupTestCase()
{
    g_configManager.terminate();
}

// Registration, records, USB mode, poll, start, write steps and flush; then the file
// through a connection of its own.
void TestLoudnessLogDatabase::loggedFileReadsBack()
{
    LoggingFixture fixture;
    LoudnessThread& store = fixture.store;
    QCOMPARE(store.getLoggingState(Logged), int(LoggingStateUsbReady));
    // The start writes a first batch of 200 itself, the explicit step brings the file to 400, and
    // the stop writes a step as well. The remaining 50 may thus be done before the loop below is
    // reached, which then runs zero times.
    store.slotStartLogging(Logged);
    QCOMPARE(store.getLoggingState(Logged), int(LoggingStateUsbLogging));
    store.slotWriteSamples(Logged);
    store.slotStopLogging(Logged);
    while (store.getLoggingState(Logged) == LoggingStateUsbFlushing)
        store.slotWriteSamples(Logged);
    QCOMPARE(store.getLoggingState(Logged), int(LoggingStateUsbReady));

    QCOMPARE(logFiles().size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^D_Main_S_24-03-05_07-08-09\\.db$")).match(logFiles().first()).hasMatch());
    LogReader reader(fixture.file());
    // sqlite_master lists indexes as well as tables, and rowid gives the order of creation. An
    // additional index, a missing table or a changed order would all make this comparison fail.
    QCOMPARE(reader.column(QStringLiteral("select sql from sqlite_master order by rowid")),
             (QVariantList{storedSchema(LoudnessLogDatabase::CreateLoudnessTable),
                           storedSchema(LoudnessLogDatabase::CreateConfigTable),
                           storedSchema(LoudnessLogDatabase::CreateVersionTable)}));
    QCOMPARE(reader.rows(), 450);
    QCOMPARE(reader.column(QStringLiteral("select dbVersion || ',' || creator || ',' || creatorVersion from Version")),
             QVariantList{QStringLiteral("1.2,OV,") + getVersion()});
    QCOMPARE(reader.value(QStringLiteral("select name from config")).toString(), Logged);
    QXmlStreamReader xml(reader.value(QStringLiteral("select config from config")).toString());
    QStringList elements;
    // Malformed XML ends the loop through Invalid and a complete document through atEnd(). The
    // hasError() check afterwards tells the two apart.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (xml.isStartElement())
            elements.append(xml.name().toString());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(elements.mid(0, 2), (QStringList{QStringLiteral("Configuration"), QStringLiteral("LoudnessMeasurement")}));
    // SQLite integers are signed 64-bit. A timecode with bit 63 set must be bound as a negative
    // integer; handed over as a larger number it would become a real and lose its low bits.
    QCOMPARE(reader.column(QStringLiteral("select distinct typeof(timecode) from Loudness")),
             QVariantList{QStringLiteral("integer")});
    // The key and the timecode come back as the records' bit patterns.
    const LoudnessSet last = records(450).last();
    QCOMPARE(reader.value(QStringLiteral("select max(timestamp) from Loudness")).toLongLong(), qint64(last.timestamp));
    // The cast back to unsigned restores the bit pattern. The newest record is number 449, whose
    // timestamp is LogEpoch + 44900.
    QCOMPARE(quint64(reader.value(QStringLiteral("select timecode from Loudness order by timestamp desc")).toLongLong()),
             last.timecode);
    QCOMPARE(reader.value(QStringLiteral("select typeof(TP) || typeof(Ihisto) from Loudness")).toString(),
             QStringLiteral("realinteger"));
    QCOMPARE(reader.value(QStringLiteral("select min(Ihisto) from Loudness")).toInt(), -1);
    QVERIFY(reader.intact());
    // In SQLite's rollback mode the journal exists only while a transaction is open. Its absence
    // shows that the last one was finished.
    QVERIFY(!QFile::exists(fixture.file() + QStringLiteral("-journal")));
    QVERIFY(fixture.device.callCount(QStringLiteral("fileSync()")) >= 1);
}

void TestLoudnessLogDatabase::fileNamesStayInTheFolder_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "D" << "GRP-1" << "S" << "D_GRP-1_S_24-03-05_07-08-09.db";
    // Each ".." becomes one underscore, and so does each slash: "../.." gives three. With the
    // separator that follows, the name begins with four.
    QTest::newRow("folder steps") << "../.." << "a/b\\c" << ".." << "____a_b_c___24-03-05_07-08-09.db";
    // Here it is one underscore for one character: D:"x" becomes D__x_ and <g>|?* becomes _g____.
    QTest::newRow("FAT-illegal") << "D:\"x\"" << "<g>|?*" << "S" << "D__x___g_____S_24-03-05_07-08-09.db";
    QTest::newRow("control characters") << QString("D\nE\t") << QString("G") + QChar(0x7f) << "S"
                                        << "D_E__G__S_24-03-05_07-08-09.db";
    QTest::newRow("dots inside a name stay") << "D.1" << "G" << "S.2" << "D.1_G_S.2_24-03-05_07-08-09.db";
}

void TestLoudnessLogDatabase::fileNamesStayInTheFolder()
{
    QFETCH(QString, device);
    QFETCH(QString, group);
    QFETCH(QString, serial);
    QFETCH(QString, fileName);
    const QDateTime created(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
    const QString name = LoudnessLogDatabase::fileName(device, group, serial, created);
    QCOMPARE(name, fileName);
    // Checked apart from the exact name, as these two are the patterns that could lead out of the
    // log folder.
    QVERIFY(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1String("..")));
}

// Quotes, slashes, folder steps and colons in the names: the file lands in the log
// folder and the config row holds the names as they are.
void TestLoudnessLogDatabase::hostileGroupNameIsStored()
{
    const QString name = QStringLiteral("G\"1/../:x");
    LoggingFixture fixture(10, 100.0f, name);
    g_globalConfig->getDeviceNameAttribute()->setValue(QStringLiteral("Dev\"ice"));
    // The new device name reaches the file name and the config row through this second
    // registration, and the mode is set again after it. The ten cached records survive, as the row
    // count at the end shows.
    fixture.store.slotRegisterAudioGroup(fixture.group);
    fixture.store.slotSetLoggingMode(name, LoggingModeUsb);
    fixture.store.slotStartLogging(name);
    QCOMPARE(logFiles(), QStringList{QStringLiteral("Dev_ice_G_1____x_S_24-03-05_07-08-09.db")});
    // A folder step taken literally would have left something beside "qor" on the stick.
    QCOMPARE(QDir(Stick).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("qor")});
    fixture.store.slotStopLogging(name);
    LogReader reader(fixture.file());
    QCOMPARE(reader.value(QStringLiteral("select name from config")).toString(), name);
    QVERIFY(reader.value(QStringLiteral("select config from config")).toString().contains(QStringLiteral("Dev\"ice")));
    QCOMPARE(reader.rows(), 10);
}

void TestLoudnessLogDatabase::flushReportsProgress()
{
    LoggingFixture fixture;
    LoudnessThread& store = fixture.store;
    StoreListener listener(store);
    // A limit of 0 starts the file without writing a record.
    store.setWriteBatchSize(0);
    // The write index is 0 when the stop comes, so the percentages count from an untouched cache
    // of 450 records.
    store.slotStartLogging(Logged);
    store.setWriteBatchSize(200);
    listener.heard.clear();

    QList<int> percentages;
    store.slotStopLogging(Logged);
    percentages.append(store.getFlushPercentage(Logged));
    while (store.getLoggingState(Logged) == LoggingStateUsbFlushing) {
        store.slotWriteSamples(Logged);
        percentages.append(store.getFlushPercentage(Logged));
    }

    // The stop writes the first 200 itself, before the loop runs. The last step sets the ready
    // state, number 4, before it reports its 50 records.
    QCOMPARE(listener.heard, (QStringList{QStringLiteral("done 200 250"), QStringLiteral("done 200 50"),
                                          QStringLiteral("state 4"), QStringLiteral("done 50 0")}));
    // Written records over cached ones, cut off and not rounded: 200 of 450 is 44.4, giving 44,
    // and 400 of 450 is 88.9, giving 88.
    QCOMPARE(percentages, (QList<int>{44, 88, 100}));
    QCOMPARE(LogReader(fixture.file()).rows(), 450);
}

void TestLoudnessLogDatabase::loggingEndsOnlyOnAFullStick_data()
{
    QTest::addColumn<bool>("desktopDevice");
    QTest::addColumn<float>("freeMb");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<int>("rows");
    // State 5 is logging. It is announced after the first batch, because the start writes that
    // batch before it reports the new state.
    const QStringList wholeCache{"done 200 250", "state 5", "done 200 50", "done 50 0"};
    QTest::newRow("4 MB free") << false << 4.0f << true << QStringList{"state 4", "done 200 250", "state 4"} << 200;
    QTest::newRow("5 MB free") << false << 5.0f << false << wholeCache << 450;
    // The desktop's stick has the room of the temporary folder's file system.
    QTest::newRow("desktop stick") << true << 0.0f << false << wholeCache << 450;
}

// Logging goes on while the stick has 5 MB free; below that the first write step
// ends it in order.
void TestLoudnessLogDatabase::loggingEndsOnlyOnAFullStick()
{
    QFETCH(bool, desktopDevice);
    QFETCH(float, freeMb);
    QFETCH(bool, full);
    QFETCH(QStringList, heard);
    QFETCH(int, rows);
    LoggingFixture fixture(450, freeMb);
    if (desktopDevice) {
        HardwareDevice::install(nullptr);
        fixture.store.slotUpdateUSBState();
    }
    StoreListener listener(fixture.store);
    // An expected message that does not arrive fails the test as well, so this also proves that
    // the store reported the full stick. It has to be announced before the start that triggers it.
    if (full)
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("^USB stick full, closing the log file of Main: .*/logging/D_Main_S_")));
    fixture.store.slotStartLogging(Logged);
    fixture.writeAll();

    QCOMPARE(listener.heard, heard);
    QCOMPARE(LogReader(fixture.file()).rows(), rows);
    // An orderly end closes the connection. In the other rows the group is still logging and keeps
    // it open, although its cache is written out.
    QCOMPARE(hasWritingConnection(Logged), !full);
}

void TestLoudnessLogDatabase::pollFollowsTheStick()
{
    LoggingFixture fixture;
    LoudnessThread& store = fixture.store;
    StoreListener listener(store);
    QVERIFY(store.hasUsbStick());
    QCOMPARE(store.getFreeDiskSpace(), 100.0f);
    QVERIFY(QDir(Stick).removeRecursively());
    store.slotUpdateUSBState();
    QVERIFY(!store.hasUsbStick());
    QCOMPARE(store.getFreeDiskSpace(), 0.0f);
    store.slotEjectUSB();
    // An eject without a stick must not reach the device.
    QCOMPARE(fixture.device.callCount(QStringLiteral("unmountStick()")), 0);
    QDir().mkpath(Stick);
    // The second poll finds nothing new and has to stay silent: just one "state 4" is expected
    // below.
    store.slotUpdateUSBState();
    store.slotUpdateUSBState();
    store.slotEjectUSB();
    QCOMPARE(fixture.device.callCount(QStringLiteral("unmountStick()")), 1);
    QCOMPARE(listener.heard, (QStringList{QStringLiteral("state 3"), QStringLiteral("state 4")}));
    // A failed group stays failed.
    LoggingGroup* entry = store.lockGroup(Logged);
    // Set directly in the entry under its lock, which spares the test a real failure. The lock is
    // released before the poll, which works on the same group.
    entry->loggingState = LoggingStateUsbFailed;
    store.releaseGroup(entry);
    store.slotUpdateUSBState();
    QCOMPARE(store.getLoggingState(Logged), int(LoggingStateUsbFailed));
}

// The stick goes away while logging and comes back: the next start writes a new file
// with the whole cache, and the first one keeps what it committed.
void TestLoudnessLogDatabase::stickRemovedWhileLogging()
{
    LoggingFixture fixture;
    LoudnessThread& store = fixture.store;
    store.slotStartLogging(Logged);
    const QString first = fixture.file();
    // A rename keeps the store's open file valid under its new place, so the path vanishes as with
    // a pulled stick, yet the committed data can come back with the second rename.
    QVERIFY(QDir().rename(Stick, QStringLiteral("stick-away")));
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression(QStringLiteral("^USB stick gone while logging Main to .*D_Main_S_")));
    store.slotUpdateUSBState();
    QCOMPARE(store.getLoggingState(Logged), int(LoggingStateUsbNoStick));
    // 200 of 450 records are written here, but with no flush running the value is 100.
    QCOMPARE(store.getFlushPercentage(Logged), 100);
    QVERIFY(QDir().rename(QStringLiteral("stick-away"), Stick));
    store.slotUpdateUSBState();
    QCOMPARE(store.getLoggingState(Logged), int(LoggingStateUsbReady));

    store.slotStartLogging(Logged);
    fixture.writeAll();

    QCOMPARE(logFiles().size(), 2);
    QCOMPARE(LogReader(first).rows(), 200);
    QVERIFY(LogReader(first).intact());
    QCOMPARE(LogReader(fixture.file(1)).rows(), 450);
    // The clock has not moved and the name with second 09 is taken, so the new file gets the next
    // second.
    QVERIFY(logFiles().at(1).endsWith(QStringLiteral("07-08-10.db")));
}

// An insertion a day after the file was started stops it and starts the next one
// (queued to the store's thread), which takes the whole cache again.
void TestLoudnessLogDatabase::dailyChangeStartsANewFile()
{
    LoggingFixture fixture;
    LoudnessThread& store = fixture.store;
    store.slotStartLogging(Logged);
    // One second short of a day. The events are processed so that a change of file queued too
    // early would show up in the count.
    s_now = s_now.addSecs(24 * 3600 - 1);
    store.slotInsert(Logged, records(5, 450), 0);
    QCoreApplication::processEvents();
    QCOMPARE(logFiles().size(), 1);

    s_now = s_now.addSecs(1);
    store.slotInsert(Logged, records(5, 455), 0);
    // Still one file: the insertion merely queues the change, as it may come from another thread
    // than the one that owns the database connection.
    QCOMPARE(logFiles().size(), 1);
    QCoreApplication::processEvents();

    QCOMPARE(logFiles(), (QStringList{QStringLiteral("D_Main_S_24-03-05_07-08-09.db"),
                                      QStringLiteral("D_Main_S_24-03-06_07-08-09.db")}));
    QCOMPARE(store.getLoggingState(Logged), int(LoggingStateUsbLogging));
    // 200 from the start and 200 from the step that the stop makes. The remaining 60 of the 460
    // cached records are not flushed here; they are found in the second file, which begins again
    // at the first record.
    QCOMPARE(LogReader(fixture.file(0)).rows(), 400);
    fixture.writeAll();
    QCOMPARE(LogReader(fixture.file(1)).rows(), 460);
}

void TestLoudnessLogDatabase::startsInOneSecondGiveTwoFiles()
{
    LoggingFixture fixture;
    fixture.store.slotStartLogging(Logged);
    fixture.store.slotStartLogging(Logged);
    QCOMPARE(logFiles(), (QStringList{QStringLiteral("D_Main_S_24-03-05_07-08-09.db"),
                                      QStringLiteral("D_Main_S_24-03-05_07-08-10.db")}));
    // The second start closes the first file as it is, without flushing the rest, and begins with
    // the first batch again. Both files therefore hold the same 200 records.
    QCOMPARE(LogReader(fixture.file(0)).rows(), 200);
    QCOMPARE(LogReader(fixture.file(1)).rows(), 200);
}

void TestLoudnessLogDatabase::failedStartIsAFailedWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("blocker");
    QTest::newRow("log folder is a file") << Logged << "folder";
    QTest::newRow("stick pulled since the poll") << Logged << "pulled";
    // With the device, serial, time and extension the name comes to 275 characters, more than the
    // 255 bytes that common file systems allow.
    QTest::newRow("file name too long") << QString(250, QLatin1Char('G')) << "name";
}

// The instrument shows a start that made no file as it shows a failed write; nothing is
// left open, and a pulled stick is not made anew.
void TestLoudnessLogDatabase::failedStartIsAFailedWrite()
{
    QFETCH(QString, name);
    QFETCH(QString, blocker);
    LoggingFixture fixture(450, 100.0f, name);
    if (blocker == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(Stick + QStringLiteral("/qor")));
        // A plain file where the folder should be makes creating the path fail, while the stick
        // itself is still there.
        QVERIFY(TestSupport::writeFile(LogFolder.chopped(1), "not a folder"));
    }
    // The fixture has already polled, so the group still counts as ready and the start has to
    // notice the loss on its own.
    if (blocker == QLatin1String("pulled"))
        QVERIFY(QDir(Stick).removeRecursively());
    if (blocker == QLatin1String("name")) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Something went wrong! ")));
    } else {
        const QString folder = QDir::current().absoluteFilePath(LogFolder);
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Error creating logging path '") + folder + "'."));
    }
    StoreListener listener(fixture.store);
    fixture.store.slotStartLogging(name);
    QCOMPARE(listener.heard, QStringList{QStringLiteral("state 7")});
    QVERIFY(!hasWritingConnection(name));
    QCOMPARE(logFiles(), QStringList());
    // A stop without an open database changes nothing.
    QTest::ignoreMessage(QtDebugMsg, "Could not find database!");
    fixture.store.slotStopLogging(name);
    QCOMPARE(fixture.store.statusText(), QStringLiteral("Could not find database!"));
    QCOMPARE(fixture.store.getLoggingState(name), int(LoggingStateUsbFailed));
    // Creating the log path with all its parents would bring the stick's folder back, and the
    // records would land in the file system beneath the mount point.
    QCOMPARE(QFileInfo::exists(Stick), blocker != QLatin1String("pulled"));
}

void TestLoudnessLogDatabase::groupNamedLikeAReaderKeepsLogging_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a reader's name of old") << "Logfile-1";
    QTest::newRow("the readers' prefix") << QString::fromLatin1(LoudnessLogReader::ConnectionPrefix) + "1";
}

// Listings open readers while the group logs: whatever its name, the group's writing
// connection is none of theirs.
void TestLoudnessLogDatabase::groupNamedLikeAReaderKeepsLogging()
{
    QFETCH(QString, name);
    LoggingFixture fixture(450, 100.0f, name);
    fixture.store.slotStartLogging(name);
    for (int listing = 0; listing < 3; ++listing)
        QCOMPARE(fixture.store.getValidLoggingFiles(fixture.group).size(), 1);
    fixture.store.slotWriteSamples(name);
    QCOMPARE(fixture.store.getLoggingState(name), int(LoggingStateUsbLogging));
    QCOMPARE(LogReader(fixture.file()).rows(), 400);
    QVERIFY(!LoudnessLogDatabase::connectionName(name).startsWith(QLatin1String(LoudnessLogReader::ConnectionPrefix)));
}

void TestLoudnessLogDatabase::deletedFileIsAFailedWrite()
{
    LoggingFixture fixture;
    LoudnessThread& store = fixture.store;
    store.slotStartLogging(Logged);
    // On Unix a removed file stays writable through an open handle, so SQLite need not report an
    // error. The step has to check for the file itself.
    QVERIFY(QFile::remove(fixture.file()));
    StoreListener listener(store);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^USB log file of Main is gone: ")));
    store.slotWriteSamples(Logged);
    QCOMPARE(listener.heard, QStringList{QStringLiteral("state 7")});
    QVERIFY(!hasWritingConnection(Logged));
    // Without an open connection a step fails too, and the records stay cached.
    LoggingGroup* entry = store.lockGroup(Logged);
    entry->loggingState = LoggingStateUsbLogging;
    // The failed step has not moved the index past the first batch, so its records can still be
    // written later.
    QCOMPARE(entry->writeIndex.load(), 200);
    store.releaseGroup(entry);
    store.slotWriteSamples(Logged);
    QCOMPARE(store.getLoggingState(Logged), int(LoggingStateUsbFailed));
    QTest::ignoreMessage(QtDebugMsg, "Ignoring deferred USB write on Main");
    store.slotWriteSamples(Logged);
    // Setting the mode again leaves the failure.
    store.slotSetLoggingMode(Logged, LoggingModeUsb);
    // The mode returns the group to the state without a stick even though the stick is present;
    // the next poll is what makes it ready.
    QCOMPARE(store.getLoggingState(Logged), int(LoggingStateUsbNoStick));
}

// Records whose timestamp is already in the file are left out and not counted; the
// rest of the batch is stored.
void TestLoudnessLogDatabase::storedTimestampsAreSkipped()
{
    LoggingFixture fixture(100);
    LoudnessThread& store = fixture.store;
    // The cache now holds 110 records with 105 different timestamps. All fit into the first batch
    // of 200, so the start alone settles the outcome: 105 written and none left.
    store.slotInsert(Logged, records(10, 95), 0);
    StoreListener listener(store);
    QTest::ignoreMessage(QtDebugMsg, "Skipped 5 records of Main whose timestamp is already stored");
    store.slotStartLogging(Logged);
    QCOMPARE(listener.heard, (QStringList{QStringLiteral("done 105 0"), QStringLiteral("state 5")}));
    LogReader reader(fixture.file());
    QCOMPARE(reader.rows(), 105);
    QVERIFY(reader.intact());
}

// The file may not grow past a limit in a child process: the batch that hits it fails
// with state 7, stays unwritten in the cache, and the batches committed before stay
// readable.
void TestLoudnessLogDatabase::diskFullKeepsCommittedBatches()
{
    LoggingFixture fixture(5000);
    LoudnessThread& store = fixture.store;
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    // The guard restores the messages even when a failed check leaves the function early;
    // otherwise later tests would miss the messages they wait for.
    const auto restoreDebug = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    // The store logs in the child alone. The parent's copy never opened the file, so the state and
    // write index have to be judged inside the lambda, while the parent sees only the result and
    // the file on disk.
    const int result = TestSupport::runWithFileSizeLimit(96 * 1024, [&] {
        store.slotStartLogging(Logged);
        fixture.writeAll();
        // The refused batch stays unwritten in the cache.
        return store.getLoggingState(Logged) == LoggingStateUsbFailed
            && LogReader(fixture.file()).rows() == fixture.lockedWriteIndex();
    });
    QCOMPARE(result, 1);
    LogReader reader(fixture.file());
    QVERIFY(reader.intact());
    const int rows = reader.rows();
    // A batch is one transaction, so a count that is no multiple of 200 would mean half a batch
    // was kept. The upper bound makes sure that the limit was really hit.
    QVERIFY2(rows > 0 && rows < 5000 && rows % 200 == 0, qPrintable(QString::number(rows)));
}

// A child writes batches and reports each commit through a pipe; killed at a random
// moment, often inside a transaction, it leaves a file that the store's own read-only
// reader lists and imports with every batch the child reported, whatever journal it
// left beside it; the stick's files stay as they are.
void TestLoudnessLogDatabase::killedWriterKeepsCommittedBatches()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const auto restoreDebug = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    // The fixed seed draws the same kill points on each execution; the exact moment still varies
    // with the speed of the machine.
    QRandomGenerator random(144);
    int journalsLeft = 0;
    for (int run = 0; run < 20; ++run) {
        LoggingFixture fixture(LoudnessThread::CacheCapacity);
        LoudnessThread& store = fixture.store;
        int pipeEnds[2];
        QCOMPARE(pipe(pipeEnds), 0);
        // Buffered output would be copied into the child and could be printed twice.
        fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            store.slotStartLogging(Logged);
            for (;;) {
                const int committed = fixture.lockedWriteIndex();
                if (write(pipeEnds[1], &committed, sizeof committed) != sizeof committed)
                    _exit(2);
                store.slotWriteSamples(Logged);
            }
        }
        // The parent must give up its own writing end. As long as it is open, the read loop below
        // never sees the end of the pipe and would hang after the child's death.
        close(pipeEnds[1]);
        QVERIFY(child > 0);
        int committed = 0;
        int reports = 0;
        // Between 2 and 41 reports. From the second on, the measured time is that of a write step
        // and not of the start.
        const int killAfter = 2 + random.bounded(40);
        // The kill lands at this fraction of a write step's time after a report.
        const double stepFraction = random.bounded(1.0);
        QElapsedTimer clock;
        clock.start();
        qint64 reportedUs = 0;
        int value = 0;
        while (read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            committed = value;
            const qint64 stepUs = clock.nsecsElapsed() / 1000 - reportedUs;
            reportedUs += stepUs;
            // The comparison is for equality, so the kill is sent once. The loop then goes on
            // reading the reports still in the pipe, and committed ends as the last one the child
            // managed to send.
            if (++reports == killAfter) {
                // If the last step took 400 microseconds and the fraction is 0.5, the kill comes
                // 200 microseconds after the report, about halfway through the next step.
                usleep(useconds_t(stepFraction * double(stepUs)));
                kill(child, SIGKILL);
            }
        }
        close(pipeEnds[0]);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // Fails if the child ended by itself, for example through the exit code for a broken pipe,
        // in which case nothing was interrupted.
        QVERIFY(WIFSIGNALED(status));
        // The child's connection is not the parent's.
        QVERIFY(!hasWritingConnection(Logged));

        const QString name = logFiles().value(0);
        const QString journal = fixture.file() + QStringLiteral("-journal");
        journalsLeft += QFile::exists(journal);
        // Taken before the store looks at the file. A connection with write access would roll a
        // left journal back into the database and delete it; the comparisons at the end of the run
        // prove that listing and importing do neither.
        const QByteArray logBytes = TestSupport::readFile(fixture.file());
        const QByteArray journalBytes = TestSupport::readFile(journal);
        QCOMPARE(store.getValidLoggingFiles(fixture.group), QStringList{name});
        QList<int> statuses;
        QObject::connect(&store, &LoudnessThread::signalImportLoggingChanged, &store,
                         [&statuses](LoadLoggingStatus status, float) { statuses.append(status); });
        store.slotImportLoggingFile(fixture.group, name);
        QVERIFY(!statuses.contains(LoadLoggingStatusOpenFailed));
        QCOMPARE(statuses.value(statuses.size() - 1), int(LoadLoggingStatusDone));
        const int imported = store.getCacheSize(Logged);
        // More than reported is allowed, since a commit can succeed just before the kill keeps its
        // report from being sent. A part of a batch is not: the interrupted transaction must be
        // left out of the import.
        QVERIFY2(imported >= committed && imported % 200 == 0,
                 qPrintable(QStringLiteral("run %1: %2 imported, %3 reported").arg(run).arg(imported).arg(committed)));
        QCOMPARE(TestSupport::readFile(fixture.file()), logBytes);
        QCOMPARE(TestSupport::readFile(journal), journalBytes);
    }
    // For information only: how many kills hit an open transaction depends on timing, so no number
    // is demanded.
    qInfo("%d of 20 killed writers left a journal", journalsLeft);
}

void TestLoudnessLogDatabase::unregistrationWritesTheRest()
{
    LoggingFixture fixture;
    fixture.store.slotStartLogging(Logged);
    // No stop comes first: removing the group has to write the 250 records left after the first
    // batch and close the connection by itself.
    fixture.store.slotUnregisterAudioGroup(Logged);
    QVERIFY(!hasWritingConnection(Logged));
    QCOMPARE(LogReader(fixture.file()).rows(), 450);
}

void TestLoudnessLogDatabase::loggingModeTable()
{
    initLoggingDefines();
    QCOMPARE(int(g_loggingModes.size()), 3);
    const QStringList names{QStringLiteral("LoggingModeOff"), QStringLiteral("LoggingModeUsb"),
                            QStringLiteral("LoggingModeIp")};
    const QStringList labels{QStringLiteral("off"), QStringLiteral("USB"), QStringLiteral("IP")};
    // Ties the numeric values 0, 1 and 2 to their names and labels, so reordering the enumeration
    // or its table is noticed.
    for (int value = 0; value < 3; ++value) {
        QCOMPARE(EnumItem<LoggingMode>::getName(g_loggingModes, LoggingMode(value)), names.at(value));
        QCOMPARE(EnumItem<LoggingMode>::getLabelByValue(g_loggingModes, LoggingMode(value)), labels.at(value));
    }
}

// Run under ThreadSanitizer too, with the store in its own thread: write steps queued
// to it while another thread inserts directly and a third reads under the group's
// lock; the store's stop writes the rest and closes the file.
void TestLoudnessLogDatabase::writeStepsBesideInsertsAndReaders()
{
    ThreadedLogStore threaded(Logged);
    LoudnessThread* store = threaded.store;
    store->slotRegisterAudioGroup(threaded.group);
    store->slotSetLoggingMode(Logged, LoggingModeUsb);
    // Qt allows a database connection to be used only in the thread that created it, so the start
    // has to run in the store's thread. The blocking call also makes the state valid for the check
    // below; it would deadlock if the store lived in the calling thread.
    QMetaObject::invokeMethod(store, "slotUpdateUSBState", Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(store, "slotStartLogging", Qt::BlockingQueuedConnection, Q_ARG(QString, Logged));
    QCOMPARE(store->getLoggingState(Logged), int(LoggingStateUsbLogging));

    constexpr int Batches = 600;
    std::atomic<bool> done{false};
    std::thread inserter([&] {
        for (int i = 0; i < Batches; ++i)
            store->slotInsert(Logged, records(5, i * 5), 0);
        done = true;
    });
    CacheOrderWatcher reader(*store, Logged, [store] {
        store->getFlushPercentage(Logged);
        store->getFreeDiskSpace();
    });
    while (!done) {
        // Queued without waiting, so that steps overlap with insertions. The pause keeps them from
        // piling up in the store's event queue.
        QMetaObject::invokeMethod(store, "slotWriteSamples", Qt::QueuedConnection, Q_ARG(QString, Logged));
        QThread::msleep(1);
    }
    inserter.join();
    QVERIFY(reader.stop());
    const QString file = LogFolder + logFiles().value(0);
    // The inserter and the reader are finished by now, and the file's path was taken before.
    // Records that no queued step has reached are written here, so the counts below are valid only
    // after this call.
    stopLoudnessLogStore();
    // Read under the device's lock, after the store's thread closed the file.
    QVERIFY(threaded.device.callCount(QStringLiteral("fileSync()")) >= 1);
    QVERIFY(!hasWritingConnection(Logged));
    LogReader readBack(file);
    QVERIFY(readBack.intact());
    QCOMPARE(readBack.rows(), Batches * 5);
}

QUILLON_TEST(TestLoudnessLogDatabase)

#include "tst_loudnesslogdatabase.moc"
