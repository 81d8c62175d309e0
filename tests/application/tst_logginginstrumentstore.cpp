#include "metertables.h"
#include "sqlitetestconnection.h"
#include "testregistry.h"
#include "testsupport.h"
#include "threadedlogstore.h"

#include "application/loudnessthread.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "instrument/logginginstrument.h"
#include "menubase/action.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <limits>

namespace LoggingInstrumentStoreTest {

const QString Logged = QStringLiteral("Main");
const QString LogFolder = QStringLiteral("usb-stick-simulated/qor/logging/");
const quint64 LogEpoch = 1700000000000ULL;
// The store's state of a group it does not know.
const int NotRegistered = -100;

// One record every 100 ms, the first starting the run.
QList<LoudnessSet> records(int count)
{
    QList<LoudnessSet> sets;
    for (int n = 0; n < count; ++n) {
        LoudnessSet set;
        set.timestamp = LogEpoch + quint64(n) * 100;
        set.I = -23.0f;
        set.Ihisto = -1;
        set.events = n == 0 ? 1 : 0;
        sets.append(set);
    }
    return sets;
}

int logRows()
{
    const QStringList files = QDir(LogFolder).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    if (files.size() != 1)
        return -int(files.size());
    return SqliteTestConnection(LogFolder + files.first()).value(QStringLiteral("select count(*) from Loudness")).toInt();
}

// Returns once the store's thread has served everything queued to it before.
void syncStore(LoudnessThread* store)
{
    QMetaObject::invokeMethod(store, [] {}, Qt::BlockingQueuedConnection);
}

// The store's UTC clock, which the test moves while the store's thread reads it.
std::atomic<qint64> utcMs { 0 };
QDateTime steppedUtc()
{
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC);
}

// The USB action as "label" or "label, dimmed".
QString usbLook(LoggingInstrument* logging)
{
    const std::shared_ptr<Action> usb = logging->getUsbAction();
    return usb->getLabel() + (usb->isDimmed() ? QStringLiteral(", dimmed") : QString());
}

// The store in its own thread with the group "Main" registered in USB mode, 450 cached
// records and a stick of the given room, and the group's logging instrument in USB mode.
struct LoggingScene
{
    explicit LoggingScene(float freeMb = 100.0f, int cached = 450)
        : threaded(Logged)
    {
        store = threaded.store;
        threaded.device.setUsbStickFreeSpaceMb(freeMb);
        store->slotRegisterAudioGroup(threaded.group);
        store->slotInsert(Logged, records(cached), 0);
        logging = threaded.group->addLoggingInstrument(LoggingModeUsb);
        logging->update();
        syncStore(store);
        poll();
    }
    void poll() { QMetaObject::invokeMethod(store, "slotUpdateUSBState", Qt::BlockingQueuedConnection); }
    void setState(int state)
    {
        LoggingGroup* entry = store->lockGroup(Logged);
        entry->loggingState = state;
        store->releaseGroup(entry);
    }
    int writeIndex()
    {
        LoggingGroup* entry = store->lockGroup(Logged);
        const int index = entry ? entry->writeIndex.load() : -1;
        store->releaseGroup(entry);
        return index;
    }
    // Presses the USB action as its button would, once the store allows it.
    void toggle()
    {
        logging->getUsbAction()->setDimmed(false);
        logging->onToggleLogging();
        syncStore(store);
    }
    void deleteLogging()
    {
        threaded.group->removeInstrument(logging);
        delete logging;
        logging = nullptr;
    }

    ThreadedLogStore threaded;
    LoudnessThread* store = nullptr;
    LoggingInstrument* logging = nullptr;
};

// Run under ThreadSanitizer too: the instrument on the test's thread, the store in its
// own.
class TestLoggingInstrumentStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstUpdateSendsTheModeOnce_data();
    void firstUpdateSendsTheModeOnce();
    void toggleByState_data();
    void toggleByState();
    void secondPressWhileDimmedDoesNothing();
    void writeTimerAsksForOneBatch();
    void destroyedWhileLoggingWritesTheRest();
    void destroyedWhileFlushingSendsNoSecondStop();
    void loggingRunIsWrittenWhole_data();
    void loggingRunIsWrittenWhole();
    void reportsAfterTheInstrumentWentReachNothing();
    void cleanupTestCase() { g_configManager.terminate(); }
};

void TestLoggingInstrumentStore::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    MeterTables::prepare();
}

void TestLoggingInstrumentStore::firstUpdateSendsTheModeOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::newRow("off") << int(LoggingModeOff) << int(LoggingStateRegistered);
    QTest::newRow("USB") << int(LoggingModeUsb) << int(LoggingStateUsbNoStick);
    QTest::newRow("IP") << int(LoggingModeIp) << int(LoggingStateIp);
}

