/*
 * Drives measuring groups frame by frame on a hand-moved clock and compares what they do with the
 * calls a scripted loudness store records. Tests build groups through the helpers at the top, set
 * level words or timecode readings, run update and onVSync, and then read the last sample, the
 * running state and the recorded calls. Clock, preset groups and store are shared state, so init
 * and cleanup renew them around the tests. A group gets an update before a manual start, because
 * its set-up flags stay 0 until then. The store is synced before the calls sent to it are counted.
 */
#include "measurementtest.h"
#include "namedinstrument.h"
#include "scriptedloudnesslog.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/emptyoutputdata.h"
#include "dsp/integratedoutputdata.h"
#include "instrument/logginginstrument.h"

#include <QTest>

#include <algorithm>
#include <memory>

namespace AudioGroupMeasurementTest {

// Level words of the test-time control against thresholds of 0 dB.
constexpr int FullScale = 8388607;
// One tenth of full scale: 20 * log10(838860 / 8388607) is -20 dB, clearly below the 0 dB
// thresholds, while FullScale sits exactly on them and so tests the "equal" case.
constexpr int MinusTwenty = 838860;
// Zero has no finite level in dB, so this word checks that the level comparison copes with a
// missing signal.
constexpr int Silence = 0;
// Stands for no timecode group in the preset, which is a different case from status 0, a group
// that has had no reading yet.
constexpr int NoTimecodeGroup = -1;
// An even second, so the programme number of a run started here is 1700000000 and steps of a few
// 20 ms frames stay within that second.
constexpr qint64 StartUs = 1700000000000000LL;

// A measuring group in the preset with its loudness outputs and the test-time modes;
// autostart and autostop at 0 dB, autostop time 5 s.
MeasuringGroup* addMeasuringGroup(int startMode, int stopMode, int loggingMode = -1)
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    // The outputs have to exist before the first update: a group without them is set up with flag
    // 1 in place of the loudness flag 2.
    group->buildLoudnessOutputs();
    LoudnessLoudnessType* standard = group->standard();
    standard->getTestTimeControlStartAttribute()->setValue(TestTimeControlStart(startMode));
    standard->getTestTimeControlStopAttribute()->setValue(TestTimeControlStop(stopMode));
    standard->getAutostartLevelAttribute()->setValue(0.0f);
    standard->getAutostopLevelAttribute()->setValue(0.0f);
    standard->getAutostopTimeAttribute()->setValue(5);
    // The default of -1 adds no instrument at all; 0 is a real mode and adds an instrument that is
    // switched off.
    if (loggingMode >= 0)
        group->addLoggingInstrument(LoggingMode(loggingMode));
    return group;
}

// The preset's timecode group brought to the status by LTC readings; none for -1.
MeasuringGroup* addTimecodeGroupWithStatus(int status)
{
    // Returns null here, so callers must check the pointer before they use the group.
    if (status == NoTimecodeGroup)
        return nullptr;
    MeasuringGroup* group = MeasurementTest::addTimecodeGroup();
    // Frame 5 lies within the first second, so it starts at once; frame 250 is a jump
    // from frame 0, reported at the seventh reading.
    const QList<int> frames = status == 1 ? QList<int>{5, 6}
        : status == 2                     ? QList<int>{5}
        : status == 3                     ? QList<int>{5, 5, 5, 5, 5}
        : status == 4                     ? QList<int>{250, 250, 250, 250, 250, 250, 250}
                                          : QList<int>{};
    // Status 0 has an empty list, so the group stays without a reading. Frames are split at 25 per
    // second: 250 is sent as 10 s, frame 0, and 6 as 0 s, frame 6.
    for (int frame : frames) {
        MeasurementTest::setLtc(group, 0, 0, frame / 25, frame % 25);
        group->update(true);
    }
    return group;
}

// One frame of the group alone: the clock moves on, then update and per-frame step.
void step(AudioGroup* group, int ms = 20)
{
    // The clock moves first, so update and onVSync of this frame both see the new time. Five
    // default steps make 100 ms, the distance between two samples; a large value such as 4000 lets
    // the time pass within a single frame.
    TestSupport::clockMicroseconds += qint64(ms) * 1000;
    group->update(false);
    group->onVSync();
}

// Frames until the group has built that many more samples (at most 100 frames).
void stepUntilSamples(MeasuringGroup* group, int samples)
{
    // 100 frames of 20 ms are 2 s, room for about 20 samples. If fewer are built the loop ends
    // without a failure, so the checks after the call must show that the samples really came.
    for (int frame = 0; frame < 100 && samples > 0; ++frame) {
        // A new sample is recognised by its changed timestamp. This also works after a reset,
        // which sets the timestamp to 0, because the next sample has a time above 0 again.
        const quint64 before = group->getLastLoudness().timestamp;
        step(group);
        if (group->getLastLoudness().timestamp != before)
            --samples;
    }
}

// Matches the beginning of a line only, since the start and stop messages go on with a time that
// differs from run to run.
int countLines(const QStringList& lines, const QString& start)
{
    int count = 0;
    for (const QString& line : lines)
        count += line.startsWith(start) ? 1 : 0;
    return count;
}

