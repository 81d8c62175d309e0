#include "globalconfigtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "instrument/lradefines.h"
#include "instrument/programmeterdefines.h"
#include "instrument/radarinstrumentdefines.h"
#include "menubase/action.h"
#include "utility/fastlog.h"
#include "utility/scale.h"

#include <QTest>
#include <QTranslator>

using namespace GlobalConfigTest;

class TestDefines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buildsEveryTable();
    void secondBuildChangesNoTable();
    void germanCatalogueTranslatesItemLabels_data();
    void germanCatalogueTranslatesItemLabels();
    void settingsInitialisedAfterwardsOfferEveryItem();
};

void TestDefines::initTestCase()
{
    buildDefinesOnce();
}

void TestDefines::buildsEveryTable()
{
    QCOMPARE(g_screenResolutions.size(), size_t(2));
    const size_t total = g_overSensitivities.size() + g_monitoringFunctions.size() + g_referenceSamplerates.size()
        + g_controlbarModes.size() + g_groupTitleModes.size() + g_overHoldTimes.size() + g_decimalDigits.size()
        + g_colorSchemes.size() + g_syncRefs.size() + g_menuLockPins.size() + g_screenResolutions.size()
        + g_gpioFunctions.size() + g_timeFormats.size() + g_dateFormats.size() + g_outputRoutings.size()
        + g_externalDataSources.size();
    QCOMPARE(total, size_t(60));
    QCOMPARE(g_integrationTimes.size(), size_t(7));
    // The level tables are built too.
    QCOMPARE(QByteArray(g_fastLog.qorValue10ToString(123)), QByteArray("12.3"));
}

void TestDefines::secondBuildChangesNoTable()
{
    const QStringList first = TestSupport::definesTables();
    QVERIFY(!first.filter(QStringLiteral("g_screenResolutions: ")).isEmpty());
    initDefines();
    QCOMPARE(TestSupport::definesTables(), first);
    QCOMPARE(g_screenResolutions.size(), size_t(2));
}

// The labels are taken while the catalogue the build ships for "de" is installed, as
// start-up installs it for that language; each row comes from another table.
void TestDefines::germanCatalogueTranslatesItemLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(QUILLON_BUILD_DIR "/Resources/vantrelfs/language/de/instruments.qm")));
    QVERIFY(QCoreApplication::installTranslator(&german));
    QTest::newRow("bar style") << EnumItem<BarStyle>::getLabelByValue(g_barStyles, BarStylePpmBar) << "PPM-Balken";
    QTest::newRow("context spelt apart from the table")
        << EnumItem<LFEWeightingLevel>::getLabelByValue(g_lfeWeightingLevels, LFEWeightingLevelOff) << "aus";
    QTest::newRow("sync reference") << EnumItem<SyncRef>::getLabelByValue(g_syncRefs, SyncRefInternal)
                                    << "Intern (48 kHz)";
    QTest::newRow("test time stop")
        << EnumItem<TestTimeControlStop>::getLabelByValue(g_testTimeControlStops, TestTimeControlStopManual)
        << "nur manuelle Steuerung";
    QTest::newRow("built item by item")
        << EnumItem<SplIntegration>::getLabelByValue(g_splIntegrations, SplIntegrationSlow) << "langsam";
    QTest::newRow("LRA colours")
        << EnumItem<LraColorAssignment>::getLabelByValue(g_lraColorAssignments, LraColorAssignmentBlend)
        << "Gemischt";
    QTest::newRow("radar speed") << EnumItem<RadarSpeed>::getLabelByValue(g_radarSpeeds, RadarSpeed1hour)
                                 << "1 Stunde";
    QTest::newRow("key function") << EnumItem<KeyFunction>::getLabelByValue(g_keyFunctions, KeyFunctionOff)
                                  << "Aus";
    QCoreApplication::removeTranslator(&german);
}

void TestDefines::germanCatalogueTranslatesItemLabels()
{
    QFETCH(QString, label);
    QFETCH(QString, expected);
    QCOMPARE(label, expected);
}

void TestDefines::settingsInitialisedAfterwardsOfferEveryItem()
{
    GlobalConfig config;
    config.init(false);
    terminateDefines();
    QCOMPARE(config.getMenuLockPinAttribute()->getEnumItemList(), g_menuLockPins);
    QCOMPARE(config.getRemote4FunctionAttribute()->getEnumItemList().size(), size_t(4));
    QCOMPARE(config.getMonitoringMuteFunctionAttribute()->getEnumItemList().size(), size_t(2));
    QCOMPARE(config.getScreenResolutionAttribute()->getEnumItemList().size(), size_t(2));
}

QUILLON_TEST(TestDefines)
#include "tst_defines.moc"
