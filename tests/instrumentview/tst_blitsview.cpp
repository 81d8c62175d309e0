/*
 * Exercises the line-up view from outside: an instrument is set up in a Rig, its view is made, and
 * checks read the view's widgets, indicator states and screen pixels. Data reaches the view as
 * program frames, either hand-made for the lamps, played from a script, or computed from a
 * synthesised signal. A frame has to be fetched before the view takes its turn, because the view
 * shows what was fetched last. A completed sequence passes from the instrument to the indicators
 * and the report table, and the instrument then starts afresh. Qt Test runs a test with a matching
 * _data function once for each row of it. The picture tests compare the screen with stored images.
 */
#include "blitsgeneratoremulator.h"
#include "blitsprogramemulator.h"
#include "blitssignal.h"
#include "blitsviewtest.h"
#include "goldenpicture.h"
#include "testregistry.h"

#include "dsp/blitsdsp.h"
#include "dsp/blitsgen.h"
#include "instrumentview/blitstable.h"
#include "instrumentview/overindicator.h"
#include "instrumentview/stateindicator.h"
#include "menubase/group.h"
#include "view/vramsprite.h"

#include <QFileInfo>
#include <QTest>

#include <climits>
#include <functional>
#include <memory>

namespace BlitsViewTests {

using namespace BlitsViewTest;
using ViewPtr = BlitsViewTest::ViewPtr;

// The values are the indices for getIndicator() and getIndicatorState(), and the expected lists
// below use the same order. {2, 2, 0, 0, 0} therefore means that Summary and Allocation report a
// fault while the other three are content.
enum Indicator { Summary, Allocation, Level, Delay, Polarity };
// State 1 is what an indicator shows until a first sequence has been completed.
const QList<int> AllRunning{1, 1, 1, 1, 1};
// State 0 is a passed judgement and 2 a failed one. In the expected lists Summary is 2 as soon as
// one of the other four is.
const QList<int> AllGood{0, 0, 0, 0, 0};

// Reads the states in enum order, so that one comparison covers all the indicators and a failure
// can be traced to an index.
QList<int> indicatorStates(const BlitsView& view)
{
    QList<int> states;
    for (int i = 0; i < 5; ++i)
        states << view.getIndicatorState(i);
    return states;
}

// Pixels of the logical rectangle that pass the test.
int countWhere(const QRect& rect, const std::function<bool(QRgb)>& test)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops. An empty rectangle has them one before its start, so the loops do not run and
    // the count is 0.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += test(InstrumentViewTest::screenPixel(x, y)) ? 1 : 0;
    return count;
}

// Tells a lit lamp from everything else by asking for strong green with little red and blue. White
// text fails on its red and blue, and a grey such as 0x66 fails already because its green is not
// above 0x90.
bool isLampGreen(QRgb pixel)
{
    return qGreen(pixel) > 0x90 && qRed(pixel) < 0x40 && qBlue(pixel) < 0x40;
}

// Where lamp i of a row stands: columns right of the label, one pixel apart.
QRect lampRect(const BlitsView& view, Group* row, int channel)
{
    // All lamps are taken to have the size of lamp 0, which must exist: a view too narrow for
    // lamps has none and must not be passed here.
    const int width = view.getDarkLamp(0)->getWidth();
    // The lamps start two pixels after the label's width. With lamps 20 pixels wide, channel 3
    // stands 3 * 21 = 63 pixels right of channel 0. The "Generator:" label sets the start for both
    // rows, so the lamps of the analyser row line up with those above.
    const int x = row->getScreenX0() + g_font14->getTextWidth("Generator:") + 2 + channel * (width + 1);
    return QRect(x, row->getScreenY0(), width, view.getDarkLamp(0)->getHeight());
}

// Which lamps of the row show lit.
QList<bool> litLamps(const BlitsView& view, Group* row)
{
    // A single green pixel is enough to count as lit, so the result does not depend on the lamp's
    // shading or on the name drawn over it.
    QList<bool> lit;
    for (int i = 0; i < BlitsInstrument::Channels; ++i)
        lit << (countWhere(lampRect(view, row, i), isLampGreen) > 0);
    return lit;
}

// A program frame with the channels' level words and the generator's channel bits.
std::vector<int> statusFrame(const QList<int>& levelWords, int generatorBits)
{
    // Words that are not set stay 0, so the frame carries levels and generator bits but no
    // finished sequence. The list must hold a level for each channel, as it is indexed without a
    // check.
    std::vector<int> frame(BlitsProgramEmulator::FrameWords, 0);
    for (int ch = 0; ch < BlitsInstrument::Channels; ++ch)
        frame[size_t(BlitsProgramEmulator::RxOffset + BlitsInstrument::RxLevel + ch)] = levelWords[ch];
    // Bit i belongs to channel i: 0x09 is 1 + 8 and lights the generator lamps 0 and 3.
    frame[BlitsGeneratorEmulator::SurroundStatusOffset] = generatorBits;
    return frame;
}

