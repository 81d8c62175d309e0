#include "focusedinstrumentscreen.h"
#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "menutestharness.h"
#include "scriptedloudnesslog.h"
#include "smartdevicescope.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "application/loudnessthread.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/dspcontroller.h"
#include "instrument/logginginstrument.h"
#include "instrumentview/instrumentview.h"
#include "menu/loggingmenu.h"
#include "menubase/action.h"
#include "menubase/controlbar.h"
#include "view/widget.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>

namespace LoggingInstrumentTest {

using namespace LoudnessInstrumentTest;

// One limit as the settings table gives it, with the instrument's two accessors.
struct LimitRow
{
    const char* key;
    const char* label;
    const char* unit;
    float value;
    float minimum;
    float maximum;
    NumericAttribute<float>* (LoggingInstrument::*accessor)();
    float (LoggingInstrument::*getter)() const;
};

const LimitRow LimitRows[] = {
    {"TruePeakMaxMain", "Maximum TruePeak", "dBTP", -3, -18, 0, &LoggingInstrument::getMaxTruePeakMainAttribute,
     &LoggingInstrument::getMaxTruePeakMain},
    {"MomentaryMaxMain", "Maximum Momentary", "LU", 8, -18, 9, &LoggingInstrument::getMaxMomentaryMainAttribute,
     &LoggingInstrument::getMaxMomentaryMain},
    {"ShorttermMaxMain", "Maximum Shortterm", "LU", 3, -18, 9, &LoggingInstrument::getMaxShorttermMainAttribute,
     &LoggingInstrument::getMaxShorttermMain},
    {"IntegratedMinMain", "Minimum Integrated", "LU", -1, -18, 9, &LoggingInstrument::getMinIntegratedMainAttribute,
     &LoggingInstrument::getMinIntegratedMain},
    {"IntegratedMaxMain", "Maximum Integrated", "LU", 1, -18, 9, &LoggingInstrument::getMaxIntegratedMainAttribute,
     &LoggingInstrument::getMaxIntegratedMain},
    {"TruePeakMaxSecondary", "Maximum TruePeak", "dBTP", -3, -18, 0,
     &LoggingInstrument::getMaxTruePeakSecondaryAttribute, &LoggingInstrument::getMaxTruePeakSecondary},
    {"MomentaryMaxSecondary", "Maximum Momentary", "LU", 8, -18, 9,
     &LoggingInstrument::getMaxMomentarySecondaryAttribute, &LoggingInstrument::getMaxMomentarySecondary},
    {"ShorttermMaxSecondary", "Maximum Shortterm", "LU", 3, -18, 9,
     &LoggingInstrument::getMaxShorttermSecondaryAttribute, &LoggingInstrument::getMaxShorttermSecondary},
    {"IntegratedMinSecondary", "Minimum Integrated", "LU", -1, -18, 9,
     &LoggingInstrument::getMinIntegratedSecondaryAttribute, &LoggingInstrument::getMinIntegratedSecondary},
    {"IntegratedMaxSecondary", "Maximum Integrated", "LU", 1, -18, 9,
     &LoggingInstrument::getMaxIntegratedSecondaryAttribute, &LoggingInstrument::getMaxIntegratedSecondary},
};

// The loudness log store in the test's thread as g_loudnessThread for the lifetime of
// the object.
class StoreScope
{
public:
    StoreScope() { g_loudnessThread = &store; }
    ~StoreScope() { g_loudnessThread = nullptr; }
    StoreScope(const StoreScope&) = delete;
    StoreScope& operator=(const StoreScope&) = delete;

    LoudnessThread store;
};

// A group of the preset whose standard starts by the given test-time start mode.
MeasuringGroup* addGroup(TestTimeControlStart startMode = TestTimeControlStartManual,
                         const QString& standard = QStringLiteral("EBU"))
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), standard);
    if (LoudnessLoudnessType* type = group->standard())
        type->getTestTimeControlStartAttribute()->setValue(startMode);
    return group;
}

