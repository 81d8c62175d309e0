/*
 * Feeds timecode readings to measuring groups, and straight to a TimecodeState, and checks the
 * status, frame count and packed timecode that come out. VITC digits arrive as ten bytes from a
 * scripted device, LTC digits as three words set on the group, and in demo mode the time comes
 * from the test clock. The group tests make seven updates through settle() before they look at the
 * result, because a time far from frame 0 is held back at first. The status sequences leave the
 * group out and pass frame numbers to the state one by one, so each change of status can be tied
 * to one reading.
 */
#include "measurementtest.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"

#include "config/instrumentgroup/timecodestate.h"
#include "hardware/cyclone.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

namespace TimecodeReadingTest {

// Hours tens in bits 62-63, hours units 58-61, minutes tens 55-57, minutes units 51-54,
// seconds tens 48-50, seconds units 44-47, frames tens 42-43, frames units 38-41.
quint64 packed(int hours, int minutes, int seconds, int frames)
{
    return quint64(hours / 10) << 62 | quint64(hours % 10) << 58 | quint64(minutes / 10) << 55
        | quint64(minutes % 10) << 51 | quint64(seconds / 10) << 48 | quint64(seconds % 10) << 44
        | quint64(frames / 10) << 42 | quint64(frames % 10) << 38;
}

// Mask of bits 38 to 63, the ones that hold digits. The random test uses its complement to check
// that the 38 low bits stay 0.
constexpr quint64 PackedBits = 0xFFFFFFC000000000ull;

// A fresh group takes a valid reading far from frame 0 as a jump: six readings are
// rejected, the seventh is reported. The statuses of the seven readings.
QList<int> settle(AudioGroup* group)
{
    QList<int> statuses;
    for (int i = 0; i < TimecodeState::JumpCountdown + 1; ++i) {
        // One update makes one reading, so the status has to be noted before the next pass changes
        // it.
        group->update(true);
        statuses << group->getTimecodeStatus();
    }
    return statuses;
}

// Status numbers as the sequences below show them: 0 no timecode accepted, 1 running, 2 started, 3
// stopped, 4 jumped.
const QList<int> kSettled{0, 0, 0, 0, 0, 0, 4};
const QList<int> kInvalid{0, 0, 0, 0, 0, 0, 0};

// A reading of the frame count, -1 for an invalid one.
void read(TimecodeState& state, int frames)
{
    // The timecode passed for a valid frame is just frame + 1: it differs from frame to frame and
    // is not 0 even for frame 0. The rate is fixed at 25, so one second is 25 frames in all
    // sequences.
    if (frames < 0)
        state.read(false, 0, -1, 25.0f);
    else
        state.read(true, quint64(frames) + 1, frames, 25.0f);
}

// A scripted device with its VITC bytes and the FPGA object, while it lives.
struct InstalledFpga
{
    InstalledFpga()
    {
        HardwareDevice::install(&device);
        g_cyclone = &cyclone;
    }
    ~InstalledFpga()
    {
        // The destructor body runs before the members are destroyed, so both globals are cleared
        // while the objects they point to still exist.
        g_cyclone = nullptr;
        HardwareDevice::install(nullptr);
    }

    ScriptedHardwareDevice device;
    Cyclone cyclone;
};

// Running at frame 1007 at 25 fps, with the jump countdown used up.
const QList<int> kRunningFrames{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007};
// Frames 1000 to 1005 are rejected, 1006 is reported as the jump and 1007 is running. Rows that
// append to these lists therefore start from accepted frame 1007.
const QList<int> kRunningStatuses{0, 0, 0, 0, 0, 0, 4, 1};

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row.
// The class is declared in a .cpp file, so its moc output has to be included at the end.
class TestTimecodeReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void vitcReadings_data();
    void vitcReadings();
    void ltcReadings_data();
    void ltcReadings();
    void statusSequences_data();
    void statusSequences();
    void demoModeFollowsTheClock_data();
    void demoModeFollowsTheClock();
    void missingSourceReadsNoTimecode();
    void randomVitcBytesAreHarmless();
    void timecodeGroupOnlyReads();
};

void TestTimecodeReading::initTestCase()
{
    MeasurementTest::prepare();
    // The clock counts microseconds while Qt gives milliseconds, hence the factor 1000. The time
    // is given in UTC so that the expected frame does not depend on the machine's time zone.
    TestSupport::clockMicroseconds = QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10, 500), Qt::UTC).toMSecsSinceEpoch()
        * 1000;
}