// Qt Test runs the private slots as tests and feeds a slot from the one with the same name plus
// _data. It calls init and cleanup around each data row, so a row starts with a fresh store and no
// groups of its predecessor. As the class is declared in a source file, its moc output has to be
// included at the end.
class TestAudioGroupMeasurement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void setUpFlags_data();
    void setUpFlags();
    void relativeGateNeedsTheLoudnessSetUp();
    void timecodeGroupUpdatesFirst();
    void nothingWhileAMenuIsShown();
    void decisionTable_data();
    void decisionTable();
    void autostartFiresOnce();
    void autostopAfterMoreThanTheAutostopTime();
    void samplesEveryHundredMsInBatchesOfFive();
    void levelsAreOffsetByTheTargetOnAnAbsoluteScale_data();
    void levelsAreOffsetByTheTargetOnAnAbsoluteScale();
    void maximaHoldUntilReset();
    void resetStartsANewProgramme();
    void stopWhileLoggingEndsAtTheNextSample_data();
    void stopWhileLoggingEndsAtTheNextSample();
    void stopWhileStoppedLeavesTheNextRunAlone();
    void startWithAPendingStopLogsOnlyTheStart();
    void recalculationRestartFlushesDirectly();
    void loggingEnabledByMode_data();
    void loggingEnabledByMode();
    void withoutAStoreNothingIsSent();
    void badInputIsHarmless_data();
    void badInputIsHarmless();

private:
    // Created in init and destroyed in cleanup after the groups. The test without a store resets
    // it early; the second reset in cleanup then does nothing.
    std::unique_ptr<ScriptedLoudnessLog> m_store;
};

void TestAudioGroupMeasurement::initTestCase()
{
    MeasurementTest::prepare();
}

void TestAudioGroupMeasurement::init()
{
    // Put back before the store or a group exists, so timestamps and programme numbers do not
    // depend on how far an earlier row moved the clock.
    TestSupport::clockMicroseconds = StartUs;
    m_store = std::make_unique<ScriptedLoudnessLog>();
}

// The groups go first: a registered group unregisters from the store as it goes.
void TestAudioGroupMeasurement::cleanup()
{
    MeasurementTest::cleanUp();
    m_store.reset();
}

void TestAudioGroupMeasurement::cleanupTestCase()
{
    g_configManager.terminate();
}

// The expected flags are sums of bits: 1 for a group without loudness measurement, 2 for loudness,
// 4 for recalculation and 8 for logging. Recalculation with a timecode group gives 2 + 4 + 8 = 14
// although no logging instrument is present, so recalculation brings logging with it.
void TestAudioGroupMeasurement::setUpFlags_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("outputs");
    QTest::addColumn<int>("startMode");
    QTest::addColumn<bool>("timecodeGroup");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<int>("flags");
    QTest::newRow("SPL") << "SPL" << true << 0 << false << "" << 1;
    QTest::newRow("no outputs") << "EBU" << false << 0 << false << "" << 1;
    QTest::newRow("outputs") << "EBU" << true << 0 << false << "" << 2;
    QTest::newRow("recalculation with a timecode group") << "EBU" << true << 5 << true << "" << 2 + 4 + 8;
    QTest::newRow("recalculation without a timecode group") << "EBU" << true << 5 << false << "" << 2;
    // Start mode 4 also uses timecode but does not recalculate, so the timecode group alone must
    // not set bits 4 and 8.
    QTest::newRow("timecode without recalculation") << "EBU" << true << 4 << true << "" << 2;
    QTest::newRow("USB logging") << "ITU_BS_1771" << true << 0 << false << "USB" << 2 + 8;
    QTest::newRow("IP logging") << "EBU" << true << 0 << false << "IP" << 2 + 8;
    // An instrument that is present but switched off leaves the logging bit clear.
    QTest::newRow("logging off") << "EBU" << true << 0 << false << "off" << 2;
    QTest::newRow("chart recorder") << "EBU" << true << 0 << false << "ChartInstrument" << 2 + 8;
}

void TestAudioGroupMeasurement::setUpFlags()
{
    QFETCH(QString, standard);
    QFETCH(bool, outputs);
    QFETCH(int, startMode);
    QFETCH(bool, timecodeGroup);
    QFETCH(QString, extra);
    QFETCH(int, flags);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), standard);
    if (outputs)
        group->buildLoudnessOutputs();
    // The standard can be null, so the start mode is set only where there is a loudness type to
    // hold it.
    if (group->standard())
        group->standard()->getTestTimeControlStartAttribute()->setValue(TestTimeControlStart(startMode));
    if (timecodeGroup)
        MeasurementTest::addTimecodeGroup();
    const QStringList modes{"off", "USB", "IP"};
    // The position in the list is the mode itself: off is 0, USB 1 and IP 2, so the order of the
    // list must follow the enumeration. Other non-empty names become a plain named instrument, and
    // an empty one adds nothing.
    if (modes.contains(extra))
        group->addLoggingInstrument(LoggingMode(modes.indexOf(extra)));
    else if (!extra.isEmpty())
        group->addInstrument(new NamedInstrument(extra));

    QCOMPARE(group->getLoudnessSetup(), 0);
    updateAudioGroups();
    // The second pass must change nothing: the flags stay the same and the store still sees a
    // single registration.
    updateAudioGroups();
    QCOMPARE(group->getLoudnessSetup(), flags);
    m_store->sync();
    const QList<ScriptedLoudnessLog::Call> registrations = m_store->calls(QStringLiteral("slotRegisterAudioGroup"));
    // A group with flag 1 has nothing for the store and does not register. The others register
    // once, by a call made on the caller's thread.
    QCOMPARE(registrations.size(), flags == 1 ? 0 : 1);
    if (!registrations.isEmpty()) {
        QCOMPARE(registrations.first().group, static_cast<AudioGroup*>(group));
        QVERIFY(!registrations.first().onStoreThread);
    }
}

