/*
 * Drives the SE95 temperature filter update by update and checks Cyclone against a
 * ScriptedHardwareDevice. A sensor starts at 0, and a value must hold for more than ten calls of
 * updateSensor before it has an effect, so the tests count their calls exactly. The first stable
 * value is taken over whole, while a later small change moves the filter by 1 % of the difference
 * per update. Scripted devices are locals of the tests, so cleanup uninstalls them.
 */
#include "hardware/cyclone.h"
#include "hardware/se95.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"

#include <QTest>

#include <cstring>

// The temperature sensor filter and the FPGA object driven by a scripted device.
class TestSE95 : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void mainboardTakesStableReadingAtOnce();
    void boardSensorFeedsZeros();
    void smallChangesAreSmoothed();
    void outlierNeverReachesTheFilter();
    void cycloneAnswersFromTheScriptedDevice();
};

void TestSE95::cleanup()
{
    HardwareDevice::install(nullptr);
}

void TestSE95::mainboardTakesStableReadingAtOnce()
{
    SE95 sensor(SE95::SensorPositionMainboard);
    QCOMPARE(sensor.getTemperature(), 0.0f);
    // Ten updates are not enough; the eleventh is the first to change the result.
    for (int call = 1; call <= 10; ++call) {
        sensor.updateSensor();
        QCOMPARE(sensor.getTemperature(), 0.0f);
    }
    sensor.updateSensor();
    // The desktop device's 30 degrees are taken over whole; smoothing from 0 would show 0.3 here.
    QCOMPARE(sensor.getTemperature(), 30.0f);
    for (int call = 0; call < 5; ++call)
        sensor.updateSensor();
    QCOMPARE(sensor.getTemperature(), 30.0f);
}

void TestSE95::boardSensorFeedsZeros()
{
    ScriptedHardwareDevice device;
    device.setMainboardTemperature(55.0f);
    HardwareDevice::install(&device);
    SE95 sensor(SE95::SensorPositionSlot1);
    // Twenty updates are well past the eleven a stable value needs, so the 55 degrees of the main
    // board would show if this sensor took them.
    for (int call = 0; call < 20; ++call)
        sensor.updateSensor();
    QCOMPARE(sensor.getTemperature(), 0.0f);
}

void TestSE95::smallChangesAreSmoothed()
{
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    SE95 sensor(SE95::SensorPositionMainboard);
    for (int call = 0; call < 11; ++call)
        sensor.updateSensor();
    QCOMPARE(sensor.getTemperature(), 30.0f);

    // A step of 2 degrees is within the jump limit: after ten stable readings
    // it moves the filter 1 % of the way per update.
    device.setMainboardTemperature(32.0f);
    for (int call = 0; call < 11; ++call)
        sensor.updateSensor();
    // Only the eleventh update moved the filter: 30 + 0.01 * 2 = 30.02.
    QCOMPARE(sensor.getTemperature(), 30.02f);
    sensor.updateSensor();
    // The next step starts from the filtered value: 30.02 + 0.01 * (32 - 30.02) = 30.0398. The
    // tolerance absorbs float rounding.
    QVERIFY(qAbs(sensor.getTemperature() - 30.0398f) < 1e-4f);
}

void TestSE95::outlierNeverReachesTheFilter()
{
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    SE95 sensor(SE95::SensorPositionMainboard);
    for (int call = 0; call < 11; ++call)
        sensor.updateSensor();
    device.setMainboardTemperature(90.0f);
    // One reading of 90 is followed by nine of 30. Had it reached the filter, 1 % of the 60
    // degrees would show as 30.6.
    sensor.updateSensor();
    device.setMainboardTemperature(30.0f);
    for (int call = 0; call < 9; ++call)
        sensor.updateSensor();
    QCOMPARE(sensor.getTemperature(), 30.0f);

    // Ten zero readings in a row: the main-board sensor is no longer read.
    device.setMainboardTemperature(0.0f);
    for (int call = 0; call < 20; ++call)
        sensor.updateSensor();
    device.setMainboardTemperature(40.0f);
    // Twenty readings of 40 would be enough for a stable value, so a result of 0 shows that they
    // are not taken.
    for (int call = 0; call < 20; ++call)
        sensor.updateSensor();
    QCOMPARE(sensor.getTemperature(), 0.0f);
}

void TestSE95::cycloneAnswersFromTheScriptedDevice()
{
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    // Built before the device gets its values, so the answers must be fetched at call time and not
    // kept from construction.
    Cyclone cyclone;
    device.setSyncLost(true);
    device.setLocked(false);
    device.setGpioLevels(0x1D);
    device.setSdiGroupAvailable(2, true);
    // Eleven bytes are offered although getTimecode copies ten; the eleventh, 0x0b, would
    // overwrite the marker at the end of the buffer.
    device.setTimecode(QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b", 11));
    QVERIFY(cyclone.isSyncLost());
    QVERIFY(!cyclone.isLocked());
    QCOMPARE(cyclone.getGpioLevel(), 0x1D);
    QVERIFY(cyclone.isSdiGroupAvailable(2));
    QVERIFY(!cyclone.isSdiGroupAvailable(1));

    unsigned char buffer[12];
    std::memset(buffer, 0xEE, sizeof buffer);
    cyclone.getTimecode(buffer + 1);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), 12),
             QByteArray("\xee\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\xee", 12));

    cyclone.setGpioFunction(3, GpioFunction(2));
    QCOMPARE(int(cyclone.getGpioFunction(3)), 2);
    cyclone.routeOutput(4, 9);
    QCOMPARE(cyclone.getOuputRouting(4), 9);
    cyclone.writeAdcCorrectionTable();
    QCOMPARE(device.callCount(QStringLiteral("writeAdcCorrectionTable()")), 1);
}

QUILLON_TEST(TestSE95)
#include "tst_se95.moc"
