/*
 * Checks a stopwatch that takes its time from a clock function passed to it. All but the last test
 * use a stepped clock that they move by hand, so the expected times are exact.
 */
#include "utility/profile.h"
#include "hardware/systemfunctions.h"

#include "testregistry.h"

#include <QDateTime>
#include <QTest>

class TestProfile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void measuresSinceStart();
    void clockSetBackRestartsInterval();
    void narrowValueWraps();
    void defaultClockIsWallClock();
};

void TestProfile::init()
{
    // Qt Test calls `init` before each test, so steps made by one test do not carry over to the
    // next.
    TestSupport::clockMicroseconds = 1700000000LL * 1000000;
}

void TestProfile::measuresSinceStart()
{
    Profile profile(TestSupport::steppedClock);
    TestSupport::clockMicroseconds += 1500;
    QCOMPARE(profile.getElapsedMicrosecondsLongLong(), 1500LL);
    // Moving the start 1000 later shortens the measured time from 1500 to 500.
    profile.addMicrosecondsToStart(1000);
    QCOMPARE(profile.getElapsedMicroseconds(), 500);
    profile.reset();
    QCOMPARE(profile.getElapsedMicroseconds(), 0);
}

void TestProfile::clockSetBackRestartsInterval()
{
    Profile profile(TestSupport::steppedClock);
    TestSupport::clockMicroseconds += 5000000;
    // The clock now stands 60 seconds before the start. The next reading gives 0 and also makes
    // this moment the new start, so 2 more seconds read as exactly 2000000.
    TestSupport::clockMicroseconds -= 65000000;
    QCOMPARE(profile.getElapsedMicrosecondsLongLong(), 0LL);
    TestSupport::clockMicroseconds += 2000000;
    QCOMPARE(profile.getElapsedMicrosecondsLongLong(), 2000000LL);
}

void TestProfile::narrowValueWraps()
{
    Profile profile(TestSupport::steppedClock);
    // The narrow getter keeps the low 32 bits, so 2^32 + 7 becomes 7.
    TestSupport::clockMicroseconds += (1LL << 32) + 7;
    QCOMPARE(profile.getElapsedMicrosecondsLongLong(), (1LL << 32) + 7);
    QCOMPARE(profile.getElapsedMicroseconds(), 7);
}

void TestProfile::defaultClockIsWallClock()
{
    const qint64 before = getMicroseconds();
    const qint64 expected = QDateTime::currentMSecsSinceEpoch() * 1000;
    QVERIFY(qAbs(before - expected) < 5000000);
    Profile profile;
    QVERIFY(profile.getElapsedMicrosecondsLongLong() >= 0);
}

QUILLON_TEST(TestProfile)
#include "tst_profile.moc"
