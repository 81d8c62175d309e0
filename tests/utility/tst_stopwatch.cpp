/*
 * Tests StopWatch without waiting for real time. The tests hand steppedClock to a watch, then move
 * the shared clockMicroseconds forward between calls and compare the reading. Because that counter
 * outlives a test, init() puts it back before the next one.
 */
#include "utility/stopwatch.h"

#include "testregistry.h"

#include <QTest>

namespace {

void advanceSeconds(qint64 seconds)
{
    TestSupport::clockMicroseconds += seconds * 1000000;
}

} // namespace

class TestStopWatch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newStopWatchReadsZero();
    void pauseIsNotCounted();
    void resetPresetsTime_data();
    void resetPresetsTime();
    void resetWhileRunningGoesOn();
    void startAndStopTwiceChangeNothing();
};

void TestStopWatch::init()
{
    // A start far from zero makes a reading stand out that is taken from the raw clock instead of
    // from a difference.
    TestSupport::clockMicroseconds = 1700000000LL * 1000000;
}

void TestStopWatch::newStopWatchReadsZero()
{
    StopWatch watch(TestSupport::steppedClock);
    advanceSeconds(30);
    QVERIFY(!watch.isRunning());
    QCOMPARE(watch.getSeconds(), 0);
    QCOMPARE(watch.getElapsedString(), QStringLiteral("00:00:00"));
}

void TestStopWatch::pauseIsNotCounted()
{
    StopWatch watch(TestSupport::steppedClock);
    watch.start();
    advanceSeconds(5);
    watch.stop();
    advanceSeconds(10);
    QCOMPARE(watch.getSeconds(), 5);
    watch.start();
    advanceSeconds(2);
    QCOMPARE(watch.getSeconds(), 7);
}

void TestStopWatch::resetPresetsTime_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("90 s") << 90000 << 90 << "00:01:30";
    QTest::newRow("one hour") << 3600000 << 3600 << "01:00:00";
    // Whole seconds are cut, not rounded: 1999 ms reads 1, where rounding would give 2.
    QTest::newRow("truncated") << 1999 << 1 << "00:00:01";
    QTest::newRow("mixed") << (3 * 3600 + 25 * 60 + 7) * 1000 << 12307 << "03:25:07";
}

void TestStopWatch::resetPresetsTime()
{
    QFETCH(int, ms);
    QFETCH(int, seconds);
    QFETCH(QString, text);
    StopWatch watch(TestSupport::steppedClock);
    watch.reset(ms);
    // The watch was never started, so these 100 seconds must not show.
    advanceSeconds(100);
    QCOMPARE(watch.getSeconds(), seconds);
    QCOMPARE(watch.getElapsedString(), text);
}

void TestStopWatch::resetWhileRunningGoesOn()
{
    StopWatch watch(TestSupport::steppedClock);
    watch.start();
    advanceSeconds(40);
    watch.reset(90000);
    QVERIFY(watch.isRunning());
    advanceSeconds(10);
    // The preset 90 plus the 10 since the reset; the 40 seconds run before it are dropped.
    QCOMPARE(watch.getSeconds(), 100);

    // 100 hours: hours take as many digits as they need.
    advanceSeconds(100 * 3600 - 100);
    QCOMPARE(watch.getElapsedString(), QStringLiteral("100:00:00"));
}

void TestStopWatch::startAndStopTwiceChangeNothing()
{
    StopWatch watch(TestSupport::steppedClock);
    watch.start();
    advanceSeconds(3);
    watch.start();
    advanceSeconds(3);
    watch.stop();
    advanceSeconds(3);
    watch.stop();
    // A second start that began anew would lose the first 3 seconds, and a second stop that
    // counted would give 9.
    QCOMPARE(watch.getSeconds(), 6);
}

QUILLON_TEST(TestStopWatch)
#include "tst_stopwatch.moc"