// The line-up view: panels from the settings, minimum size, the overview's judgements,
// the status lamps and the hand-over of completed sequences.
class TestBlitsView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BlitsViewTest::prepare(); }
    void cleanupTestCase() { BlitsTest::finish(); }

    void createdByTheInstrument();
    void panelsFromSettings_data();
    void panelsFromSettings();
    void widgetTree();
    void indicatorsStartRunning();
    void overview_data();
    void overview();
    void resultKeptUntilTheNextSequence();
    void lampsFollowLevelsAndGenerator();
    void withoutProgram();
    void settingsChangedAfterTheBuild();
    void oddViewsAndResults_data();
    void oddViewsAndResults();
    void synthesisedSequences_data();
    void synthesisedSequences();
    void pictures_data();
    void pictures();
    void narrowViewsKeepTextsWhole_data();
    void narrowViewsKeepTextsWhole();
    void drawsAtTheInstrumentsLeastSize_data();
    void drawsAtTheInstrumentsLeastSize();
};

// Goes through the instrument's own createView(), where the test needs the concrete view type and
// has to find the bounds it passed in.
void TestBlitsView::createdByTheInstrument()
{
    // Declared first and so destroyed last: the view goes before the rig, and the rig before the
    // screen.
    InstrumentViewTest::Screen screen(Formats[0]);
    Rig rig;
    // The capture has to begin before the view is created, as the message checked at the end is
    // printed during creation.
    TestSupport::StdoutCapture out;
    // The cast gives null for any other kind of view, which the next check reports before anything
    // is dereferenced.
    const ViewPtr view(dynamic_cast<BlitsView*>(rig.analyser->createView(0, 0, 240, 272)));
    QVERIFY(view);
    QCOMPARE(view->getInstrument(), rig.analyser);
    QCOMPARE(QRect(view->getX0(), view->getY0(), view->getWidth(), view->getHeight()), QRect(0, 0, 240, 272));
    QVERIFY(out.text().contains(QLatin1String("Creating button with label RUNNING\n")));
}

void TestBlitsView::panelsFromSettings_data()
{
    QTest::addColumn<bool>("generator");
    QTest::addColumn<bool>("analyser");
    QTest::addColumn<bool>("overview");
    QTest::addColumn<bool>("report");
    QTest::addColumn<bool>("program");
    // The pixels a view needs beyond two raster cells, for example 20 + 91 + 91 = 202 with
    // everything on. Without a program the view has no generator and its own need is 182, yet the
    // instrument still asks for 182 + 20 = 202, which the last check of the test adds back.
    QTest::addColumn<int>("extraHeight");
    QTest::newRow("all three panels") << true << true << true << true << true << 202;
    QTest::newRow("generator without a program") << true << true << true << true << false << 182;
    QTest::newRow("generator lamps alone") << true << false << false << false << true << 20;
    QTest::newRow("analyser lamps alone") << false << true << false << false << true << 0;
    QTest::newRow("overview alone") << false << false << true << false << true << 91;
    QTest::newRow("report alone") << false << false << false << true << true << 91;
    QTest::newRow("nothing") << false << false << false << false << true << 0;
}

// The panels and rows follow the settings; the minimum height adds to two raster cells
// 20 for a generator and 91 for each of the overview and the report.
void TestBlitsView::panelsFromSettings()
{
    QFETCH(bool, generator);
    QFETCH(bool, analyser);
    QFETCH(bool, overview);
    QFETCH(bool, report);
    QFETCH(bool, program);
    QFETCH(int, extraHeight);
    InstrumentViewTest::Screen screen(Formats[0]);
    Settings settings;
    settings.generator = generator;
    settings.analyser = analyser;
    settings.overview = overview;
    settings.report = report;
    Rig rig(settings, program);
    TestSupport::StdoutCapture out;
    const ViewPtr view = makeView(rig.analyser, QRect(0, 0, 240, 272));
    // One enabled lamp row is enough for the status panel, and the message has to appear exactly
    // when the panel does.
    QCOMPARE(out.text().contains(QLatin1String("status view enabled\n")), generator || analyser);
    // The generator object needs the setting and a program, whereas the generator's lamp row two
    // checks below follows the setting alone. The row without a program tells the two apart.
    QCOMPARE(bool(view->getGenerator()), generator && program);
    QCOMPARE(bool(view->getStatusPanel()), generator || analyser);
    QCOMPARE(bool(view->getGeneratorRow()), generator);
    QCOMPARE(bool(view->getAnalyserRow()), analyser);
    QCOMPARE(bool(view->getOverviewPanel()), overview);
    QCOMPARE(bool(view->getIndicator(Summary)), overview);
    QCOMPARE(bool(view->getTable()), report);
    if (view->getStatusPanel()) {
        QCOMPARE(view->getStatusPanel()->getHeight(), 45);
        QCOMPARE(view->getStatusPanel()->getWidth(), 228);
        QVERIFY(view->getDarkLamp(5));
        // Six lamps share what the label leaves, rounded down. A label of 72 pixels would leave
        // 156 and give lamps 26 pixels wide.
        QCOMPARE(view->getDarkLamp(0)->getWidth(), (228 - g_font14->getTextWidth("Generator:")) / 6);
    }
    // The row heights are checked only with both rows present. The first takes 23 of the panel's
    // 45 pixels and the second starts right below it, at 23.
    if (generator && analyser) {
        QCOMPARE(view->getGeneratorRow()->getHeight(), 23);
        QCOMPARE(view->getAnalyserRow()->getY0(), 23);
        QCOMPARE(view->getDarkLamp(0)->getHeight(), 22);
    }
    if (view->getTable())
        QVERIFY(view->getTable()->getBadFont());

    const QSize cells = BlitsInstrument::cellMinimum();
    // The limit is tested from both sides: exactly this height must be accepted and one pixel less
    // refused. The width is then tested the same way, at the full height of 272 so that only the
    // width can decide.
    const int minimum = cells.height() + extraHeight;
    view->setBounds(0, 0, 240, minimum);
    QVERIFY(!view->isTooSmall());
    view->setBounds(0, 0, 240, minimum - 1);
    QVERIFY(view->isTooSmall());
    view->setBounds(0, 0, cells.width(), 272);
    QVERIFY(!view->isTooSmall());
    view->setBounds(0, 0, cells.width() - 1, 272);
    QVERIFY(view->isTooSmall());
    // The instrument asks for the panels too, and for a generator its mode will make.
    QCOMPARE(rig.analyser->getMinPixelHeight(), cells.height() + extraHeight + (generator && !program ? 20 : 0));
}

