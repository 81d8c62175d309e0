/*
 * Checks how a peak marker and a held numeric word follow their input frame by frame: a lower
 * level replaces the held one only after the hold, which is counted in frames as seconds times the
 * global g_fpsi, has run out. Data rows describe the input as runs of equal levels, play() feeds
 * them one frame at a time, and the results are compared after the last frame. Since g_fpsi is
 * shared with the rest of the program, init() and cleanup() save and restore it around the tests,
 * and a test sets it before creating the object that depends on it.
 */
#include "testregistry.h"

#include "application/instruments.h"
#include "instrumentview/numericpeakhold.h"
#include "instrumentview/peakholdcalculator.h"

#include <QTest>

namespace PeakHoldTest {

// Runs of one level: {level, frames, level, frames, ...}.
using Runs = QList<int>;

// Calls feed once per frame, in order. The test i + 1 < size drops a trailing level that has no
// frame count, and a count of 0 feeds nothing.
template<typename Feed>
void play(const Runs& runs, Feed feed)
{
    for (qsizetype i = 0; i + 1 < runs.size(); i += 2)
        for (int frame = 0; frame < runs[i + 1]; ++frame)
            feed(runs[i]);
}

// The pixel figures are level * height / 0x800000 with the fraction cut off: 0x400000 * 100 /
// 0x800000 = 50, while 0x300000 gives 37.5 and so 37.
constexpr int Half = 0x400000;     // 50 pixels of 100
constexpr int Quarter = 0x200000;  // 25 pixels of 100
constexpr int Eighth = 0x100000;   // 12 pixels of 100
constexpr int ThreeEighths = 0x300000;  // 37 pixels of 100
constexpr int FullScale = 0x7fffff;
// Numeric words: 6 dB above full scale, full scale and a quiet level.
constexpr int AboveFullScale = 0xc00000;
constexpr int Quiet = 0x100;


class TestPeakHold : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void holdsAndFalls_data();
    void holdsAndFalls();
    void resetPutsThePositionAtTheLength();
    void fallbackSeconds_data();
    void fallbackSeconds();
    void numericHold_data();
    void numericHold();
    void numericResetKeepsTheHoldTime();

private:
    int m_savedFpsi = 0;
};

// Qt Test runs init() and cleanup() around every data row, not just once per function, so a row
// that sets g_fpsi to 0 can't leak into the next one.
void TestPeakHold::init()
{
    m_savedFpsi = g_fpsi;
}

void TestPeakHold::cleanup()
{
    g_fpsi = m_savedFpsi;
}