void TestAudioGroupMeasurement::relativeGateNeedsTheLoudnessSetUp()
{
    MeasuringGroup* group = addMeasuringGroup(1, 0);
    // A list shorter than three entries yields null from value(), the cast passes it on, and the
    // check below fails cleanly without a crash.
    auto* integrated = dynamic_cast<IntegratedOutputData*>(group->getLoudnessOutputDatas().value(2));
    QVERIFY(integrated);
    // One histogram entry moves the output's own relative gate away from -300. That way the next
    // comparison proves that the group holds the value back until its first update, and not that
    // the output has none.
    integrated->addHisto(400);
    integrated->updateSum();
    QVERIFY(integrated->getGateRelative() != -300.0f);
    QCOMPARE(group->getIntegratedRelativeGate(), -300.0f);
    group->update(false);
    QCOMPARE(group->getIntegratedRelativeGate(), integrated->getGateRelative());
}

// The measuring group comes first in the preset; it asks for the recalculation status
// of the frame the timecode group read in this very frame.
void TestAudioGroupMeasurement::timecodeGroupUpdatesFirst()
{
    addMeasuringGroup(5, 0);
    MeasuringGroup* timecode = MeasurementTest::addTimecodeGroup();
    MeasurementTest::setLtc(timecode, 0, 0, 0, 5);
    updateAudioGroups();
    const QList<ScriptedLoudnessLog::Call> asked = m_store->calls(QStringLiteral("getRecalculationStatus"));
    // One question per frame. With the groups updated in preset order, the measuring group would
    // ask before frame 5 had been read.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().frame, 5);
    QVERIFY(!asked.first().onStoreThread);
}

void TestAudioGroupMeasurement::nothingWhileAMenuIsShown()
{
    MeasuringGroup* group = addMeasuringGroup(0, 0);
    MeasuringGroup* timecode = MeasurementTest::addTimecodeGroup();
    // The reading is already waiting while the menu is open. The frame count staying at 0 shows
    // that the timecode group is skipped too, and the later 5 shows that the reading was not lost.
    MeasurementTest::setLtc(timecode, 0, 0, 0, 5);
    Instruments instruments;
    instruments.showNewMenu(true);
    updateAudioGroups();
    QCOMPARE(group->getLoudnessSetup(), 0);
    QCOMPARE(timecode->getTimecodeFrames(), 0);
    instruments.showNewMenu(false);
    updateAudioGroups();
    QCOMPARE(group->getLoudnessSetup(), 2);
    QCOMPARE(timecode->getTimecodeFrames(), 5);
}