// The widget tree of a view with all three panels as the diagnostic dump prints it.
void TestBlitsView::widgetTree()
{
    InstrumentViewTest::Screen screen(Formats[0]);
    Settings settings;
    settings.generator = true;
    settings.analyser = true;
    Rig rig(settings);
    const ViewPtr view = makeView(rig.analyser, QRect(10, 8, 240, 260));
    // Started after the view is made, so that the messages of its creation do not end up in the
    // compared text.
    TestSupport::StdoutCapture out;
    printSizeRecursive(view.get(), 0);
    const QString text = out.text();
    const QString path = TestSupport::testData("instrumentview/blitsview/widgettree.txt");
    // In a renewal run the stored text is rewritten only if it differs. The comparison below still
    // runs and reads the file back, so a renewal proves what it wrote.
    if (TestSupport::renewGoldens() && TestSupport::readFile(path) != text.toUtf8())
        QVERIFY2(TestSupport::writeFile(path, text.toUtf8()), qPrintable(path));
    // A missing file is reported by its path here, instead of as a long difference against an
    // empty text.
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QCOMPARE(text, QString::fromUtf8(TestSupport::readFile(path)));
}

// Before any result the view must show running, and must go on doing so while only silence comes
// in.
void TestBlitsView::indicatorsStartRunning()
{
    InstrumentViewTest::Screen screen(Formats[0]);
    Rig rig;
    const ViewPtr view = makeView(rig.analyser, QRect(0, 0, 240, 272));
    QCOMPARE(indicatorStates(*view), AllRunning);
    QVERIFY(!view->getResult().isFinished());
    // Silence completes no sequence, so neither the indicators nor the report table may receive a
    // result from it.
    playToView(rig, *view, Script{silence(500)});
    QCOMPARE(indicatorStates(*view), AllRunning);
    QVERIFY(!view->getTable()->getBlitsData().isFinished());
}

// Each row changes one thing against a correct sequence, which ties an indicator's failure to its
// cause. The arguments of sequence() are the wiring, the onsets, the levels, a mask of inverted
// channels and a mask of silent ones.
void TestBlitsView::overview_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QStringList>("polarityCells");
    const QList<int> at24 = levels(-24.0);
    const QStringList allPlus{"+", "+", "+", "+", "+", "+"};
    QTest::newRow("everything right") << sequence(Straight, SameOnsets, at24) << AllGood << allPlus;
    // Positions 2 and 4 are exchanged in the wiring. Allocation fails and takes Summary with it,
    // while level, delay and polarity stay good.
    QTest::newRow("position on a wrong input")
        << sequence({0, 1, 4, 3, 2, 5}, SameOnsets, at24) << QList<int>{2, 2, 0, 0, 0} << allPlus;
    // -1 stands for a position that was not found. It is not counted as a wrong allocation, so the
    // overview stays good throughout.
    QTest::newRow("position never found")
        << sequence({0, 1, -1, 3, 4, 5}, SameOnsets, at24) << AllGood << allPlus;
    // The mask 1 << 3 silences channel 3 alone. Its polarity cell reads "-", yet only the level is
    // expected to fail.
    QTest::newRow("silent channel 3") << sequence(Straight, SameOnsets, at24, 0, 1 << 3)
                                      << QList<int>{2, 0, 2, 0, 0} << QStringList{"+", "+", "+", "-", "+", "+"};
    // The same fault on channel 0 fails Polarity as well as Level, unlike on channel 3 above.
    QTest::newRow("silent channel 0") << sequence(Straight, SameOnsets, at24, 0, 1 << 0)
                                      << QList<int>{2, 0, 2, 0, 2} << QStringList{"-", "+", "+", "+", "+", "+"};
    // 0x3f sets all six bits. Polarity is judged between the channels, so inverting them all alike
    // passes although every cell reads "-".
    QTest::newRow("six inverted alike") << sequence(Straight, SameOnsets, at24, 0x3f) << AllGood
                                        << QStringList{"-", "-", "-", "-", "-", "-"};
    // With only channel 4 inverted the channels disagree, and Polarity fails.
    QTest::newRow("one inverted") << sequence(Straight, SameOnsets, at24, 1 << 4) << QList<int>{2, 0, 0, 0, 2}
                                  << QStringList{"+", "+", "+", "+", "-", "+"};
    // Only channel 2 has a different onset, which must show in Delay and nowhere else.
    QTest::newRow("one late") << sequence(Straight, {0, 0, 48, 0, 0, 0}, at24) << QList<int>{2, 0, 0, 2, 0}
                              << allPlus;
    // A copy, because at24 is shared by the other rows. One decibel below the rest is already
    // enough for Level to fail.
    QList<int> low = at24;
    low[5] = levelWord(-25.0);
    QTest::newRow("one a dB low") << sequence(Straight, SameOnsets, low) << QList<int>{2, 0, 2, 0, 0} << allPlus;
}

