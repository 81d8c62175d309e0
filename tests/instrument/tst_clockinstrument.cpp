/*
 * Checks the fixed properties of the clock model and that its saved preset has the child elements
 * of the base and no others. Models are built directly, with or without a group as owner. The
 * shared tables are prepared once before the tests, and the global configuration manager is
 * terminated after the last one.
 */
#include "diagnosticsinstrumenttest.h"
#include "metertables.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/clockinstrument.h"
#include "menu/clockmenu.h"

#include <QSize>
#include <QStandardPaths>
#include <QTest>

#include <memory>

// The clock model: its name, size and page, and a preset element of the base's only.
class TestClockInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { g_configManager.terminate(); }
    void newClock();
    void savesOnlyTheBase();
};

void TestClockInstrument::initTestCase()
{
    // Set before prepare(), so that standard paths looked up from then on are the test locations
    // and not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    MeterTables::prepare();
}

void TestClockInstrument::newClock()
{
    NonAudioGroup group;
    ClockInstrument model(&group);
    // The factory returns null for this class name even with a fitting group, which is why the
    // model is constructed directly.
    QVERIFY(!Instrument::createByType(QStringLiteral("ClockInstrument"), &group));
    QCOMPARE(model.getLabel(), QStringLiteral("Clock"));
    QCOMPARE(model.className(), QStringLiteral("ClockInstrument"));
    QCOMPARE(QSize(model.getMinPixelWidth(), model.getMinPixelHeight()), QSize(100, 50));
    QCOMPARE(QSize(model.getDefaultPixelWidth(), model.getDefaultPixelHeight()), QSize(100, 50));
    QVERIFY(ClockInstrument::isAllowed(&group));
    QVERIFY(ClockInstrument::isAllowed(nullptr));
    const std::unique_ptr<MenuScreen> page(model.createMenu());
    QVERIFY(dynamic_cast<ClockMenu*>(page.get()));
}

void TestClockInstrument::savesOnlyTheBase()
{
    ClockInstrument model;
    QString text;
    // The call also hands back the saved text, which serves as the failure message and as the
    // input of the load below.
    QVERIFY2(DiagnosticsInstrumentTest::matchesGoldenText(model, "clockinstrument_golden.xml", &text),
             qPrintable(text));
    QCOMPARE(DiagnosticsInstrumentTest::childNames(text), DiagnosticsInstrumentTest::baseChildNames());
    ClockInstrument loaded;
    TestSupport::loadFromText(loaded, text);
    // Saving the loaded model has to reproduce the text exactly.
    QCOMPARE(TestSupport::saveToText(loaded, loaded.className()), text);
}

QUILLON_TEST(TestClockInstrument)
#include "tst_clockinstrument.moc"
