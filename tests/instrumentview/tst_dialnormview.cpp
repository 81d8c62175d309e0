/*
 * Checks the dialnorm page by its pixels: the text, place and colour of the rows, the alignment of
 * the large number, and whole pages against stored pictures. A DialnormScene builds a scripted
 * group with its instrument; setLeq() sets the raw word the instrument reads, and run() starts the
 * measurement and moves a fake clock. The view is then painted on the current Screen, and helpers
 * draw the expected text themselves to compare it with what is there. The clock is a global that
 * run() adds to, so init() puts it back before each data row.
 */
#include "numericviewtest.h"
#include "testregistry.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/dialnorminstrument.h"
#include "instrumentview/dialnormview.h"

#include <QTest>

#include <memory>

using InstrumentViewTest::paintAll;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;
using NumericViewTest::ScriptedLoudnessGroup;

namespace {

// Where the page's rows are, below and right of its top left corner.
constexpr int PageFirstRow = 10;
// Row n starts at 10 + 12 * n: mode at 10, channels at 22, state at 34, interval at 46, elapsed
// time at 58 and the first Leq row at 70. The step is also the height of the strip that
// showsRowText compares, so one row's check doesn't reach into the next.
constexpr int PageRowStep = 12;
constexpr int PageLabelX = 10;
constexpr int PageValueX = 90;

// A dialnorm instrument in a scripted 5.1 group of the standard (none for an empty name),
// its Leq the word the test sets. Its views go on the current screen.
struct DialnormScene
{
    explicit DialnormScene(const QString& standard)
        : group(std::make_unique<ScriptedLoudnessGroup>(standard, QStringLiteral("5.1")))
    {
        // The instrument gets the group as a raw pointer, so the group has to exist already; the
        // initialiser list sees to that. steppedClock is the time source that run() moves on.
        dialnorm = new DialnormInstrument(group.get(), TestSupport::steppedClock);
        group->addInstrument(dialnorm);
        // Ties the instrument to word 0 of the group's readings, the same word setLeq() writes, so
        // a new level needs no further call to the instrument.
        dialnorm->setDialnormOutputData(group->readingData(0));
        // For a group without a loudness type the cast gives null and the block is skipped. The
        // gates in leqRows_data rest on the values set in these two blocks, so a change here moves
        // them.
        if (auto* spl = dynamic_cast<SplLoudnessType*>(group->getLoudnessType())) {
            spl->getReferenceLevelAttribute()->setValue(78);
            spl->getWeightingFilterAttribute()->setValue(WeightingFilterAwt);
        }
        if (LoudnessLoudnessType* loudness = group->standard()) {
            loudness->getTargetLevelAttribute()->setValue(-23);
            loudness->getWeightingFilterAttribute()->setValue(WeightingFilterITU);
        }
    }
    void setLeq(int word) { group->setReading(0, word); }
    // Runs the measurement for that many seconds; it goes on running.
    void run(qint64 seconds)
    {
        // The start comes before the clock moves, so the elapsed time at painting is the given
        // number of seconds; the other way round it would be 0. The 64-bit type is needed: the
        // 360001 seconds of one timeRows row are 360001000000 microseconds.
        dialnorm->onStart();
        TestSupport::clockMicroseconds += seconds * 1000000;
    }
    ViewPtr<DialnormView> view(int x, int y, int width, int height) const
    {
        return LoudnessViewTest::makeView<DialnormView>(dialnorm, x, y, width, height);
    }