// The indicators judge a completed sequence; the report gets it too.
void TestBlitsView::overview()
{
    QFETCH(Script, script);
    QFETCH(QList<int>, states);
    QFETCH(QStringList, polarityCells);
    InstrumentViewTest::Screen screen(Formats[0]);
    Rig rig;
    const ViewPtr view = makeView(rig.analyser, QRect(0, 0, 240, 272));
    // The script opens with silence, so the sequence starts from a quiet input as it would after a
    // pause.
    playToView(rig, *view, Script{silence(100)} + script);
    QVERIFY(view->getResult().isFinished());
    QCOMPARE(indicatorStates(*view), states);
    // The table must hold the finished data itself: the view's own result being finished does not
    // prove that it was handed on.
    const BlitsAnalysisData& shown = view->getTable()->getBlitsData();
    QVERIFY(shown.isFinished());
    // Cell 6 is the polarity column. Its texts are compared as one list, so a failure shows the
    // first channel that differs.
    QStringList polarities;
    for (int row = 0; row < BlitsInstrument::Channels; ++row)
        polarities << BlitsTable::cellText(shown, row, 6);
    QCOMPARE(polarities, polarityCells);
    // The instrument was reset for the next sequence.
    QCOMPARE(rig.analyser->getDetectedChannels(0), -1);
}

// Silence and another sequence's beginning keep the result; the next completed
// sequence replaces it.
void TestBlitsView::resultKeptUntilTheNextSequence()
{
    InstrumentViewTest::Screen screen(Formats[0]);
    Rig rig;
    const ViewPtr view = makeView(rig.analyser, QRect(0, 0, 240, 272));
    const QList<int> at24 = levels(-24.0);
    ScriptedFrames frames(rig.installed.device, rig.analyser);
    // The callback gives the view its turn while the script plays. It captures the view by
    // reference, so the view must outlive the last play().
    frames.setFrame([&view] { frame(*view); });
    frames.play(Script{silence(100)} + sequence(Straight, SameOnsets, at24));
    QCOMPARE(indicatorStates(*view), AllGood);
    // Plays only the bursts of a second sequence, with L and R swapped. As that sequence is not
    // complete yet, the first result has to stay, with "L" still on input 0.
    frames.play(Script{silence(2000)} + sequenceBursts({1, 0, 2, 3, 4, 5}));
    QCOMPARE(indicatorStates(*view), AllGood);
    QCOMPARE(view->getResult().getDetectedChannel(0), QStringLiteral("L"));
    // No redraw is pending, so keeping the old result does not make the view paint it again and
    // again.
    QCOMPARE(view->getRedrawCount(), 0);
    // This tone on all six channels (0x3f), followed by silence, completes the sequence begun
    // above. Only then may the swapped wiring appear in the indicators and the table.
    const Step tone{Step::TwoKhz, 300, 0x3f, 0, SameOnsets, -1, at24};
    frames.play(Script{tone, silence(100)});
    QCOMPARE(indicatorStates(*view), (QList<int>{2, 2, 0, 0, 0}));
    QCOMPARE(view->getResult().getDetectedChannel(0), QStringLiteral("R"));
    QCOMPARE(view->getTable()->getBlitsData().getDetectedChannel(0), QStringLiteral("R"));
}

// Every frame the analyser lamps show the live levels and the generator lamps the
// generator's channel bits, between sequences as well.
void TestBlitsView::lampsFollowLevelsAndGenerator()
{
    InstrumentViewTest::Screen screen(Formats[0]);
    Settings settings;
    settings.generator = true;
    settings.analyser = true;
    Rig rig(settings);
    const ViewPtr view = makeView(rig.analyser, QRect(0, 0, 240, 272));
    QVERIFY(view->getGenerator());
    // The slot that hand-made frames are fetched for; it has to be the one this instrument's
    // program occupies.
    const int slot = programSlot(rig.analyser);
    struct Case
    {
        QList<int> levels;
        int bits;
    };
    // The smallest level, 1, must already light a lamp. 0x21 is bits 0 and 5, 0x04 is bit 2. The
    // cases run on the same view, so each also has to put out lamps lit by the one before it.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 0},
        {{1, 0, 600000, 0, 0, 8388607}, 0x21},
        {{0, 5, 0, 0, 0, 0}, 0x3f},
        {{0, 0, 0, 0, 0, 0}, 0x04},
    };
    for (const Case& c : cases) {
        // The frame is fetched first and the view takes its turn second; the other way round the
        // lamps would show the previous case.
        fetch(rig.installed.device, slot, statusFrame(c.levels, c.bits));
        frame(*view);
        QList<bool> analyserLit;
        QList<bool> generatorLit;
        for (int i = 0; i < BlitsInstrument::Channels; ++i) {
            analyserLit << (c.levels[i] > 0);
            generatorLit << bool(c.bits & (1 << i));
        }
        QCOMPARE(view->getGenerator()->getBlitsChannelStatus(), c.bits);
        QCOMPARE(litLamps(*view, view->getAnalyserRow()), analyserLit);
        QCOMPARE(litLamps(*view, view->getGeneratorRow()), generatorLit);
    }
    // Frames that carry only levels and generator bits must not be taken for a completed sequence.
    QCOMPARE(indicatorStates(*view), AllRunning);
}

