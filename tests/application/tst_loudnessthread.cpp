/*
 * Tests the loudness store, which keeps a cache of records per registered group and derives run
 * time, timecode range, recalculation status and logging state from it. Records made by the
 * helpers go in through slotInsert(). The checks read the result back through the store's getters,
 * through an entry held between lockGroup() and releaseGroup(), or from recording outputs that log
 * what the store calls on them. Most tests build a StoreFixture, which publishes a store through
 * g_loudnessThread and registers one group named Main. The last two tests mix inserts, reads,
 * polls and registrations on several threads.
 */
#include "loudnesscache.h"
#include "measuringgroup.h"
#include "metertables.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/maxoutputdata.h"
#include "utility/scalemanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QObject>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

const QString Main = QStringLiteral("Main");
const quint64 T0 = 1700000000000ULL;
const quint32 Start = AudioGroup::LoudnessEventStart;
const quint32 Stop = AudioGroup::LoudnessEventStop;
const quint32 Reset = AudioGroup::LoudnessEventReset;

// What the store hands to a group's integrated output.
class RecordingIntegrated : public IntegratedOutputData
{
public:
    RecordingIntegrated()
        : IntegratedOutputData(nullptr, nullptr, nullptr)
    {
    }
    void addHisto(int bin) override { added.append(bin); }
    void removeFromHisto(int bin) override { removed.append(bin); }
    void updateSum() override { ++sums; }

    QList<int> added;
    QList<int> removed;
    int sums = 0;
};

class RecordingMax : public MaxOutputData
{
public:
    void update() override { }
    void resetWithValue(float db) override { values.append(db); }

    QList<float> values;
};

// An instrument of a class the group keeps that shows the maxima.
class MaxInstrument : public StubInstrument
{
public:
    explicit MaxInstrument(const QString& className)
        : StubInstrument(className)
    {
    }
    bool isMaxRequired() override { return true; }
};

// A default LoudnessSet carries bin 0, so the helper writes -1, which stands for no bin, unless a
// test asks for one.
LoudnessSet record(quint64 ms, int frame, quint32 events = 0, qint32 bin = -1)
{
    LoudnessSet set;
    set.timestamp = ms;
    set.frame = frame;
    set.events = events;
    set.Ihisto = bin;
    return set;
}

// Records of consecutive frames, 100 ms apart, each with its frame as histogram bin.
QList<LoudnessSet> frames(int first, int last, float tp = 0.0f)
{
    // The frame serves as bin and as time step, so a list of removed bins reads as a list of
    // removed frames: frame 100 gets timestamp T0 + 10000 and bin 100. TP is the marker by which
    // the splice tests tell replayed records from the first ones.
    QList<LoudnessSet> sets;
    for (int frame = first; frame <= last; ++frame) {
        sets.append(record(T0 + quint64(frame) * 100, frame, 0, frame));
        sets.last().TP = tp;
    }
    return sets;
}

// Hands the records to the store in batches of five, as a measuring group does.
void feed(LoudnessThread& store, const QString& name, const QList<LoudnessSet>& sets)
{
    // mid() shortens the last batch when the count is no multiple of five: 31 records go in as six
    // batches of five and one of one. An empty list makes no call at all, so a test of empty input
    // has to call slotInsert() itself.
    for (qsizetype i = 0; i < sets.size(); i += 5)
        store.slotInsert(name, sets.mid(i, 5), 0);
}

QList<int> framesOf(const QList<LoudnessSet>& sets)
{
    QList<int> result;
    for (const LoudnessSet& set : sets)
        result.append(set.frame);
    return result;
}

bool inTimeOrder(const QList<LoudnessSet>& sets)
{
    for (qsizetype i = 1; i < sets.size(); ++i) {
        if (sets.at(i).timestamp < sets.at(i - 1).timestamp)
            return false;
    }
    return true;
}

// A store in the test's thread and the preset's group "Main" registered in it by its
// loudness set-up, with recording outputs in the places the store looks at (the DSP
// controller owns output data).
struct StoreFixture
{
    StoreFixture(TestTimeControlStart startMode, bool timecodeGroup,
                 const QString& scaleName = QStringLiteral("Rel"))
    {
        // The global is set before update(), because the group is registered during its first
        // loudness step and that registration has to end up in this store.
        g_loudnessThread = &store;
        if (timecodeGroup)
            MeasuringGroup::addTimecodeGroup(TestSupport::steppedClock);
        group = new MeasuringGroup(TestSupport::steppedClock);
        group->setObjectName(Main);
        g_configManager.addInstrumentGroup(group);
        LoudnessLoudnessType* standard = group->standard();
        standard->getTestTimeControlStartAttribute()->setValue(startMode);
        standard->getScaleNameAttribute()->setValue(scaleName);
        standard->getTargetLevelAttribute()->setValue(-23);
        // The place in the list decides what an output receives: the third is the integrated
        // histogram, the last three are the true peak, momentary and short-term maxima. The member
        // initialisers have created the recorders before this body runs.
        group->setLoudnessOutputDatas({nullptr, nullptr, integrated, nullptr, truePeakMax, momentaryMax, shortMax});
        // The first loudness step sets the group up, which registers it.
        group->update(false);
    }
    ~StoreFixture()
    {
        // The groups go while the global still points to a live store. The store is a member, so
        // it is destroyed after this body, when the global no longer refers to it.
        g_configManager.deleteInstrumentGroups();
        g_loudnessThread = nullptr;
    }

