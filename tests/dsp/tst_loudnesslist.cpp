/*
 * Runs a whole loudness list frame by frame on words written into a fixture. buildList() creates
 * the members in a fixed order and hands the momentary and short-term members to those that read
 * them; updateList() updates them in that order, so a source is current before its readers. The
 * tests write a frame's words, call updateList() and compare the members with reference levels,
 * zero or a floor value. Where block timing matters, the clock is first set from the frame number.
 * One test runs this loop while two other threads work on the same members.
 */
#include "comparedb.h"
#include "dsptest.h"
#include "loudnessfixture.h"
#include "loudnessreference.h"
#include "programmewords.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "dsp/emptyoutputdata.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/loudnesssourceoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/mmaxoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "dsp/smaxoutputdata.h"
#include "dsp/tplogoutputdata.h"
#include "dsp/tpmaxoutputdata.h"
#include "utility/fastlog.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <thread>

namespace LoudnessListTest {

using namespace LoudnessReference;

namespace {

// Indices into the list of buildList(), so their order must match its add() calls. The tests use
// static_cast on list[...], and a mismatch would treat an object as the wrong type.
enum Position { Momentary, Short, Integrated, Range, TpMax, MMax, SMax, Source, TpLog, PositionCount };

constexpr qint64 ListStartUs = 2000000000000LL;
constexpr int FramesPerSecond = 60;

// An audio group's loudness list in its fixed order, with a placeholder at one position
// (none for -1); a member whose source is the placeholder gets none.
QList<OutputData*> buildList(LoudnessFixture& fixture, int placeholder = -1)
{
    LoudnessLoudnessType* type = fixture.type();
    Scale* scale = LoudnessFixture::scale();
    QList<OutputData*> list;
    // The current size of the list is the position of the next member. With placeholder 2, for
    // example, the third call adds an EmptyOutputData and never runs make(), so no integrated
    // member is created.
    const auto add = [&list, placeholder](const auto& make) {
        list << (list.size() == placeholder ? static_cast<OutputData*>(new EmptyOutputData) : make());
    };
    add([&fixture]() -> OutputData* { return fixture.momentary; });
    // Has to follow its add() directly, while the member is still the last one. For a placeholder
    // the cast gives null, and the integrated loudness and the momentary maximum get that null as
    // their source.
    auto* momentary = dynamic_cast<SplOutputData*>(list.last());
    add([&]() -> OutputData* { return new ShortOutputData(fixture.channels, scale, type); });
    // Works the same way for the range and the short-term maximum.
    auto* shortTerm = dynamic_cast<ShortOutputData*>(list.last());
    add([&]() -> OutputData* { return new IntegratedOutputData(momentary, scale, type, TestSupport::steppedClock); });
    add([&]() -> OutputData* { return new LraOutputData(shortTerm, type); });
    add([&]() -> OutputData* { return new TpMaxOutputData(type); });
    add([&]() -> OutputData* { return new MMaxOutputData(momentary); });
    add([&]() -> OutputData* { return new SMaxOutputData(shortTerm); });
    add([&]() -> OutputData* { return new LoudnessSourceOutputData(fixture.spl.get(), fixture.channels, type); });
    add([&]() -> OutputData* { return new TpLogOutputData(fixture.group.get()); });
    return list;
}

// The loudness program's per-frame step.
void updateList(const QList<OutputData*>& list)
{
    for (OutputData* member : list)
        member->update();
}

} // namespace

// An audio group's loudness list on emulated loudness-program words: the published
// reference programmes through the whole list, placeholders at any position, and the
// log store's and the update thread's calls while frames run.
class TestLoudnessList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void referenceProgrammes_data();
    void referenceProgrammes();
    void placeholdersAnywhereDoNoHarm();
    void groupWithoutStandardMeasuresNothing();
    void threadsShareTheList();
};

void TestLoudnessList::initTestCase()
{
    DspTest::prepare();
}

