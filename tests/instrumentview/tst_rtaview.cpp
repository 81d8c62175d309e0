/*
 * Feeds chosen band words to the spectrum analyser's view and checks what comes back: words by
 * data index, bar rows counted on the screen, peak heights, label positions and whole pictures. A
 * Fixture builds a screen, a configured analyser and its view; fetchBands then puts one frame of
 * words into the device and has it fetched, and painting the view turns those words into bars and
 * peaks. Button presses take a further step, as their effect is checked once the instrument events
 * have been processed. The screen, the global settings and the scale manager outlive a single
 * test, so a test that alters a setting or the loaded scales puts them back.
 */
#include "configurationpass.h"
#include "instrumentviewtest.h"
#include "numericviewtest.h"
#include "rtafixture.h"
#include "rtaprogramemulator.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "config/schemecolor.h"
#include "instrumentview/rtaview.h"
#include "instrumentview/scaleview.h"
#include "menubase/action.h"

#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace RtaViewTest {

using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;
using RtaFixture::Analyser;

// The view's area on either screen.
const QRect Area(20, 30, 560, 300);
// A full-scale band word.
const int FullScale = 0x7FFFFF;

// The lookups run each time a Colours is made, inside a test, so none of them happens before
// initTestCase has prepared the tables.
struct Colours
{
    uint32_t normal = getSM502InstrumentColor(13);
    uint32_t over = getSM502InstrumentColor(28);
    uint32_t peak = getSM502SchemeColor(SchemeColor25);
    uint32_t background = getSM502InstrumentColor(0);
};

// The core slot of a program of the analyser; -1 without it.
int slotOf(const RtaInstrument& rta, int program)
{
    // Two cores to a DSP: DSP 0 core 1 gives slot 1. fetchBands uses the slot as an index into two
    // frames, so the analyser's programs have to sit on DSP 0.
    const RtaDsp* dsp = rta.getRtaDsp(program);
    return dsp ? dsp->getDspNumber() * 2 + dsp->getCoreNumber() : -1;
}

// One fetch whose frame gives data index d the word of the function, each program its
// half of a 1/12-octave bank.
void fetchBands(Analyser& analyser, const std::function<int(int dataIndex)>& word)
{
    RtaInstrument& rta = *analyser.instrument;
    // Only the 1/12-octave bank is interleaved over two programs: word 5 of program 0 is data
    // index 10 and word 5 of program 1 is data index 11. With the other filters the word number is
    // the data index itself.
    const bool split = rta.getFilter() == RtaFilter_1_12;
    std::vector<int> frames[2];
    for (int program = 0; program < 2; ++program) {
        const int slot = slotOf(rta, program);
        // A program without a core is skipped and the frame of the unused slot stays empty, so a
        // caller that needs both programs has to check for them itself.
        if (slot < 0)
            continue;
        // The word function is called for each word of the frame, not just for the bands on show,
        // so it has to cope with any index in that range.
        std::vector<int> bands(RtaProgramEmulator::BandWords, 0);
        for (int w = 0; w < RtaProgramEmulator::BandWords; ++w)
            bands[size_t(w)] = word(split ? 2 * w + program : w);
        frames[slot] = RtaProgramEmulator::frameOf(bands);
    }
    // Both slots are handed over together and then fetched. Until updateDspData has run, the view
    // goes on reading the words of the previous fetch.
    analyser.hardware.device.setTasklistData(1, frames[0], frames[1]);
    updateDspData();
}

// The rows of the column lit in the colour inside the bar area.
int rowsIn(const RtaView& view, int column, uint32_t colour)
{
    // The bottom line is itself a row of the bar area, hence the + 1: with the bottom line at 300
    // and a height of 200 the rows 101 to 300 are counted.
    const int yb = view.bottomLine();
    return InstrumentViewTest::countScreen(QRect(column, yb - view.barAreaHeight() + 1, 1, view.barAreaHeight()),
                                           colour);
}

// The bar's height: its normal and over rows.
int litRows(const RtaView& view, int column, uint32_t colour)
{
    const Colours colours;
    // A bar changes colour at the over level, so the normal colour alone would give just its lower
    // part. Asking for the normal colour therefore adds the over rows, while another colour is
    // counted by itself.
    if (colour != colours.normal)
        return rowsIn(view, column, colour);
    return rowsIn(view, column, colours.normal) + rowsIn(view, column, colours.over);
}

// The middle column of bar k, away from its edges: a bar 5 wide is read at its third column, one a
// single pixel wide at that pixel.
int barColumn(const RtaView& view, int k)
{
    return view.barX(k) + view.barWidth() / 2;
}

// The value of a label text in Hz.
double labelHz(const QString& text)
{
    // "4k" gives 4000 and "31" gives 31. A text that is no number, such as "H", gives 0, so
    // callers have to sort it out before they divide by the result.
    return text.endsWith(QLatin1Char('k')) ? text.chopped(1).toDouble() * 1000.0 : text.toDouble();
}

// A screen with an analyser of its own group, its programs set up on free cores, and
// its view; the view goes before the analyser.
struct Fixture
{
    explicit Fixture(const QString& mode = QStringLiteral("stereo"), int format = 0,
                     const std::function<void(RtaInstrument&)>& set = {}, QRect area = Area)
        : screen(format)
        , analyser(mode)
    {
        // The settings go in before the configuration pass and before the view is made, as both
        // work from them: the filter decides how many programs are needed, and the bar counts
        // follow from filter, range and input.
        if (set)
            set(*analyser.instrument);
        analyser.instrument->initActionCallbacks();
        analyser.configure();
        // The cast is unchecked and relies on createView of this instrument giving an RtaView; the
        // ViewPtr then owns it.
        view.reset(static_cast<RtaView*>(
            analyser.instrument->createView(area.x(), area.y(), area.width(), area.height())));
    }
    RtaInstrument& rta() { return *analyser.instrument; }
    // A frame without a menu, the events after it. The bars are drawn last, over the
    // grid, so that their rows can be counted; the over level comes from the scale
    // before the first bars.
    void frame()
    {
        view->paintStaticBackground();
        view->paintStaticForeground();
        view->paintDynamic();
        // Events are processed once per frame, after painting. A test that wants the effect of a
        // press before the next frame calls processEvents itself.
        g_instruments->processEvents();
    }