void TestTimecodeReading::cleanup()
{
    // Qt Test calls this after each data row too, not just once per test function.
    MeasurementTest::cleanUp();
}

void TestTimecodeReading::cleanupTestCase()
{
    g_configManager.terminate();
}

void TestTimecodeReading::vitcReadings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("frames");
    QTest::addColumn<quint64>("timecode");
    // Frame counts are written as seconds of the day times the rate plus frames: 01:02:03 is 3600
    // + 120 + 3 = 3723 seconds, so the count is 3723 * 25 + 4 = 93079.
    QTest::newRow("01:02:03:04 at 25") << QByteArray::fromHex("100000c0000800004000") << int(TimecodeFramerate25fps)
                                       << 3723 * 25 + 4 << packed(1, 2, 3, 4);
    // Every bit outside the digits set.
    QTest::newRow("19:47:36:25 with noise") << QByteArray::fromHex("d7fefdbfbfdffcfe7fdf")
                                            << int(TimecodeFramerate25fps) << 25 + 71256 * 25 << packed(19, 47, 36, 25);
    // The latest time in the table: 23 * 3600 + 59 * 60 + 58 = 86398 seconds, counted at 30 frames
    // each.
    QTest::newRow("23:59:58:29 at 30") << QByteArray::fromHex("2402020050240500c020")
                                       << int(TimecodeFramerate30fps) << 29 + 86398 * 30 << packed(23, 59, 58, 29);
    // For VITC all digits 0 are a valid midnight; the LTC table below expects the opposite for
    // three zero words.
    QTest::newRow("00:00:00:00 is a time") << QByteArray(10, '\0') << int(TimecodeFramerate25fps) << 0 << quint64(0);
    // From here on one digit per row is out of range. That makes the whole reading invalid: the
    // count is -1 and the timecode 0, with no digit clamped.
    QTest::newRow("hours tens 3") << QByteArray::fromHex("10000000000000000030") << int(TimecodeFramerate25fps)
                                  << -1 << quint64(0);
    QTest::newRow("minutes tens 6") << QByteArray::fromHex("10000000000006000000") << int(TimecodeFramerate25fps)
                                    << -1 << quint64(0);
    QTest::newRow("frames units 10") << QByteArray::fromHex("28000000000000000000") << int(TimecodeFramerate25fps)
                                     << -1 << quint64(0);
    QTest::newRow("seconds units 12") << QByteArray::fromHex("10000300000000000000") << int(TimecodeFramerate25fps)
                                      << -1 << quint64(0);
}

void TestTimecodeReading::vitcReadings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rate);
    QFETCH(int, frames);
    QFETCH(quint64, timecode);
    InstalledFpga fpga;
    // The bytes have to be in the device before settle() makes the first reading.
    fpga.device.setTimecode(bytes);
    MeasuringGroup* group = MeasurementTest::addTimecodeGroup(TimecodeFramerate(rate));
    group->getTimecodeTypeAttribute()->setValue(TimecodeTypeVitc);

    // 00:00:00:00 equals the frame count a new group starts from: it starts at once and,
    // never changing, stops at the fourth reading; the timecode stays 0.
    const QList<int> expected = frames < 0 ? kInvalid : frames == 0 ? QList<int>{2, 1, 1, 3, 3, 3, 3} : kSettled;
    QCOMPARE(settle(group), expected);
    QCOMPARE(group->getTimecodeFrames(), frames);
    QCOMPARE(group->getTimecode(), timecode);
}

void TestTimecodeReading::ltcReadings_data()
{
    QTest::addColumn<int>("hoursWord");
    QTest::addColumn<int>("minutesWord");
    QTest::addColumn<int>("framesWord");
    QTest::addColumn<int>("frames");
    QTest::addColumn<quint64>("timecode");
    // Each digit has a byte of its own: hours units 1 is the low byte of the first word, minutes
    // units 2 the middle byte of the second, seconds units 3 the high byte of the third and frames
    // units 4 its low byte.
    QTest::newRow("01:02:03:04") << 0x000001 << 0x000200 << 0x030004 << 3723 * 25 + 4 << packed(1, 2, 3, 4);
    // 21:38:45 is 75600 + 2280 + 45 = 77925 seconds. The unused upper bits of each byte are set
    // and must be masked off.
    QTest::newRow("21:38:45:17 with noise") << 0xfffef1 << 0xfbf8fc << 0xf5fdf7 << 17 + 77925 * 25
                                            << packed(21, 38, 45, 17);
    // The first word alone decides here: the other two hold valid digits, yet the reading is
    // invalid.
    QTest::newRow("no timecode word") << 0xafafaf << 0x000200 << 0x030004 << -1 << quint64(0);
    QTest::newRow("00:00:00:00") << 0 << 0 << 0 << -1 << quint64(0);
    QTest::newRow("hours tens 3") << 0x000301 << 0x000200 << 0x030004 << -1 << quint64(0);
    QTest::newRow("minutes units 10") << 0x000001 << 0x000a00 << 0x030004 << -1 << quint64(0);
    QTest::newRow("seconds tens 6") << 0x000001 << 0x000206 << 0x030004 << -1 << quint64(0);
}

