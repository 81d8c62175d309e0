/*
 * Checks three rules that loudness records and packed timecodes keep. clear() zeroes a record
 * except for its histogram bin, eight timecode digits pack into fixed bit positions and turn back
 * into a frame count, and a list sent by queued signal is a snapshot. The last check depends on
 * its order: emit, change the sender's list, and start the receiving thread after that.
 */
#include "testregistry.h"

#include "application/loudnessset.h"
#include "config/instrumentgroup/timecodedigits.h"

#include <QObject>
#include <QTest>
#include <QThread>

#include <mutex>

namespace {

// Receives a list of records by queued signal on its own thread.
class Receiver : public QObject
{
    Q_OBJECT

public:
    // Read under the lock: the hand-over through Qt's own thread calls is invisible to
    // the race detector.
    QList<LoudnessSet> received() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

public slots:
    void take(QList<LoudnessSet> samples)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received = samples;
    }

private:
    mutable std::mutex m_mutex;
    QList<LoudnessSet> m_received;
};

class Sender : public QObject
{
    Q_OBJECT

signals:
    void send(QList<LoudnessSet> samples);
};

// Gives each field other than the bin a fixed non-zero value, so that a field clear() misses shows
// up in isZeroButBin(). A field added to LoudnessSet is covered once both helpers know it.
LoudnessSet filledRecord(qint32 bin)
{
    LoudnessSet record;
    record.timestamp = 1234567;
    record.timecode = 99;
    record.frame = 42;
    record.programId = 7;
    record.events = 3;
    record.flags = 2;
    record.TP = 1.0f;
    record.TPMax = 2.0f;
    record.M100ms = 3.0f;
    record.M400ms = 4.0f;
    record.MMax = 5.0f;
    record.S = 6.0f;
    record.SMax = 7.0f;
    record.I = 8.0f;
    record.LRA = 9.0f;
    record.Ihisto = bin;
    return record;
}

bool isZeroButBin(const LoudnessSet& r)
{
    return r.timestamp == 0 && r.timecode == 0 && r.frame == 0 && r.programId == 0 && r.events == 0 && r.flags == 0
        && r.TP == 0.0f && r.TPMax == 0.0f && r.M100ms == 0.0f && r.M400ms == 0.0f && r.MMax == 0.0f && r.S == 0.0f
        && r.SMax == 0.0f && r.I == 0.0f && r.LRA == 0.0f;
}

} // namespace

class TestLoudnessSet : public QObject
{
    Q_OBJECT

private slots:
    void clearKeepsTheBin_data();
    void clearKeepsTheBin();
    void packsAndCountsTheLastFrameOfTheDay();
    void queuedCopyIgnoresLaterChanges();
};

void TestLoudnessSet::clearKeepsTheBin_data()
{
    QTest::addColumn<LoudnessSet>("record");
    QTest::addColumn<qint32>("bin");
    QTest::newRow("default") << LoudnessSet() << 0;
    QTest::newRow("filled, no bin") << filledRecord(-1) << -1;
    QTest::newRow("filled, bin 17") << filledRecord(17) << 17;
}

void TestLoudnessSet::clearKeepsTheBin()
{
    QFETCH(LoudnessSet, record);
    QFETCH(qint32, bin);
    record.clear();
    QVERIFY(isZeroButBin(record));
    QCOMPARE(record.Ihisto, bin);
    QVERIFY(isZeroButBin(LoudnessSet()));
    QCOMPARE(LoudnessSet().Ihisto, 0);
}

void TestLoudnessSet::packsAndCountsTheLastFrameOfTheDay()
{
    TimecodeDigits digits;
    digits.hoursTens = 2;
    digits.hoursUnits = 3;
    digits.minutesTens = 5;
    digits.minutesUnits = 9;
    digits.secondsTens = 5;
    digits.secondsUnits = 9;
    digits.framesTens = 2;
    digits.framesUnits = 9;
    const quint64 packed = digits.pack();
    // The shifts leave 2 bits for the tens of hours and of frames, 3 for the tens of minutes and
    // seconds, and 4 for a units digit. The quint64 casts are needed because shifting a 32-bit int
    // by 62 is undefined.
    const quint64 expected = (quint64(2) << 62) | (quint64(3) << 58) | (quint64(5) << 55) | (quint64(9) << 51)
        | (quint64(5) << 48) | (quint64(9) << 44) | (quint64(2) << 42) | (quint64(9) << 38);
    QCOMPARE(packed, expected);
    // 23:59:59:29 at 30 frames a second is 86399 * 30 + 29 = 2591999.
    QCOMPARE(TimecodeDigits::frameCountOfPacked(packed, 30.0f), (23 * 3600 + 59 * 60 + 59) * 30 + 29);
    QCOMPARE(TimecodeDigits::frameCountOfPacked(0, 30.0f), 0);
}

void TestLoudnessSet::queuedCopyIgnoresLaterChanges()
{
    qRegisterMetaType<LoudnessSet>("LoudnessSet");
    qRegisterMetaType<QList<LoudnessSet>>("QList<LoudnessSet>");
    QThread thread;
    Receiver receiver;
    receiver.moveToThread(&thread);
    Sender sender;
    // The receiver lives in another thread, so the default connection queues the call with its own
    // copy of the list.
    connect(&sender, &Sender::send, &receiver, &Receiver::take);
    QList<LoudnessSet> samples{filledRecord(5), filledRecord(6)};
    emit sender.send(samples);
    samples[0].TP = -99.0f;
    samples.append(filledRecord(8));
    thread.start();
    // The empty call is posted behind take() and blocks until the receiver's thread has run it, so
    // take() is done when it returns.
    QMetaObject::invokeMethod(&receiver, [] {}, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    const QList<LoudnessSet> received = receiver.received();
    QCOMPARE(received.size(), 2);
    QCOMPARE(received.at(0).TP, 1.0f);
    QCOMPARE(received.at(1).Ihisto, 6);
}

QUILLON_TEST(TestLoudnessSet)

#include "tst_loudnessset.moc"