// Without a program there is no generator and nothing is read: "RUNNING", dark lamps,
// and the analyser keeps its state.
void TestBlitsView::withoutProgram()
{
    InstrumentViewTest::Screen screen(Formats[0]);
    Settings settings;
    settings.generator = true;
    settings.analyser = true;
    // The second argument leaves the rig without a program, although both lamp rows are switched
    // on.
    Rig rig(settings, false);
    const ViewPtr view = makeView(rig.analyser, QRect(0, 0, 240, 272));
    QVERIFY(!view->getGenerator());
    // Several whole frames are painted, so a state that changes only after some frames would be
    // noticed too.
    for (int frameIndex = 0; frameIndex < 10; ++frameIndex)
        InstrumentViewTest::paintFrame(*view);
    QCOMPARE(indicatorStates(*view), AllRunning);
    // With no data read, the analyser has to remain in its initial state 0.
    QCOMPARE(rig.analyser->getState(), 0);
    const QList<bool> dark(BlitsInstrument::Channels, false);
    QCOMPARE(litLamps(*view, view->getAnalyserRow()), dark);
    QCOMPARE(litLamps(*view, view->getGeneratorRow()), dark);
    // The dark lamps are drawn: grey.
    const auto grey = [](QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) >= 0x50; };
    // The two opposite corners of the lamp block are sampled, the generator's first lamp and the
    // analyser's last. Without this, an area left empty would pass for dark lamps.
    QVERIFY(countWhere(lampRect(*view, view->getGeneratorRow(), 0), grey) > 0);
    QVERIFY(countWhere(lampRect(*view, view->getAnalyserRow(), 5), grey) > 0);
}

// Lamp rows follow the settings of the build: a row switched on later stays away, one
// switched off stops drawing.
void TestBlitsView::settingsChangedAfterTheBuild()
{
    InstrumentViewTest::Screen screen(Formats[0]);
    Settings settings;
    settings.analyser = true;
    Rig rig(settings);
    const ViewPtr view = makeView(rig.analyser, QRect(0, 0, 240, 272));
    QVERIFY(!view->getGeneratorRow());
    // The mode is changed after the view was built, and the frame below carries all six generator
    // bits. If the view followed the setting now, a second row would appear in the panel.
    rig.analyser->getBlitsGeneratorModeAttribute()->setValue(BlitsRepeat);
    const QList<int> loud(BlitsInstrument::Channels, levelWord(-20.0));
    fetch(rig.installed.device, programSlot(rig.analyser), statusFrame(loud, 0x3f));
    InstrumentViewTest::paintFrame(*view);
    QCOMPARE(litLamps(*view, view->getAnalyserRow()), QList<bool>(BlitsInstrument::Channels, true));
    // One child means the analyser row is still alone in the status panel.
    QCOMPARE(view->getStatusPanel()->getChildCount(), 1);

    // The lamps were all lit a moment ago, so finding no green after the repaint shows that the
    // old lamps were painted over and not drawn anew.
    rig.analyser->getBlitsAnalyzerEnabledAttribute()->setValue(false);
    const QRect panel(view->getStatusPanel()->getScreenX0(), view->getStatusPanel()->getScreenY0(),
                      view->getStatusPanel()->getWidth(), view->getStatusPanel()->getHeight());
    InstrumentViewTest::paintFrame(*view);
    QCOMPARE(countWhere(panel, isLampGreen), 0);
}

void TestBlitsView::oddViewsAndResults_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("generator");
    QTest::addColumn<bool>("overview");
    QTest::addColumn<bool>("report");
    QTest::addColumn<Script>("script");
    // Levels at the edges of a 24-bit word: all bits set, the largest positive signed value and
    // the smallest level above zero.
    QList<int> limits(BlitsInstrument::Channels, 0xFFFFFF);
    limits[1] = 0x7FFFFF;
    limits[2] = 1;
    // The onsets lie as far apart as an int can hold: 1073741823 - (-1073741823) = 2147483646, one
    // below INT_MAX. The mask 0x2a is binary 101010 and inverts channels 1, 3 and 5.
    const Script extreme = sequence(Straight, {0, INT_MAX / 2, -INT_MAX / 2, 0, 1, 2}, limits, 0x2a);
    const Script plain = sequence(Straight, SameOnsets, levels(-24.0));
    // The next four sizes are below what the view or its lamps need, down to an empty rectangle.
    // Building and painting them must still work.
    QTest::newRow("narrower than the lamps") << QRect(0, 0, 70, 272) << true << true << true << plain;
    QTest::newRow("one pixel wide") << QRect(0, 0, 1, 272) << true << true << true << plain;
    QTest::newRow("too small") << QRect(0, 0, 240, 40) << true << true << true << plain;
    QTest::newRow("empty") << QRect(0, 0, 0, 0) << true << true << true << plain;
    QTest::newRow("status alone") << QRect(0, 0, 240, 100) << true << false << false << plain;
    QTest::newRow("overview alone") << QRect(0, 0, 240, 120) << false << true << false << plain;
    QTest::newRow("report alone") << QRect(0, 0, 240, 120) << false << false << true << plain;
    QTest::newRow("every field at its limit") << QRect(0, 0, 240, 272) << true << true << true << extreme;
    QTest::newRow("whole screen") << QRect(0, 0, 480, 272) << true << true << true << extreme;
}