    LoudnessThread store;
    RecordingIntegrated* integrated = new RecordingIntegrated;
    RecordingMax* truePeakMax = new RecordingMax;
    RecordingMax* momentaryMax = new RecordingMax;
    RecordingMax* shortMax = new RecordingMax;
    MeasuringGroup* group = nullptr;
};

} // namespace

class TestLoudnessThread : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void reRegistrationContinuesFromTheCache_data();
    void reRegistrationContinuesFromTheCache();
    void runTimeFollowsStartAndStop_data();
    void runTimeFollowsStartAndStop();
    void trimsWallClockToThreeHours_data();
    void trimsWallClockToThreeHours();
    void trimsTimecodeByFrames();
    void fullCacheStaysInItsRoom();
    void recalculationStatusOfFrame_data();
    void recalculationStatusOfFrame();
    void spliceReplacesReplayedFrames_data();
    void spliceReplacesReplayedFrames();
    void spliceEndingBeforeItsStartChangesNothing();
    void resetFollowsLoggingState_data();
    void resetFollowsLoggingState();
    void dataRequestWakesOneWaiter_data();
    void dataRequestWakesOneWaiter();
    void unknownNamesAreReported();
    void badInputKeepsTheStoreUsable();
    void unregisteringWaitsForReaders();
    void concurrentFeedsKeepTimeOrder();
    void usbPollWhileGroupsComeAndGo();
};

void TestLoudnessThread::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    MeterTables::prepare();
    // "Abs" is an absolute scale, "Rel" a relative one.
    g_scaleManager.loadScales(QDir::cleanPath(TestSupport::testData("config/loudness/scales")) + '/');
}

void TestLoudnessThread::cleanupTestCase()
{
    g_configManager.terminate();
}

void TestLoudnessThread::reRegistrationContinuesFromTheCache_data()
{
    QTest::addColumn<QString>("scaleName");
    // The offset is what is added to a cached maximum on its way to the output: 0 on the relative
    // scale, the fixture's target level of -23 on the absolute one. A cached TPMax of -1 thus
    // arrives as -1 or as -24.
    QTest::addColumn<float>("offset");
    QTest::newRow("relative scale") << QStringLiteral("Rel") << 0.0f;
    QTest::newRow("absolute scale: target added") << QStringLiteral("Abs") << -23.0f;
}

void TestLoudnessThread::reRegistrationContinuesFromTheCache()
{
    QFETCH(QString, scaleName);
    QFETCH(float, offset);
    StoreFixture fixture(TestTimeControlStartManual, false, scaleName);
    fixture.group->addInstrument(new MaxInstrument(fixture.group->getInstrumentClassNames().first()));
    LoudnessThread& store = fixture.store;
    QList<LoudnessSet> sets{record(T0, -1, Start, 3), record(T0 + 1000, -1, 0, -1), record(T0 + 2500, -1, Stop, 5)};
    sets.last().TPMax = -1.0f;
    sets.last().MMax = -2.0f;
    sets.last().SMax = -3.0f;
    store.slotInsert(Main, sets, 0);
    store.slotSetLoggingMode(Main, LoggingModeIp);

    // Registering a name that is already known keeps its cache and logging state and brings the
    // group's outputs up to date from the records. The mode falls back to off while the state
    // stays at IP. The closed run lasts 2500 ms, which the stopwatch shows as 2 s because the
    // fraction is cut off.
    store.slotRegisterAudioGroup(fixture.group);

    QCOMPARE(store.getCacheSize(Main), 3);
    QCOMPARE(store.getTimerange(Main), 2);
    LoggingGroup* entry = store.lockGroup(Main);
    QVERIFY(entry);
    QCOMPARE(entry->loggingMode.load(), int(LoggingModeOff));
    QCOMPARE(entry->loggingState.load(), int(LoggingStateIp));
    QCOMPARE(entry->runTime, 2500);
    store.releaseGroup(entry);
    // The bin -1 is no bin.
    QCOMPARE(fixture.integrated->added, (QList<int>{3, 5}));
    // The recorder was in place during the insert too, so each bin reached the output once over
    // both steps, with a single sum update for the two.
    QCOMPARE(fixture.integrated->sums, 1);
    QCOMPARE(fixture.group->getDurationWatch()->getSeconds(), 2);
    QCOMPARE(fixture.truePeakMax->values, QList<float>{-1.0f + offset});
    QCOMPARE(fixture.momentaryMax->values, QList<float>{-2.0f + offset});
    QCOMPARE(fixture.shortMax->values, QList<float>{-3.0f + offset});
}