// Timecode status is 0 without a reading, 1 running, 2 started, 3 stopped and 4 jumped. The
// store's recalculation answer is 0 for none, 1 for an empty history, 2 inside it, 3 just after it
// and 4 outside. The column started counts a start made by the decision itself, so a group that
// simply keeps running has false there.
void TestAudioGroupMeasurement::decisionTable_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<int>("stopMode");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("timecodeStatus");
    QTest::addColumn<int>("recalculation");
    QTest::addColumn<bool>("runningAfter");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("resets");
    const int none = NoTimecodeGroup;
    // Stopped: the start modes.
    QTest::newRow("0 starts") << 0 << 0 << false << Silence << none << 0 << true << true << 0;
    // Full level, a starting timecode and an empty history are offered together, so the row shows
    // that none of the other modes' triggers reaches mode 1.
    QTest::newRow("1 never starts") << 1 << 0 << false << FullScale << 2 << 1 << false << false << 0;
    QTest::newRow("2 level equal starts") << 2 << 0 << false << FullScale << none << 0 << true << true << 0;
    QTest::newRow("2 level below") << 2 << 0 << false << MinusTwenty << none << 0 << false << false << 0;
    QTest::newRow("2 silence") << 2 << 1 << false << Silence << none << 0 << false << false << 0;
    // Unlike mode 2, mode 3 resets the loudness before it starts, hence the one reset expected
    // here.
    QTest::newRow("3 level equal resets and starts") << 3 << 0 << false << FullScale << none << 0 << true << true << 1;
    QTest::newRow("3 level below") << 3 << 2 << false << MinusTwenty << none << 0 << false << false << 0;
    QTest::newRow("4 timecode started") << 4 << 0 << false << Silence << 2 << 0 << true << true << 1;
    QTest::newRow("4 timecode jumped") << 4 << 3 << false << Silence << 4 << 0 << true << true << 1;
    // Mode 4 reacts to the moment of starting or jumping; timecode that is already running does
    // not start the group.
    QTest::newRow("4 timecode running") << 4 << 0 << false << Silence << 1 << 0 << false << false << 0;
    QTest::newRow("4 timecode stopped") << 4 << 0 << false << Silence << 3 << 0 << false << false << 0;
    QTest::newRow("4 no timecode group") << 4 << 0 << false << FullScale << none << 0 << false << false << 0;
    // Mode 5 is content with running timecode as long as the store's answer allows it, and it
    // starts without a reset, so the history is kept.
    QTest::newRow("5 running, history empty") << 5 << 0 << false << Silence << 1 << 1 << true << true << 0;
    QTest::newRow("5 started, inside history") << 5 << 0 << false << Silence << 2 << 2 << true << true << 0;
    QTest::newRow("5 jumped, just after history") << 5 << 3 << false << Silence << 4 << 3 << true << true << 0;
    QTest::newRow("5 running, outside history") << 5 << 0 << false << Silence << 1 << 4 << false << false << 0;
    QTest::newRow("5 timecode stopped") << 5 << 0 << false << Silence << 3 << 1 << false << false << 0;
    QTest::newRow("5 no timecode") << 5 << 0 << false << Silence << 0 << 1 << false << false << 0;
    QTest::newRow("5 store without answer") << 5 << 0 << false << Silence << 1 << 0 << false << false << 0;
    QTest::newRow("5 no timecode group") << 5 << 0 << false << FullScale << none << 1 << false << false << 0;
    // Running: the stop modes.
    QTest::newRow("stop 0 keeps running in silence") << 1 << 0 << true << Silence << 0 << 0 << true << false << 0;
    QTest::newRow("stop 1 level equal keeps running") << 1 << 1 << true << FullScale << none << 0 << true << false << 0;
    QTest::newRow("stop 1 level below stops") << 1 << 1 << true << MinusTwenty << none << 0 << false << false << 0;
    QTest::newRow("stop 1 silence stops") << 2 << 1 << true << Silence << none << 0 << false << false << 0;
    // A negative word has no logarithm either and must end up below the threshold like 0.
    QTest::newRow("stop 1 negative word is silence") << 1 << 1 << true << -5 << none << 0 << false << false << 0;
    QTest::newRow("stop 2 below, within the time") << 1 << 2 << true << MinusTwenty << none << 0 << true << false << 0;
    QTest::newRow("stop 3 timecode stopped") << 1 << 3 << true << FullScale << 3 << 0 << false << false << 0;
    // Status 0 from an existing group stops the measurement, while a preset with no timecode group
    // at all, three rows down, keeps it running.
    QTest::newRow("stop 3 no timecode") << 1 << 3 << true << FullScale << 0 << 0 << false << false << 0;
    QTest::newRow("stop 3 timecode running") << 1 << 3 << true << Silence << 1 << 0 << true << false << 0;
    QTest::newRow("stop 3 timecode started") << 1 << 3 << true << Silence << 2 << 0 << true << false << 0;
    QTest::newRow("stop 3 no timecode group") << 1 << 3 << true << Silence << none << 0 << true << false << 0;
    QTest::newRow("stop 3 jump: reset and start again") << 4 << 3 << true << Silence << 4 << 0 << true << true << 1;
    // The manual start mode would never start by itself, so the restart after a jump has to come
    // from the stop side.
    QTest::newRow("stop 3 jump, manual start: the same") << 1 << 3 << true << Silence << 4 << 0 << true << true << 1;
    // With recalculation the group logs, so a stop waits for the next sample, which is
    // due at once after a start.
    QTest::newRow("stop 3 jump, history empty: start goes on")
        << 5 << 3 << true << Silence << 4 << 1 << true << false << 0;
    // The answer 4 forbids going on, so the stop is not taken back as in the neighbouring rows and
    // takes effect with the sample due in this same frame.
    QTest::newRow("stop 3 jump, outside history: stop") << 5 << 3 << true << Silence << 4 << 4 << false << false << 0;
    QTest::newRow("stop 3 jump, inside history: go on") << 5 << 3 << true << Silence << 4 << 2 << true << false << 0;
    QTest::newRow("stop 3 jump, just after history: go on")
        << 5 << 3 << true << Silence << 4 << 3 << true << false << 0;
}

void TestAudioGroupMeasurement::decisionTable()
{
    QFETCH(int, startMode);
    QFETCH(int, stopMode);
    QFETCH(bool, running);
    QFETCH(int, word);
    QFETCH(int, timecodeStatus);
    QFETCH(int, recalculation);
    QFETCH(bool, runningAfter);
    QFETCH(bool, started);
    QFETCH(int, resets);
    MeasuringGroup* timecode = addTimecodeGroupWithStatus(timecodeStatus);
    if (timecode)
        QCOMPARE(timecode->getTimecodeStatus(), timecodeStatus);
    // Built after the timecode group has reached its status, so none of the readings above can
    // influence this group.
    MeasuringGroup* group = addMeasuringGroup(startMode, stopMode);
    m_store->setRecalculationStatus(recalculation);
    group->setLevelWord(word);
    // Works out the set-up flags first; the start below and the decision in onVSync depend on
    // them.
    group->update(false);
    if (running)
        group->start(false);

    // Capturing begins after the preparing start, so its message is not counted and only a start
    // made by onVSync is.
    TestSupport::MessageCapture messages;
    group->onVSync();
    QCOMPARE(group->isRunning(), runningAfter);
    QCOMPARE(countLines(messages.lines(), QStringLiteral("Start - Time: ")), started ? 1 : 0);
    m_store->sync();
    QCOMPARE(m_store->calls(QStringLiteral("slotResetLoudness")).size(), resets);
}