// Odd sizes, single panels and results at their limits, repainted every frame.
void TestBlitsView::oddViewsAndResults()
{
    QFETCH(QRect, rect);
    QFETCH(bool, generator);
    QFETCH(bool, overview);
    QFETCH(bool, report);
    QFETCH(Script, script);
    InstrumentViewTest::Screen screen(Formats[0]);
    Settings settings;
    settings.generator = generator;
    settings.analyser = true;
    settings.overview = overview;
    settings.report = report;
    Rig rig(settings);
    const ViewPtr view = makeView(rig.analyser, rect);
    ScriptedFrames frames(rig.installed.device, rig.analyser);
    // paintFrame() is used so that the whole view is repainted on every frame, also while results
    // come and go.
    frames.setFrame([&view] { InstrumentViewTest::paintFrame(*view); });
    frames.play(Script{silence(100)} + script);
    // A view that is too small takes no result, even though the same sequence was played to it.
    QCOMPARE(view->getResult().isFinished(), !view->isTooSmall());
    // A status row narrower than the label and six pixels has no lamps.
    if (Group* row = view->getAnalyserRow()) {
        // The six lamps need a pixel each: with 5 pixels left after the label, 5 / 6 rounds down
        // to 0 and no lamp is made.
        const bool room = row->getWidth() - g_font14->getTextWidth("Generator:") >= 6 && row->getHeight() > 0;
        QCOMPARE(bool(view->getDarkLamp(0)), room);
    }
}

// The swapped rows exchange two positions each. The inputs column holds the names that the report
// must then show from top to bottom.
void TestBlitsView::synthesisedSequences_data()
{
    QTest::addColumn<QList<int>>("wiring");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QStringList>("inputs");
    QTest::newRow("correct wiring") << Straight << AllGood << QStringList{"L", "R", "C", "LFE", "LS", "RS"};
    QTest::newRow("L and R swapped") << QList<int>{1, 0, 2, 3, 4, 5} << QList<int>{2, 2, 0, 0, 0}
                                     << QStringList{"R", "L", "C", "LFE", "LS", "RS"};
    QTest::newRow("C and LS swapped") << QList<int>{0, 1, 4, 3, 2, 5} << QList<int>{2, 2, 0, 0, 0}
                                      << QStringList{"L", "R", "LS", "LFE", "C", "RS"};
}

// A line-up sequence synthesised, analysed by the program's emulator after the rebuild
// with free cores, and taken by the view frame by frame: the overview's verdict and the
// report's "IN" column, each wrong name in the bad font and every other value in the
// good one.
void TestBlitsView::synthesisedSequences()
{
    QFETCH(QList<int>, wiring);
    QFETCH(QList<int>, states);
    QFETCH(QStringList, inputs);
    InstrumentViewTest::Screen screen(Formats[0]);
    Rig rig;
    const int slot = programSlot(rig.analyser);
    QVERIFY(slot >= 0);
    const ViewPtr view = makeView(rig.analyser, QRect(0, 0, 400, 272));
    BlitsProgramEmulator program;
    // The slot number is split into a pair: slot 5, for example, becomes 2 and 1.
    QVERIFY(program.configure(rig.installed.device, slot / 2, slot % 2));
    BlitsSignal signal(Samplerate);
    // Returns the time at which the sequence ends, which the loop below needs to know how long to
    // run.
    const double endMs = signal.addLineUpSequence(300.0);
    for (int input = 0; input < BlitsSignal::Channels; ++input)
        signal.setWiring(input, wiring[input]);
    // The samples are pulled from the signal while the program computes its frames. The signal is
    // captured by reference and has to stay alive until the loop is done.
    program.setInput([&signal](int input, long long n) { return signal.sample(input, n); });
    // The end time plus half a second, converted from milliseconds to samples. At 48000 Hz an end
    // at 10000 ms would give 10500 * 48 = 504000 samples.
    while (program.clock() < (long long)((endMs + 500.0) * Samplerate / 1000.0)) {
        fetch(rig.installed.device, slot, program.nextFrame());
        frame(*view);
    }
    QCOMPARE(indicatorStates(*view), states);
    const BlitsTable* table = view->getTable();
    QStringList shown;
    for (int row = 0; row < BlitsInstrument::Channels; ++row)
        shown << BlitsTable::cellText(table->getBlitsData(), row, 1);
    QCOMPARE(shown, inputs);
    // The value rows begin below two row heights, one gap and two more pixels. With rows of 20
    // pixels and no gap that is 42 pixels below the table's top.
    const int top = table->getScreenY0() + 2 * table->getRowHeight() + table->getRowGap() + 2;
    for (int row = 0; row < BlitsInstrument::Channels; ++row) {
        // Starts at 1 because cell 0 names the row's channel and is not a judged value.
        for (int cell = 1; cell < BlitsTable::Cells; ++cell) {
            // The width stops one pixel short of the next cell. For edges at 100 and 150 it is 49
            // pixels, columns 100 to 148, so a neighbour's colour is not counted here.
            const QRect rect(table->getCellEdge(cell), top + row * (table->getRowHeight() + table->getRowGap()),
                             table->getCellEdge(cell + 1) - table->getCellEdge(cell) - 1, table->getRowHeight());
            // Only the "IN" cell can be bad, and only where the name found differs from the row's
            // own channel.
            const bool bad = cell == 1 && inputs[row] != BlitsInstrument::channelNames[row];
            const QString where = QStringLiteral("row %1 cell %2").arg(row).arg(cell);
            // Both colours are checked in each cell, so text in the wrong font fails even if the
            // right colour is present too.
            QVERIFY2((InstrumentViewTest::countScreen(rect, 0xFFFF0000u) > 0) == bad, qPrintable(where));
            QVERIFY2((InstrumentViewTest::countScreen(rect, 0xFF00FF00u) > 0) == !bad, qPrintable(where));
        }
    }
}