void TestLoudnessThread::runTimeFollowsStartAndStop_data()
{
    // A run counts from its start record to its stop record, or to the newest record while it is
    // still open. Time outside runs does not count, and the total is cut to whole seconds.
    QTest::addColumn<QList<quint64>>("offsetsMs");
    QTest::addColumn<QList<quint32>>("events");
    QTest::addColumn<bool>("stopDirectly");
    QTest::addColumn<int>("seconds");
    QTest::newRow("never started") << QList<quint64>{0, 1000, 9000} << QList<quint32>{0, 0, 0} << false << 0;
    QTest::newRow("open run") << QList<quint64>{0, 1500, 3700} << QList<quint32>{Start, 0, 0} << false << 3;
    QTest::newRow("closed run") << QList<quint64>{0, 1000, 2500, 9000} << QList<quint32>{Start, 0, Stop, 0} << false
                                << 2;
    // 1200 ms and 1900 ms make 3100 ms, so 3 s. Cutting each run to whole seconds first would give
    // 1 + 1 = 2, so the store has to add up in milliseconds.
    QTest::newRow("two runs add up") << QList<quint64>{0, 1200, 5000, 6900} << QList<quint32>{Start, Stop, Start, Stop}
                                     << false << 3;
    // Start wins over Stop in the same record, so the run is open from T0 and counts to the newest
    // record at 4000 ms.
    QTest::newRow("start and stop in one record starts")
        << QList<quint64>{0, 4000} << QList<quint32>{Start | Stop, 0} << false << 4;
    // The reset at 2000 drops the time before it and leaves the run open: 3500 - 2000 = 1500 ms,
    // shown as 1 s.
    QTest::newRow("reset starts the run anew") << QList<quint64>{0, 2000, 3500} << QList<quint32>{Start, Reset, 0}
                                               << false << 1;
    QTest::newRow("stop marked directly") << QList<quint64>{0, 1500, 3700} << QList<quint32>{Start, 0, 0} << true << 3;
    // The extra stop lands on the record at 9000, but the run already ended at 2500, so the result
    // stays at 2 s.
    QTest::newRow("direct stop while stopped") << QList<quint64>{0, 1000, 2500, 9000}
                                               << QList<quint32>{Start, 0, Stop, 0} << true << 2;
}

void TestLoudnessThread::runTimeFollowsStartAndStop()
{
    QFETCH(QList<quint64>, offsetsMs);
    QFETCH(QList<quint32>, events);
    QFETCH(bool, stopDirectly);
    QFETCH(int, seconds);
    StoreFixture fixture(TestTimeControlStartManual, false);
    LoudnessThread& store = fixture.store;
    QList<LoudnessSet> sets;
    for (qsizetype i = 0; i < offsetsMs.size(); ++i)
        sets.append(record(T0 + offsetsMs.at(i), -1, events.at(i)));
    feed(store, Main, sets);
    // setStopEvent() marks the newest cached record instead of adding one, so the cache size still
    // equals the number of records fed.
    if (stopDirectly)
        store.setStopEvent(Main);
    QCOMPARE(store.getTimerange(Main), seconds);
    const QList<LoudnessSet> cache = cacheOf(store, Main);
    QCOMPARE(cache.size(), sets.size());
    QCOMPARE(bool(cache.last().events & Stop), stopDirectly || (events.last() & Stop));
}

void TestLoudnessThread::trimsWallClockToThreeHours_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<bool>("timecodeGroup");
    QTest::newRow("wall clock") << int(TestTimeControlStartManual) << true;
    // Without a timecode group there is no frame rate to count frames with.
    QTest::newRow("timecode start, no timecode group") << int(TestTimeControlStartTimecode) << false;
}

void TestLoudnessThread::trimsWallClockToThreeHours()
{
    QFETCH(int, startMode);
    QFETCH(bool, timecodeGroup);
    StoreFixture fixture(TestTimeControlStart(startMode), timecodeGroup);
    LoudnessThread& store = fixture.store;
    // One run open since the oldest record, a record a second for 70 s, the newest
    // 3 h 1 min after the oldest.
    QList<LoudnessSet> sets;
    for (int second = 0; second <= 70; ++second)
        sets.append(record(T0 + quint64(second) * 1000, -1, second == 0 ? Start : 0));
    feed(store, Main, sets);
    QCOMPARE(store.getCacheSize(Main), 71);

    // The newest record lies 10860 s after the oldest, so the three-hour limit falls on second 60.
    // Seconds 0 to 60 go, that is 61 of 71 records, and 61 to 70 stay with the new one, which
    // makes 11.
    store.slotInsert(Main, {record(T0 + (3 * 3600 + 60) * 1000, -1)}, 0);

    // Gone: the oldest up to and including the first one 60 s after it.
    const QList<LoudnessSet> cache = cacheOf(store, Main);
    QCOMPARE(cache.size(), 71 - 61 + 1);
    QCOMPARE(cache.first().timestamp, T0 + 61000);
    LoggingGroup* entry = store.lockGroup(Main);
    // runTime holds the time of closed runs, of which there is none here. The open run lost its
    // start record, so it goes on from the new first record at index 0, and the range becomes
    // 10860 - 61 = 10799 s.
    QCOMPARE(entry->runTime, 0);
    QCOMPARE(entry->runStartIndex, 0);
    QCOMPARE(entry->writeIndex.load(), 0);
    store.releaseGroup(entry);
    QCOMPARE(store.getTimerange(Main), 3 * 3600 - 1);
}