void TestLoudnessList::cleanupTestCase()
{
    DspTest::finish();
}

void TestLoudnessList::init()
{
    g_DemoModus = 1;
    // Must agree with the clock steps of the tests, which are derived from the same constant.
    g_fps = float(FramesPerSecond);
    TestSupport::clockMicroseconds = ListStartUs;
}

void TestLoudnessList::cleanup()
{
    // Qt Test also runs cleanup() after a failed test, so the global frame rate does not leak into
    // other test classes.
    g_fps = 0.0f;
}

void TestLoudnessList::referenceProgrammes_data()
{
    QTest::addColumn<QList<Segment>>("segments");
    QTest::addColumn<double>("integrated");
    QTest::addColumn<double>("range");
    // NaN marks a value without a reference; the test skips that comparison.
    const double unpublished = std::nan("");
    // This case needs the relative gate. The mean of all 80 s is about -24.2, which puts the gate
    // near -34.2; the parts at -36 drop out and -23 remains.
    const QList<Segment> case3 = {stereo(10.0, -36.0f), stereo(60.0, -23.0f), stereo(10.0, -36.0f)};
    QTest::newRow("Tech 3341 case 3") << case3 << -23.0 << unpublished;
    // The range runs from the 10th to the 95th percentile of the short-term levels. With both
    // levels held equally long these fall on -30 and -20.
    QTest::newRow("Tech 3342 case 1") << QList<Segment>{stereo(20.0, -20.0f), stereo(20.0, -30.0f)} << unpublished
                                      << 10.0;
}

// 60 frames per second; the update thread sums the histogram once per frame.
void TestLoudnessList::referenceProgrammes()
{
    QFETCH(QList<Segment>, segments);
    QFETCH(double, integrated);
    QFETCH(double, range);
    LoudnessFixture fixture;
    const QList<OutputData*> list = buildList(fixture);
    auto* shortTerm = static_cast<ShortOutputData*>(list[Short]);
    auto* integratedData = static_cast<IntegratedOutputData*>(list[Integrated]);
    auto* rangeData = static_cast<LraOutputData*>(list[Range]);
    integratedData->start();
    const Programme programme(segments);
    const ProgrammeWords words(programme, fixture.type());
    // The windows span the integration time's frames and hold one more.
    const int window = fixture.type()->getShortWeightingTime() * FramesPerSecond + 1;
    const int frames = words.frameCount();

    double worstShortTerm = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        // Computed from the frame number, so rounding does not add up: frame 3 is at 50000 us,
        // while three steps of 16666 would give 49998. The cast comes before the multiplication
        // because an int would overflow from frame 2148 on.
        TestSupport::clockMicroseconds = ListStartUs + qint64(frame) * 1000000 / FramesPerSecond;
        words.write(fixture, frame);
        updateList(list);
        integratedData->updateAsync();
        // The NaN check below is needed because std::max(worstShortTerm, error) returns its first
        // argument when the second is NaN, which would hide the failure.
        const double error = qAbs(shortTerm->getShortDb() - words.shortTermAt(frame, window));
        // A level that is not a number counts as the worst.
        worstShortTerm = std::isnan(error) ? std::numeric_limits<double>::infinity() : std::max(worstShortTerm, error);
    }
    integratedData->updateSum();
    // Logged before the checks, since a failing check leaves the function and the measured values
    // would be missing.
    qInfo("short-term off by %.4f dB at most; integrated %.3f LUFS, range %.2f LU", worstShortTerm,
          double(integratedData->getIntegrated()), double(rangeData->getDb()));
    QVERIFY2(worstShortTerm <= 0.05, qPrintable(QString::number(worstShortTerm)));
    if (!std::isnan(integrated))
        COMPARE_DB(integratedData->getIntegrated(), integrated, 0.1);
    if (!std::isnan(range))
        COMPARE_DB(rangeData->getDb(), range, 1.0);
}