// Two orientations, two colour schemes and three results give twelve pictures. The row names also
// become the picture names.
void TestBlitsView::pictures_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("bright");
    QTest::addColumn<QList<int>>("wiring");
    QTest::addColumn<QList<int>>("states");
    for (int orientation = 0; orientation < 2; ++orientation) {
        for (int bright = 0; bright < 2; ++bright) {
            const char* name = orientation ? "vertical" : "horizontal";
            const char* scheme = bright ? "bright" : "dark";
            // The empty wiring marks the case in which no sequence is played.
            QTest::addRow("%s %s running", name, scheme)
                << orientation << bool(bright) << QList<int>() << AllRunning;
            QTest::addRow("%s %s ok", name, scheme) << orientation << bool(bright) << Straight << AllGood;
            QTest::addRow("%s %s allocation", name, scheme)
                << orientation << bool(bright) << QList<int>{1, 0, 2, 3, 4, 5} << QList<int>{2, 2, 0, 0, 0};
        }
    }
}

// The view with all three panels and some lamps lit: before the first sequence, after
// a correct one and after one with L and R swapped, against the committed pictures.
void TestBlitsView::pictures()
{
    QFETCH(int, orientation);
    QFETCH(bool, bright);
    QFETCH(QList<int>, wiring);
    QFETCH(QList<int>, states);
    InstrumentViewTest::Screen screen(Formats[orientation]);
    // The scheme is chosen before the view is made, so that its sprites and panels are built in
    // the right colours.
    InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"), bright ? QStringLiteral("ColorSchemeBright")
                                                                               : QStringLiteral("ColorSchemeDark"));
    Settings settings;
    settings.generator = true;
    settings.analyser = true;
    Rig rig(settings);
    const QRect rect = orientation ? QRect(10, 10, 252, 300) : QRect(10, 10, 260, 252);
    const ViewPtr view = makeView(rig.analyser, rect);
    if (!wiring.isEmpty())
        playToView(rig, *view, Script{silence(100)} + sequence(wiring, SameOnsets, levels(-24.0)));
    // Fetched after the sequence so that these lamps are the ones in the picture, not those of the
    // last frame played. The analyser lights channels 0, 2 and 5, the last with the smallest
    // level, and the generator channels 0 and 3.
    fetch(rig.installed.device, programSlot(rig.analyser),
          statusFrame({levelWord(-20.0), 0, levelWord(-30.0), 0, 0, 1}, 0x09));
    InstrumentViewTest::paintFrame(*view);
    // The scheme is a global setting. It is put back before the first check, because a failing
    // check returns at once and would leave the bright scheme to the tests that follow.
    InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"), QStringLiteral("ColorSchemeDark"));
    QCOMPARE(indicatorStates(*view), states);
    // Eight pixels more on each side take in the frame drawn around the view.
    const QImage picture = InstrumentViewTest::logicalScreen().copy(rect.adjusted(-8, -8, 8, 8));
    // Turns a row name such as "horizontal dark ok" into "horizontal-dark-ok".
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    // Saved before the comparison, so the picture is at hand even when the comparison fails.
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "blitsview", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "blitsview", name));
}

// The widths grow from very narrow, so that texts pass from left out or small to full size. The
// 30-pixel height in the last row is below the 202 that the panels need, so that case ends after
// the check for stray drawing.
void TestBlitsView::narrowViewsKeepTextsWhole_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("vertical 90") << Formats[1] << QRect(10, 10, 90, 440);
    QTest::newRow("vertical 120") << Formats[1] << QRect(10, 10, 120, 440);
    QTest::newRow("vertical 150") << Formats[1] << QRect(10, 10, 150, 440);
    QTest::newRow("horizontal 150") << Formats[0] << QRect(10, 10, 150, 252);
    QTest::newRow("100 x 30") << Formats[0] << QRect(10, 10, 100, 30);
}