void TestLoudnessThread::trimsTimecodeByFrames()
{
    StoreFixture fixture(TestTimeControlStartTimecode, true);
    LoudnessThread& store = fixture.store;
    // 100 ms apart at 25 frames per second; the newest 10800 s and one frame on.
    store.slotInsert(Main, {record(T0, 0), record(T0 + 100, 3), record(T0 + 200, 5)}, 0);
    QCOMPARE(store.getTimerange(Main), 0);
    // The newest frame is 270001, which puts the limit at frame 1. As with the wall clock, the
    // first record at or past the limit goes as well, so frames 0 and 3 are dropped and 5 becomes
    // the start.
    store.slotInsert(Main, {record(T0 + 10800100, 10800 * 25 + 1)}, 0);

    QCOMPARE(framesOf(cacheOf(store, Main)), (QList<int>{5, 10800 * 25 + 1}));
    QCOMPARE(store.getTimecodeStart(Main), 5);
    QCOMPARE(store.getTimecodeEnd(Main), 10800 * 25 + 1);
    // 270001 - 5 = 269996 frames, which at 25 a second are 10799.84 s, cut to 10799.
    QCOMPARE(store.getTimecodeRange(Main), 10800 * 25 - 4);
    QCOMPARE(store.getTimerange(Main), (10800 * 25 - 4) / 25);
}

// Trimming at the front and appending at the end for hours never grows the allocation.
void TestLoudnessThread::fullCacheStaysInItsRoom()
{
    StoreFixture fixture(TestTimeControlStartManual, false);
    LoudnessThread& store = fixture.store;
    QList<LoudnessSet> sets;
    // With the cache at its capacity, another ReservedRecords records still come in at the end
    // while old ones leave at the front. Room freed at the front has to be used again, or the list
    // would need a larger block and the capacity checked below would differ.
    for (int n = 0; n < LoudnessThread::ReservedRecords + LoudnessThread::CacheCapacity; ++n)
        sets.append(record(T0 + quint64(n) * 100, -1, n == 0 ? Start : 0));
    feed(store, Main, sets);
    const QList<LoudnessSet> cache = cacheOf(store, Main);
    QCOMPARE(cache.size(), LoudnessThread::CacheCapacity);
    QCOMPARE(cache.last().timestamp, sets.last().timestamp);
    QVERIFY(inTimeOrder(cache));
    LoggingGroup* entry = store.lockGroup(Main);
    QCOMPARE(entry->cache.capacity(), qsizetype(LoudnessThread::ReservedRecords));
    store.releaseGroup(entry);
}

void TestLoudnessThread::recalculationStatusOfFrame_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("status");
    // The cache holds frames 100 to 200.
    QTest::newRow("24 frames after the end") << false << 224 << int(RecalcStatusAfterEnd);
    // The last cached frame counts as after the end, not as inside: that status covers 200 to 224
    // here, and 225 falls outside it.
    QTest::newRow("the last frame") << false << 200 << int(RecalcStatusAfterEnd);
    QTest::newRow("25 frames after the end") << false << 225 << int(RecalcStatusElsewhere);
    QTest::newRow("inside") << false << 150 << int(RecalcStatusInside);
    QTest::newRow("the first frame") << false << 100 << int(RecalcStatusInside);
    QTest::newRow("before the first frame") << false << 99 << int(RecalcStatusElsewhere);
    // Frame 0 asks for the status kept from earlier inserts instead of a comparison with the
    // cached frames. Plain feeding leaves it at after the end.
    QTest::newRow("frame 0: the stored status") << false << 0 << int(RecalcStatusAfterEnd);
    QTest::newRow("empty cache") << true << 150 << int(RecalcStatusEmpty);
    QTest::newRow("empty cache, frame 0") << true << 0 << int(RecalcStatusEmpty);
}

void TestLoudnessThread::recalculationStatusOfFrame()
{
    QFETCH(bool, empty);
    QFETCH(int, frame);
    QFETCH(int, status);
    StoreFixture fixture(TestTimeControlStartTimecodeRecalc, true);
    if (!empty)
        feed(fixture.store, Main, frames(100, 200));
    QCOMPARE(fixture.store.getRecalculationStatus(Main, frame), status);
}