void TestAudioGroupMeasurement::autostartFiresOnce()
{
    MeasuringGroup* group = addMeasuringGroup(0, 0);
    step(group);
    QVERIFY(group->isRunning());
    // No logging is set up here, so the stop takes effect at once and does not wait for a sample.
    // The five further frames would each be a chance for mode 0 to start again.
    group->stop();
    QVERIFY(!group->isRunning());
    for (int i = 0; i < 5; ++i)
        step(group);
    QVERIFY(!group->isRunning());
}

// The level watch counts whole seconds below the autostop level; a frame at the level
// starts the count again.
void TestAudioGroupMeasurement::autostopAfterMoreThanTheAutostopTime()
{
    MeasuringGroup* group = addMeasuringGroup(1, 2);
    group->update(false);
    group->start(false);
    group->setLevelWord(MinusTwenty);
    // Four whole seconds below the level are within the limit of 5.
    step(group, 4000);
    QVERIFY(group->isRunning());
    group->setLevelWord(FullScale);
    // This one frame at the level restarts the count. Without it the next step would bring the
    // total above 10 s and stop the group too early.
    step(group);
    group->setLevelWord(MinusTwenty);
    // 5999 ms count as 5 whole seconds, which is not more than 5. The last millisecond makes it 6
    // and stops the group, so the real limit is 6 s after the last frame at the level.
    step(group, 5999);
    QVERIFY(group->isRunning());
    step(group, 1);
    QVERIFY(!group->isRunning());
    QVERIFY(!group->getDurationWatch()->isRunning());
}

void TestAudioGroupMeasurement::samplesEveryHundredMsInBatchesOfFive()
{
    MeasuringGroup* group = addMeasuringGroup(1, 0, LoggingModeUsb);
    group->setLevelWord(FullScale);
    group->update(false);
    QCOMPARE(group->getLoudnessSetup(), 2 + 8);
    group->start(true);
    QVERIFY(group->getDurationWatch()->isRunning());
    QList<quint64> times;
    // 25 frames are 500 ms. Samples fall due at 20, 120, 220, 320 and 420 ms, so the fifth
    // completes the batch and the sixth, at 520 ms, lies just outside the loop.
    for (int frame = 0; frame < 25; ++frame) {
        step(group);
        const quint64 time = group->getLastLoudness().timestamp;
        if (times.isEmpty() || times.last() != time)
            times << time;
        // With four samples built nothing may have been sent yet; a batch goes out whole.
        if (times.size() == 4) {
            m_store->sync();
            QVERIFY(m_store->calls(QStringLiteral("slotInsert")).isEmpty());
        }
    }
    m_store->sync();
    const QList<ScriptedLoudnessLog::Call> inserts = m_store->calls(QStringLiteral("slotInsert"));
    QCOMPARE(inserts.size(), 1);
    const ScriptedLoudnessLog::Call& batch = inserts.first();
    QVERIFY(!batch.onStoreThread);
    QCOMPARE(batch.name, group->getObjectName());
    QCOMPARE(batch.mode, 0);
    QCOMPARE(batch.samples.size(), 5);
    // In milliseconds: the first sample is built in the first frame, 20 ms after the start, and
    // the others follow at exactly 100 ms.
    const quint64 first = StartUs / 1000 + 20;
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(batch.samples.at(i).timestamp, first + 100 * i);
        // Event bit 1 marks a start and belongs to the first sample of the run alone.
        QCOMPARE(batch.samples.at(i).events, quint32(i == 0 ? 1 : 0));
        QCOMPARE(batch.samples.at(i).programId, int(StartUs / 1000000));
        // Without a timecode group the sample carries -1 as its frame, not 0, which would be a
        // valid position.
        QCOMPARE(batch.samples.at(i).frame, -1);
    }
    // The group also keeps a queue of its own, emptied one sample per call. It holds the same five
    // samples, and the sixth call finds it empty and returns false.
    for (int i = 0; i < 5; ++i)
        QVERIFY(group->insertLoudness());
    QVERIFY(!group->insertLoudness());
}

// With a target of -23, a level of -20 becomes -20 + 23 = 3 on the absolute scale and stays -20 on
// the relative one.
void TestAudioGroupMeasurement::levelsAreOffsetByTheTargetOnAnAbsoluteScale_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<float>("momentary");
    QTest::newRow("absolute scale") << "Abs" << -20.0f + 23.0f;
    QTest::newRow("relative scale") << "Rel" << -20.0f;
}

void TestAudioGroupMeasurement::levelsAreOffsetByTheTargetOnAnAbsoluteScale()
{
    QFETCH(QString, scale);
    QFETCH(float, momentary);
    MeasuringGroup* group = addMeasuringGroup(0, 0, LoggingModeIp);
    group->standard()->getScaleNameAttribute()->setValue(scale);
    QCOMPARE(group->standard()->getTargetLevel(), -23);
    group->setMomentaryWord(MinusTwenty);
    step(group);
    QVERIFY(group->isRunning());
    QVERIFY(qAbs(group->getLastLoudness().M400ms - momentary) < 0.05f);
    // The maximum passes through the same offset, so after one sample it equals the momentary
    // value.
    QCOMPARE(group->getLastLoudness().MMax, group->getLastLoudness().M400ms);
}