// A placeholder in any position leaves the members that read it without a source; every
// other member still measures.
void TestLoudnessList::placeholdersAnywhereDoNoHarm()
{
    const Programme programme({stereo(5.0, -20.0f)});
    // Each round builds a new fixture and list, so no level or maximum carries over from the
    // previous placeholder position.
    for (int placeholder = 0; placeholder < PositionCount; ++placeholder) {
        LoudnessFixture fixture;
        const QList<OutputData*> list = buildList(fixture, placeholder);
        QCOMPARE(list.size(), int(PositionCount));
        const ProgrammeWords words(programme, fixture.type());
        if (auto* integrated = dynamic_cast<IntegratedOutputData*>(list[Integrated]))
            integrated->start();
        for (int frame = 0; frame < 120; ++frame) {
            words.write(fixture, frame);
            fixture.setTruePeak(0, dbToNumeric(-6.0f));
            fixture.setMomentaryWord(dbToNumeric(-20.0f));
            updateList(list);
            // These calls include the placeholder and the members left without a source; for them
            // the test is that the calls can be made at all.
            for (OutputData* member : list) {
                member->updateAsync();
                member->getData();
                member->getDataNum();
            }
        }
        // The casts below give null at the placeholder's own position, which skips its check. The
        // short-term maximum is the dependent case: without the short-term member it has to stay
        // at 0.
        const bool shortTermMeasured = placeholder != Short;
        if (auto* shortTerm = dynamic_cast<ShortOutputData*>(list[Short]))
            COMPARE_DB(shortTerm->getShortDb(), -20.0, 0.05);
        if (auto* maximum = dynamic_cast<SMaxOutputData*>(list[SMax]))
            QCOMPARE(maximum->getDataNum() != 0, shortTermMeasured);
        if (auto* maximum = dynamic_cast<MMaxOutputData*>(list[MMax]))
            QCOMPARE(maximum->getDataNum(), placeholder == Momentary ? 0 : dbToNumeric(-20.0f));
        // Built from the standard alone and fed by the true peak, so it measures wherever the
        // placeholder sits, except in its own place.
        if (auto* maximum = dynamic_cast<TpMaxOutputData*>(list[TpMax]))
            QVERIFY(maximum->getDataNum() != 0);
    }
}

// Only the true peak of the log, which needs no standard, is measured.
void TestLoudnessList::groupWithoutStandardMeasuresNothing()
{
    // The empty standard name leaves the fixture without a type, so buildList() passes null to the
    // members that take one.
    LoudnessFixture fixture(QStringLiteral("stereo"), true, QString());
    QVERIFY(!fixture.type());
    const QList<OutputData*> list = buildList(fixture);
    static_cast<IntegratedOutputData*>(list[Integrated])->start();
    for (int frame = 0; frame < 200; ++frame) {
        fixture.setBlockCount(1);
        // The constant has to be 64 bits wide, as shifting an int by 36 is undefined.
        fixture.setEnergy(0, 1LL << 36);
        fixture.setBlockWord(LoudnessReference::wordOf(-20.0));
        fixture.setMomentaryWord(dbToNumeric(-20.0f));
        fixture.setTruePeak(0, dbToNumeric(-6.0f));
        updateList(list);
    }
    // -100 is the floor value reported in place of a measurement, although energy was written in
    // each frame.
    QCOMPARE(static_cast<ShortOutputData*>(list[Short])->getShortDb(), -100.0f);
    QCOMPARE(static_cast<LoudnessSourceOutputData*>(list[Source])->getLoudnessSource(), -100.0f);
    QCOMPARE(static_cast<IntegratedOutputData*>(list[Integrated])->getHistoIndex(), -1);
    for (int position : {Short, Integrated, Range, TpMax, SMax, TpLog})
        QCOMPARE(list[position]->getDataNum(), 0);
    // The momentary maximum takes no type, just its source, so it still follows the momentary
    // word.
    QCOMPARE(list[MMax]->getDataNum(), dbToNumeric(-20.0f));
    // The expected value is twice the amplitude written: -6 + 6.02 gives about +0.02 dB.
    const float truePeak = static_cast<TpLogOutputData*>(list[TpLog])->getTruePeak();
    COMPARE_DB(truePeak, -6.0 + 20.0 * std::log10(2.0), 0.01);
}