    std::unique_ptr<ScriptedLoudnessGroup> group;
    DialnormInstrument* dialnorm = nullptr;
};

uint32_t pageBackground()
{
    return getSM502SchemeColor(SchemeColor1);
}

uint32_t labelColour()
{
    return getSM502SchemeColor(SchemeColor21);
}

uint32_t stateColour(bool running)
{
    return getSM502SchemeColor(running ? SchemeColor40 : SchemeColor39);
}

// Whether the screen from (x, y), w wide and one row high, shows exactly the text in the
// 10-pixel font and the colour; an empty text shows nothing.
bool showsRowText(int x, int y, int w, const QByteArray& text, uint32_t colour)
{
    if (text.isEmpty())
        return NumericViewTest::inkBox(QRect(x, y, w, PageRowStep), pageBackground()).isEmpty();
    // The text is drawn at the strip's top left corner, so the view must have it at exactly (x,
    // y). The width has to end before the next text of the same row, or that text would count as a
    // difference.
    return InstrumentViewTest::showsDrawing(x, y, w, PageRowStep, pageBackground(), [&](uint32_t* s, const tagPitch& p) {
        g_font10->drawText(0, 0, colour, text.constData(), s, p);
    });
}

// Whether the view's bottom shows the dialnorm number where it belongs: right-aligned
// on its decimal point in a field as wide as "-88.8  dB", centred in the view.
bool showsDialnorm(DialnormView& view, int y, const QByteArray& text, uint32_t colour)
{
    const auto width = [](const char* t) { return g_font48->getTextWidth(t); };
    // For "-20.0" the point is at index 3 and the integer part is "-20"; for "0.0" it is the
    // narrower "0", so the text moves further right and both points fall in the same column. With
    // nothing before the point, or no point at all, the shift is 0.
    const int dot = text.indexOf('.');
    const int integer = dot < 0 ? 0 : width(text.left(dot).constData());
    const int shift = integer != 0 ? width("-88.") + 1 - integer : 0;
    const int field = (view.getWidth() - width("-88.8  dB")) / 2;
    // The "dB" is placed after the widest number, not after the actual one, so it stays where it
    // is when the number gets shorter.
    return InstrumentViewTest::showsDrawing(view.getX0(), y, view.getWidth(), 56, pageBackground(),
                                            [&](uint32_t* s, const tagPitch& p) {
                                                g_font48->drawText(field + shift - 1, 0, colour, text.constData(), s, p);
                                                g_font48->drawText(field + width("-88.8  ") + 1, 0, colour, "dB", s, p);
                                            });
}

} // namespace

// The dialnorm page: the Leq rows by the kind of standard, their gates, the dialnorm
// number, the times and the colours of the measurement's state.
class TestDialnormView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { NumericViewTest::prepare(); }
    // Qt Test calls this before each data row, so a row doesn't inherit the seconds that an
    // earlier one added to the clock.
    void init() { TestSupport::clockMicroseconds = 1700000000000000LL; }
    void cleanupTestCase() { g_configManager.terminate(); }
    void leqRows_data();
    void leqRows();
    void timeRows_data();
    void timeRows();
    void badInputIsHarmless_data();
    void badInputIsHarmless();
};