LoggingInstrument* addLogging(MeasuringGroup* group, LoggingMode mode = LoggingModeOff)
{
    return group->addLoggingInstrument(mode);
}

QStringList loudnessActionNames(LoggingInstrument* logging)
{
    return actionNames(logging->LoudnessInstrument::getAllActions());
}

const QString Own = QStringLiteral("Main");
// The store's batch size before any step was paced.
constexpr int FirstBatch = 200;
// Half the three-hour cache of one record per 100 ms.
constexpr int HalfCache = 54000;

// The logging instrument of the group "Main", which a store on the test's thread knows.
// The write steps it asks for are only counted: the store, which has no file open,
// would fail them.
struct LoggingScene
{
    explicit LoggingScene(LoggingMode mode = LoggingModeUsb)
    {
        group = addGroup();
        group->setObjectName(Own);
        logging = addLogging(group, mode);
        scope.store.slotRegisterAudioGroup(group);
        QObject::disconnect(logging, &LoggingInstrument::signalWriteSamples, &scope.store,
                            &LoudnessThread::slotWriteSamples);
    }
    void setState(int state)
    {
        LoggingGroup* entry = scope.store.lockGroup(Own);
        entry->loggingState = state;
        scope.store.releaseGroup(entry);
    }
    int batch() const { return scope.store.getWriteBatchSize(); }
    // The write timer's interval, 0 while it does not run.
    int waitMs() const { return logging->getWriteTimer()->isActive() ? logging->getWriteTimer()->interval() : 0; }

    StoreScope scope;
    MeasuringGroup* group = nullptr;
    LoggingInstrument* logging = nullptr;
};

// The instruments screen with the instrument's view focused and both control bars.
struct LoggingScreen : FocusedInstrumentScreen
{
    using FocusedInstrumentScreen::FocusedInstrumentScreen;
    QStringList barNames() const { return actionNames(instrumentBar->getActions()); }
};

class TestLoggingInstrument : public Fixture
{
    Q_OBJECT

private slots:
    void newInstrumentSavesItsSettings();
    void limitsHaveTheirOwnAttributes_data();
    void limitsHaveTheirOwnAttributes();
    void recalculationMakesItInert();
    void usbActionOnlyInUsbMode_data();
    void usbActionOnlyInUsbMode();
    void allowedForTheGroup_data();
    void allowedForTheGroup();
    void withoutTheStoreNothingIsConnected_data();
    void withoutTheStoreNothingIsConnected();
    void presetValuesBeyondTheLimitsStay();
    void reportedStateSetsTheUsbAction_data();
    void reportedStateSetsTheUsbAction();
    void reportOfAnotherGroupChangesNothing();
    void writeStepsPacedByTheirSpeed_data();
    void writeStepsPacedByTheirSpeed();
    void waitingNeverPassesHalfTheCache();

protected:
    void cleanupTest() override { g_dspController.startConfig(); }
};

