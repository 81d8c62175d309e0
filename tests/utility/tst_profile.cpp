#include "utility/profile.h"
#include "hardware/systemfunctions.h"

#include "testregistry.h"

#include <QDateTime>
#include <QTest>

namespace {

qint64 s_nowUs = 0;
qint64 fakeClock()
{
    return s_nowUs;
}

} // namespace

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
    s_nowUs = 1700000000LL * 1000000;
}

void TestProfile::measuresSinceStart()
{
    Profile profile(fakeClock);
    s_nowUs += 1500;
    QCOMPARE(profile.getElapsedMicrosecondsLongLong(), 1500LL);
    profile.addMicrosecondsToStart(1000);
    QCOMPARE(profile.getElapsedMicroseconds(), 500);
    profile.reset();
    QCOMPARE(profile.getElapsedMicroseconds(), 0);
}

void TestProfile::clockSetBackRestartsInterval()
{
    Profile profile(fakeClock);
    s_nowUs += 5000000;
    s_nowUs -= 65000000;
    QCOMPARE(profile.getElapsedMicrosecondsLongLong(), 0LL);
    s_nowUs += 2000000;
    QCOMPARE(profile.getElapsedMicrosecondsLongLong(), 2000000LL);
}

void TestProfile::narrowValueWraps()
{
    Profile profile(fakeClock);
    s_nowUs += (1LL << 32) + 7;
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