// A loudness standard with target -23 and the ITU weighting (gate 3339), the sound
// pressure standard with reference 78 and A weighting (gate 83886). An empty SPL text
// means no SPL row.
void TestDialnormView::leqRows_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<int>("weighting");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("spl");
    QTest::addColumn<QString>("fullScale");
    QTest::addColumn<QString>("number");
    // Full scale is 0x7FFFFF = 8388607, and a tenth of it lies 20 dB lower: 20 * log10(838860 /
    // 8388607) = -20.0.
    const int tenth = 838860;
    QTest::newRow("loudness, a tenth of full scale") << "EBU" << 4 << 78 << tenth << true << "Leq(k):" << "" << ""
                                                     << "-20.0" << "-20.0";
    // A word equal to the gate still shows dashes; one step more, 3340, shows 20 * log10(3340 /
    // 8388607) = -68.0. The number is -31.0 in both cases, the lowest that this table expects.
    QTest::newRow("loudness, at its gate") << "EBU" << 4 << 78 << 3339 << true << "Leq(k):" << "" << "" << "--.-"
                                           << "-31.0";
    QTest::newRow("loudness, above its gate") << "EBU" << 4 << 78 << 3340 << true << "Leq(k):" << "" << ""
                                              << "-68.0" << "-31.0";
    // The row shows the measured -40.0 while the number stops at -31.0, so the limit holds for the
    // number alone.
    QTest::newRow("loudness, -40 dBFS") << "EBU" << 4 << 78 << 83887 << true << "Leq(k):" << "" << "" << "-40.0"
                                        << "-31.0";
    QTest::newRow("loudness, stopped") << "EBU" << 4 << 78 << tenth << false << "Leq(k):" << "" << "" << "-20.0"
                                       << "-20.0";
    QTest::newRow("loudness, full scale") << "EBU" << 4 << 78 << 0x7FFFFF << true << "Leq(k):" << "" << "" << "0.0"
                                          << "0.0";
    // 838860 fits below bit 23, so the extra bit changes the word but must not change the level.
    QTest::newRow("loudness, bit 23 set") << "EBU" << 4 << 78 << (0x800000 | tenth) << true << "Leq(k):" << ""
                                          << "" << "-20.0" << "-20.0";
    // At reference 78 the SPL value lies 99 above the full-scale one, -20.0 + 99 = 79.0. It
    // follows the reference, so 88 gives 89.0 further down, with the full-scale value and the
    // number unchanged.
    QTest::newRow("SPL, a tenth of full scale") << "SPL" << 1 << 78 << tenth << true << "Leq(A):" << "dB(A)"
                                                << "79.0" << "-20.0" << "-20.0";
    // 83886 is a hundredth of full scale, about -40 dBFS. Here that is the gate, so both rows turn
    // to dashes; the loudness standard, with its much lower gate, still shows a level for 83887.
    QTest::newRow("SPL, at its gate") << "SPL" << 1 << 78 << 83886 << true << "Leq(A):" << "dB(A)" << "--.-"
                                      << "--.-" << "-31.0";
    QTest::newRow("SPL, stopped") << "SPL" << 1 << 78 << tenth << false << "Leq(A):" << "dB(A)" << "79.0" << "-20.0"
                                  << "-20.0";
    QTest::newRow("SPL, reference 88") << "SPL" << 1 << 88 << tenth << true << "Leq(A):" << "dB(A)" << "89.0"
                                       << "-20.0" << "-20.0";
    QTest::newRow("SPL, linear") << "SPL" << 0 << 78 << tenth << true << "Leq(Lin):" << "dB(Lin)" << "79.0"
                                 << "-20.0" << "-20.0";
    QTest::newRow("SPL, C") << "SPL" << 2 << 78 << tenth << true << "Leq(C):" << "dB(C)" << "79.0" << "-20.0"
                            << "-20.0";
    QTest::newRow("SPL, CCIR") << "SPL" << 3 << 78 << tenth << true << "Leq(M):" << "dB(M)" << "79.0" << "-20.0"
                               << "-20.0";
    QTest::newRow("SPL, ITU") << "SPL" << 4 << 78 << tenth << true << "Leq(k):" << "dB(k)" << "79.0" << "-20.0"
                              << "-20.0";
    // 7 is outside the weightings 0 to 4 of the other rows. Label and unit are expected empty, but
    // the levels still appear.
    QTest::newRow("SPL, weighting 7") << "SPL" << 7 << 78 << tenth << true << "" << "" << "79.0" << "-20.0"
                                      << "-20.0";
    QTest::newRow("no standard") << "" << 0 << 78 << tenth << true << "" << "" << "" << "--.-" << "-31.0";
}