// The thirteen settings in their order with their initial values, the USB action as it
// starts and the fixed answers; the element loads into a fresh instrument and saves the
// same.
void TestLoggingInstrument::newInstrumentSavesItsSettings()
{
    initLoggingDefines();
    StoreScope scope;
    LoggingInstrument* logging = addLogging(addGroup());
    QCOMPARE(logging->className(), QStringLiteral("LoggingInstrument"));
    QCOMPARE(logging->getLabel(), QStringLiteral("Logging"));
    QCOMPARE(logging->getInstrumentRotation(), InstrumentRotationNone);
    QVERIFY(logging->isValid());
    QVERIFY(logging->isLoggingCacheBarVisible());
    QVERIFY(logging->getLoggingEnabledAttribute()->isValue());
    QCOMPARE(logging->getLoggingMode(), int(LoggingModeOff));
    QCOMPARE(logging->getLoggingModeEnumAttribute()->getEnumItemList().size(), size_t(3));
    const std::unique_ptr<MenuScreen> page(logging->createMenu());
    QVERIFY(dynamic_cast<LoggingMenu*>(page.get()));
    QCOMPARE(page->getTitle(), QStringLiteral("Logging"));
    QCOMPARE(page->getHelpName(), QStringLiteral("LoggingMenu"));
    QVERIFY(logging->getWriteTimer()->isSingleShot());
    QVERIFY(!logging->getWriteTimer()->isActive());
    const std::shared_ptr<Action> usb = logging->getUsbAction();
    QCOMPARE(usb->getName(), QStringLiteral("USB"));
    QCOMPARE(usb->getLabel(), QStringLiteral("USB run"));
    QVERIFY(usb->isDimmed());
    QCOMPARE(usb->getInstrument(), static_cast<Instrument*>(logging));

    int widths[] = {30, 30};
    int heights[] = {25, 25};
    int* savedWidths = g_rasterPixelWidth;
    int* savedHeights = g_rasterPixelHeight;
    g_rasterPixelWidth = widths;
    g_rasterPixelHeight = heights;
    QCOMPARE(logging->getMinPixelWidth(), 120);
    QCOMPARE(logging->getDefaultPixelWidth(), 120);
    QCOMPARE(logging->getMinPixelHeight(), 37);
    QCOMPARE(logging->getDefaultPixelHeight(), 37);
    g_rasterPixelWidth = savedWidths;
    g_rasterPixelHeight = savedHeights;

    const QString text = savedText(logging);
    QCOMPARE(text, QString::fromUtf8(TestSupport::readFile(TestSupport::testData("config/logging/logging_new.xml"))));
    LoggingInstrument* fresh = addLogging(addGroup());
    QString changed = text;
    changed.replace(QStringLiteral("<loggingMode>LoggingModeOff<"), QStringLiteral("<loggingMode>LoggingModeIp<"));
    changed.replace(QStringLiteral("<loggingCache>1<"), QStringLiteral("<loggingCache>0<"));
    QVERIFY(changed != text);
    loadText(fresh, changed);
    QCOMPARE(fresh->getLoggingMode(), int(LoggingModeIp));
    QVERIFY(!fresh->isLoggingCacheBarVisible());
    QCOMPARE(savedText(fresh), changed);
}

void TestLoggingInstrument::limitsHaveTheirOwnAttributes_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < int(std::size(LimitRows)); ++row)
        QTest::newRow(LimitRows[row].key) << row;
}

// Each limit's attribute has the table's key, label, unit, value and range, and an edit
// of it reaches only its own value getter.
void TestLoggingInstrument::limitsHaveTheirOwnAttributes()
{
    QFETCH(int, row);
    const LimitRow& limit = LimitRows[row];
    StoreScope scope;
    LoggingInstrument* logging = addLogging(addGroup());
    NumericAttribute<float>* attribute = (logging->*limit.accessor)();
    QCOMPARE(attribute->getName(), QString::fromLatin1(limit.key));
    QCOMPARE(attribute->getLabel(), QString::fromLatin1(limit.label));
    QCOMPARE(attribute->getUnit(), QString::fromLatin1(limit.unit));
    QCOMPARE(attribute->getValue(), limit.value);
    QCOMPARE(attribute->getDefaultValue(), limit.value);
    QCOMPARE(attribute->getMinValue(), limit.minimum);
    QCOMPARE(attribute->getMaxValue(), limit.maximum);

    attribute->setValue(-7.25f);
    for (const LimitRow& other : LimitRows) {
        const float expected = &other == &limit ? -7.25f : other.value;
        QCOMPARE((logging->*other.getter)(), expected);
    }
}

