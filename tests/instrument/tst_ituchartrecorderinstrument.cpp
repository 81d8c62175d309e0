/*
 * Pins down a model that can be constructed directly but is not offered to users: the factory
 * refuses its class name, it opens no menu page and isAllowed() refuses each standard. Saving is
 * compared with a golden text, and loading that text and saving again must reproduce it.
 * initTestCase() prepares the shared configuration the tests read and cleanupTestCase() shuts it
 * down.
 */
#include "diagnosticsinstrumenttest.h"
#include "metertables.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/ituchartrecorderinstrument.h"

#include <QSize>
#include <QStandardPaths>
#include <QTest>

// The ITU chart recorder model: no standard offers it, it has no page, and its preset
// element holds the base's only.
class TestItuChartrecorderInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { g_configManager.terminate(); }
    void newChartrecorderHasNoPage();
    void noStandardAllowsIt();
    void savesOnlyTheBase();
};

void TestItuChartrecorderInstrument::initTestCase()
{
    // Set before anything is prepared, so that standard paths asked for from here on lead to Qt's
    // test locations and not to the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    MeterTables::prepare();
}

void TestItuChartrecorderInstrument::newChartrecorderHasNoPage()
{
    AudioGroup group;
    ItuChartrecorderInstrument model(&group);
    QVERIFY(!Instrument::createByType(QStringLiteral("ItuChartrecorderInstrument"), &group));
    QCOMPARE(model.getLabel(), QStringLiteral("ITU Chartrecorder"));
    QCOMPARE(model.className(), QStringLiteral("ItuChartrecorderInstrument"));
    QCOMPARE(QSize(model.getMinPixelWidth(), model.getMinPixelHeight()), QSize(200, 100));
    QCOMPARE(QSize(model.getDefaultPixelWidth(), model.getDefaultPixelHeight()), QSize(200, 100));
    QVERIFY(!model.createMenu());
}

// Every standard prototype of the system, and none at all.
void TestItuChartrecorderInstrument::noStandardAllowsIt()
{
    AudioGroup group;
    const QList<LoudnessType*> standards = g_configManager.getLoudnessTypes();
    // Without this check an empty list would let the loop below pass without testing anything.
    QVERIFY(standards.size() >= 9);
    for (LoudnessType* standard : standards) {
        QVERIFY2(!ItuChartrecorderInstrument::isAllowed(&group, standard), qPrintable(standard->getObjectName()));
        QVERIFY(!ItuChartrecorderInstrument::isAllowed(nullptr, standard));
    }
    QVERIFY(!ItuChartrecorderInstrument::isAllowed(&group, nullptr));
}

void TestItuChartrecorderInstrument::savesOnlyTheBase()
{
    ItuChartrecorderInstrument model;
    QString text;
    // The saved text comes back through the last argument even on a mismatch, where it serves as
    // the failure message; the checks below go on with it.
    QVERIFY2(DiagnosticsInstrumentTest::matchesGoldenText(model, "ituchartrecorderinstrument_golden.xml",
                                                          &text),
             qPrintable(text));
    QCOMPARE(DiagnosticsInstrumentTest::childNames(text), DiagnosticsInstrumentTest::baseChildNames());
    ItuChartrecorderInstrument loaded;
    TestSupport::loadFromText(loaded, text);
    // Saving what was loaded must give the same text, so neither direction may drop or add a
    // setting.
    QCOMPARE(TestSupport::saveToText(loaded, loaded.className()), text);
}

QUILLON_TEST(TestItuChartrecorderInstrument)
#include "tst_ituchartrecorderinstrument.moc"