void TestAudioGroupMeasurement::maximaHoldUntilReset()
{
    MeasuringGroup* group = addMeasuringGroup(0, 0, LoggingModeIp);
    QList<float> maxima;
    // The divisors give about -30, -20 and -25 dB, since 20 * log10(31.6) is 30 and 20 *
    // log10(17.8) is 25. The maxima must therefore read -30, -20 and again -20.
    for (int word : {int(FullScale / 31.6), MinusTwenty, int(FullScale / 17.8)}) {
        group->setMomentaryWord(word);
        stepUntilSamples(group, 1);
        maxima << group->getLastLoudness().MMax;
    }
    QVERIFY(qAbs(maxima.at(0) + 30.0f) < 0.1f);
    QVERIFY(qAbs(maxima.at(1) + 20.0f) < 0.1f);
    QCOMPARE(maxima.at(2), maxima.at(1));
    // -999 is the value of a maximum that has had no measurement yet.
    QCOMPARE(group->getLastLoudness().TPMax, -999.0f);
    group->resetLoudness();
    stepUntilSamples(group, 1);
    // The word is still the last one of the loop, so after the reset the maximum falls to -25 and
    // no longer remembers -20.
    QVERIFY(qAbs(group->getLastLoudness().MMax + 25.0f) < 0.1f);
}

void TestAudioGroupMeasurement::resetStartsANewProgramme()
{
    MeasuringGroup* group = addMeasuringGroup(0, 0, LoggingModeIp);
    stepUntilSamples(group, 2);
    const int programme = group->getLastLoudness().programId;
    // The programme number is the clock in whole seconds, so moving it by exactly 3 s must raise
    // the number by 3.
    TestSupport::clockMicroseconds += 3000000;
    group->resetLoudness();
    QCOMPARE(group->getDurationWatch()->getSeconds(), 0);
    QCOMPARE(group->getLastLoudness().timestamp, quint64(0));
    stepUntilSamples(group, 1);
    QCOMPARE(group->getLastLoudness().programId, programme + 3);
    // Event bit 4 marks the reset. The start bit is absent because the group went on running
    // through it.
    QCOMPARE(group->getLastLoudness().events, quint32(4));
    QVERIFY(group->isRunning());
    m_store->sync();
    const QList<ScriptedLoudnessLog::Call> resets = m_store->calls(QStringLiteral("slotResetLoudness"));
    QCOMPARE(resets.size(), 1);
    QVERIFY(!resets.first().onStoreThread);
    // The reset dropped the two samples before it.
    stepUntilSamples(group, 4);
    m_store->sync();
    // Four samples together with the one after the reset fill a batch of five. Had the two older
    // samples survived, one of them would be first and would not carry the reset bit.
    QCOMPARE(m_store->calls(QStringLiteral("slotInsert")).value(0).samples.first().events, quint32(4));
}

// The number of samples decides which way the stop reaches the store: two are still waiting and
// can carry the stop bit themselves, while five have just been sent as a batch and can no longer
// be changed by the group.
void TestAudioGroupMeasurement::stopWhileLoggingEndsAtTheNextSample_data()
{
    QTest::addColumn<int>("samples");
    QTest::newRow("two pending samples") << 2;
    QTest::newRow("none pending after a batch") << 5;
}

void TestAudioGroupMeasurement::stopWhileLoggingEndsAtTheNextSample()
{
    QFETCH(int, samples);
    MeasuringGroup* group = addMeasuringGroup(1, 0, LoggingModeUsb);
    group->update(false);
    group->start(true);
    stepUntilSamples(group, samples);
    m_store->sync();
    // Registration and the first batch are forgotten here, so the count of one below covers what
    // the stop alone causes.
    m_store->clear();
    // Asked again before the next sample, it stays one stop.
    group->stop();
    group->stop();
    // While logging, stop is a request: the duration watch halts at once, but the group stays
    // running until the next sample is due.
    QVERIFY(group->isRunning());
    QVERIFY(!group->getDurationWatch()->isRunning());
    TestSupport::MessageCapture messages;
    stepUntilSamples(group, 1);
    QVERIFY(!group->isRunning());
    QCOMPARE(group->getLastLoudness().events, quint32(2));
    QCOMPARE(countLines(messages.lines(), QStringLiteral("Stop - Time: ")), 1);
    m_store->sync();
    const QList<ScriptedLoudnessLog::Call> calls = m_store->calls();
    QCOMPARE(calls.size(), 1);
    QVERIFY(!calls.first().onStoreThread);
    // With two pending samples the early batch goes out and its last sample carries bit 2. After a
    // full batch nothing is pending, so the store is asked to mark the stop by the group's name.
    if (samples == 2) {
        QCOMPARE(calls.first().member, QStringLiteral("slotInsert"));
        QCOMPARE(calls.first().samples.size(), 2);
        QCOMPARE(calls.first().samples.at(0).events, quint32(1));
        QCOMPARE(calls.first().samples.at(1).events, quint32(2));
    } else {
        QCOMPARE(calls.first().member, QStringLiteral("setStopEvent"));
        QCOMPARE(calls.first().name, group->getObjectName());
    }
    // The stop sample itself was not logged.
    for (int i = 0; i < samples; ++i)
        QVERIFY(group->insertLoudness());
    // Only the samples from before the stop were queued, two or five depending on the row.
    QVERIFY(!group->insertLoudness());
}