void TestDialnormView::leqRows()
{
    QFETCH(QString, standard);
    QFETCH(int, weighting);
    QFETCH(int, reference);
    QFETCH(int, word);
    QFETCH(bool, running);
    QFETCH(QString, label);
    QFETCH(QString, unit);
    QFETCH(QString, spl);
    QFETCH(QString, fullScale);
    QFETCH(QString, number);
    Screen screen(0);
    DialnormScene scene(standard);
    // The row's values replace those set by the scene's constructor. The reference reaches an SPL
    // type only: for a loudness standard the cast gives null and the column has no effect.
    if (LoudnessType* type = scene.group->getLoudnessType())
        type->getWeightingFilterAttribute()->setValue(WeightingFilter(weighting));
    if (auto* type = dynamic_cast<SplLoudnessType*>(scene.group->getLoudnessType()))
        type->getReferenceLevelAttribute()->setValue(reference);
    scene.setLeq(word);
    if (running)
        scene.run(3);
    auto view = scene.view(30, 40, 240, 200);
    paintAll(*view);
    const uint32_t state = stateColour(running);
    const int left = 30 + PageLabelX;
    const int values = 30 + PageValueX;
    // The five rows above are left to timeRows, so this starts at the sixth: 40 + 10 + 5 * 12 =
    // 110. With an SPL row, the full-scale row follows at 122, the DIALNORM label at 142 and the
    // number at 154; without one they are at 110, 130 and 142.
    int y = 40 + PageFirstRow + 5 * PageRowStep;
    if (!spl.isEmpty()) {
        QVERIFY(showsRowText(left, y, PageValueX - PageLabelX, label.toLatin1(), labelColour()));
        QVERIFY(showsRowText(values, y, 50, spl.toLatin1(), state));
        QVERIFY(showsRowText(values + 50, y, 60, unit.toLatin1(), state));
        y += PageRowStep;
    }
    QVERIFY(showsRowText(left, y, PageValueX - PageLabelX, label.toLatin1(), labelColour()));
    // The value's strip is 36 pixels wide because the unit starts there; in the SPL row the unit
    // starts at 50.
    QVERIFY(showsRowText(values, y, 36, fullScale.toLatin1(), state));
    QVERIFY(showsRowText(values + 36, y, 40, "dBFS", state));
    y += 20;
    QVERIFY(showsRowText(left, y, PageValueX - PageLabelX, "DIALNORM", labelColour()));
    y += PageRowStep;
    QVERIFY(showsDialnorm(*view, y, number.toLatin1(), state));
}

void TestDialnormView::timeRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<QString>("modeLabel");
    QTest::addColumn<QString>("intervalLabel");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("elapsedText");
    // In auto mode the row counts down from the set time, 2:59:59 less 10 s = 2:59:49; in manual
    // mode it shows the set time unchanged. The elapsed values are written as qint64 because a
    // row's value must have exactly its column's type.
    QTest::newRow("auto 2:59:59, 10 s in") << 0 << 2 << 59 << 59 << qint64(10) << "auto" << "Interval" << "02:59:49"
                                           << "00:00:10";
    QTest::newRow("manual, 10 s in") << 1 << 2 << 59 << 59 << qint64(10) << "manual" << "Time Max" << "02:59:59"
                                     << "00:00:10";
    QTest::newRow("auto, past its end") << 0 << 0 << 0 << 5 << qint64(10) << "auto" << "Interval" << "00:00:-5"
                                        << "00:00:10";
    // 60 - 125 = -65 seconds, split towards zero into 0 hours, -1 minute and -5 seconds, so
    // minutes and seconds each carry a sign.
    QTest::newRow("auto, a minute past its end") << 0 << 0 << 1 << 0 << qint64(125) << "auto" << "Interval"
                                                 << "00:-1:-5" << "00:02:05";
    QTest::newRow("manual, above 99 hours") << 1 << 2 << 59 << 59 << qint64(100 * 3600 + 1) << "manual"
                                            << "Time Max" << "02:59:59" << "100:00:01";
    // 10000000 hours are 36000000000 seconds, more than 32 bits can hold, so this row fails if the
    // remaining time is worked out in a narrower type.
    QTest::newRow("auto, hour 10000000") << 0 << 10000000 << 0 << 0 << qint64(1) << "auto" << "Interval"
                                         << "9999999:59:59" << "00:00:01";
}