    // Members are built in this order and destroyed in the reverse one. Moving the view above the
    // analyser would leave it alive after its instrument.
    Screen screen;
    Analyser analyser;
    ViewPtr<RtaView> view;
};

// Without a peak line, whose top row would cover the bar's.
void noPeakLine(RtaInstrument& rta)
{
    rta.getPeakholdFallbackTimeAttribute()->setValue(PeakholdFallbackTimeOff);
}

// Finds the first action with exactly this name. The callers use the result without a check, so a
// name has to be one the instrument really has.
std::shared_ptr<Action> actionNamed(RtaInstrument& rta, const char* name)
{
    for (const std::shared_ptr<Action>& action : rta.getAllActions()) {
        if (action->getName() == QLatin1String(name))
            return action;
    }
    return nullptr;
}

// The analyser's view: counts and mapping, labels, peak timing, the too-small case,
// pictures and bad input.
class TestRtaView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { g_configManager.terminate(); }
    // Runs before each test and each data row. The peak tests count frames and rely on 30 of them
    // making a second.
    void init() { g_fpsi = 30; }

    void countsAndMapping_data();
    void countsAndMapping();
    void twelfthOctaveReadsBothPrograms();
    void missingProgramReadsZero();
    void labelsSitUnderTheirBands_data();
    void labelsSitUnderTheirBands();
    void labelsKeepASpaceApart_data();
    void labelsKeepASpaceApart();
    void fixedIntervalFallsBackTogether();
    void independentBarsFallBackAlone();
    void manualHoldsUntilReset_data();
    void manualHoldsUntilReset();
    void displayHoldFreezesBars();
    void demoDoublesWithinTheBar();
    void bandWordsAreMasked();
    void tooNarrowShowsNotice_data();
    void tooNarrowShowsNotice();
    void drawsAtTheInstrumentsLeastSize_data();
    void drawsAtTheInstrumentsLeastSize();
    void resolutionReloadsScale();
    void goneViewIsForgotten();
    void badScales_data();
    void badScales();
    void pictures_data();
    void pictures();
};

void TestRtaView::initTestCase()
{
    InstrumentViewTest::prepareOnce();
    RtaFixture::prepare();
}

// The bar count follows from the lowest data index shown. The 1/3 bank runs from 31 down to 0 with
// the high-pass bar, which makes 32 bars, and to 1 without it, which makes 31. Range LF drops that
// bar even when it is switched on. The 1/12 bank runs from 121 to 1 either way, so its count stays
// at 121.
void TestRtaView::countsAndMapping_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("highBar");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("top");
    QTest::newRow("third norm H") << "stereo" << 0 << 1 << true << "L" << 32 << 31;
    QTest::newRow("third norm no H") << "stereo" << 0 << 1 << false << "" << 31 << 31;
    QTest::newRow("third LF") << "stereo" << 0 << 0 << true << "" << 31 << 31;
    // Asks for the normal range but chooses the LFE input, which is expected to take the analyser
    // to range LF.
    QTest::newRow("third LFE") << "5.1" << 0 << 1 << true << "LFE" << 31 << 31;
    QTest::newRow("sixth norm H") << "stereo" << 1 << 1 << true << "" << 62 << 61;
    QTest::newRow("sixth LF") << "stereo" << 1 << 0 << true << "" << 61 << 61;
    QTest::newRow("twelfth H") << "stereo" << 2 << 1 << true << "" << 121 << 121;
    QTest::newRow("twelfth no H") << "stereo" << 2 << 1 << false << "" << 121 << 121;
}

// Bar k shows data index top - k: the band words are the data indices, one pixel row
// per step, and each bar's height is read off the screen.
void TestRtaView::countsAndMapping()
{
    QFETCH(QString, mode);
    QFETCH(int, filter);
    QFETCH(int, range);
    QFETCH(bool, highBar);
    QFETCH(QString, input);
    QFETCH(int, bars);
    QFETCH(int, top);
    Fixture f(mode, 0, [&](RtaInstrument& rta) {
        noPeakLine(rta);
        rta.getFilterAttribute()->setValue(RtaFilter(filter));
        rta.setRange(RtaRange(range));
        rta.getHighpassFilterAttribute()->setValue(highBar);
        const QList<ChannelCombination> inputs = rta.getInputChannelCombinations();
        // Inputs are found by their label in the audio group, and an empty label keeps the default
        // input. This comes after setRange so that the LFE row shows the input overriding the
        // range that was asked for.
        for (int i = 0; i < inputs.size() && !input.isEmpty(); ++i) {
            if (inputs.at(i).getLabel(rta.getAudioGroup()) == input)
                rta.onInputChannelCombination(i);
        }
    });
    RtaView& view = *f.view;
    QCOMPARE(view.getBarCount(), bars);
    QCOMPARE(view.getLabelCount(), bars);
    QCOMPARE(view.getTopDataIndex(), top);
    if (input == QLatin1String("LFE")) {
        QCOMPARE(int(f.rta().getRange()), int(RtaRangeLF));
        // Bar 2 shows data index 29, which is 1000 x 2^(-15/3) = 31.25 Hz in the normal range and
        // a quarter of it, 7.8 Hz, in range LF. Bar 29 shows data index 2, 16 kHz, or 4 kHz in
        // range LF.
        QCOMPARE(QString::fromLatin1(view.labelTable()[2]), QStringLiteral("8"));
        QCOMPARE(QString::fromLatin1(view.labelTable()[29]), QStringLiteral("4k"));
    }
    if (bars == 32) {
        QCOMPARE(QString::fromLatin1(view.labelTable()[2]), QStringLiteral("31"));
        QCOMPARE(QString::fromLatin1(view.labelTable()[31]), QStringLiteral("H"));
    }

    // The tallest bar takes top + 1 steps, so dividing by top + 2 keeps it below the full height.
    // The area needs at least top + 2 rows; with fewer a step would be no row at all and the bars
    // could not be told apart.
    const int rowsPerStep = view.barAreaHeight() / (top + 2);
    // The word that lifts a bar by rowsPerStep rows. With 264 rows and top 31 a step is 8 rows and
    // 31775 x 8 + 1 = 254201; the + 1 makes up for the integer division, so that one step gives
    // 8.00003 rows and is cut to 8, not 7.
    const int step = FullScale / view.barAreaHeight() * rowsPerStep + 1;
    fetchBands(f.analyser, [&](int d) { return (d + 1) * step; });
    f.frame();
    for (int k = 0; k < bars; ++k) {
        // Bar k shows data index top - k, whose word is (top - k + 1) steps. The rows are compared
        // exactly, so the fraction has to be cut off here and not rounded.
        const int expected = int(float(view.barAreaHeight()) * float((top - k + 1) * step) / 8388607.0f);
        QVERIFY2(litRows(view, barColumn(view, k), Colours().normal) == expected,
                 qPrintable(QStringLiteral("bar %1").arg(k)));
    }
}