void TestAudioGroupMeasurement::stopWhileStoppedLeavesTheNextRunAlone()
{
    MeasuringGroup* group = addMeasuringGroup(1, 0, LoggingModeUsb);
    group->update(false);
    // A stop on a group that is not running must not be kept as a request, or the first sample of
    // the next run would end it.
    group->stop();
    group->start(true);
    stepUntilSamples(group, 2);
    QVERIFY(group->isRunning());
    QVERIFY(group->insertLoudness());
    // The second sample carries neither the start bit, which went to the first, nor a stop bit.
    QCOMPARE(group->getLastLoudness().events, quint32(0));
    m_store->sync();
    QVERIFY(m_store->calls(QStringLiteral("setStopEvent")).isEmpty());
}

// A timecode jump while logging asks for a stop, a reset and a start in one frame.
void TestAudioGroupMeasurement::startWithAPendingStopLogsOnlyTheStart()
{
    // Frames 5 and 6 leave the timecode running, so the jump made later is the first event that
    // mode 4 and stop mode 3 can react to.
    MeasuringGroup* timecode = addTimecodeGroupWithStatus(1);
    MeasuringGroup* group = addMeasuringGroup(4, 3, LoggingModeIp);
    group->update(false);
    group->start(true);
    stepUntilSamples(group, 2);
    // The request stays open because the next sample is not yet due; the jump must replace it.
    group->stop();
    MeasurementTest::setLtc(timecode, 0, 0, 30, 0);
    // A jump is reported only after several readings. The countdown limits the loop, and the
    // comparison after it fails if the status was not reached.
    for (int i = 0; i < TimecodeState::JumpCountdown && timecode->getTimecodeStatus() != 4; ++i)
        timecode->update(true);
    QCOMPARE(timecode->getTimecodeStatus(), int(TimecodeState::StatusJumped));
    step(group);
    QVERIFY(group->isRunning());
    // Exactly 1: the start bit alone, without the 2 of the abandoned stop or the 4 of the reset.
    QCOMPARE(group->getLastLoudness().events, quint32(1));
    // 30 s at 25 frames per second is frame 750, so the new run begins at the place jumped to.
    QCOMPARE(group->getLastLoudness().frame, 750);
    QVERIFY(group->insertLoudness());
    m_store->sync();
    QCOMPARE(m_store->calls(QStringLiteral("setStopEvent")).size(), 0);
    QCOMPARE(m_store->calls(QStringLiteral("slotResetLoudness")).size(), 1);
}

// The measurement runs with timecode while the store has no history; once the frame
// lies inside the history, the pending samples go to the store directly and the next
// batch replaces the history (mode 4); a jump inside the history restarts again.
void TestAudioGroupMeasurement::recalculationRestartFlushesDirectly()
{
    MeasuringGroup* timecode = addTimecodeGroupWithStatus(4);
    MeasuringGroup* group = addMeasuringGroup(5, 0);
    m_store->setRecalculationStatus(1);
    step(group);
    // No logging instrument was added; the logging bit comes from start mode 5 together with the
    // timecode group.
    QCOMPARE(group->getLoudnessSetup(), 2 + 4 + 8);
    QVERIFY(group->isRunning());
    // The frame that started the group already built one sample, so two are pending now.
    stepUntilSamples(group, 1);
    m_store->sync();
    m_store->clear();

    m_store->setRecalculationStatus(2);
    // 10 s and frame 1 is frame 251, the direct successor of 250. The restart below is therefore
    // caused by the changed answer of the store and not by another jump.
    MeasurementTest::setLtc(timecode, 0, 0, 10, 1);
    timecode->update(true);
    step(group);
    m_store->sync();
    QList<ScriptedLoudnessLog::Call> inserts = m_store->calls(QStringLiteral("slotInsert"));
    QCOMPARE(inserts.size(), 1);
    QVERIFY(!inserts.first().onStoreThread);
    QCOMPARE(inserts.first().samples.size(), 2);
    QCOMPARE(inserts.first().mode, 0);

    // The restart made one sample due at once. With nine more there are ten, which is two batches
    // after the flush: the first replaces the history and the second is an ordinary insert again.
    stepUntilSamples(group, 9);
    m_store->sync();
    inserts = m_store->calls(QStringLiteral("slotInsert"));
    QCOMPARE(inserts.size(), 3);
    QVERIFY(!inserts.at(1).onStoreThread);
    QCOMPARE(inserts.at(1).mode, AudioGroup::RecalcInsertMode);
    QCOMPARE(inserts.at(2).mode, 0);

    // Still inside the history, but the timecode jumped.
    MeasurementTest::setLtc(timecode, 0, 0, 40, 0);
    timecode->update(true);
    QCOMPARE(timecode->getTimecodeStatus(), int(TimecodeState::StatusJumped));
    m_store->clear();
    // Only update runs here and the clock stands still, so the insert counted below is the
    // restart's own flush and not a batch that became full.
    group->update(false);
    m_store->sync();
    QCOMPARE(m_store->calls(QStringLiteral("slotInsert")).size(), 1);
    QVERIFY(!m_store->calls(QStringLiteral("slotInsert")).first().onStoreThread);
    // Leaving the history and coming back restarts once.
    MeasurementTest::setLtc(timecode, 0, 0, 40, 1);
    // Frame 1001 follows 1000, so the jump is over and what follows depends on the store's answer
    // alone.
    timecode->update(true);
    m_store->setRecalculationStatus(4);
    group->update(false);
    m_store->setRecalculationStatus(2);
    m_store->clear();
    group->update(false);
    // The second update sees the same answer as the first and must not restart again; the expected
    // count stays 1.
    group->update(false);
    m_store->sync();
    QCOMPARE(m_store->calls(QStringLiteral("slotInsert")).size(), 1);
}