// The store takes the mode from the first update; later ones send nothing.
void TestLoggingInstrumentStore::firstUpdateSendsTheModeOnce()
{
    QFETCH(int, mode);
    QFETCH(int, state);
    ThreadedLogStore threaded(Logged);
    LoudnessThread* store = threaded.store;
    store->slotRegisterAudioGroup(threaded.group);
    LoggingInstrument* logging = threaded.group->addLoggingInstrument(LoggingMode(mode));
    QSignalSpy sent(logging, &LoggingInstrument::signalSetLoggingMode);
    logging->update();
    syncStore(store);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toString(), Logged);
    QCOMPARE(sent.at(0).at(1).value<LoggingMode>(), LoggingMode(mode));
    QCOMPARE(store->getLoggingState(Logged), state);
    LoggingGroup* entry = store->lockGroup(Logged);
    QCOMPARE(entry->loggingMode.load(), mode);
    store->releaseGroup(entry);
    logging->update();
    logging->update();
    QCOMPARE(sent.count(), 1);
}

void TestLoggingInstrumentStore::toggleByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<float>("freeMb");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("stops");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("dimmed");
    QTest::addColumn<int>("stateAfter");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QString run = QStringLiteral("USB run");
    QTest::newRow("ready, 5.01 MB") << 4 << 5.01f << 1 << 0 << "USB close" << true << 5;
    QTest::newRow("ready, 5.0 MB") << 4 << 5.0f << 0 << 0 << run << false << 4;
    QTest::newRow("ready, -1 MB") << 4 << -1.0f << 0 << 0 << run << false << 4;
    QTest::newRow("ready, no number of MB") << 4 << nan << 0 << 0 << run << false << 4;
    QTest::newRow("logging") << 5 << 100.0f << 0 << 1 << run << true << 6;
    QTest::newRow("no stick") << 3 << 100.0f << 0 << 0 << run << false << 3;
    QTest::newRow("flushing") << 6 << 100.0f << 0 << 0 << run << false << 6;
    QTest::newRow("write failed") << 7 << 100.0f << 0 << 0 << run << false << 7;
    QTest::newRow("IP") << 1 << 100.0f << 0 << 0 << run << false << 1;
    QTest::newRow("IP served") << 2 << 100.0f << 0 << 0 << run << false << 2;
    QTest::newRow("registered") << 0 << 100.0f << 0 << 0 << run << false << 0;
    QTest::newRow("beyond the states") << 42 << 100.0f << 0 << 0 << run << false << 42;
    QTest::newRow("below the states") << -3 << 100.0f << 0 << 0 << run << false << -3;
    QTest::newRow("group not registered") << NotRegistered << 100.0f << 0 << 0 << run << false << 0;
}

// Ready with more than 5 MB starts, logging stops, both leave the action dimmed until
// the store reports; any other state only says so.
void TestLoggingInstrumentStore::toggleByState()
{
    QFETCH(int, state);
    QFETCH(float, freeMb);
    QFETCH(int, starts);
    QFETCH(int, stops);
    QFETCH(QString, label);
    QFETCH(bool, dimmed);
    QFETCH(int, stateAfter);
    LoggingScene scene(freeMb);
    QCOMPARE(scene.store->getLoggingState(Logged), int(LoggingStateUsbReady));
    if (state == LoggingStateUsbLogging) {
        QMetaObject::invokeMethod(scene.store, "slotStartLogging", Qt::BlockingQueuedConnection,
                                  Q_ARG(QString, Logged));
    } else if (state == NotRegistered) {
        scene.store->slotUnregisterAudioGroup(Logged);
    } else if (state != LoggingStateUsbReady) {
        // Without the stick the poll leaves a group without it where it is.
        if (state == LoggingStateUsbNoStick)
            QVERIFY(QDir(QStringLiteral("usb-stick-simulated")).removeRecursively());
        scene.setState(state);
    }
    QCOMPARE(scene.logging->getLoggingState(), state == NotRegistered ? 0 : state);
    QSignalSpy startSpy(scene.logging, &LoggingInstrument::signalStartLogging);
    QSignalSpy stopSpy(scene.logging, &LoggingInstrument::signalStopLogging);
    QLoggingCategory::setFilterRules(QString());
    TestSupport::MessageCapture messages;
    scene.toggle();
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QCOMPARE(startSpy.count(), starts);
    QCOMPARE(stopSpy.count(), stops);
    QCOMPARE(scene.logging->getUsbAction()->getLabel(), label);
    QCOMPARE(scene.logging->getUsbAction()->isDimmed(), dimmed);
    QCOMPARE(messages.lines().contains(QStringLiteral("Unable to toggle logging!")), starts + stops == 0
                 && state != LoggingStateUsbReady);
    QCOMPARE(scene.store->getLoggingState(Logged), stateAfter);
}