// The upper rows: mode, channels, state and the times; the remaining time is signed
// field by field once the measurement has run past its end.
void TestDialnormView::timeRows()
{
    QFETCH(int, mode);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(qint64, elapsed);
    QFETCH(QString, modeLabel);
    QFETCH(QString, intervalLabel);
    QFETCH(QString, interval);
    QFETCH(QString, elapsedText);
    Screen screen(0);
    DialnormScene scene(QStringLiteral("EBU"));
    scene.dialnorm->getModeAttribute()->setValue(DialnormMode(mode));
    scene.dialnorm->getHourAttribute()->setValue(hour);
    scene.dialnorm->getMinuteAttribute()->setValue(minute);
    scene.dialnorm->getSecondAttribute()->setValue(second);
    // One label for each channel of the 5.1 group; the channels row is expected to join them with
    // plus signs in this order.
    for (int channel = 0; channel < 6; ++channel)
        scene.group->setUserChannelLabel(channel, QStringLiteral("CH%1").arg(channel + 1));
    scene.run(elapsed);
    auto view = scene.view(0, 0, 300, 200);
    paintAll(*view);
    const uint32_t state = stateColour(true);
    const int width = PageValueX - PageLabelX;
    int y = PageFirstRow;
    QVERIFY(showsRowText(PageLabelX, y, width, "Mode :", labelColour()));
    QVERIFY(showsRowText(PageValueX, y, 100, modeLabel.toLatin1(), labelColour()));
    y += PageRowStep;
    QVERIFY(showsRowText(PageLabelX, y, width, "Channels:", labelColour()));
    QVERIFY(showsRowText(PageValueX, y, 210, "CH1+CH2+CH3+CH4+CH5+CH6", labelColour()));
    y += PageRowStep;
    QVERIFY(showsRowText(PageLabelX, y, width, "State", labelColour()));
    QVERIFY(showsRowText(PageValueX, y, 100, "Running", labelColour()));
    y += PageRowStep;
    QVERIFY(showsRowText(PageLabelX, y, width, intervalLabel.toLatin1(), labelColour()));
    // From this row on the value has the colour of the measurement's state, while the three values
    // above it have the colour of the labels.
    QVERIFY(showsRowText(PageValueX, y, 150, interval.toLatin1(), state));
    y += PageRowStep;
    QVERIFY(showsRowText(PageLabelX, y, width, "Elapsed Time", labelColour()));
    QVERIFY(showsRowText(PageValueX, y, 150, elapsedText.toLatin1(), state));
    // The clock doesn't move between the two paints, so the elapsed text stays the same and just
    // its colour changes, while the state row turns from "Running" to "Stop". Without the second
    // paintAll the screen would still show the running page.
    scene.dialnorm->onStop();
    paintAll(*view);
    QVERIFY(showsRowText(PageValueX, 2 * PageRowStep + PageFirstRow, 100, "Stop", labelColour()));
    QVERIFY(showsRowText(PageValueX, 4 * PageRowStep + PageFirstRow, 150, elapsedText.toLatin1(), stateColour(false)));
}

void TestDialnormView::badInputIsHarmless_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("target");
    QTest::addColumn<QSize>("size");
    const QSize usual(240, 200);
    QTest::newRow("word 0") << "EBU" << 0 << -23 << usual;
    QTest::newRow("SPL, word 0") << "SPL" << 0 << -23 << usual;
    QTest::newRow("bit 23 alone") << "SPL" << 0x800000 << -23 << usual;
    QTest::newRow("all 32 bits") << "EBU" << -1 << -23 << usual;
    QTest::newRow("target 1000") << "EBU" << 0x7FFFFF << 1000 << usual;
    QTest::newRow("target -1000, word 1") << "EBU" << 1 << -1000 << usual;
    QTest::newRow("1 x 1") << "EBU" << 838860 << -23 << QSize(1, 1);
    QTest::newRow("SPL, 1 x 1") << "SPL" << 838860 << -23 << QSize(1, 1);
    QTest::newRow("0 x 0") << "EBU" << 838860 << -23 << QSize(0, 0);
}