// A standard that links the measurement to timecode with recalculation: no USB action,
// no callbacks, no mode sent and no DSP set-up; a second instrument of a manual group
// counts.
void TestLoggingInstrument::recalculationMakesItInert()
{
    StoreScope scope;
    MeasuringGroup* group = addGroup(TestTimeControlStartTimecodeRecalc);
    LoggingInstrument* logging = addLogging(group, LoggingModeUsb);
    QVERIFY(!logging->isValid());
    QCOMPARE(actionNames(logging->getAllActions()), loudnessActionNames(logging));
    QCOMPARE(actionNames(logging->getCurrentControlbarActions()), loudnessActionNames(logging));
    logging->initActionCallbacks();
    QCOMPARE(logging->getUsbAction()->getPressedCallbackCount(), 0);
    QCOMPARE(logging->getResetLoudnessAction()->getPressedCallbackCount(), 0);

    QSignalSpy sent(logging, &LoggingInstrument::signalSetLoggingMode);
    logging->update();
    logging->update();
    QCOMPARE(sent.count(), 0);

    g_dspController.startConfig();
    logging->setupDsp();
    logging->setupDsp();
    QVERIFY(g_dspController.isLoggingInstrumentPossible(group));
    MeasuringGroup* manual = addGroup();
    LoggingInstrument* counted = addLogging(manual, LoggingModeUsb);
    counted->setupDsp();
    QVERIFY(g_dspController.isLoggingInstrumentPossible(manual));
    counted->setupDsp();
    QVERIFY(!g_dspController.isLoggingInstrumentPossible(manual));
}

void TestLoggingInstrument::usbActionOnlyInUsbMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("offered");
    QTest::newRow("off") << int(LoggingModeOff) << false;
    QTest::newRow("USB") << int(LoggingModeUsb) << true;
    QTest::newRow("IP") << int(LoggingModeIp) << false;
    QTest::newRow("no such mode") << 7 << false;
}

// The USB action comes last, after the loudness actions, with the toggle bound to it.
void TestLoggingInstrument::usbActionOnlyInUsbMode()
{
    QFETCH(int, mode);
    QFETCH(bool, offered);
    StoreScope scope;
    LoggingInstrument* logging = addLogging(addGroup(), LoggingMode(mode));
    QStringList expected = loudnessActionNames(logging);
    if (offered)
        expected << QStringLiteral("USB");
    QCOMPARE(actionNames(logging->getAllActions()), expected);
    QCOMPARE(actionNames(logging->getCurrentControlbarActions()), expected);
    logging->initActionCallbacks();
    QCOMPARE(logging->getUsbAction()->getPressedCallbackCount(), 1);
    QCOMPARE(logging->getResetLoudnessAction()->getPressedCallbackCount(), 1);
}

void TestLoggingInstrument::allowedForTheGroup_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<int>("startMode");
    QTest::addColumn<bool>("smart");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("EBU") << "EBU" << int(TestTimeControlStartManual) << false << true;
    QTest::newRow("EBU on timecode") << "EBU" << int(TestTimeControlStartTimecode) << false << true;
    QTest::newRow("EBU on timecode with recalculation")
        << "EBU" << int(TestTimeControlStartTimecodeRecalc) << false << false;
    QTest::newRow("smart device") << "EBU" << int(TestTimeControlStartManual) << true << false;
    QTest::newRow("SPL") << "SPL" << int(TestTimeControlStartManual) << false << false;
    QTest::newRow("no standard") << "" << int(TestTimeControlStartManual) << false << false;
}

void TestLoggingInstrument::allowedForTheGroup()
{
    QFETCH(QString, standard);
    QFETCH(int, startMode);
    QFETCH(bool, smart);
    QFETCH(bool, allowed);
    SmartDeviceScope device(smart);
    MeasuringGroup* group = addGroup(TestTimeControlStart(startMode), standard);
    QCOMPARE(LoggingInstrument::isAllowed(group, group->getLoudnessType()), allowed);
    QVERIFY(!LoggingInstrument::isAllowed(group, nullptr));
}

void TestLoggingInstrument::withoutTheStoreNothingIsConnected_data()
{
    QTest::addColumn<bool>("otherStore");
    QTest::newRow("no store") << false;
    QTest::newRow("a store of another kind") << true;
}