void TestLoggingInstrumentStore::secondPressWhileDimmedDoesNothing()
{
    LoggingScene scene;
    QSignalSpy startSpy(scene.logging, &LoggingInstrument::signalStartLogging);
    QSignalSpy stopSpy(scene.logging, &LoggingInstrument::signalStopLogging);
    scene.toggle();
    scene.logging->onToggleLogging();
    syncStore(scene.store);
    QCOMPARE(startSpy.count(), 1);
    QCOMPARE(stopSpy.count(), 0);
    QCOMPARE(scene.store->getLoggingState(Logged), int(LoggingStateUsbLogging));
}

// The start writes the first batch of 200; a report of 200 in 400 ms arms the timer for
// a batch of 2500, and its timeout asks for the rest.
void TestLoggingInstrumentStore::writeTimerAsksForOneBatch()
{
    LoggingScene scene;
    scene.toggle();
    QCOMPARE(scene.store->getLoggingState(Logged), int(LoggingStateUsbLogging));
    QCOMPARE(scene.writeIndex(), 200);
    QCoreApplication::processEvents();
    scene.logging->slotWriteSamplesDone(Logged, 400, 200, 100);
    QTimer* timer = scene.logging->getWriteTimer();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 240000);
    QCOMPARE(scene.store->getWriteBatchSize(), 2500);
    QSignalSpy asked(scene.logging, &LoggingInstrument::signalWriteSamples);
    timer->stop();
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(asked.count(), 1);
    syncStore(scene.store);
    QCOMPARE(asked.at(0).at(0).toString(), Logged);
    QCOMPARE(scene.writeIndex(), 450);
}

// The stop goes out once, and the store writes every cached record on its own, closes
// the file and is ready again.
void TestLoggingInstrumentStore::destroyedWhileLoggingWritesTheRest()
{
    LoggingScene scene;
    scene.toggle();
    QCOMPARE(scene.writeIndex(), 200);
    QSignalSpy stopSpy(scene.logging, &LoggingInstrument::signalStopLogging);
    scene.deleteLogging();
    QCOMPARE(stopSpy.count(), 1);
    QTRY_COMPARE(scene.store->getLoggingState(Logged), int(LoggingStateUsbReady));
    syncStore(scene.store);
    QCOMPARE(logRows(), 450);
}

void TestLoggingInstrumentStore::destroyedWhileFlushingSendsNoSecondStop()
{
    LoggingScene scene;
    scene.toggle();
    scene.toggle();
    QCOMPARE(scene.store->getLoggingState(Logged), int(LoggingStateUsbFlushing));
    QCOMPARE(scene.writeIndex(), 400);
    QSignalSpy stopSpy(scene.logging, &LoggingInstrument::signalStopLogging);
    scene.deleteLogging();
    QCOMPARE(stopSpy.count(), 0);
    QTRY_COMPARE(scene.store->getLoggingState(Logged), int(LoggingStateUsbReady));
    syncStore(scene.store);
    QCOMPARE(logRows(), 450);
}

void TestLoggingInstrumentStore::loggingRunIsWrittenWhole_data()
{
    QTest::addColumn<int>("minutes");
    QTest::newRow("half an hour") << 30;
    // Twice the three hours the cache keeps: the records waiting for the next step must
    // not be trimmed first.
    QTest::newRow("six hours") << 360;
}

