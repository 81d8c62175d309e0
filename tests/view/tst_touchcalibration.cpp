/*
 * Checks which calibration file name results from the screen model, the rotation and the Seiko
 * setting, and that starting and ending the calibration leaves the process environment as it was.
 * The settings live in the global g_globalConfig, so cleanup puts them back after each test and
 * data row.
 */
#include "testregistry.h"

#include "config/defines.h"
#include "config/globalconfig.h"
#include "view/touchcalibration.h"

#include <QTest>

#include <cstdlib>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace {

// Copies the strings, so a snapshot does not change when the environment does later.
QStringList processEnvironment()
{
    QStringList entries;
    // The array ends with a null pointer, and environ itself may be null when the environment was
    // cleared.
    for (char** entry = environ; entry && *entry; ++entry)
        entries.append(QString::fromLocal8Bit(*entry));
    return entries;
}

} // namespace

// The touch calibration file by model, rotation setting and panel, and its hand-over
// that leaves the host's environment alone.
class TestTouchCalibration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fileNameByModel_data();
    void fileNameByModel();
    void startLeavesEnvironmentAlone();
};

void TestTouchCalibration::initTestCase()
{
    initDefines();
    // The configuration is global to the process; one that already has attributes is not
    // initialised a second time.
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
}

void TestTouchCalibration::cleanup()
{
    g_globalConfig->setScreenResolution(ScreenResolution9);
    g_globalConfig->setScreenRotate(false);
    g_globalConfig->getSeikoDisplayAttribute()->setValue(false);
}

void TestTouchCalibration::fileNameByModel_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<bool>("seiko");
    QTest::addColumn<QString>("file");
    const QString folder = QStringLiteral("/configfs/touchscreen/pointercal-");
    QTest::newRow("7 inch") << int(ScreenResolution7) << false << false << folder + "7-0.txt";
    QTest::newRow("7 inch, rotated") << int(ScreenResolution7) << true << false << folder + "7-90.txt";
    QTest::newRow("7 inch, Seiko") << int(ScreenResolution7) << false << true << folder + "7-0-seiko.txt";
    QTest::newRow("7 inch, rotated, Seiko") << int(ScreenResolution7) << true << true << folder + "7-90-seiko.txt";
    QTest::newRow("9 inch") << int(ScreenResolution9) << false << false << folder + "9-0.txt";
    QTest::newRow("9 inch, rotated") << int(ScreenResolution9) << true << false << folder + "9-90.txt";
    // The Seiko setting changes the name only for the 7 inch model; with 9 inch the plain name is
    // expected.
    QTest::newRow("9 inch, Seiko") << int(ScreenResolution9) << false << true << folder + "9-0.txt";
    QTest::newRow("9 inch, rotated, Seiko") << int(ScreenResolution9) << true << true << folder + "9-90.txt";
}

void TestTouchCalibration::fileNameByModel()
{
    QFETCH(int, resolution);
    QFETCH(bool, rotated);
    QFETCH(bool, seiko);
    QFETCH(QString, file);
    // The column holds a plain int, which needs no metatype declaration for the enum.
    g_globalConfig->setScreenResolution(ScreenResolution(resolution));
    g_globalConfig->setScreenRotate(rotated);
    g_globalConfig->getSeikoDisplayAttribute()->setValue(seiko);
    QCOMPARE(getCalibrationFilename(), file);
}

void TestTouchCalibration::startLeavesEnvironmentAlone()
{
    const QStringList before = processEnvironment();
    initTouchscreenCalibration();
    deleteTochscreenCalibration();
    // Needs a start without POINTERCAL_FILE. If it were set, either it is still there and this
    // check fails, or it is gone and the next one does.
    QVERIFY(!std::getenv("POINTERCAL_FILE"));
    // Compares content and order, so an entry added, removed, changed or moved fails.
    QCOMPARE(processEnvironment(), before);
}

QUILLON_TEST(TestTouchCalibration)
#include "tst_touchcalibration.moc"