// No crash, nothing read out of bounds and nothing for the display layer to refuse, at
// the screen's corner too: the frame's passes print nothing.
void TestDialnormView::badInputIsHarmless()
{
    QFETCH(QString, standard);
    QFETCH(int, word);
    QFETCH(int, target);
    QFETCH(QSize, size);
    Screen screen(0);
    DialnormScene scene(standard);
    // The target column matters only where the group has a loudness standard; for the others this
    // is skipped.
    if (LoudnessLoudnessType* loudness = scene.group->standard())
        loudness->getTargetLevelAttribute()->setValue(target);
    scene.setLeq(word);
    scene.run(1);
    // The second place puts the view's far corner on the screen's last pixel. A 1 x 1 view lies on
    // that pixel, and a 0 x 0 view starts just past it.
    for (QPoint place : {QPoint(20, 20), QPoint(g_screen_x_res - size.width(), g_screen_y_res - size.height())}) {
        auto view = scene.view(place.x(), place.y(), size.width(), size.height());
        // Created after the view, so it catches the output of the two frames and not that of
        // building the view. Each place gets its own capture, so a failure belongs to one place.
        TestSupport::StdoutCapture warnings;
        InstrumentViewTest::paintFrame(*view);
        InstrumentViewTest::paintFrame(*view);
        QCOMPARE(warnings.text(), QString());
    }
}

// Pictures of the page, held against the committed ones: the sound pressure and a loudness
// standard, in auto and manual mode, running and stopped, in both colour schemes, on the
// wide screen, on that screen stored turned and on the meter's tall screen; every row is
// probed for its colours.
class TestDialnormViewPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { NumericViewTest::prepare(); }
    void init() { TestSupport::clockMicroseconds = 1700000000000000LL; }
    void cleanup()
    {
        // sheets() leaves the global colour scheme as its row set it. Qt Test calls cleanup()
        // after a failed row too, so later tests find the dark scheme again.
        InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"), QStringLiteral("ColorSchemeDark"));
    }
    void cleanupTestCase() { g_configManager.terminate(); }
    void sheets_data();
    void sheets();
};

namespace {

struct DialnormPage
{
    const char* standard;
    DialnormMode mode;
    bool running;
    int word;
};

// sheets() picks pages by index, and the tall screen takes entries 0 and 2, so the order matters.
// 83886 is the SPL gate of leqRows_data, so that page shows dashes. 90000 is about -39.4 dBFS,
// where the number stops at -31.0.
const DialnormPage DialnormPages[] = {
    {"SPL", DialnormModeAuto, true, 2000000},
    {"SPL", DialnormModeManual, false, 83886},
    {"EBU", DialnormModeAuto, false, 500000},
    {"EBU", DialnormModeManual, true, 90000},
};

// Each row's label in the text colour and its value in the colour it shows; the number
// in the state's colour.
bool pageRowsShowColours(DialnormView& view, const DialnormPage& page, QString& fault)
{
    const bool spl = QLatin1String(page.standard) == QLatin1String("SPL");
    // Five rows are common to both kinds of page; SPL adds two Leq rows and a loudness standard
    // one.
    const int rows = spl ? 7 : 6;
    for (int row = 0; row < rows; ++row) {
        const int y = view.getY0() + PageFirstRow + row * PageRowStep;
        const QRect labels(view.getX0() + PageLabelX, y, PageValueX - PageLabelX, PageRowStep);
        const QRect values(view.getX0() + PageValueX, y, 100, PageRowStep);
        // The mode, channels and state are told in the text colour.
        const uint32_t valueColour = row < 3 ? labelColour() : stateColour(page.running);
        // Five pixels are a low mark, which even dashes must reach: this tells that a row has ink
        // in the right colour, not that its text is right. The third condition finds a value drawn
        // in the colour of the opposite state.
        if (InstrumentViewTest::countScreen(labels, labelColour()) < 5
            || InstrumentViewTest::countScreen(values, valueColour) < 5
            || InstrumentViewTest::countScreen(values, stateColour(!page.running)) > 0) {
            fault = QStringLiteral("row %1 of the %2 page").arg(row).arg(QLatin1String(page.standard));
            return false;
        }
    }
    // The offset counts from the first row. For SPL it is 5 * 12 for the upper rows, 12 for the
    // SPL row, 20 from the full-scale row to the DIALNORM label and 12 to the number, 104 in all;
    // without the SPL row it is 92.
    const QRect number(view.getX0(), view.getY0() + PageFirstRow + (spl ? 104 : 92), view.getWidth(), 48);
    if (InstrumentViewTest::countScreen(number, stateColour(page.running)) < 50) {
        fault = QStringLiteral("the number of the %1 page").arg(QLatin1String(page.standard));
        return false;
    }
    return true;
}

} // namespace