// 1/12 octave: even data indices from program 0, odd ones from program 1.
void TestRtaView::twelfthOctaveReadsBothPrograms()
{
    Fixture f(QStringLiteral("stereo"), 0, [](RtaInstrument& rta) {
        rta.getFilterAttribute()->setValue(RtaFilter_1_12);
        rta.getHighpassFilterAttribute()->setValue(false);
    });
    // Checked first because fetchBands passes over a missing program without a word, and the reads
    // below would then fail for another reason.
    QVERIFY(f.rta().getRtaDsp(0) && f.rta().getRtaDsp(1));
    // The high digit names the program and the low ones the data index, so swapped programs and a
    // shifted index both show up as a wrong word.
    fetchBands(f.analyser, [](int d) { return d % 2 ? 0x100000 + d : 0x200000 + d; });
    RtaView& view = *f.view;
    // Bar 0 is program 1 word 60, bar 120 program 1 word 0.
    QCOMPARE(view.getRtaData(view.getTopDataIndex()), 0x100000 + 121);
    QCOMPARE(view.getRtaData(view.getTopDataIndex() - 120), 0x100000 + 1);
    QCOMPARE(view.getRtaData(2), 0x200000 + 2);
    // An index on either side of the bank reads as 0 and does not reach outside the words.
    QCOMPARE(view.getRtaData(-1), 0);
    QCOMPARE(view.getRtaData(RtaView::MaxBars), 0);
}

// A 1/12-octave bank that got only one core: the odd bands read 0.
void TestRtaView::missingProgramReadsZero()
{
    // Built by hand, as the Fixture would configure the analyser with enough cores for both
    // programs.
    Screen screen(0);
    InstalledDevice installed;
    AudioGroupFixture::GroupSetup setup({QStringLiteral("RtaInstrument")});
    AudioGroup* group = AudioGroupFixture::addListedGroup(setup);
    auto* rta = new RtaInstrument(group);
    group->addInstrument(rta);
    rta->getFilterAttribute()->setValue(RtaFilter_1_12);
    // The 1/12 bank asks for two programs. With a single free core program 0 gets it and program 1
    // stays without one, as the next two checks confirm.
    runConfigurationPassWithFreeCores(1);
    QVERIFY(rta->getRtaDsp(0));
    QVERIFY(!rta->getRtaDsp(1));
    ViewPtr<RtaView> view(static_cast<RtaView*>(rta->createView(Area.x(), Area.y(), Area.width(), Area.height())));
    const int slot = slotOf(*rta, 0);
    const std::vector<int> frame = RtaProgramEmulator::frameOf(std::vector<int>(62, 0x400000));
    // Which of the two cores was free is not fixed, so the frame goes to the slot that program 0
    // really got and the other one stays empty.
    installed.device.setTasklistData(1, slot == 0 ? frame : std::vector<int>(), slot == 1 ? frame : std::vector<int>());
    updateDspData();
    // Data index 121 is odd and belongs to the missing program; 120 is word 60 of program 0. They
    // are bars 0 and 1, so the screen has to show an empty bar beside a lit one.
    QCOMPARE(view->getRtaData(121), 0);
    QCOMPARE(view->getRtaData(120), 0x400000);
    view->paintStaticBackground();
    view->paintDynamic();
    QCOMPARE(litRows(*view, barColumn(*view, 0), Colours().normal), 0);
    QVERIFY(litRows(*view, barColumn(*view, 1), Colours().normal) > 0);
    // The view has to go before the group with its instrument is deleted. This test has no Fixture
    // whose member order would see to that.
    view.reset();
    g_dspController.startConfig();
    g_configManager.deleteInstrumentGroups();
}

// The offset is the data index of the 1000 Hz band: 14, 27 and 54 for 3, 6 and 12 bands per
// octave. The range does not move it; range LF only divides the frequencies.
void TestRtaView::labelsSitUnderTheirBands_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("fraction");
    QTest::addColumn<int>("offset");
    QTest::newRow("pLabels3") << 0 << 1 << 3 << 14;
    QTest::newRow("pLabelsLF3") << 0 << 0 << 3 << 14;
    QTest::newRow("pLabels6") << 1 << 1 << 6 << 27;
    QTest::newRow("pLabelsLF6") << 1 << 0 << 6 << 27;
    QTest::newRow("pLabels12") << 2 << 1 << 12 << 54;
    QTest::newRow("pLabelsLF12") << 2 << 0 << 12 << 54;
}