void TestLoudnessThread::spliceReplacesReplayedFrames_data()
{
    QTest::addColumn<QList<QList<LoudnessSet>>>("batches");
    QTest::addColumn<QList<int>>("cacheFrames");
    // firstReplaced is an index into the cache, not a frame: the cache begins at 90, so frame 100
    // is index 10 and frame 115 is index 25.
    QTest::addColumn<int>("firstReplaced");
    QTest::addColumn<QList<int>>("removedBins");
    // The cache holds frames 90 to 120.
    QList<int> wholeRange;
    for (int frame = 90; frame <= 120; ++frame)
        wholeRange.append(frame);
    QTest::newRow("frames 100 to 104") << QList<QList<LoudnessSet>>{frames(100, 104, 1.0f)} << wholeRange << 10
                                       << QList<int>{100, 101, 102, 103, 104};
    QTest::newRow("a follow-up batch keeps the previous one")
        << QList<QList<LoudnessSet>>{frames(100, 104, 1.0f), frames(105, 106, 1.0f)} << wholeRange << 10
        << QList<int>{100, 101, 102, 103, 104, 105, 106};
    QList<int> extended = wholeRange;
    // Frames 121 to 125 are new, so the batch takes out six old bins, 115 to 120, while the cache
    // grows by five records.
    extended << 121 << 122 << 123 << 124 << 125;
    // Nothing cached after the batch: the batch replaces everything from its start.
    QTest::newRow("past the end") << QList<QList<LoudnessSet>>{frames(115, 125, 1.0f)} << extended << 25
                                  << QList<int>{115, 116, 117, 118, 119, 120};
}

void TestLoudnessThread::spliceReplacesReplayedFrames()
{
    QFETCH(QList<QList<LoudnessSet>>, batches);
    QFETCH(QList<int>, cacheFrames);
    QFETCH(int, firstReplaced);
    QFETCH(QList<int>, removedBins);
    StoreFixture fixture(TestTimeControlStartTimecodeRecalc, true);
    LoudnessThread& store = fixture.store;
    feed(store, Main, frames(90, 120));

    // The first batch carries 4 in the last argument and a follow-up carries 0, so the store has
    // to remember between the calls that a splice is under way.
    for (qsizetype i = 0; i < batches.size(); ++i)
        store.slotInsert(Main, batches.at(i), i == 0 ? 4 : 0);

    QCOMPARE(store.getRecalculationStatus(Main, 0), int(RecalcStatusInside));
    const QList<LoudnessSet> cache = cacheOf(store, Main);
    QCOMPARE(framesOf(cache), cacheFrames);
    // The bins of replaced records have to leave the integrated histogram, or the old values would
    // go on counting. Frames that were not cached before have no bin to take out.
    QCOMPARE(fixture.integrated->removed, removedBins);
    for (qsizetype i = 0; i < cache.size(); ++i) {
        const bool replaced = i >= firstReplaced && cache.at(i).frame <= batches.last().last().frame;
        QCOMPARE(cache.at(i).TP, replaced ? 1.0f : 0.0f);
        // New values reach up to the last frame of the last batch, but the recalculated flag runs
        // on to the end of the cache. In the first row, indexes 10 to 14 have TP 1.0 and the flag,
        // while 15 to 30 keep TP 0.0 and carry the flag too.
        QCOMPARE(cache.at(i).flags, i >= firstReplaced ? LoudnessSet::FlagRecalculated : 0u);
    }
}

void TestLoudnessThread::spliceEndingBeforeItsStartChangesNothing()
{
    StoreFixture fixture(TestTimeControlStartTimecodeRecalc, true);
    LoudnessThread& store = fixture.store;
    feed(store, Main, frames(90, 120));
    QList<LoudnessSet> reversed = frames(100, 104, 1.0f);
    std::reverse(reversed.begin(), reversed.end());

    // ignoreMessage() also demands the message: the test fails if it does not come. The reversed
    // batch begins at 104 and ends at 100, so it spans no range that could be replaced.
    QTest::ignoreMessage(QtDebugMsg, "slotInsert >>BUG<< Start: 104 > End: 100");
    store.slotInsert(Main, reversed, 4);

    const QList<LoudnessSet> cache = cacheOf(store, Main);
    QCOMPARE(framesOf(cache), framesOf(frames(90, 120)));
    for (const LoudnessSet& set : cache)
        QCOMPARE(set.TP, 0.0f);
    QVERIFY(fixture.integrated->removed.isEmpty());
}

void TestLoudnessThread::resetFollowsLoggingState_data()
{
    QTest::addColumn<LoggingMode>("mode");
    QTest::addColumn<LoggingState>("state");
    QTest::addColumn<bool>("emptied");
    const LoggingState allStates[] = {LoggingStateRegistered, LoggingStateIp,          LoggingStateIpServed,
                                      LoggingStateUsbNoStick, LoggingStateUsbReady,    LoggingStateUsbLogging,
                                      LoggingStateUsbFlushing, LoggingStateUsbFailed};
    // With logging off, a reset empties the cache whatever the state. In USB mode it does so with
    // no stick or with a ready one, and in IP mode in the plain IP state alone; the other
    // combinations keep the records.
    for (LoggingState state : allStates) {
        QTest::addRow("off, state %d", state) << LoggingModeOff << state << true;
        QTest::addRow("USB, state %d", state)
            << LoggingModeUsb << state << (state == LoggingStateUsbNoStick || state == LoggingStateUsbReady);
        QTest::addRow("IP, state %d", state) << LoggingModeIp << state << (state == LoggingStateIp);
    }
}