// The message without a line end, and an instrument that sends into the void and reads
// state 0.
void TestLoggingInstrument::withoutTheStoreNothingIsConnected()
{
    QFETCH(bool, otherStore);
    std::unique_ptr<ScriptedLoudnessLog> other;
    if (otherStore)
        other = std::make_unique<ScriptedLoudnessLog>();
    MeasuringGroup* group = addGroup();
    TestSupport::StdoutCapture output;
    LoggingInstrument* logging = addLogging(group, LoggingModeUsb);
    QCOMPARE(output.text(), QStringLiteral("Error: Logging thread not yet initialized!"));
    QVERIFY(!QObject::disconnect(logging, &LoggingInstrument::signalSetLoggingMode, nullptr, nullptr));
    QVERIFY(!QObject::disconnect(logging, &LoggingInstrument::signalStartLogging, nullptr, nullptr));
    QVERIFY(!QObject::disconnect(logging, &LoggingInstrument::signalStopLogging, nullptr, nullptr));
    QVERIFY(!QObject::disconnect(logging, &LoggingInstrument::signalWriteSamples, nullptr, nullptr));
    QCOMPARE(logging->getLoggingState(), 0);
    logging->update();
    logging->getUsbAction()->setDimmed(false);
    logging->onToggleLogging();
    if (other) {
        other->sync();
        QVERIFY(other->calls().isEmpty());
    }
    group->removeInstrument(logging);
    delete logging;
}

// Limits of a billion either way and a value that is no number load, save back as
// they were and reach the getters unchanged.
void TestLoggingInstrument::presetValuesBeyondTheLimitsStay()
{
    StoreScope scope;
    LoggingInstrument* logging = addLogging(addGroup());
    QString text = savedText(logging);
    text.replace(QStringLiteral(">-3.000000</TruePeakMaxMain>"), QStringLiteral(">1000000000.000000</TruePeakMaxMain>"));
    text.replace(QStringLiteral(">-1.000000</IntegratedMinSecondary>"),
                 QStringLiteral(">-1000000000.000000</IntegratedMinSecondary>"));
    text.replace(QStringLiteral(">8.000000</MomentaryMaxMain>"), QStringLiteral(">nan</MomentaryMaxMain>"));
    loadText(logging, text);
    QCOMPARE(logging->getMaxTruePeakMain(), 1e9f);
    QCOMPARE(logging->getMinIntegratedSecondary(), -1e9f);
    QVERIFY(std::isnan(logging->getMaxMomentaryMain()));
    QCOMPARE(logging->getMaxMomentarySecondary(), 8.0f);
    QCOMPARE(savedText(logging), text);
}

void TestLoggingInstrument::reportedStateSetsTheUsbAction_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("dimmed");
    QTest::newRow("no stick") << 3 << "USB run" << true;
    QTest::newRow("stick ready") << 4 << "USB run" << false;
    QTest::newRow("logging") << 5 << "USB close" << false;
    QTest::newRow("flushing") << 6 << "USB busy" << true;
    QTest::newRow("write failed") << 7 << "USB" << true;
    QTest::newRow("registered") << 0 << "USB" << false;
    QTest::newRow("IP") << 1 << "USB" << false;
    QTest::newRow("IP served") << 2 << "USB" << false;
    QTest::newRow("beyond the states") << 8 << "USB" << false;
    QTest::newRow("below the states") << -1 << "USB" << false;
}

// Each report of the group's state gives the USB action the look of the state the store
// holds now, and refills the control bar; an empty label shows the action's name.
void TestLoggingInstrument::reportedStateSetsTheUsbAction()
{
    QFETCH(int, state);
    QFETCH(QString, label);
    QFETCH(bool, dimmed);
    LoggingScene scene;
    LoggingScreen screen(scene.logging);
    const std::shared_ptr<Action> usb = scene.logging->getUsbAction();
    const QStringList bar = screen.barNames();
    QCOMPARE(bar.last(), QStringLiteral("USB"));
    usb->setLabel(QStringLiteral("stale"));
    usb->setDimmed(!dimmed);
    screen.instrumentBar->resetActions();
    scene.setState(state);
    scene.logging->slotLoggingChanged(Own);
    QCOMPARE(usb->getLabel(), label);
    QCOMPARE(usb->isDimmed(), dimmed);
    QCOMPARE(screen.barNames(), bar);
    QVERIFY(screen.instrumentBar->getActions().back() == usb);
    screen.menu.step();
    QVERIFY(!screen.menu.saveScreenshot(QString::fromLatin1(QTest::currentDataTag())).isEmpty());
}

