#include "globalconfigtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/defines.h"
#include "config/globalconfig.h"
#include "utility/fastlog.h"
#include "utility/scale.h"

#include <QTest>

using namespace GlobalConfigTest;

class TestDefines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buildsEveryTable();
    void secondBuildChangesNoTable();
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