void TestLoudnessThread::resetFollowsLoggingState()
{
    QFETCH(LoggingMode, mode);
    QFETCH(LoggingState, state);
    QFETCH(bool, emptied);
    StoreFixture fixture(TestTimeControlStartManual, false);
    LoudnessThread& store = fixture.store;
    feed(store, Main, {record(T0, -1, Start), record(T0 + 5000, -1, Stop), record(T0 + 6000, -1, Start)});
    LoggingGroup* entry = store.lockGroup(Main);
    // The pair is written straight into the locked entry, so the test also reaches combinations
    // such as USB mode with an IP state. The entry is given back before the reset, which works on
    // the same group.
    entry->loggingMode = mode;
    entry->loggingState = state;
    store.releaseGroup(entry);

    store.slotResetLoudness(Main);

    QCOMPARE(store.getCacheSize(Main), emptied ? 0 : 3);
    QCOMPARE(store.getTimerange(Main), emptied ? 0 : 5);
}

void TestLoudnessThread::dataRequestWakesOneWaiter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<LoggingMode>("mode");
    QTest::addColumn<int>("state");
    // In IP mode the request moves the group to the served state. In USB mode the state stays as
    // it is, and a request for another name leaves Main alone. The waiter is woken in all three
    // rows, so a requester does not have to sit out its timeout.
    QTest::newRow("IP mode") << Main << LoggingModeIp << int(LoggingStateIpServed);
    QTest::newRow("USB mode") << Main << LoggingModeUsb << int(LoggingStateUsbNoStick);
    QTest::newRow("unknown group") << QStringLiteral("Other") << LoggingModeIp << int(LoggingStateIp);
}

// A requester waits for the answer holding netlogMutex, as the network side does; the
// request runs once it waits.
void TestLoudnessThread::dataRequestWakesOneWaiter()
{
    QFETCH(QString, name);
    QFETCH(LoggingMode, mode);
    QFETCH(int, state);
    StoreFixture fixture(TestTimeControlStartManual, false);
    LoudnessThread& store = fixture.store;
    feed(store, Main, frames(0, 9));
    store.slotSetLoggingMode(Main, mode);
    std::atomic<bool> holding{false};
    std::atomic<bool> woken{false};
    std::thread requester([&] {
        // The flag is set with the mutex held, and wait_for() gives the mutex up only as it starts
        // to wait. A notifier that takes netlogMutex first therefore cannot slip in between and
        // have its wake-up lost.
        std::unique_lock<std::mutex> locker(LoudnessThread::netlogMutex);
        holding = true;
        woken = LoudnessThread::responseReady.wait_for(locker, std::chrono::seconds(10))
            == std::cv_status::no_timeout;
    });
    while (!holding)
        std::this_thread::yield();
    if (name != Main)
        QTest::ignoreMessage(QtDebugMsg, "slotRequestData: Other not registered or not in IP mode!");

    store.slotRequestData(name, T0);

    // The join comes before the first check, since a failing QVERIFY returns from the function and
    // destroying a joinable std::thread ends the program.
    requester.join();
    QVERIFY(woken);
    {
        const std::lock_guard<std::mutex> locker(LoudnessThread::responseDataMutex);
        QVERIFY(store.responseSets().isEmpty());
    }
    QCOMPARE(store.getLoggingState(Main), state);
}

void TestLoudnessThread::unknownNamesAreReported()
{
    LoudnessThread store;
    const QString name = QStringLiteral("Nowhere");
    const char* reporting[] = {"lockGroup", "getLoggingState", "getFlushPercentage", "setStopEvent",
                               "printHistogram", "slotUnregisterAudioGroup", "slotSetLoggingMode",
                               "slotStartLogging", "slotStopLogging", "slotResetLoudness", "slotWriteSamples",
                               "slotInsert"};
    // The expected text starts with the operation called, so the log shows which call used an
    // unknown name.
    for (const char* operation : reporting)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString::fromLatin1(operation) + ": Nowhere not registered!"));
    QTest::ignoreMessage(QtDebugMsg, "Unregistering audio group Nowhere with logging thread");

    QCOMPARE(store.lockGroup(name), nullptr);
    QCOMPARE(store.getLoggingState(name), 0);
    QCOMPARE(store.getFlushPercentage(name), 0);
    store.setStopEvent(name);
    store.printHistogram(name);
    store.slotUnregisterAudioGroup(name);
    store.slotSetLoggingMode(name, LoggingModeIp);
    store.slotStartLogging(name);
    store.slotStopLogging(name);
    store.slotResetLoudness(name);
    store.slotWriteSamples(name);
    // An insert for an unknown name must not create an entry: the cache size asked for below stays
    // 0.
    store.slotInsert(name, frames(1, 5), 0);
    // Silent ones.
    store.releaseGroup(nullptr);
    QCOMPARE(store.getCacheSize(name), 0);
    QCOMPARE(store.getTimerange(name), 0);
    QCOMPARE(store.getRecalculationStatus(name, 7), int(RecalcStatusUnknown));
    QCOMPARE(store.getTimecodeStart(name), 0);
    QCOMPARE(store.getTimecodeEnd(name), 0);
    QCOMPARE(store.getTimecodeRange(name), 0);
}