// Reports of other groups, of an empty name and of a group the store does not know leave
// the action and the bar alone.
void TestLoggingInstrument::reportOfAnotherGroupChangesNothing()
{
    LoggingScene scene;
    LoggingScreen screen(scene.logging);
    const std::shared_ptr<Action> usb = scene.logging->getUsbAction();
    scene.setState(LoggingStateUsbReady);
    screen.instrumentBar->resetActions();
    for (const QString& name : {QStringLiteral("Other"), QString(), QStringLiteral("main"), Own + QLatin1Char(' ')})
        scene.logging->slotLoggingChanged(name);
    QCOMPARE(usb->getLabel(), QStringLiteral("USB run"));
    QVERIFY(usb->isDimmed());
    QVERIFY(screen.barNames().isEmpty());
}

void TestLoggingInstrument::writeStepsPacedByTheirSpeed_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("timetaken");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("batch");
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<int>("waitMs");
    const int usb = LoggingModeUsb;
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    QTest::newRow("200 in 4000 ms, 600 left") << Own << usb << 5 << 4000 << 200 << 600 << 250 << true << 0;
    QTest::newRow("200 in 400 ms, 100 left") << Own << usb << 5 << 400 << 200 << 100 << 2500 << false << 240000;
    QTest::newRow("200 in 40 ms, 600 left") << Own << usb << 5 << 40 << 200 << 600 << 25000 << false << 2440000;
    QTest::newRow("200 in 0 ms") << Own << usb << 5 << 0 << 200 << 0 << HalfCache << false << 5400000;
    QTest::newRow("200 in -5 ms") << Own << usb << 5 << -5 << 200 << 100 << HalfCache << false << 5390000;
    QTest::newRow("200 in 1 ms, half the cache left") << Own << usb << 5 << 1 << 200 << HalfCache << HalfCache << true << 0;
    QTest::newRow("all records in 1 ms") << Own << usb << 5 << 1 << max << 0 << HalfCache << false << 5400000;
    QTest::newRow("1 in 10 s") << Own << usb << 5 << 10000 << 1 << 0 << 10 << false << 1000;
    QTest::newRow("1 in 10 s, 10 left") << Own << usb << 5 << 10000 << 1 << 10 << 10 << true << 0;
    QTest::newRow("1 in the longest time") << Own << usb << 5 << max << 1 << 3 << 10 << false << 700;
    QTest::newRow("200 in 400 ms, -100 left") << Own << usb << 5 << 400 << 200 << -100 << 2500 << false << 250000;
    QTest::newRow("200 in 400 ms, fewest left") << Own << usb << 5 << 400 << 200 << min << 2500 << false << 250000;
    QTest::newRow("flushing, 200 in 40 ms") << Own << usb << 6 << 40 << 200 << 600 << FirstBatch << true << 0;
    QTest::newRow("flushing, nothing written") << Own << usb << 6 << 0 << 0 << 0 << FirstBatch << true << 0;
    QTest::newRow("flushing, negative figures") << Own << usb << 6 << -1 << -1 << -1 << FirstBatch << true << 0;
    QTest::newRow("logging, nothing written") << Own << usb << 5 << 40 << 0 << 600 << FirstBatch << false << 0;
    QTest::newRow("logging, -200 written") << Own << usb << 5 << 40 << -200 << 600 << FirstBatch << false << 0;
    QTest::newRow("another group") << "Other" << usb << 5 << 400 << 200 << 100 << FirstBatch << false << 0;
    QTest::newRow("another group flushing") << "Other" << usb << 6 << 400 << 200 << 100 << FirstBatch << false << 0;
    QTest::newRow("mode off") << Own << int(LoggingModeOff) << 5 << 400 << 200 << 100 << FirstBatch << false << 0;
    QTest::newRow("mode IP") << Own << int(LoggingModeIp) << 6 << 400 << 200 << 100 << FirstBatch << false << 0;
    QTest::newRow("stick ready") << Own << usb << 4 << 400 << 200 << 100 << FirstBatch << false << 0;
    QTest::newRow("no stick") << Own << usb << 3 << 400 << 200 << 100 << FirstBatch << false << 0;
    QTest::newRow("write failed") << Own << usb << 7 << 400 << 200 << 100 << FirstBatch << false << 0;
    QTest::newRow("registered") << Own << usb << 0 << 400 << 200 << 100 << FirstBatch << false << 0;
}