// Each label's bar has the band centre 1000 x 2^(n/b) Hz (n = offset - data index) that
// its text rounds to, a quarter of it in range LF; "H" marks the high-pass band.
void TestRtaView::labelsSitUnderTheirBands()
{
    QFETCH(int, filter);
    QFETCH(int, range);
    QFETCH(int, fraction);
    QFETCH(int, offset);
    Fixture f(QStringLiteral("stereo"), 0, [&](RtaInstrument& rta) {
        rta.getFilterAttribute()->setValue(RtaFilter(filter));
        rta.setRange(RtaRange(range));
    });
    const RtaView& view = *f.view;
    const char* const* labels = view.labelTable();
    int count = 0;
    for (int j = 0; j < view.getLabelCount(); ++j) {
        // The table has an entry for each bar and a null pointer where a bar carries no text.
        if (!labels[j])
            continue;
        ++count;
        const int dataIndex = view.getTopDataIndex() - j;
        const QString text = QString::fromLatin1(labels[j]);
        if (text == QLatin1String("H")) {
            // The high-pass band is data index 0, except in the 1/12 bank, whose lowest index on
            // show is 1.
            QCOMPARE(dataIndex, filter == 2 ? 1 : 0);
            continue;
        }
        // For the 1/3 bank data index 2 gives 1000 x 2^(12/3) = 16000 Hz, and 4000 Hz in range LF.
        const double centre = 1000.0 * std::pow(2.0, double(offset - dataIndex) / fraction) / (range == 0 ? 4.0 : 1.0);
        // The texts are rounded, which the 3 percent allow for: 7.81 Hz labelled "8" is off by 2.3
        // percent. Neighbouring 1/12-octave bands lie about 6 percent apart, so a label one bar
        // off still fails.
        QVERIFY2(std::abs(centre / labelHz(text) - 1.0) < 0.03,
                 qPrintable(QStringLiteral("%1 at bar %2, centre %3 Hz").arg(text).arg(j).arg(centre)));
    }
    // "H" is in the count, as it is taken before the loop moves on to the next label.
    QCOMPARE(count, range == 1 ? 11 : 10);
}

void TestRtaView::labelsKeepASpaceApart_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("range");
    QTest::addColumn<QRect>("area");
    const char* filters[] = {"third", "sixth", "twelfth"};
    for (int format : {4, 5}) {
        // The narrowest view each filter still draws its bars in, and a wide one.
        const QRect narrow = format == 4 ? QRect(4, 40, 264, 220) : QRect(10, 20, 300, 200);
        for (int filter = 0; filter < 3; ++filter) {
            for (int range = 0; range < 2; ++range) {
                QTest::addRow("%s-%s-%s", filters[filter], range ? "norm" : "lf", format == 4 ? "vertical" : "horizontal")
                    << format << filter << range << narrow;
            }
        }
    }
    // Far smaller than the other areas: 32 bars in 100 columns leave at most 3 columns each,
    // before the margin is even taken off.
    QTest::newRow("third-norm-100x30") << 5 << 0 << 1 << QRect(20, 20, 100, 30);
}

// On a narrow view a frequency label is drawn only where a space of the font stays
// free to its neighbours and it lies inside the view; the end labels always stand.
// Nothing else of the label row is drawn in the label colour.
void TestRtaView::labelsKeepASpaceApart()
{
    QFETCH(int, format);
    QFETCH(int, filter);
    QFETCH(int, range);
    QFETCH(QRect, area);
    Fixture f(QStringLiteral("stereo"), format, [&](RtaInstrument& rta) {
        rta.getFilterAttribute()->setValue(RtaFilter(filter));
        rta.setRange(RtaRange(range));
    }, area);
    const uint32_t background = 0xFF102030;
    // Filled after the Fixture has set up its screen and before the first paint, so that a pixel
    // outside the frame with another colour can only come from the view.
    InstrumentViewTest::fillScreen(QRect(0, 0, g_screen_x_res, g_screen_y_res), background);
    RtaView& view = *f.view;
    InstrumentViewTest::paintFrame(view);
    // The frame line and its corners lie on the view's edge.
    const int border = g_instrumentBorderWidth;
    const QRect framed = area.adjusted(-border, -border, border, border);
    int outside = 0;
    for (int y = 0; y < g_screen_y_res; ++y)
        for (int x = 0; x < g_screen_x_res; ++x)
            outside += !framed.contains(x, y) && InstrumentViewTest::screenPixel(x, y) != background;
    QCOMPARE(outside, 0);
    // A view that shows the notice has no labels to measure, so the rest of the test does not
    // apply to it.
    if (view.isTooSmall()) {
        QVERIFY(view.getLabelRects().empty());
        return;
    }
    const std::vector<QRect>& rects = view.getLabelRects();
    QVERIFY(rects.size() >= 2);
    // The space is measured in the font itself. With a gap of 3, a label ending at column 50 lets
    // the next one start at column 54 at the earliest, as right() is the last column of the label
    // itself.
    const int gap = g_font10->getCharWidth(' ');
    for (const QRect& a : rects) {
        QVERIFY(area.contains(a));
        for (const QRect& b : rects) {
            // Compared by address, as both loops run over the same vector. Comparing the values
            // would pass over two labels drawn at the very same place.
            if (&a != &b)
                QVERIFY2(a.right() + gap < b.left() || b.right() + gap < a.left(),
                         qPrintable(QStringLiteral("labels at %1 and %2").arg(a.left()).arg(b.left())));
        }
    }
    const char* const* labels = view.labelTable();
    int first = -1;
    int last = -1;
    for (int j = 0; j < view.getLabelCount(); ++j) {
        if (labels[j]) {
            // The table may have null entries at either end, so the end labels are the first and
            // last entries with a text, not the first and last bars.
            first = first < 0 ? j : first;
            last = j;
        }
    }
    // The rectangles do not say which label they belong to, so a label counts as drawn when a
    // rectangle covers the centre column of its bar. Taking the rectangle's own top leaves only
    // the column to decide.
    const auto drawnAt = [&](int j) {
        const int centre = view.barAreaX() + j * view.barPitch() + view.barPitch() / 2;
        return std::any_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.contains(centre, r.top()); });
    };
    QVERIFY(drawnAt(first));
    QVERIFY(drawnAt(last));
    const uint32_t text = getSM502SchemeColor(SchemeColor21);
    // The whole width of the view at the height of the labels. A pixel in the text colour outside
    // the rectangles would be part of a label that was left out or drawn past its rectangle.
    const QRect row(area.left(), rects.front().top(), area.width(), rects.front().height());
    int stray = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) {
            const bool inLabel = std::any_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.contains(x, y); });
            stray += !inLabel && InstrumentViewTest::screenPixel(x, y) == text;
        }
    QCOMPARE(stray, 0);
    // The 1/6-octave rows are also compared with a stored picture; the others rest on the checks
    // above.
    if (filter == 1) {
        const QString tag = NumericViewTest::tagName();
        QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(InstrumentViewTest::logicalScreen().copy(framed), "rtaview",
                                                                 QStringLiteral("labels-") + tag));
    }
}