void TestLoudnessThread::badInputKeepsTheStoreUsable()
{
    StoreFixture fixture(TestTimeControlStartManual, false);
    LoudnessThread& store = fixture.store;
    store.slotInsert(Main, {}, 0);
    QCOMPARE(store.getCacheSize(Main), 0);
    // Time going backwards inside an open run.
    store.slotInsert(Main, {record(T0 + 5000, -1, Start), record(T0, -1), record(T0 - 4000, -1, Stop)}, 0);
    QCOMPARE(store.getCacheSize(Main), 3);
    // Backward records are stored as they come. The run from T0 + 5000 to T0 - 4000 counts as -9 s
    // rather than as the huge value an unsigned difference would give.
    QVERIFY(store.getTimerange(Main) <= 0);
    QList<LoudnessSet> many;
    for (int i = 0; i < 10000; ++i)
        many.append(record(T0 + 10000 + quint64(i) * 100, -1, i == 0 ? Start : 0));
    store.slotInsert(Main, many, 0);
    QCOMPARE(store.getCacheSize(Main), 10003);
    // The second run spans 9999 * 100 ms = 999.9 s. With the -9 s of the first run that makes
    // 990.9 s, cut to 990.
    QCOMPARE(store.getTimerange(Main), 999 - 9);
}

// Unregistration waits for a reader of the entry, and the reader's pointer stays valid.
void TestLoudnessThread::unregisteringWaitsForReaders()
{
    StoreFixture fixture(TestTimeControlStartManual, false);
    LoudnessThread& store = fixture.store;
    feed(store, Main, frames(0, 9));
    LoggingGroup* entry = store.lockGroup(Main);
    QVERIFY(entry);
    std::atomic<bool> unregistered{false};
    std::thread other([&] {
        store.slotUnregisterAudioGroup(Main);
        unregistered = true;
    });
    QCOMPARE(entry->cache.size(), 10);
    // The release has to come before join(): the other thread waits for this reader, so joining
    // first would block both for good.
    store.releaseGroup(entry);
    other.join();
    QVERIFY(unregistered);
    QCOMPARE(store.getCacheSize(Main), 0);
    QTest::ignoreMessage(QtDebugMsg, "lockGroup: Main not registered!");
    QCOMPARE(store.lockGroup(Main), nullptr);
}

namespace {

// Sends batches of one group to the store's thread by queued signal.
class BatchSender : public QObject
{
    Q_OBJECT

signals:
    void batch(QString name, QList<LoudnessSet> sets, int flags);
};

} // namespace