// While logging, the batch is what the step's speed writes in 5 s, held between 10
// records and half the cache; more records waiting than that ask for the next step at
// once, fewer start the timer for the rest to arrive at ten a second. While flushing
// the next step comes at once. Anything else ends the chain.
void TestLoggingInstrument::writeStepsPacedByTheirSpeed()
{
    QFETCH(QString, group);
    QFETCH(int, mode);
    QFETCH(int, state);
    QFETCH(int, timetaken);
    QFETCH(int, written);
    QFETCH(int, left);
    QFETCH(int, batch);
    QFETCH(bool, atOnce);
    QFETCH(int, waitMs);
    LoggingScene scene{LoggingMode(mode)};
    scene.setState(state);
    QSignalSpy asked(scene.logging, &LoggingInstrument::signalWriteSamples);
    scene.logging->slotWriteSamplesDone(group, timetaken, written, left);
    QCOMPARE(scene.batch(), batch);
    QCOMPARE(asked.count(), atOnce ? 1 : 0);
    if (atOnce)
        QCOMPARE(asked.at(0).at(0).toString(), Own);
    QCOMPARE(scene.waitMs(), waitMs);
}

// Whatever a step reports, the batch stays between 10 and half the cache, and a wait
// for more records never lets more of them pile up than half the cache: the records
// waiting at the next request are those left, and while the timer runs, those that
// arrive at ten a second until it runs out. A request at once also drops a wait that
// ran, so that one chain of steps goes on.
void TestLoggingInstrument::waitingNeverPassesHalfTheCache()
{
    LoggingScene scene;
    scene.setState(LoggingStateUsbLogging);
    QSignalSpy asked(scene.logging, &LoggingInstrument::signalWriteSamples);
    QRandomGenerator random(20261215);
    const int extremes[] = {std::numeric_limits<int>::min(), -1, 0, 1, std::numeric_limits<int>::max()};
    // A figure of any size, small ones and the extremes more often.
    auto figure = [&]() {
        switch (random.bounded(4)) {
        case 0:
            return extremes[random.bounded(int(std::size(extremes)))];
        case 1:
            return random.bounded(-10, 1000);
        case 2:
            return random.bounded(0, 200000);
        default:
            return int(random.generate());
        }
    };
    for (int report = 0; report < 20000; ++report) {
        const int timetaken = figure();
        const int written = figure();
        const int left = figure();
        const int askedBefore = int(asked.count());
        scene.logging->slotWriteSamplesDone(Own, timetaken, written, left);
        const QString figures = QStringLiteral("%1 in %2 ms, %3 left").arg(written).arg(timetaken).arg(left);
        if (written <= 0) {
            QVERIFY2(asked.count() == askedBefore, qPrintable(figures));
            continue;
        }
        QVERIFY2(scene.batch() >= 10 && scene.batch() <= HalfCache, qPrintable(figures));
        const bool atOnce = asked.count() == askedBefore + 1;
        const bool waits = scene.logging->getWriteTimer()->isActive();
        QVERIFY2(atOnce != waits, qPrintable(figures));
        if (atOnce) {
            QVERIFY2(left >= scene.batch(), qPrintable(figures));
            continue;
        }
        const qint64 waiting = qint64(std::max(left, 0)) + scene.waitMs() / 100;
        QVERIFY2(waiting == scene.batch() && waiting <= HalfCache, qPrintable(figures));
    }
}

} // namespace LoggingInstrumentTest

using LoggingInstrumentTest::TestLoggingInstrument;
QUILLON_TEST(TestLoggingInstrument)
#include "tst_logginginstrument.moc"