// The log store restores maxima and histogram bins and the update thread sums while
// the frame loop updates and reads the list.
void TestLoudnessList::threadsShareTheList()
{
    LoudnessFixture fixture;
    const QList<OutputData*> list = buildList(fixture);
    auto* integrated = static_cast<IntegratedOutputData*>(list[Integrated]);
    integrated->start();
    constexpr int Frames = 3000;
    constexpr int Restores = 3000;
    constexpr int Steps = 3000;
    // The lambda uses the list by reference, so the list must outlive the thread; the join below
    // ensures that.
    std::thread storeThread([&list, integrated] {
        for (int i = 0; i < Restores; ++i) {
            // Restored values run from -30 to -11 dB, so they land both below and above the -23
            // that the frames bring to the momentary maximum.
            for (int position : {TpMax, MMax, SMax})
                static_cast<MaxOutputData*>(list[position])->resetWithValue(-30.0f + float(i % 20));
            // Spreads the entries over bins 1000 to 1499. A restored bin must not become pending,
            // or the frame loop would count it as one of its own.
            integrated->addHisto(1000 + i % 500);
            if (i % 500 == 0)
                integrated->updateSum();
        }
    });
    std::thread updateThread([integrated] {
        for (int i = 0; i < Steps; ++i)
            integrated->updateAsync();
    });
    const Programme programme({stereo(60.0, -23.0f)});
    const ProgrammeWords words(programme, fixture.type());
    int counted = 0;
    for (int frame = 0; frame < Frames; ++frame) {
        TestSupport::clockMicroseconds = ListStartUs + qint64(frame) * 1000000 / FramesPerSecond;
        words.write(fixture, frame);
        // The peak changes from frame to frame, between -1 and -10 dB, so the maximum is contested
        // by both threads.
        fixture.setTruePeak(0, dbToNumeric(-1.0f - float(frame % 10)));
        fixture.setMomentaryWord(dbToNumeric(-23.0f));
        updateList(list);
        for (OutputData* member : list)
            member->getDataNum();
        // Asked once per frame, which is shorter than a block interval, so no bin is replaced
        // before it is seen and the number matches the blocks counted.
        if (integrated->getHistoIndex() >= 0)
            ++counted;
    }
    // Both joins come before the first check. A failing QVERIFY returns from the function, and
    // destroying a thread that is still joinable ends the process; keep such checks out of the
    // loop above too.
    storeThread.join();
    updateThread.join();

    // At least one bin per eight frames on average is expected, more than 375 in all, which shows
    // that blocks kept arriving beside the restores.
    QVERIFY(counted > Frames / 8);
    integrated->updateSum();
    TestSupport::StdoutCapture out;
    integrated->printHistogram();
    // Each block and each restore must be in the total exactly once; an increment lost between the
    // threads would make it smaller.
    QVERIFY(out.text().startsWith(QStringLiteral("Histogram: Total=%1\n").arg(counted + Restores)));
    // Frames after the last restore raise the maxima to what the frames brought.
    static_cast<MaxOutputData*>(list[MMax])->resetWithValue(-40.0f);
    // The momentary word is still -23 from the last frame. Without the reset to -40 a restored -11
    // could remain as the maximum and hide what this update brings.
    updateList(list);
    QCOMPARE(list[MMax]->getDataNum(), dbToNumeric(-23.0f));
}

QUILLON_TEST(TestLoudnessList)

} // namespace LoudnessListTest

#include "tst_loudnesslist.moc"