// The two result columns belong to the argument of isLoggingEnabled, true when USB is present. USB
// logging depends on it, IP logging does not, and a value outside the known modes counts as off.
void TestAudioGroupMeasurement::loggingEnabledByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withUsb");
    QTest::addColumn<bool>("withoutUsb");
    QTest::newRow("off") << int(LoggingModeOff) << false << false;
    QTest::newRow("USB") << int(LoggingModeUsb) << true << false;
    QTest::newRow("IP") << int(LoggingModeIp) << true << true;
    QTest::newRow("unknown mode") << 3 << false << false;
}

void TestAudioGroupMeasurement::loggingEnabledByMode()
{
    QFETCH(int, mode);
    QFETCH(bool, withUsb);
    QFETCH(bool, withoutUsb);
    MeasuringGroup* group = MeasurementTest::addGroup();
    QVERIFY(!group->isLoggingEnabled(true));
    QVERIFY(!group->isTPRequired());
    LoggingInstrument* logging = group->addLoggingInstrument(LoggingMode(mode));
    QCOMPARE(group->getLoggingInstrument(), logging);
    QCOMPARE(group->isLoggingEnabled(true), withUsb);
    QCOMPARE(group->isLoggingEnabled(false), withoutUsb);
    // True for each row, off and unknown included: the presence of a logging instrument decides
    // here, not its mode.
    QVERIFY(group->isTPRequired());
}

// Batches, flushes, stop events and status questions all find no store.
void TestAudioGroupMeasurement::withoutAStoreNothingIsSent()
{
    // Destroyed before any group exists, so no group in this test ever registers.
    m_store.reset();
    MeasurementTest::addTimecodeGroup();
    MeasuringGroup* group = addMeasuringGroup(5, 0, LoggingModeUsb);
    step(group);
    QCOMPARE(group->getLoudnessSetup(), 2 + 4 + 8);
    // Mode 5 needs an answer from the store to start. Without one the group stays stopped, and the
    // run below is started by hand.
    QVERIFY(!group->isRunning());
    group->start(true);
    // Seven samples pass through a full batch of five and leave two pending, so the stop has
    // something to flush as well.
    stepUntilSamples(group, 7);
    group->stop();
    stepUntilSamples(group, 1);
    QVERIFY(!group->isRunning());
    // A run without a sample: its one sample carries start and stop.
    group->start(true);
    group->stop();
    stepUntilSamples(group, 1);
    QVERIFY(!group->isRunning());
    // Start and stop are asked for before a sample is due, so both bits meet in one sample: 1 | 2
    // = 3.
    QCOMPARE(group->getLastLoudness().events, quint32(1 | 2));
}

void TestAudioGroupMeasurement::badInputIsHarmless_data()
{
    QTest::addColumn<QString>("outputs");
    QTest::addColumn<bool>("loudnessProgram");
    QTest::newRow("momentary only") << "momentary" << true;
    QTest::newRow("placeholders everywhere") << "placeholders" << true;
    QTest::newRow("every output at another position") << "reversed" << true;
    QTest::newRow("no loudness program") << "all" << false;
}

// Each row spoils one input before the first update, so the set-up already works with the damaged
// outputs or the missing program. The group must still run and deliver its batches on time.
void TestAudioGroupMeasurement::badInputIsHarmless()
{
    QFETCH(QString, outputs);
    QFETCH(bool, loudnessProgram);
    // Timecode modes without a timecode group do nothing either.
    MeasuringGroup* group = addMeasuringGroup(4, 3, LoggingModeIp);
    QList<OutputData*> list = group->getLoudnessOutputDatas();
    if (outputs == QLatin1String("momentary")) {
        // Keeps the first output, the momentary one, so the other positions do not exist.
        list = list.mid(0, 1);
    } else if (outputs == QLatin1String("placeholders")) {
        for (OutputData*& output : list)
            output = new EmptyOutputData;
    } else if (outputs == QLatin1String("reversed")) {
        // The outputs are all present but mostly of another type than their position calls for, so
        // the group may not rely on the position alone.
        std::reverse(list.begin(), list.end());
    }
    group->setLoudnessOutputDatas(list);
    if (!loudnessProgram)
        group->setSplDsp(nullptr);
    group->setLevelWord(FullScale);
    group->update(false);
    group->start(true);
    stepUntilSamples(group, 12);
    QVERIFY(group->isRunning());
    const LoudnessSet last = group->getLastLoudness();
    QVERIFY(last.timestamp > 0);
    // Placeholders supply no measurement, so the values stay exactly 0 and no offset or rounding
    // is expected.
    if (outputs == QLatin1String("placeholders")) {
        QCOMPARE(last.M400ms, 0.0f);
        QCOMPARE(last.I, 0.0f);
    }
    m_store->sync();
    // Twelve samples make two full batches of five; the remaining two are still pending and are
    // not sent.
    QCOMPARE(m_store->calls(QStringLiteral("slotInsert")).size(), 2);
}

// Enters the class in the test registry, which is how it gets run without a main function here.
QUILLON_TEST(TestAudioGroupMeasurement)

} // namespace AudioGroupMeasurementTest

#include "tst_audiogroupmeasurement.moc"