// Peaks of several bars in "fixed interval" mode all fall back with the first bar's
// timer, one second after it started.
void TestRtaView::fixedIntervalFallsBackTogether()
{
    Fixture f;
    RtaView& view = *f.view;
    f.frame();
    // Data index 31 is bar 0 and 5 is bar 26, as the 1/3 bank has 31 at its left end.
    fetchBands(f.analyser, [](int d) { return d == 31 || d == 5 ? 0x400000 : 0; });
    f.frame();
    const int high = view.peakHeight(0);
    QVERIFY(high > 10);
    QCOMPARE(view.peakHeight(26), high);
    // With the bars down at 0 only the hold keeps the peaks up.
    fetchBands(f.analyser, [](int) { return 0; });
    // Starts at 1 for the frame that raised the peaks. A second is 30 frames, so the fall has to
    // come by 31; the limit of 100 ends the loop if it never does.
    int frames = 1;
    while (view.peakHeight(0) == high && frames < 100) {
        f.frame();
        ++frames;
        QCOMPARE(view.peakHeight(26), view.peakHeight(0));
    }
    QVERIFY(frames <= 31);
    // A peak that has fallen back rests at height 1, not 0. The other peak tests take 1 as the
    // sign of the fall too.
    QCOMPARE(view.peakHeight(0), 1);
    QCOMPARE(view.peakHeight(26), 1);
}

// In "independent bars" each bar's peak stays its own second from its last rise.
void TestRtaView::independentBarsFallBackAlone()
{
    Fixture f(QStringLiteral("stereo"), 0,
              [](RtaInstrument& rta) { rta.getPeakholdModeAttribute()->setValue(RtaPeakholdModeIndependent); });
    RtaView& view = *f.view;
    fetchBands(f.analyser, [](int d) { return d == 31 ? 0x400000 : 0; });
    f.frame();
    // Bar 0 rises in the first frame and is kept at the same level for ten more, which must not
    // restart its timer. Bar 10, data index 21, rises in the frame after them, 11 frames behind
    // bar 0.
    for (int i = 0; i < 10; ++i)
        f.frame();
    fetchBands(f.analyser, [](int d) { return d == 21 ? 0x400000 : 0; });
    f.frame();
    fetchBands(f.analyser, [](int) { return 0; });
    int firstFell = 0;
    int secondFell = 0;
    // Only the distance between the two falls is compared, so the starting number merely has to
    // differ from 0, which stands for a peak that has not fallen yet.
    for (int frame = 12; frame < 80 && !(firstFell && secondFell); ++frame) {
        f.frame();
        if (!firstFell && view.peakHeight(0) == 1)
            firstFell = frame;
        if (!secondFell && view.peakHeight(10) == 1)
            secondFell = frame;
    }
    QVERIFY(firstFell > 0);
    // A single shared timer would give 0 here, and a timer restarted by each touch of the peak
    // would give 1 instead of 11.
    QCOMPARE(secondFell - firstFell, 11);
}

void TestRtaView::manualHoldsUntilReset_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("peakhold reset") << "PeakholdReset";
    QTest::newRow("reference") << "RefPlus";
    QTest::newRow("range") << "Range";
    QTest::newRow("resolution") << "Resolution";
}

// A manual hold stays over many seconds and falls back on the reset press or on a
// reference, range or resolution change.
void TestRtaView::manualHoldsUntilReset()
{
    QFETCH(QString, action);
    Fixture f(QStringLiteral("stereo"), 0, [](RtaInstrument& rta) {
        rta.getPeakholdFallbackTimeAttribute()->setValue(PeakholdFallbackTimeManualReset);
    });
    RtaView& view = *f.view;
    fetchBands(f.analyser, [](int) { return 0x400000; });
    f.frame();
    const int high = view.peakHeight(3);
    QVERIFY(high > 10);
    fetchBands(f.analyser, [](int) { return 0; });
    // Ten seconds at 30 frames a second, far beyond the one second of the timed hold.
    for (int i = 0; i < 300; ++i)
        f.frame();
    QCOMPARE(view.peakHeight(3), high);
    actionNamed(f.rta(), qPrintable(action))->process();
    g_instruments->processEvents();
    // No frame has been painted since the press, so the peak has to fall while the event is
    // handled. The check after the next frame shows that painting does not bring it back.
    QCOMPARE(view.peakHeight(3), 1);
    f.frame();
    QCOMPARE(view.peakHeight(3), 1);
}