void TestPeakHold::holdsAndFalls_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("fpsi");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("useDsp");
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<int>("pixelLevel");
    QTest::addColumn<int>("pixelPosition");
    QTest::addColumn<int>("heldNumeric");

    const int four = PeakholdFallbackTime4;
    const int twenty = PeakholdFallbackTime20;
    const int manual = PeakholdFallbackTimeManualReset;
    // The hold is 4 * 30 = 120 frames, so the 120th lower frame still shows the old peak and the
    // 121st replaces it. Position counts from the other end of the bar: 100 - 50 = 50, and 100 -
    // 25 = 75 after the fall.
    QTest::newRow("4 s at 30 fps: 120 lower frames hold")
        << four << 30 << 100 << false << Runs{Half, 1, Quarter, 120} << 50 << 50 << Half;
    QTest::newRow("4 s at 30 fps: the 121st follows")
        << four << 30 << 100 << false << Runs{Half, 1, Quarter, 121} << 25 << 75 << Quarter;
    QTest::newRow("20 s at 30 fps: 600 lower frames hold")
        << twenty << 30 << 100 << false << Runs{Half, 1, Quarter, 600} << 50 << 50 << Half;
    QTest::newRow("20 s at 30 fps: the 601st follows")
        << twenty << 30 << 100 << false << Runs{Half, 1, Quarter, 601} << 25 << 75 << Quarter;
    // With a frame rate of 0 the hold is 0 frames whatever the seconds, so the first lower frame
    // already wins.
    QTest::newRow("no frame rate yet, 1 s: the next lower frame follows")
        << int(PeakholdFallbackTime1) << 0 << 100 << false << Runs{Half, 1, Quarter, 1} << 25 << 75 << Quarter;
    QTest::newRow("no frame rate yet, 30 s: the next lower frame follows")
        << int(PeakholdFallbackTime30) << 0 << 100 << false << Runs{Half, 1, Quarter, 1} << 25 << 75 << Quarter;
    // Manual can't rest on the frame counter: that is 0 here, and at 30 fps it would be only 30,
    // yet the peak has to stay.
    QTest::newRow("no frame rate yet, manual: held")
        << manual << 0 << 100 << false << Runs{Half, 1, Quarter, 5000} << 50 << 50 << Half;
    QTest::newRow("manual: held however long the level stays lower")
        << manual << 30 << 100 << false << Runs{Half, 1, Quarter, 100000} << 50 << 50 << Half;
    QTest::newRow("manual: a higher level moves it")
        << manual << 30 << 100 << false << Runs{Quarter, 1, Eighth, 100, Half, 1, Quarter, 100} << 50 << 50
        << Half;
    // Frames 1 to 30 at the middle level are held and the 31st brings the peak down to it. The
    // single quarter frame then shows at once, because following a falling level starts no new
    // hold.
    QTest::newRow("after the hold the peak follows the falling level")
        << int(PeakholdFallbackTime1) << 30 << 100 << false << Runs{Half, 1, ThreeEighths, 31, Quarter, 1} << 25
        << 75 << Quarter;
    // The peak has fallen to 25 when the level rises to 37. That rise restarts the 30 frames, so
    // the 30 lower frames after it are all still held.
    QTest::newRow("a rise while following starts a new hold")
        << int(PeakholdFallbackTime1) << 30 << 100 << false << Runs{Half, 1, Quarter, 31, ThreeEighths, 1, Quarter, 30}
        << 37 << 63 << ThreeEighths;
    QTest::newRow("full scale on 200 pixels")
        << four << 30 << 200 << false << Runs{FullScale, 1} << 199 << 1 << FullScale;
    // Without a limit this level would land on pixel 399 of 200. The pixel level stops at height -
    // 1 while the numeric keeps the word unchanged.
    QTest::newRow("above full scale on 200 pixels")
        << four << 30 << 200 << false << Runs{0xffffff, 1} << 199 << 1 << 0xffffff;
    // Level times height is about 2.1e15 here, far beyond 32 bits, so this row fails if the
    // scaling is done in int.
    QTest::newRow("far above full scale")
        << four << 30 << 1000000 << false << Runs{0x7fffffff, 1} << 999999 << 1 << 0x7fffffff;
    // A negative level is drawn as pixel 0, and its position is 99 rather than 100. The numeric
    // still keeps -5.
    QTest::newRow("negative level")
        << four << 30 << 100 << false << Runs{-5, 1} << 0 << 99 << -5;
    QTest::newRow("use DSP: the pixels follow, the numeric is held")
        << four << 30 << 100 << true << Runs{Half, 1, Quarter, 5} << 25 << 75 << Half;
    // With no length both pixel values stay 0, but the numeric hold goes on working: full scale is
    // still held over the lower frame.
    QTest::newRow("bar of length 0") << four << 30 << 0 << false << Runs{FullScale, 1, Half, 1} << 0 << 0 << FullScale;
    QTest::newRow("bar of negative length")
        << four << 30 << -10 << false << Runs{FullScale, 1} << 0 << 0 << FullScale;
}

void TestPeakHold::holdsAndFalls()
{
    QFETCH(int, time);
    QFETCH(int, fpsi);
    QFETCH(int, height);
    QFETCH(bool, useDsp);
    QFETCH(Runs, runs);
    g_fpsi = fpsi;
    PeakHoldCalculator calculator;
    calculator.setHeight(height);
    calculator.setPeakholdFallbackTime(PeakholdFallbackTime(time));
    calculator.setUseDsp(useDsp);
    // The same number serves as bar level and as numeric word, so one run drives both holds.
    play(runs, [&](int level) { calculator.update(level, level); });
    QTEST(calculator.getPeakHoldPixelLevel(), "pixelLevel");
    QTEST(calculator.getPeakHoldPixelPosition(), "pixelPosition");
    QTEST(calculator.getPeakHoldNum(), "heldNumeric");
}

// Position 100 on a bar of 100 is one past the 99 that the lowest level gives, so a reset marker
// differs from a marker at level 0.
void TestPeakHold::resetPutsThePositionAtTheLength()
{
    g_fpsi = 30;
    PeakHoldCalculator calculator;
    calculator.setHeight(100);
    calculator.setPeakholdFallbackTime(PeakholdFallbackTime10);
    calculator.update(Half, 1);
    calculator.reset();
    QCOMPARE(calculator.getPeakHoldPixelPosition(), 100);
    // The level and the numeric stay until the next frame.
    QCOMPARE(calculator.getPeakHoldPixelLevel(), 50);
    QCOMPARE(calculator.getPeakHoldNum(), 1);
    // Any level is a new peak now, also a lower one during the old hold.
    calculator.update(Quarter, 2);
    QCOMPARE(calculator.getPeakHoldPixelLevel(), 25);
    QCOMPARE(calculator.getPeakHoldNum(), 2);
    // The level accepted after the reset starts a hold of its own, so the lower eighth does not
    // replace 25.
    calculator.update(Eighth, 3);
    QCOMPARE(calculator.getPeakHoldPixelLevel(), 25);
}

