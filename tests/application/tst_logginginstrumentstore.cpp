#include "metertables.h"
#include "sqlitetestconnection.h"
#include "testregistry.h"
#include "testsupport.h"
#include "threadedlogstore.h"

#include "application/loudnessthread.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/logginginstrument.h"
#include "menubase/action.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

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

// The start writes the first batch of 200; the timer's timeout one more.
void TestLoggingInstrumentStore::writeTimerAsksForOneBatch()
{
    LoggingScene scene;
    scene.toggle();
    QCOMPARE(scene.store->getLoggingState(Logged), int(LoggingStateUsbLogging));
    QCOMPARE(scene.writeIndex(), 200);
    QSignalSpy asked(scene.logging, &LoggingInstrument::signalWriteSamples);
    scene.logging->getWriteTimer()->start(0);
    QTRY_COMPARE(asked.count(), 1);
    syncStore(scene.store);
    QCOMPARE(asked.at(0).at(0).toString(), Logged);
    QCOMPARE(scene.writeIndex(), 400);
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

} // namespace LoggingInstrumentStoreTest

using LoggingInstrumentStoreTest::TestLoggingInstrumentStore;
QUILLON_TEST(TestLoggingInstrumentStore)

#include "tst_logginginstrumentstore.moc"