// On a narrow view the indicators' texts are drawn smaller or left out, never cut at
// the indicator's ends; the lamps' names and the row labels are whole or left out.
// Nothing is drawn outside the view and its frame.
void TestBlitsView::narrowViewsKeepTextsWhole()
{
    QFETCH(int, format);
    QFETCH(QRect, rect);
    InstrumentViewTest::Screen screen(format);
    const uint32_t background = 0xFF102030;
    // The screen is filled before the view exists, so drawing done during its creation is caught
    // as well.
    InstrumentViewTest::fillScreen(QRect(0, 0, g_screen_x_res, g_screen_y_res), background);
    Settings settings;
    settings.generator = true;
    settings.analyser = true;
    Rig rig(settings);
    const ViewPtr view = makeView(rig.analyser, rect);
    fetch(rig.installed.device, programSlot(rig.analyser),
          statusFrame({levelWord(-20.0), 0, levelWord(-30.0), 0, 0, 1}, 0x09));
    InstrumentViewTest::paintFrame(*view);
    const QRect framed = InstrumentViewTest::framedView(rect);
    QCOMPARE(InstrumentViewTest::drawnOutside(rect, background), 0);
    if (view->isTooSmall())
        return;
    // The white of a text never reaches an indicator's ends.
    for (int i = 0; i < 5; ++i) {
        StateIndicator* indicator = view->getIndicator(i);
        const QRect box(indicator->getScreenX0(), indicator->getScreenY0(), indicator->getWidth(),
                        indicator->getHeight());
        const auto white = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; };
        // The two columns at each end must be free of text. For a box at x 10 and 80 wide, right()
        // is 89 and the second check covers columns 88 and 89.
        QCOMPARE(countWhere(QRect(box.left(), box.top(), 2, box.height()), white), 0);
        QCOMPARE(countWhere(QRect(box.right() - 1, box.top(), 2, box.height()), white), 0);
    }
    if (view->getDarkLamp(0)) {
        const int width = view->getDarkLamp(0)->getWidth();
        const int height = view->getDarkLamp(0)->getHeight();
        for (int i = 0; i < BlitsInstrument::Channels; ++i) {
            const QString& name = BlitsInstrument::channelNames[i];
            // Two references are made in the lamp's size, one without text and one with the whole
            // name. They are owned here and freed at the end of each turn.
            const auto bare = std::unique_ptr<VramSprite>(
                createOverIndicator(QColor(0xFF666666), width, height, false, g_font10, QString(), nullptr));
            const auto whole = std::unique_ptr<VramSprite>(
                createOverIndicator(QColor(0xFF666666), width, height, false, g_font10, name, nullptr));
            const VramSprite* shown = view->getDarkLamp(i);
            // Both flags start true and drop at the first pixel that differs from their reference.
            bool asBare = true;
            bool asWhole = true;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    asBare = asBare && shown->getPixel(x, y) == bare->getPixel(x, y);
                    asWhole = asWhole && shown->getPixel(x, y) == whole->getPixel(x, y);
                }
            // A lamp that matches neither reference would carry a cut or otherwise altered name.
            QVERIFY2(asBare || asWhole, qPrintable(name));
            // Leaving the name out is allowed only where it does not fit; where it fits, the whole
            // name is required.
            QCOMPARE(asWhole, overIndicatorTextFits(g_font10, name, width, height));
        }
    }
    const QImage picture = InstrumentViewTest::logicalScreen().copy(framed);
    const QString name = QStringLiteral("narrow-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "blitsview", name));
}

void TestBlitsView::drawsAtTheInstrumentsLeastSize_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<Settings>("settings");
    // The analyser's lamps always, the generator and the panels as given.
    const auto panels = [](bool generator, bool overview, bool report) {
        // The initialiser follows the field order: generator, analyser, overview, report. The
        // fixed true is the analyser, so each case has a status panel.
        return Settings{generator, true, overview, report};
    };
    for (int orientation = 0; orientation < 2; ++orientation) {
        const char* name = orientation ? "vertical" : "horizontal";
        const int format = Formats[orientation];
        QTest::addRow("%s all panels", name) << format << panels(true, true, true);
        QTest::addRow("%s lamps alone", name) << format << panels(true, false, false);
        QTest::addRow("%s overview alone", name) << format << panels(false, true, false);
        QTest::addRow("%s report alone", name) << format << panels(false, false, true);
    }
}

// The least size the instrument can be placed at is one its view draws at, nothing
// outside the view and its frame; a pixel less either way is too small for the view.
void TestBlitsView::drawsAtTheInstrumentsLeastSize()
{
    QFETCH(int, format);
    QFETCH(Settings, settings);
    InstrumentViewTest::Screen screen(format);
    Rig rig(settings);
    // The size comes from the instrument and is judged by the view, so the test fails if the two
    // calculate their minimum differently.
    const QRect rect(10, 10, rig.analyser->getMinPixelWidth(), rig.analyser->getMinPixelHeight());
    const uint32_t background = 0xFF102030;
    InstrumentViewTest::fillScreen(QRect(0, 0, g_screen_x_res, g_screen_y_res), background);
    const ViewPtr view = makeView(rig.analyser, rect);
    QVERIFY(!view->isTooSmall());
    // A full sequence is played, so the panels are checked with results in them and not only in
    // their running state.
    playToView(rig, *view, Script{silence(100)} + sequence(Straight, SameOnsets, levels(-24.0)));
    QVERIFY(view->getResult().isFinished());
    const QRect framed = InstrumentViewTest::framedView(rect);
    QCOMPARE(InstrumentViewTest::drawnOutside(rect, background), 0);
    const QImage picture = InstrumentViewTest::logicalScreen().copy(framed.adjusted(-4, -4, 4, 4));
    const QString name = QStringLiteral("least-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "blitsview", name));
    // One side is shortened at a time. The next call restores the width before it takes a pixel
    // from the height, so each refusal has a single cause.
    view->setBounds(rect.x(), rect.y(), rect.width() - 1, rect.height());
    QVERIFY(view->isTooSmall());
    view->setBounds(rect.x(), rect.y(), rect.width(), rect.height() - 1);
    QVERIFY(view->isTooSmall());
}

QUILLON_TEST(TestBlitsView)

} // namespace BlitsViewTests

#include "tst_blitsview.moc"