void TestTimecodeReading::ltcReadings()
{
    QFETCH(int, hoursWord);
    QFETCH(int, minutesWord);
    QFETCH(int, framesWord);
    QFETCH(int, frames);
    QFETCH(quint64, timecode);
    MeasuringGroup* group = MeasurementTest::addTimecodeGroup();
    group->setLtcWords(hoursWord, minutesWord, framesWord);
    // The words do not change between the seven readings, but the status stays 0 until the jump is
    // reported and does not turn to stopped.
    QCOMPARE(settle(group), frames < 0 ? kInvalid : kSettled);
    QCOMPARE(group->getTimecodeFrames(), frames);
    QCOMPARE(group->getTimecode(), timecode);
}

void TestTimecodeReading::statusSequences_data()
{
    QTest::addColumn<QList<int>>("frames");
    QTest::addColumn<QList<int>>("statuses");
    // Frame 3 lies within one second of the initial frame 0, so it is no jump and needs no
    // countdown.
    QTest::newRow("from frame 0 a changing timecode starts at once") << QList<int>{3, 4, 5} << QList<int>{2, 1, 1};
    QTest::newRow("far from frame 0 it is reported as a jump") << kRunningFrames << kRunningStatuses;
    QTest::newRow("fourth identical reading stops, and stays stopped")
        << kRunningFrames + QList<int>{1007, 1007, 1007, 1007, 1007}
        << kRunningStatuses + QList<int>{1, 1, 1, 3, 3};
    // Frames 1008 to 1012 still read as stopped; the sixth changed reading, 1013, is the start.
    QTest::newRow("after a stop it starts when the countdown has run out")
        << kRunningFrames + QList<int>{1007, 1007, 1007, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014}
        << kRunningStatuses + QList<int>{1, 1, 1, 3, 3, 3, 3, 3, 3, 2, 1};
    QTest::newRow("after a loss it starts when the countdown has run out")
        << kRunningFrames + QList<int>{-1, 1008, 1009, 1010, 1011, 1012, 1013, 1014}
        << kRunningStatuses + QList<int>{0, 0, 0, 0, 0, 0, 2, 1};
    // Frames 5000 to 5005 are rejected and 5006 is reported, one reading later than a start near
    // the old place.
    QTest::newRow("after a loss a jump is rejected six times")
        << kRunningFrames + QList<int>{-1, 5000, 5001, 5002, 5003, 5004, 5005, 5006, 5007}
        << kRunningStatuses + QList<int>{0, 0, 0, 0, 0, 0, 0, 4, 1};
    // Frame 1 is 1006 frames away from 1007 and follows a loss, yet it skips the countdown that
    // frame 5000 has to wait for.
    QTest::newRow("a jump to frame 1 is taken at once")
        << kRunningFrames + QList<int>{-1, 1, 2} << kRunningStatuses + QList<int>{0, 4, 1};
    QTest::newRow("a running timecode jumps at once")
        << kRunningFrames + QList<int>{3000, 3001} << kRunningStatuses + QList<int>{4, 1};
    QTest::newRow("backwards by more than a second is a jump too")
        << kRunningFrames + QList<int>{900, 901} << kRunningStatuses + QList<int>{4, 1};
    // 1032 - 1007 = 25 frames, exactly one second at 25 fps. The limit itself still counts as
    // running; a jump has to be larger.
    QTest::newRow("one second exactly is no jump")
        << kRunningFrames + QList<int>{1032, 1033} << kRunningStatuses + QList<int>{1, 1};
    // The rejections used the countdown up; the timecode then returns near its old place.
    QTest::newRow("a used-up countdown does not hold the status at 0")
        << kRunningFrames + QList<int>{-1, 5000, 5001, 5002, 5003, 5004, 5005, 1008, 1009}
        << kRunningStatuses + QList<int>{0, 0, 0, 0, 0, 0, 0, 2, 1};
}

