#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "scriptedloudnesslog.h"
#include "smartdevicescope.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/loudnessthread.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/dspcontroller.h"
#include "instrument/logginginstrument.h"
#include "menu/loggingmenu.h"
#include "menubase/action.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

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

} // namespace LoggingInstrumentTest

using LoggingInstrumentTest::TestLoggingInstrument;
QUILLON_TEST(TestLoggingInstrument)
#include "tst_logginginstrument.moc"