// Off, manual and values outside the enumeration all yield 1 second, so a caller has to treat off
// and manual separately instead of relying on the seconds.
void TestPeakHold::fallbackSeconds_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("seconds");
    QTest::newRow("PeakholdFallbackTimeOff") << 0 << 1;
    QTest::newRow("PeakholdFallbackTime1") << 1 << 1;
    QTest::newRow("PeakholdFallbackTime2") << 2 << 2;
    QTest::newRow("PeakholdFallbackTime4") << 3 << 4;
    QTest::newRow("PeakholdFallbackTime10") << 4 << 10;
    QTest::newRow("PeakholdFallbackTime20") << 5 << 20;
    QTest::newRow("PeakholdFallbackTime30") << 6 << 30;
    QTest::newRow("PeakholdFallbackTimeManualReset") << 7 << 1;
    QTest::newRow("8") << 8 << 1;
    QTest::newRow("-1") << -1 << 1;
}

void TestPeakHold::fallbackSeconds()
{
    QFETCH(int, time);
    QFETCH(int, seconds);
    QCOMPARE(PeakHoldCalculator::convertToSeconds(PeakholdFallbackTime(time)), seconds);
    // The counter is taken from g_fpsi at the time of the call: 10 s gives 300 frames at 30 fps,
    // and 0 when no rate is known.
    g_fpsi = 30;
    QCOMPARE(PeakHoldCalculator::calculatePeakholdCounter(PeakholdFallbackTime(time)), seconds * 30);
    g_fpsi = 0;
    QCOMPARE(PeakHoldCalculator::calculatePeakholdCounter(PeakholdFallbackTime(time)), 0);
}

void TestPeakHold::numericHold_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("fpsi");
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<int>("held");

    const int one = PeakholdFallbackTime1;
    QTest::newRow("above full scale held over full scale for 1 s")
        << one << 30 << Runs{AboveFullScale, 1, FullScale, 30} << AboveFullScale;
    QTest::newRow("above full scale released on the 31st lower frame")
        << one << 30 << Runs{AboveFullScale, 1, FullScale, 31} << FullScale;
    // As plain integers 0xe00000 is larger than 0xc00000, yet the second must win. Above full
    // scale the smaller word is the louder one, so a simple integer maximum would fail this row.
    QTest::newRow("a louder word above full scale replaces a softer one")
        << one << 30 << Runs{0x800000 | 0x600000, 1, AboveFullScale, 1} << AboveFullScale;
    QTest::newRow("off copies every word") << int(PeakholdFallbackTimeOff) << 30
                                           << Runs{AboveFullScale, 1, Quiet, 1} << Quiet;
    QTest::newRow("manual holds") << int(PeakholdFallbackTimeManualReset) << 30
                                  << Runs{Half, 1, Quiet, 100000} << Half;
    QTest::newRow("no frame rate yet: the next lower word follows")
        << int(PeakholdFallbackTime4) << 0 << Runs{Half, 1, Quiet, 1} << Quiet;
}

void TestPeakHold::numericHold()
{
    QFETCH(int, time);
    QFETCH(int, fpsi);
    QFETCH(Runs, runs);
    g_fpsi = fpsi;
    NumericPeakHold hold;
    QCOMPARE(hold.getValue(), 0);
    hold.setPeakHoldTime(PeakholdFallbackTime(time));
    play(runs, [&](int word) { hold.update(word); });
    QTEST(hold.getValue(), "held");
}

void TestPeakHold::numericResetKeepsTheHoldTime()
{
    g_fpsi = 30;
    NumericPeakHold hold;
    hold.setPeakHoldTime(PeakholdFallbackTime2);
    hold.update(AboveFullScale);
    hold.reset();
    QCOMPARE(hold.getValue(), 0);
    // Still holding for 2 s: a new peak stays over a lower word.
    hold.update(Half);
    // One lower word is enough to tell: had the reset switched the hold off, Quiet would be copied
    // at once.
    hold.update(Quiet);
    QCOMPARE(hold.getValue(), Half);
}

} // namespace PeakHoldTest

using PeakHoldTest::TestPeakHold;
// The using declaration above lets the macro take the class name without its namespace.
QUILLON_TEST(TestPeakHold)
#include "tst_peakhold.moc"