// A measuring group logged to the stick, with no write step asked for but by the
// instrument: the USB action starts and ends the log as the store's reports allow, and
// the write timer's timeout comes once its interval has passed on the stepped clocks.
// Each step the instrument asks for is served before the clocks move on, as a step
// takes no time against the records' 100 ms. Every record of the run reaches the file,
// 100 ms after the one before.
void TestLoggingInstrumentStore::loggingRunIsWrittenWhole()
{
    QFETCH(int, minutes);
    utcMs = qint64(LogEpoch);
    TestSupport::clockMicroseconds = qint64(LogEpoch) * 1000;
    ThreadedLogStore threaded(Logged, steppedUtc);
    LoudnessThread* store = threaded.store;
    MeasuringGroup* group = threaded.group;
    group->standard()->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartManual);
    group->standard()->setTestTimeControlStop(TestTimeControlStopManual);
    group->buildLoudnessOutputs();
    LoggingInstrument* logging = group->addLoggingInstrument(LoggingModeUsb);
    QTimer* timer = logging->getWriteTimer();
    qint64 nowMs = 0;
    qint64 armedAtMs = 0;
    int requests = 0;
    int timeouts = 0;
    QObject pacing;
    QObject::connect(logging, &LoggingInstrument::signalWriteSamples, &pacing, [&] { ++requests; });
    // Queued after the instrument's own connection: runs right after its pacing.
    QObject::connect(store, &LoudnessThread::signalWriteSamplesDone, &pacing, [&] {
        if (timer->isActive())
            armedAtMs = nowMs;
    });
    // Serves what was sent to the store and hears its reports, until no more steps follow.
    int served = 0;
    auto settle = [&] {
        do {
            served = requests;
            syncStore(store);
            QCoreApplication::processEvents();
        } while (requests != served);
    };

    group->update(false);
    logging->update();
    QMetaObject::invokeMethod(store, "slotUpdateUSBState", Qt::BlockingQueuedConnection);
    QCoreApplication::processEvents();
    QCOMPARE(usbLook(logging), QStringLiteral("USB run"));
    group->start(true);

    const int runRecords = minutes * 60 * 10;
    const int pressAt = 50;
    for (int record = 1; record <= runRecords; ++record) {
        nowMs += 100;
        TestSupport::clockMicroseconds += 100000;
        utcMs += 100;
        group->onVSync();
        logging->update();
        if (record == pressAt) {
            logging->onToggleLogging();
            QCOMPARE(usbLook(logging), QStringLiteral("USB close, dimmed"));
            settle();
            QCOMPARE(usbLook(logging), QStringLiteral("USB close"));
        }
        if (timer->isActive() && nowMs - armedAtMs >= timer->interval()) {
            timer->stop();
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
            ++timeouts;
        }
        if (requests != served)
            settle();
    }
    QCOMPARE(store->getLoggingState(Logged), int(LoggingStateUsbLogging));
    QCOMPARE(usbLook(logging), QStringLiteral("USB close"));
    QCOMPARE(store->getCacheSize(Logged), std::min(runRecords, int(LoudnessThread::CacheCapacity)));

    logging->onToggleLogging();
    QCOMPARE(usbLook(logging), QStringLiteral("USB run, dimmed"));
    // Half an hour of records is written out first, which a busy machine takes its time for.
    QTRY_COMPARE_WITH_TIMEOUT(usbLook(logging), QStringLiteral("USB run"), 60000);
    QCOMPARE(store->getLoggingState(Logged), int(LoggingStateUsbReady));
    qInfo("%d write steps asked for, %d of them by the timer", requests, timeouts);

    const QStringList files = QDir(LogFolder).entryList({QStringLiteral("*.db")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const QVariantList stamps = SqliteTestConnection(LogFolder + files.first())
                                    .column(QStringLiteral("select timestamp from Loudness order by timestamp"));
    QCOMPARE(stamps.size(), runRecords);
    QCOMPARE(stamps.first().toULongLong(), LogEpoch + 100);
    qint64 widestGapMs = 0;
    for (int n = 1; n < stamps.size(); ++n)
        widestGapMs = std::max(widestGapMs, stamps.at(n).toLongLong() - stamps.at(n - 1).toLongLong());
    QCOMPARE(widestGapMs, qint64(100));
}

// Reports the store sent before the instrument went (those of the start, still queued),
// and reports with figures of any kind after, find no instrument; the timer that waited
// goes with it.
void TestLoggingInstrumentStore::reportsAfterTheInstrumentWentReachNothing()
{
    LoggingScene scene;
    scene.toggle();
    scene.logging->slotWriteSamplesDone(Logged, 400, 200, 100);
    QVERIFY(scene.logging->getWriteTimer()->isActive());
    scene.deleteLogging();
    LoudnessThread* store = scene.store;
    for (const QString& name : {Logged, QStringLiteral("Unknown")}) {
        for (int figure : {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()})
            emit store->signalWriteSamplesDone(name, figure, figure, figure);
        emit store->signalLoggingStateChanged(name);
    }
    QCoreApplication::processEvents();
    QTRY_COMPARE(scene.store->getLoggingState(Logged), int(LoggingStateUsbReady));
    syncStore(scene.store);
    QCOMPARE(logRows(), 450);
}

} // namespace LoggingInstrumentStoreTest

using LoggingInstrumentStoreTest::TestLoggingInstrumentStore;
QUILLON_TEST(TestLoggingInstrumentStore)

#include "tst_logginginstrumentstore.moc"