void TestTimecodeReading::statusSequences()
{
    QFETCH(QList<int>, frames);
    QFETCH(QList<int>, statuses);
    TimecodeState state;
    QList<int> seen;
    for (int frame : frames) {
        read(state, frame);
        seen << state.getStatus();
        // A lost reading clears the count and the timecode at once, even while the state still
        // remembers where the timecode was.
        if (frame < 0) {
            QCOMPARE(state.getFrames(), -1);
            QCOMPARE(state.getTimecode(), quint64(0));
        }
    }
    QCOMPARE(seen, statuses);
}

void TestTimecodeReading::demoModeFollowsTheClock_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("LTC") << int(TimecodeTypeLtc);
    QTest::newRow("VITC") << int(TimecodeTypeVitc);
}

// 13:45:10.500 universal time at 30 fps is frame 15 of second 49510.
void TestTimecodeReading::demoModeFollowsTheClock()
{
    QFETCH(int, type);
    g_globalConfig->setDemo(true);
    MeasuringGroup* group = MeasurementTest::addTimecodeGroup(TimecodeFramerate30fps);
    group->getTimecodeTypeAttribute()->setValue(TimecodeType(type));
    // Takes the source away, so that the values can come from the clock alone. For VITC no FPGA
    // object is installed either.
    group->setPpmDsp(nullptr);
    const qint64 start = TestSupport::clockMicroseconds;
    // Puts the clock back even when a failing QCOMPARE returns early, since the other rows share
    // it.
    const auto restore = qScopeGuard([start] { TestSupport::clockMicroseconds = start; });

    QCOMPARE(settle(group), kSettled);
    QCOMPARE(group->getTimecodeFrames(), 15 + 49510 * 30);
    QCOMPARE(group->getTimecode(), packed(13, 45, 10, 15));
    // 40 ms later the clock shows 10.540 s; 0.540 * 30 = 16.2, cut down to frame 16.
    TestSupport::clockMicroseconds += 40000;
    group->update(true);
    QCOMPARE(group->getTimecodeStatus(), int(TimecodeState::StatusRunning));
    QCOMPARE(group->getTimecodeFrames(), 16 + 49510 * 30);
    QCOMPARE(group->getTimecode(), packed(13, 45, 10, 16));
}

void TestTimecodeReading::missingSourceReadsNoTimecode()
{
    MeasuringGroup* ltc = MeasurementTest::addTimecodeGroup();
    // The LTC words hold a valid time, so the invalid readings below come from the missing source
    // and not from the digits.
    MeasurementTest::setLtc(ltc, 1, 2, 3, 4);
    ltc->setPpmDsp(nullptr);
    MeasuringGroup* vitc = MeasurementTest::addTimecodeGroup();
    vitc->getTimecodeTypeAttribute()->setValue(TimecodeTypeVitc);
    QCOMPARE(settle(ltc), kInvalid);
    QCOMPARE(settle(vitc), kInvalid);
    QCOMPARE(vitc->getTimecodeFrames(), -1);
}

void TestTimecodeReading::randomVitcBytesAreHarmless()
{
    InstalledFpga fpga;
    MeasuringGroup* group = MeasurementTest::addTimecodeGroup(TimecodeFramerate30dfps);
    group->getTimecodeTypeAttribute()->setValue(TimecodeTypeVitc);
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator random(5);
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes(10, '\0');
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        fpga.device.setTimecode(bytes);
        // The group is kept for all 3000 readings, so the status also passes through many mixtures
        // of losses, rejections and jumps.
        group->update(true);
        QVERIFY(group->getTimecodeStatus() >= 0 && group->getTimecodeStatus() <= 4);
        QCOMPARE(group->getTimecode() & ~PackedBits, quint64(0));
        QVERIFY(group->getTimecodeFrames() >= -1 && group->getTimecodeFrames() < 24 * 3600 * 30);
    }
}

// Its own update reads; its measurement control never runs.
void TestTimecodeReading::timecodeGroupOnlyReads()
{
    MeasuringGroup* group = MeasurementTest::addTimecodeGroup();
    MeasurementTest::setLtc(group, 0, 0, 0, 5);
    updateAudioGroups();
    // Started, not running, shows that the update made one reading: a second one would already
    // have given status 1.
    QCOMPARE(group->getTimecodeStatus(), int(TimecodeState::StatusStarted));
    QCOMPARE(group->getTimecodeFrames(), 5);
    QCOMPARE(group->getLoudnessSetup(), 0);
}

QUILLON_TEST(TestTimecodeReading)

} // namespace TimecodeReadingTest

#include "tst_timecodereading.moc"