void TestDialnormViewPictures::sheets_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("golden");
    QTest::newRow("wide dark") << 0 << "ColorSchemeDark" << "wide-dark";
    QTest::newRow("wide bright") << 0 << "ColorSchemeBright" << "wide-bright";
    // Uses the same golden pictures as the wide rows: the comparison takes the logical screen,
    // which must look the same however it is stored.
    QTest::newRow("turned dark") << 1 << "ColorSchemeDark" << "wide-dark";
    QTest::newRow("turned bright") << 1 << "ColorSchemeBright" << "wide-bright";
    QTest::newRow("tall dark") << 6 << "ColorSchemeDark" << "tall-dark";
    QTest::newRow("tall bright") << 6 << "ColorSchemeBright" << "tall-bright";
}

// The four pages two by two; the tall screen has room for two, one above the other.
void TestDialnormViewPictures::sheets()
{
    QFETCH(int, format);
    QFETCH(QString, scheme);
    QFETCH(QString, golden);
    InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"), scheme);
    Screen screen(format);
    // Has to come after the Screen is set up, since the resolution depends on the format.
    const bool tall = g_screen_x_res < g_screen_y_res;
    const int pages = tall ? 2 : 4;
    const int width = tall ? g_screen_x_res - 16 : 250;
    const int height = tall ? 220 : 180;
    // Declared before the views, so that the views are destroyed first, while the scenes they were
    // taken from still exist.
    std::vector<std::unique_ptr<DialnormScene>> scenes;
    std::vector<ViewPtr<DialnormView>> views;
    for (int i = 0; i < pages; ++i) {
        // The tall screen shows the running SPL page and the stopped loudness one.
        const DialnormPage& page = DialnormPages[tall ? 2 * i : i];
        scenes.push_back(std::make_unique<DialnormScene>(QString::fromLatin1(page.standard)));
        DialnormScene& scene = *scenes.back();
        scene.dialnorm->getModeAttribute()->setValue(page.mode);
        scene.dialnorm->getHourAttribute()->setValue(2);
        scene.dialnorm->getMinuteAttribute()->setValue(30);
        scene.setLeq(page.word);
        // Started one after the other: the running ones go on counting.
        scene.run(754);
        if (!page.running)
            scene.dialnorm->onStop();
        const int column = tall ? 0 : i % 2;
        const int row = tall ? i : i / 2;
        // Wide pages start at x 8 and 268 and at y 10 and 200; tall ones share x 8 and start at y
        // 10 and 240.
        views.push_back(scene.view(8 + column * (width + 10), 10 + row * (height + 10), width, height));
    }
    // Painting waits until all the scenes have run, so the pages show one common moment. By then
    // the first page of four has counted 4 * 754 = 3016 seconds, 00:50:16, and the last one 754,
    // 00:12:34. Painting inside the loop would give other times and no longer match the stored
    // pictures.
    for (auto& view : views)
        paintAll(*view);
    // The colours are probed before the pictures are compared, so a wrong colour is reported with
    // its row and page and not just as a differing picture.
    for (int i = 0; i < pages; ++i) {
        QString fault;
        QVERIFY2(pageRowsShowColours(*views[size_t(i)], DialnormPages[tall ? 2 * i : i], fault), qPrintable(fault));
    }
    const QString name = NumericViewTest::tagName();
    // The screen as stored is saved under a name of its own and not compared here. The comparison
    // takes the logical screen and the row's golden column, which lets two rows share one picture.
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::storedScreen(), "dialnormview", name + "-stored"));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(InstrumentViewTest::logicalScreen(), "dialnormview", name,
                                                             QStringLiteral("dialnormview/") + golden));
}

QUILLON_TEST(TestDialnormView)
QUILLON_TEST(TestDialnormViewPictures)
#include "tst_dialnormview.moc"