// Display hold repeats the last words read; the peak timers run on.
void TestRtaView::displayHoldFreezesBars()
{
    Fixture f(QStringLiteral("stereo"), 0, noPeakLine);
    RtaView& view = *f.view;
    fetchBands(f.analyser, [](int) { return 0x400000; });
    f.frame();
    const int column = barColumn(view, 4);
    const int rows = litRows(view, column, Colours().normal);
    QVERIFY(rows > 0);
    actionNamed(f.rta(), "DisplayHold")->process();
    g_instruments->processEvents();
    QVERIFY(f.rta().isDisplayHold());
    fetchBands(f.analyser, [](int) { return 0; });
    // Read after the hold is on and before the two frames, so that a rise of exactly 2 means one
    // count per frame in spite of the frozen words.
    const int counter = view.peakCounter(0);
    f.frame();
    f.frame();
    QCOMPARE(litRows(view, column, Colours().normal), rows);
    QCOMPARE(view.peakCounter(0), counter + 2);
    // The zero words were fetched during the hold. Releasing it has to bring them up in the next
    // frame without another fetch.
    actionNamed(f.rta(), "DisplayHold")->process();
    g_instruments->processEvents();
    f.frame();
    QCOMPARE(litRows(view, column, Colours().normal), 0);
}

// In demo mode a band at half scale fills the bar; more stays within it.
void TestRtaView::demoDoublesWithinTheBar()
{
    Fixture f(QStringLiteral("stereo"), 0, noPeakLine);
    RtaView& view = *f.view;
    InstrumentViewTest::setGlobalSetting(QStringLiteral("Demo"), QStringLiteral("1"));
    // Doubled, 0x400000 becomes 0x800000, one above full scale, and 0x7FFFFF goes far beyond it;
    // both have to stop at the top of the bar. 0x200000 becomes 0x400000, about half the height.
    fetchBands(f.analyser, [](int d) { return d == 31 ? 0x400000 : d == 30 ? 0x7FFFFF : 0x200000; });
    f.frame();
    f.frame();
    // Switched off before the first comparison: a QCOMPARE that fails leaves the function at once,
    // and the tests after it would run in demo mode.
    InstrumentViewTest::setGlobalSetting(QStringLiteral("Demo"), QStringLiteral("0"));
    const int area = view.barAreaHeight();
    QCOMPARE(litRows(view, barColumn(view, 0), Colours().normal), area);
    QCOMPARE(litRows(view, barColumn(view, 1), Colours().normal), area);
    QCOMPARE(litRows(view, barColumn(view, 2), Colours().normal), int(float(area) * float(0x400000) / 8388607.0f));
    QCOMPARE(view.peakHeight(1), area);
}

// Bit 23 and above are dropped before the height is taken.
void TestRtaView::bandWordsAreMasked()
{
    Fixture f(QStringLiteral("stereo"), 0, noPeakLine);
    RtaView& view = *f.view;
    // With bit 23 dropped the first word is 0x100000, an eighth of full scale: 33 rows of a
    // 264-row area. The -1 keeps its low 23 bits, which is full scale, and does not count as a
    // negative level.
    fetchBands(f.analyser, [](int d) { return d == 31 ? 0x800000 | 0x100000 : d == 30 ? -1 : 0; });
    f.frame();
    f.frame();
    QCOMPARE(litRows(view, barColumn(view, 0), Colours().normal),
             int(float(view.barAreaHeight()) * float(0x100000) / 8388607.0f));
    QCOMPARE(litRows(view, barColumn(view, 1), Colours().normal), view.barAreaHeight());
}

// The pitch is the number of columns per bar; -1 stands for a view of width 0. A row of single
// bars needs a pitch of 2 and bars in groups need 3.
void TestRtaView::tooNarrowShowsNotice_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<bool>("tooSmall");
    QTest::newRow("single pitch 1") << 0 << 1 << true;
    QTest::newRow("single pitch 2") << 0 << 2 << false;
    QTest::newRow("groups pitch 2") << 1 << 2 << true;
    QTest::newRow("groups pitch 3") << 1 << 3 << false;
    QTest::newRow("blocks pitch 1") << 2 << 1 << true;
    QTest::newRow("width 0") << 0 << -1 << true;
}

// A view without a pixel per bar draws the base's notice: no grid, bars or labels.
void TestRtaView::tooNarrowShowsNotice()
{
    QFETCH(int, layout);
    QFETCH(int, pitch);
    QFETCH(bool, tooSmall);
    int margin = 0;
    {
        // The margin belongs to the scale and cannot be known here, so a view of ordinary width is
        // asked for it. The block ends the probe, with its screen, before the real fixture is
        // made.
        Fixture probe;
        margin = probe.view->getLeftMargin();
    }
    // 32 bars of the 1/3 bank behind the margin: with a margin of 40 and a pitch of 2 the view is
    // 104 wide.
    const int width = pitch < 0 ? 0 : margin + 32 * pitch;
    Fixture f(QStringLiteral("stereo"), 0,
              [&](RtaInstrument& rta) { rta.getBarOrganizationAttribute()->setValue(RtaBarOrganization(layout)); },
              QRect(Area.x(), Area.y(), width, Area.height()));
    RtaView& view = *f.view;
    if (pitch >= 0)
        QCOMPARE(view.barPitch(), pitch);
    QCOMPARE(view.isTooSmall(), tooSmall);
    fetchBands(f.analyser, [](int) { return 0x600000; });
    InstrumentViewTest::paintFrame(view);
    // A width of 0 would make an empty rectangle, so one column is still looked at to show that
    // nothing was drawn there.
    const QRect bars(Area.x(), Area.y(), std::max(width, 1), Area.height());
    const int normal = InstrumentViewTest::countScreen(bars, Colours().normal);
    const int grid = InstrumentViewTest::countScreen(bars, getSM502SchemeColor(SchemeColor26));
    QCOMPARE(normal > 0, !tooSmall);
    QCOMPARE(grid > 0, !tooSmall);
}

void TestRtaView::drawsAtTheInstrumentsLeastSize_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("layout");
    for (int format = 0; format < 2; ++format) {
        const char* name = format ? "vertical" : "horizontal";
        QTest::addRow("%s third single", name) << format << 0 << 0;
        QTest::addRow("%s sixth groups", name) << format << 1 << 1;
        QTest::addRow("%s twelfth single", name) << format << 2 << 0;
        QTest::addRow("%s twelfth groups", name) << format << 2 << 1;
        QTest::addRow("%s twelfth blocks", name) << format << 2 << 2;
    }
}

