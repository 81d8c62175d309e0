/*
 * Tests the system functions that build texts or read clocks: version, chip id, MAC address,
 * screen orientation and CPU usage. Chip id and boot storage come from a ScriptedHardwareDevice;
 * envInit reads the storage, and getMac answers from what it read. CpuUsage is given a file path
 * and a clock function, so the tests set both the statistics and the time and need not wait.
 */
#include "hardware/bootenvironment.h"
#include "hardware/cpuusage.h"
#include "hardware/systemfunctions.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstring>

class TestSystemFunctions : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void version_data();
    void version();
    void chipIdFormatsSixBytes();
    void macComesFromTheBootEnvironment();
    void orientation_data();
    void orientation();
    void clocksAdvance();
    void cpuUsageReadsEveryThreeSeconds();
    void cpuUsageWithoutStatisticsIsEmpty();
};

void TestSystemFunctions::cleanup()
{
    // Drops the entries envInit read, so that the address of one test does not reach the next.
    envRelease();
    HardwareDevice::install(nullptr);
}

// The text between colon and closing dollar sign counts. Everything up to the first "-fw-" becomes
// "OV5_" and the dashes behind it become dots, so "release-fw-1-23" gives "OV5_1.23"; text without
// a marker stays as it is.
void TestSystemFunctions::version_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("version");
    QTest::newRow("empty tag")          << "$Name:  $" << "OV5_0.00";
    QTest::newRow("release tag")        << "$Name: release-fw-1-23 $" << "OV5_1.23";
    QTest::newRow("three numbers")      << "$Name: ov5-fw-2-1-7 $" << "OV5_2.1.7";
    // A marker with nothing before it is not taken as one, and the text comes back unchanged.
    QTest::newRow("marker at start")    << "$Name: -fw-1-0 $" << "-fw-1-0";
    QTest::newRow("no marker")          << "$Name: beta-3 $" << "beta-3";
    QTest::newRow("only the first fw")  << "$Name: a-fw-1-fw-2 $" << "OV5_1.fw.2";
    QTest::newRow("no colon")           << "plain" << "plain";
}

void TestSystemFunctions::version()
{
    QFETCH(QString, keyword);
    QFETCH(QString, version);
    QCOMPARE(versionFromKeyword(keyword), version);
}

void TestSystemFunctions::chipIdFormatsSixBytes()
{
    QCOMPARE(getChipId(), QStringLiteral("0000-0000-0000"));
    ScriptedHardwareDevice device;
    // The size is passed because the first byte is NUL. Each byte gives two lower-case digits with
    // leading zeros kept, and a dash follows every second byte except the last.
    device.setChipId(QByteArray("\x00\x1a\xff\x10\x02\xab", 6));
    HardwareDevice::install(&device);
    QCOMPARE(getVersion(), QStringLiteral("OV5_0.00"));
    QCOMPARE(getChipId(), QStringLiteral("001a-ff10-02ab"));
}

void TestSystemFunctions::macComesFromTheBootEnvironment()
{
    // The desktop's store starts without an address.
    QCOMPARE(envInit(), 0);
    QCOMPARE(getMac(), QString());

    // Eight characters for the key and its equals sign, 17 for the address and two NULs, ending
    // the entry and the list, make 27.
    const QByteArray entries("ethaddr=00:1e:c0:12:34:56\0\0", 27);
    QByteArray copy(BootEnvironment::CopySize, '\0');
    std::memcpy(copy.data() + BootEnvironment::HeaderSize, entries.constData(), size_t(entries.size()));
    ScriptedHardwareDevice device;
    device.setBootEnvironmentStorage(copy + copy);
    HardwareDevice::install(&device);
    // Called again without envRelease: it has to read the new device's storage although the
    // desktop's environment is already loaded.
    QCOMPARE(envInit(), 0);
    QCOMPARE(getMac(), QStringLiteral("00:1e:c0:12:34:56"));
}

void TestSystemFunctions::orientation_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("3") << 3 << false;
}

void TestSystemFunctions::orientation()
{
    QFETCH(int, rotation);
    QFETCH(bool, horizontal);
    QCOMPARE(isHorizontalScreen(rotation), horizontal);
    QCOMPARE(isVerticalScreen(rotation), !horizontal);
}

void TestSystemFunctions::clocksAdvance()
{
    const qint64 wallUs = getMicroseconds();
    QVERIFY(qAbs(wallUs / 1000 - QDateTime::currentMSecsSinceEpoch()) < 1000);
    const quint64 first = GetPIDTimeInNanoseconds();
    // Equal values pass, as the clock need not advance between two calls.
    QVERIFY(GetPIDTimeInNanoseconds() >= first);
}

void TestSystemFunctions::cpuUsageReadsEveryThreeSeconds()
{
    QTemporaryDir folder;
    const QString stat = folder.filePath(QStringLiteral("stat"));
    // The first line holds the sums over all cores and is the one to use; the cpu0 line must not
    // be mixed in.
    QVERIFY(TestSupport::writeFile(stat, "cpu  1000 20 300 5000 40 5 6 0 0 0\ncpu0 1 2 3 4 5 6 7\n"));
    qint64 nowMs = 0;
    CpuUsage usage(stat, [&nowMs]() { return nowMs; });

    QCOMPARE(usage.text(), "");
    // Exactly three seconds are not enough for a reading; 3001 ms are.
    nowMs = 3000;
    QCOMPARE(usage.text(), "");
    // The first reading only sets the baseline.
    nowMs = 3001;
    QCOMPARE(usage.text(), "");

    QVERIFY(TestSupport::writeFile(stat, "cpu  1400 20 500 8200 80 9 14 0 0 0\n"));
    nowMs = 7001;
    // The counters are divided by the 4 seconds since the baseline: user grew by 400, giving 100%,
    // and idle by 3200, giving 800%, so values above 100% are possible with several cores. The sum
    // leaves idle out: 400 + 0 + 200 + 40 + 4 + 8 = 652, and 652 / 4 = 163.
    const QByteArray expected("CPU: sum: 163%, user: 100%, nice: 0%, system: 50%, idle: 800%, iowait: 10%, "
                              "irq: 1%, softirq:2%");
    QCOMPARE(QByteArray(usage.text()), expected);

    // Within three seconds the text stays, whatever the file says now.
    QVERIFY(TestSupport::writeFile(stat, "cpu  9999 20 500 8200 80 9 14 0 0 0\n"));
    // Again exactly 3000 ms after the last reading, so the file is not read.
    nowMs = 10001;
    QCOMPARE(QByteArray(usage.text()), expected);
}

void TestSystemFunctions::cpuUsageWithoutStatisticsIsEmpty()
{
    QTemporaryDir folder;
    qint64 nowMs = 0;
    CpuUsage usage(folder.filePath(QStringLiteral("missing")), [&nowMs]() { return nowMs; });
    QCOMPARE(usage.text(), "");
    nowMs = 5000;
    QCOMPARE(usage.text(), "");

    // A line with too few fields gives no reading either.
    const QString stat = folder.filePath(QStringLiteral("short"));
    QVERIFY(TestSupport::writeFile(stat, "cpu 1 2 3\n"));
    // The calls at 5000, 20000 and 40000 ms lie more than three seconds apart, so the text stays
    // empty because of the short line and not because of the interval.
    CpuUsage shortLine(stat, [&nowMs]() { return nowMs; });
    shortLine.text();
    nowMs = 20000;
    QCOMPARE(shortLine.text(), "");
    nowMs = 40000;
    QCOMPARE(shortLine.text(), "");
}

QUILLON_TEST(TestSystemFunctions)
#include "tst_systemfunctions.moc"
