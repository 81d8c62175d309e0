/*
 * Steps a fake clock through lists of frame times and records when a 1000 ms Timer fires.
 * testForProcess is called once per frame and process notes the clock in milliseconds, so the
 * joined list can be compared with the expected text. The clock is shared by the rows and the
 * timer, hence the reset before the timer is created.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "menubase/timer.h"

#include <QRegularExpression>
#include <QTest>

namespace {

class RecordingTimer : public Timer
{
public:
    RecordingTimer()
        : Timer(1000, TestSupport::steppedClock)
    {
    }
    void process() override { fired.append(QString::number(TestSupport::clockMicroseconds / 1000)); }
    QStringList fired;
};

} // namespace

class TestTimer : public QObject
{
    Q_OBJECT

private slots:
    void firesOncePerIntervalAndRestartsAfterStall_data();
    void firesOncePerIntervalAndRestartsAfterStall();
};

// Frames as millisecond ranges "from-to/step"; a gap between two ranges is a stall.
void TestTimer::firesOncePerIntervalAndRestartsAfterStall_data()
{
    QTest::addColumn<QString>("frames");
    QTest::addColumn<QString>("fired");
    // 31 frames of 33 ms make 1023, the first frame past 1000. The next is 2013, the first past
    // 2000 and earlier than 2023, so a late frame does not shift the following ones.
    QTest::newRow("33 ms frames") << "0-3100/33" << "1023 2013 3003";
    // After the stall the timer fires once at 5500, not once for each missed second, and counts
    // anew from there: 6523 is the first frame past 6500.
    QTest::newRow("stall of 2.5 s") << "0-3100/33 5500-7000/33" << "1023 2013 3003 5500 6523";
    // A frame exactly on the due time already fires.
    QTest::newRow("frames at whole seconds") << "0-3000/500" << "1000 2000 3000";
    // Longer than a 32-bit microsecond count holds: it must not silence the timer.
    QTest::newRow("stall of 36 minutes") << "0-1100/33 2200000-2202100/33" << "1023 2200000 2201023 2202013";
}

void TestTimer::firesOncePerIntervalAndRestartsAfterStall()
{
    QFETCH(QString, frames);
    QFETCH(QString, fired);
    TestSupport::clockMicroseconds = 0;
    RecordingTimer timer;
    for (const QString& range : frames.split(QLatin1Char(' '))) {
        const QStringList parts = range.split(QRegularExpression("[-/]"));
        for (qint64 ms = parts[0].toLongLong(); ms <= parts[1].toLongLong(); ms += parts[2].toLongLong()) {
            TestSupport::clockMicroseconds = ms * 1000;
            timer.testForProcess();
        }
    }
    QCOMPARE(timer.fired.join(QLatin1Char(' ')), fired);
}

QUILLON_TEST(TestTimer)
#include "tst_timer.moc"