// Run under ThreadSanitizer too, with the store in its own thread as the application
// runs it: queued batches of one group, direct batches and stops of another, readers,
// and a third group registering and unregistering again and again.
void TestLoudnessThread::concurrentFeedsKeepTimeOrder()
{
    // Thousands of lookups of the coming and going group would flood the log.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    // Other tests expect debug messages through ignoreMessage(), so the filter has to be lifted
    // again however this function ends.
    const auto restoreDebug = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    startLoudnessLogStore();
    auto* store = static_cast<LoudnessThread*>(g_loudnessThread);
    // Guards run in reverse order of their making: the groups are deleted while the store still
    // runs, then the store stops, and the log filter is lifted last.
    const auto stop = qScopeGuard([] {
        g_configManager.deleteInstrumentGroups();
        stopLoudnessLogStore();
    });
    const QString direct = QStringLiteral("Direct");
    const QString queued = QStringLiteral("Queued");
    const QString coming = QStringLiteral("Coming");
    QList<AudioGroup*> groups;
    for (const QString& name : {direct, queued, coming}) {
        auto* group = new MeasuringGroup(TestSupport::steppedClock);
        group->setObjectName(name);
        g_configManager.addInstrumentGroup(group);
        groups.append(group);
    }
    store->slotRegisterAudioGroup(groups.at(0));
    store->slotRegisterAudioGroup(groups.at(1));
    BatchSender sender;
    connect(&sender, &BatchSender::batch, store, &LoudnessThread::slotInsert);

    constexpr int Batches = 400;
    std::thread queuedFeeder([&] {
        for (int i = 0; i < Batches; ++i)
            emit sender.batch(queued, frames(i * 5, i * 5 + 4), 0);
    });
    std::thread directFeeder([&] {
        for (int i = 0; i < Batches; ++i) {
            QList<LoudnessSet> sets = frames(i * 5, i * 5 + 4);
            // The start on the first record and the stop set on the last one make each batch a run
            // of its own, four steps of 100 ms long. The 100 ms from one batch to the next lie
            // outside the runs.
            sets.first().events = Start;
            store->slotInsert(direct, sets, 0);
            store->setStopEvent(direct);
        }
    });
    std::thread registrar([&] {
        for (int i = 0; i < 200; ++i) {
            store->slotRegisterAudioGroup(groups.at(2));
            store->slotInsert(coming, frames(0, 4), 0);
            store->slotUnregisterAudioGroup(coming);
        }
    });
    std::atomic<bool> done{false};
    std::atomic<bool> ordered{true};
    std::thread reader([&] {
        while (!done) {
            for (const QString& name : {direct, queued, coming}) {
                LoggingGroup* entry = store->lockGroup(name);
                // The group that comes and goes may be unregistered at this moment; entry is then
                // null, which releaseGroup() accepts. The entry is given back before the two
                // getters look the group up by name again.
                if (entry && !inTimeOrder(entry->cache))
                    ordered = false;
                store->releaseGroup(entry);
                store->getTimerange(name);
                store->getRecalculationStatus(name, 3);
            }
        }
    });
    queuedFeeder.join();
    directFeeder.join();
    registrar.join();
    // The store's thread works off the queued batches.
    QTRY_COMPARE_WITH_TIMEOUT(store->getCacheSize(queued), Batches * 5, 60000);
    // The reader goes on until the queue is worked off, so it also overlaps the inserts made on
    // the store's thread.
    done = true;
    reader.join();

    QVERIFY(ordered);
    for (const QString& name : {direct, queued}) {
        const QList<LoudnessSet> cache = cacheOf(*store, name);
        QCOMPARE(cache.size(), Batches * 5);
        QVERIFY(inTimeOrder(cache));
    }
    // 400 runs of 400 ms make 160 s. A single run would be cut to 0, so this also checks that
    // parts of a second add up.
    QCOMPARE(store->getTimerange(direct), Batches * 4 * 100 / 1000);
    QCOMPARE(store->getCacheSize(coming), 0);
}

// Run under ThreadSanitizer too: the USB poll walks the registered groups, and another
// thread registers and unregisters one between polls.
void TestLoudnessThread::usbPollWhileGroupsComeAndGo()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const auto restoreDebug = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    StoreFixture fixture(TestTimeControlStartManual, false);
    LoudnessThread& store = fixture.store;
    auto* coming = new MeasuringGroup(TestSupport::steppedClock);
    coming->setObjectName(QStringLiteral("Coming"));
    g_configManager.addInstrumentGroup(coming);
    // The poll walks an empty table between the turns too.
    store.slotUnregisterAudioGroup(Main);

    // The turns are handed over relaxed, so that only the store's own locks order the
    // poll's reads and the changes that follow them.
    constexpr int Turns = 300;
    // The two counters hold finished turns and force strict alternation: the poll of a turn runs
    // first, its change follows, and the next poll waits for that change. Turn 0 polls an empty
    // table and then registers the group; turn 1 polls with the group present and then unregisters
    // it.
    std::atomic<int> polled{0};
    std::atomic<int> changed{0};
    std::thread poller([&] {
        for (int turn = 0; turn < Turns; ++turn) {
            store.slotUpdateUSBState();
            polled.store(turn + 1, std::memory_order_relaxed);
            while (changed.load(std::memory_order_relaxed) <= turn)
                std::this_thread::yield();
        }
    });
    for (int turn = 0; turn < Turns; ++turn) {
        while (polled.load(std::memory_order_relaxed) <= turn)
            std::this_thread::yield();
        // The number of turns is even, so the last one, 299, is an unregistering turn and leaves
        // the group unknown for the check after the join.
        if (turn % 2 == 0)
            store.slotRegisterAudioGroup(coming);
        else
            store.slotUnregisterAudioGroup(coming->getObjectName());
        changed.store(turn + 1, std::memory_order_relaxed);
    }
    poller.join();

    QCOMPARE(store.getCacheSize(coming->getObjectName()), 0);
    store.slotRegisterAudioGroup(coming);
    store.slotSetLoggingMode(coming->getObjectName(), LoggingModeUsb);
    store.slotUpdateUSBState();
    LoggingGroup* entry = store.lockGroup(coming->getObjectName());
    QVERIFY(entry);
    // Whether a stick is plugged in depends on the machine, so the expected state is taken from
    // the store's own answer after the poll.
    QCOMPARE(entry->loggingState.load(), int(store.hasUsbStick() ? LoggingStateUsbReady : LoggingStateUsbNoStick));
    store.releaseGroup(entry);
}

QUILLON_TEST(TestLoudnessThread)

#include "tst_loudnessthread.moc"