// The least size the instrument can be placed at is one its view draws its bars at,
// under every resolution, with nothing outside the view and its frame; the view is too
// small a pixel narrower under one of them, and a pixel lower than its own least.
void TestRtaView::drawsAtTheInstrumentsLeastSize()
{
    QFETCH(int, format);
    QFETCH(int, filter);
    QFETCH(int, layout);
    Fixture f(QStringLiteral("stereo"), format, [&](RtaInstrument& rta) {
        rta.getFilterAttribute()->setValue(RtaFilter(filter));
        rta.getBarOrganizationAttribute()->setValue(RtaBarOrganization(layout));
    });
    // Asked for after the settings are in, as the least size depends on filter and layout. The
    // view the Fixture made at the usual area is then replaced by one of just this size.
    const QRect area(10, 10, f.rta().getMinPixelWidth(), f.rta().getMinPixelHeight());
    f.view.reset(static_cast<RtaView*>(f.rta().createView(area.x(), area.y(), area.width(), area.height())));
    const QSize least = RtaView::leastSize(&f.rta());
    const uint32_t background = 0xFF102030;
    bool refused = false;
    // Three passes visit each resolution once, and the last step leads back to the first.
    for (int press = 0; press < 3; ++press) {
        RtaView& view = *f.view;
        QVERIFY(!view.isTooSmall());
        InstrumentViewTest::fillScreen(QRect(0, 0, g_screen_x_res, g_screen_y_res), background);
        fetchBands(f.analyser, [](int) { return 0x600000; });
        InstrumentViewTest::paintFrame(view);
        const QRect framed = InstrumentViewTest::framedView(area);
        QCOMPARE(InstrumentViewTest::drawnOutside(area, background), 0);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                             + QStringLiteral("-") + f.rta().getResolutionName();
        QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen().copy(framed.adjusted(-4, -4, 4, 4)),
                                                 "rtaview", QStringLiteral("least-") + name));
        // The first frame's bars stand above the over mark, which the grid then sets.
        QVERIFY(InstrumentViewTest::countScreen(area, Colours().normal) + InstrumentViewTest::countScreen(area, Colours().over) > 0);
        const ViewPtr<RtaView> narrower(new RtaView(area.x(), area.y(), least.width() - 1, area.height(), &f.rta()));
        // The margin depends on the scale and so on the resolution. The least width has to suit
        // the widest margin, so a pixel less needs to be refused under one resolution only, while
        // the height is checked in each pass.
        refused = refused || narrower->isTooSmall();
        const ViewPtr<RtaView> lower(new RtaView(area.x(), area.y(), area.width(), least.height() - 1, &f.rta()));
        QVERIFY(lower->isTooSmall());
        f.rta().setResolution(RtaResolution((f.rta().getResolution() + 1) % 3));
        // The resolution was set directly and not by a press, so testScale is called to take the
        // view to the new scale before the next pass looks at it.
        f.view->testScale();
    }
    QVERIFY(refused);
}

// A resolution press takes the view to the new scale and its margin.
void TestRtaView::resolutionReloadsScale()
{
    Fixture f;
    RtaView& view = *f.view;
    QCOMPARE(view.getScale()->getName(), QStringLiteral("Rta9dB"));
    QVERIFY(view.getScaleView());
    actionNamed(f.rta(), "Resolution")->process();
    g_instruments->processEvents();
    QCOMPARE(view.getScale()->getName(), QStringLiteral("Rta3dB"));
    QVERIFY(view.getScaleView());
    // The margin is the width the new scale needs for its labels in this font, plus a fixed 12
    // columns.
    QCOMPARE(view.getLeftMargin(),
             ScaleView::getRequiredWidth(Area.width(), Area.height(), g_font10, view.getScale(),
                                         BarOrientationVertical, false, 0) + 12);
    // testScale answers whether it had to change the scale: false while the view already has the
    // one of the resolution, true after another was put in its place by hand.
    QVERIFY(!view.testScale());
    view.setScale(QStringLiteral("Rta6dB"));
    QCOMPARE(view.getScale()->getName(), QStringLiteral("Rta6dB"));
    QVERIFY(view.testScale());
    QCOMPARE(view.getScale()->getName(), QStringLiteral("Rta3dB"));
}

// After the view has gone a resolution change, as a global key runs it, touches no view.
void TestRtaView::goneViewIsForgotten()
{
    Fixture f;
    QCOMPARE(f.rta().getRtaView(), f.view.get());
    // The press is left waiting on purpose: the view goes before the events are processed, so a
    // callback still tied to it would run on a destroyed object.
    actionNamed(f.rta(), "PeakholdReset")->process();
    f.view.reset();
    QCOMPARE(f.rta().getRtaView(), nullptr);
    g_instruments->processEvents();
    f.rta().onResolution();
    g_instruments->processEvents();
    QCOMPARE(int(f.rta().getResolution()), int(RtaResolution3dB));
    // The view has to have taken its callback off the action; the resolution itself changed all
    // the same.
    QCOMPARE(actionNamed(f.rta(), "PeakholdReset")->getPressedCallbackCount(), 0);
}

// Marks a row without an expected over level. It has to differ from the real expectations, which
// include negative ones.
enum { NotChecked = -1000 };

void TestRtaView::badScales_data()
{
    QTest::addColumn<QByteArray>("rta9");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("overLevel");
    // Dig60's own over level is not checked.
    QTest::newRow("missing") << QByteArray() << "Dig60" << int(NotChecked);
    // 10 is the over level the view starts with. It stays when the scale has no entries, or none
    // with the flag in its third field.
    QTest::newRow("no ticks") << QByteArray("@ShortName Rta9dB\n@Domain RTA\n") << "Rta9dB" << 10;
    QTest::newRow("no first flag") << QByteArray("@ShortName Rta9dB\n@Domain RTA\n:-60,0,,*,,,,-60\n:0,1000,,*,,,,0\n")
                                   << "Rta9dB" << 10;
    QTest::newRow("first flag low")
        << QByteArray("@ShortName Rta9dB\n@Domain RTA\n:-60,0,,*,,,,-60\n:-20,700,*,,*,,,-20\n:0,1000,,*,,,,0\n")
                                    << "Rta9dB" << 700;
    QTest::newRow("first flag below the bar")
        << QByteArray("@ShortName Rta9dB\n@Domain RTA\n:-60,-100,*,*,,,,-60\n:0,1000,,*,,,,0\n") << "Rta9dB" << -100;
    // A position that does not fit an int has to end up at the nearest int limit, as converting
    // such a value directly is undefined in C++.
    QTest::newRow("first flag past any int")
        << QByteArray("@ShortName Rta9dB\n@Domain RTA\n:-60,0,,*,,,,-60\n:0,1e30,*,*,,,,0\n") << "Rta9dB" << INT_MAX;
    QTest::newRow("first flag below any int")
        << QByteArray("@ShortName Rta9dB\n@Domain RTA\n:-60,-1e30,*,*,,,,-60\n:0,1000,,*,,,,0\n") << "Rta9dB" << INT_MIN;
}

// Scales the view cannot rely on: drawn without a crash, the over level from the last
// entry with the first flag, else left at its start; an over mark outside the bar
// stays within it.
void TestRtaView::badScales()
{
    QFETCH(QByteArray, rta9);
    QFETCH(QString, shown);
    QFETCH(int, overLevel);
    QTemporaryDir folder;
    const QString shipped = TestSupport::sourcePath("resources/vantrelfs/scale/");
    // Dig60 is there in each row because the view falls back to it when Rta9dB is missing, which
    // is the case for the row with the empty content.
    QVERIFY(QFile::copy(shipped + QStringLiteral("Dig60.ska"), folder.filePath(QStringLiteral("Dig60.ska"))));
    if (!rta9.isEmpty())
        QVERIFY(TestSupport::writeFile(folder.filePath(QStringLiteral("Rta9dB.ska")), rta9));
    g_scaleManager.loadScales(folder.path() + QLatin1Char('/'));
    {
        // The block ends the view before the shipped scales are loaded again, so that it does not
        // outlive the scales it was made with.
        Fixture f;
        RtaView& view = *f.view;
        QCOMPARE(view.getScale()->getName(), shown);
        // A ramp that stays below full scale: data index 31 gives 31/32 of it.
        fetchBands(f.analyser, [](int d) { return d * 0x40000; });
        InstrumentViewTest::paintFrame(view);
        f.frame();
        if (overLevel != NotChecked)
            QCOMPARE(view.getOverLevel(), overLevel);
        const Colours colours;
        const int lit = InstrumentViewTest::countScreen(Area, colours.normal);
        // With the over mark below the bar nothing is left in the normal colour, so either colour
        // counts as a drawn bar.
        QVERIFY(lit + InstrumentViewTest::countScreen(Area, colours.over) > 0);
        // Nothing of the bars below their bottom line.
        const QRect below(Area.x(), view.bottomLine() + 1, Area.width(), RtaView::BottomMargin - 1);
        QCOMPARE(InstrumentViewTest::countScreen(below, colours.over), 0);
    }
    g_scaleManager.loadScales(shipped);
}

void TestRtaView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("resolution");
    struct Row
    {
        const char* name;
        int filter;
        int range;
        int layout;
        int resolution;
    };
    // Not each combination, but each filter in both ranges and each layout and resolution at least
    // once.
    const Row rows[] = {
        {"third-norm-single", 0, 1, 0, 2}, {"third-lf-groups", 0, 0, 1, 1},    {"sixth-norm-blocks", 1, 1, 2, 0},
        {"sixth-lf-single", 1, 0, 0, 2},   {"twelfth-norm-single", 2, 1, 0, 2}, {"twelfth-lf-blocks", 2, 0, 2, 1},
    };
    for (int format = 0; format < 2; ++format) {
        for (const Row& row : rows) {
            const QString name = QStringLiteral("%1-%2").arg(QLatin1String(row.name),
                                                             QLatin1String(format ? "vertical" : "horizontal"));
            QTest::newRow(qPrintable(name)) << format << row.filter << row.range << row.layout << row.resolution;
        }
    }
}

// A ramp over the bars with a held peak above each, after two frames.
void TestRtaView::pictures()
{
    QFETCH(int, format);
    QFETCH(int, filter);
    QFETCH(int, range);
    QFETCH(int, layout);
    QFETCH(int, resolution);
    const QRect area = format ? QRect(10, 40, 440, 330) : Area;
    Fixture f(QStringLiteral("stereo"), format, [&](RtaInstrument& rta) {
        rta.getFilterAttribute()->setValue(RtaFilter(filter));
        rta.setRange(RtaRange(range));
        rta.getBarOrganizationAttribute()->setValue(RtaBarOrganization(layout));
        rta.setResolution(RtaResolution(resolution));
    }, area);
    RtaView& view = *f.view;
    const int top = view.getTopDataIndex();
    // The first frame rises from 15 to 95 percent across the bars and the second from 5 to about
    // 65. Each bar thus falls by 10 to 30 percent, and its peak, still within the hold time,
    // stands clear above it.
    fetchBands(f.analyser, [&](int d) { return int(std::min(1.0, 0.15 + 0.8 * double(top - d) / top) * FullScale); });
    InstrumentViewTest::paintFrame(view);
    fetchBands(f.analyser, [&](int d) { return int(std::min(1.0, 0.05 + 0.6 * double(top - d) / top) * FullScale); });
    InstrumentViewTest::paintFrame(view);
    const QString tag = NumericViewTest::tagName();
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(InstrumentViewTest::logicalScreen(), "rtaview", tag));
}

QUILLON_TEST(TestRtaView)

} // namespace RtaViewTest

#include "tst_rtaview.moc"
