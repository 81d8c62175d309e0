/*
 * Tests the vectorscope view first in parts and then as a whole. The first class checks sizes,
 * word decoding, the pixels drawn by hand-made words, labels and the edge of a control bar; the
 * second sends signal pairs through an emulator of the point program and compares the trace with
 * the goniometer formula. A drawing test configures a preset with its scopes, makes the view,
 * delivers words and paints. Making the view hands its radius to the program, so writeConfig() and
 * then the emulator's configure() must follow it.
 */
#include "instrumentviewtest.h"
#include "testregistry.h"
#include "vectorscopefixture.h"
#include "vectorscopeprogramemulator.h"

#include "application/instruments.h"
#include "config/schemecolor.h"
#include "dsp/vscdualdsp.h"
#include "instrument/vectorscopeinstrument.h"
#include "instrumentview/vectorscopeview.h"
#include "menubase/controlbar.h"

#include <QPointF>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;
using VectorscopeFixture::Preset;

namespace VectorscopeViewTest {

// The meter's 480 x 272 screen, horizontal and turned.
const int Formats[] = {5, 4};
// Palette entries of the trace and the grid that no scheme colour takes.
const int TraceColorIndex = 13;
// Trace and grid need colours of their own, because the tests tell them apart from each other and
// from the labels by exact colour alone.
const int GridColorIndex = 28;
const double Pi = 3.14159265358979323846;

// Both test classes call this, the second one after the first has terminated the configuration
// manager, so it has to work a second time.
inline void prepare()
{
    InstrumentViewTest::prepareOnce();
    VectorscopeFixture::prepare();
    initColorPalettes();
}

// The view goes on using the given scope, so the preset that made the scope must outlive the view;
// the tests declare the preset earlier.
ViewPtr<VectorscopeView> makeView(VectorscopeInstrument* scope, const QRect& rect)
{
    return ViewPtr<VectorscopeView>(new VectorscopeView(rect.x(), rect.y(), rect.width(), rect.height(), scope));
}

// The tests that look for the trace or the grid by colour call this before they make the view.
void colourScope(VectorscopeInstrument* scope)
{
    scope->getWaveformColorIndexAttribute()->setValue(TraceColorIndex);
    scope->getGridColorIndexAttribute()->setValue(GridColorIndex);
}

uint32_t traceColour()
{
    return getSM502InstrumentColor(TraceColorIndex);
}

uint32_t gridColour()
{
    return getSM502InstrumentColor(GridColorIndex);
}

// The pixels of the colour in the logical screen rectangle.
std::vector<QPoint> pixelsOf(const QRect& rect, uint32_t colour)
{
    // Only exact matches count. The pixels come row by row and from left to right, an order that
    // wordsDrawTheirTrace() relies on when it compares lists.
    std::vector<QPoint> pixels;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (InstrumentViewTest::screenPixel(x, y) == colour)
                pixels.emplace_back(x, y);
    return pixels;
}

// The program's stream delivers the words at once; its next fetch takes them.
void deliver(Preset& preset, VscDsp* program, const std::vector<int>& words)
{
    preset.hardware.device.setSscRing(32768, 0, 0);
    preset.hardware.device.queueSscWords(words);
    // This fetch has to come before the painting, which draws the words the program holds by then.
    program->update();
}

// The positions a trace's words lead to, in pixels from the centre: the start at the
// centre, every point, and the midpoint of each step.
std::vector<QPointF> tracePositions(const std::vector<QPointF>& points)
{
    // n points give 2n + 1 positions: a single point (10, 0) yields (0, 0), (10, 0) and (5, 0).
    // The centre is included because a trace starts there.
    std::vector<QPointF> positions{QPointF(0, 0)};
    QPointF last(0, 0);
    for (const QPointF& point : points) {
        positions.push_back(point);
        positions.push_back((last + point) / 2.0);
        last = point;
    }
    return positions;
}

// Whether every pixel lies within one pixel of a position (pixels from the centre);
// the first pixel that does not, otherwise.
bool allNear(const std::vector<QPoint>& pixels, const QPoint& centre, const std::vector<QPointF>& positions,
             QPoint* stray)
{
    for (const QPoint& pixel : pixels) {
        bool near = false;
        for (const QPointF& p : positions) {
            const double ex = centre.x() + p.x();
            const double ey = centre.y() + p.y();
            // The distance from the position to the pixel's unit square, 0 inside it. For ex =
            // 10.5, pixel 10 gives 0, pixel 11 gives 0.5, and pixel 12 gives 1.5, which is too
            // far.
            const double dx = std::max({0.0, pixel.x() - ex, ex - (pixel.x() + 1)});
            const double dy = std::max({0.0, pixel.y() - ey, ey - (pixel.y() + 1)});
            if (dx * dx + dy * dy <= 1.0) {
                near = true;
                break;
            }
        }
        if (!near) {
            *stray = pixel;
            return false;
        }
    }
    // An empty list of pixels also ends here, so a caller has to check for itself that something
    // was drawn.
    return true;
}

// An application whose instrument control bar the test places.
class BarApplication : public Instruments
{
public:
    // Gives the test access to a member that it inherits from Instruments; the bar itself stays
    // the test's own.
    void setInstrumentControlbar(Controlbar* bar) { instrumentControlbar = bar; }
};

// The vectorscope view: geometry, grid, labels, decoding of the point words and the
// pictures on the meter's screens.
class TestVectorscopeView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }

    void radiusBySize_data();
    void radiusBySize();
    void gridStepBySize_data();
    void gridStepBySize();
    void wordsDecodeAsSignedFields_data();
    void wordsDecodeAsSignedFields();
    void wordsDrawTheirTrace_data();
    void wordsDrawTheirTrace();
    void dualViewsTakeTheirWords_data();
    void dualViewsTakeTheirWords();
    void nothingDrawnUnderTheControlbar();
    void labelsByModeAndGrid_data();
    void labelsByModeAndGrid();
    void withoutProgramOnlyTheGrid();
    void pictures_data();
    void pictures();
};

void TestVectorscopeView::radiusBySize_data()
{
    // The rows fit the smaller of size / 2 - 15 and 0.84 x size / 2, rounded down. For 180 these
    // are 75 and 75.6, giving 75; for 200 they are 85 and 84, giving 84.
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("radius");
    QTest::newRow("150") << 150 << 60;
    QTest::newRow("170") << 170 << 70;
    QTest::newRow("175") << 175 << 72;
    QTest::newRow("180") << 180 << 75;
    QTest::newRow("200") << 200 << 84;
    QTest::newRow("300") << 300 << 126;
    // 20 / 2 - 15 would be negative; the radius is held at 0.
    QTest::newRow("too small for labels") << 20 << 0;
    QTest::newRow("empty") << 0 << 0;
}

// The smaller side decides; the radius reaches the program that the scope's role names.
void TestVectorscopeView::radiusBySize()
{
    QFETCH(int, size);
    QFETCH(int, radius);
    QCOMPARE(VectorscopeView::radiusForSize(size), radius);
    Screen screen(Formats[0]);
    Preset preset;
    // Two scopes, so that configure() sets up the dual program, which keeps a radius for each of
    // them.
    VectorscopeInstrument* first = preset.add(QStringLiteral("stereo"));
    VectorscopeInstrument* second = preset.add(QStringLiteral("stereo"));
    preset.configure();
    auto* program = dynamic_cast<VscDualDsp*>(first->getVscDsp());
    QVERIFY(program);
    // One view is longer across, the other downwards. The smaller side is the same in both, so
    // both get the same radius, while the centre follows the longer side.
    const auto wide = makeView(first, QRect(0, 0, size + 40, size));
    const auto tall = makeView(second, QRect(0, 0, size, size + 7));
    QCOMPARE(wide->getRadius(), radius);
    QCOMPARE(wide->getCentreX(), (size + 40) / 2);
    QCOMPARE(tall->getCentreY(), (size + 7) / 2);
    QCOMPARE(program->getRadius1(), radius);
    QCOMPARE(program->getRadius2(), radius);
}

void TestVectorscopeView::gridStepBySize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("gridLine");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("large");
    // The step is size / 30 rounded down, but at least 4: 179 gives 5, 180 gives 6, and 119 gives
    // 3, raised to 4. Dots are large at steps 9 and 10 and not at 6.
    QTest::newRow("150") << 150 << 0 << 5 << false;
    QTest::newRow("179") << 179 << 0 << 5 << false;
    QTest::newRow("180") << 180 << 0 << 6 << false;
    QTest::newRow("272") << 272 << 0 << 9 << true;
    QTest::newRow("300") << 300 << 0 << 10 << true;
    QTest::newRow("119") << 119 << 0 << 4 << false;
    QTest::newRow("60") << 60 << 0 << 4 << false;
    QTest::newRow("coarse 272") << 272 << 1 << 1 << false;
}

void TestVectorscopeView::gridStepBySize()
{
    QFETCH(int, size);
    QFETCH(int, gridLine);
    QFETCH(int, step);
    QFETCH(bool, large);
    Screen screen(Formats[0]);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("stereo"));
    scope->getGridLineAttribute()->setValue(VectorscopeGridLine(gridLine));
    const auto view = makeView(scope, QRect(0, 0, size, size));
    QCOMPARE(view->gridStep(), step);
    QCOMPARE(view->isLargeDots(), large);
}

void TestVectorscopeView::wordsDecodeAsSignedFields_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // The low 12 bits are 1, so x is 1 x 64. y is 4097 >> 6 = 64, half a pixel in units of 1/128.
    QTest::newRow("0x1001") << 0x1001 << 64 << 64;
    // The filler decodes like any other word here; skipping it is left to the drawing, which
    // wordsDrawTheirTrace() checks.
    QTest::newRow("filler") << 4096 << 0 << 64;
    QTest::newRow("x -1") << 0xFFF << -64 << 63;
    // The two fields share bits 6 to 11. For x this is -2048 x 64 = -131072, and the same bit
    // reaches y as 0x800 >> 6 = 32.
    QTest::newRow("x most negative") << 0x800 << -131072 << 32;
    // Shifted down by 6 this is 0x20000, the sign bit of an 18-bit field, hence -131072.
    QTest::newRow("y most negative") << 0x800000 << 0 << -131072;
    QTest::newRow("24 bits set") << 0xFFFFFF << -64 << -1;
    QTest::newRow("every bit set") << -1 << -64 << -1;
    // Bits 24 to 31 take no part, so a word that is negative as an int decodes like 0x1001.
    QTest::newRow("upper byte ignored") << int(0x80001001u) << 64 << 64;
}

// Bits 0 to 11 in 1/64 steps of 1/128 pixel and bits 6 to 23, sign-extended without
// shifting into the sign bit.
void TestVectorscopeView::wordsDecodeAsSignedFields()
{
    QFETCH(int, word);
    QFETCH(int, x);
    QFETCH(int, y);
    QCOMPARE(VectorscopeView::pointX(word), x);
    QCOMPARE(VectorscopeView::pointY(word), y);
}

// 20 is 10 pixels right on trace A, 21 is 10.5 pixels right on trace B; each word draws
// its trace's last point and the midpoint towards the new one.
void TestVectorscopeView::wordsDrawTheirTrace_data()
{
    QTest::addColumn<QList<int>>("words");
    QTest::addColumn<QList<QPoint>>("pixels");
    QTest::newRow("none") << QList<int>{} << QList<QPoint>{};
    QTest::newRow("filler") << QList<int>{4096, 4096} << QList<QPoint>{};
    // The new point lies half a pixel right and down. The old point at the centre and the midpoint
    // at 0.25 both fall into the centre pixel.
    QTest::newRow("0x1001") << QList<int>{0x1001} << QList<QPoint>{{0, 0}};
    QTest::newRow("0x1001 twice") << QList<int>{0x1001, 0x1001} << QList<QPoint>{{0, 0}};
    // 20 x 64 = 1280 units are 10 pixels. The word draws the old point at 0 and the midpoint at 5;
    // the point at 10 shows only with the next word of its trace.
    QTest::newRow("step right") << QList<int>{20} << QList<QPoint>{{0, 0}, {5, 0}};
    // The second 20 draws the old point at 10, and the midpoint of a step from 10 to 10 is the
    // same pixel.
    QTest::newRow("filler moves nothing") << QList<int>{20, 4096, 20} << QList<QPoint>{{0, 0}, {5, 0}, {10, 0}};
    // Bit 0 names the trace, so 20 belongs to A, 0x1001 and 21 to B. A's first step draws 0 and 5.
    // B goes to 0.5, then towards 10.5, and draws 0 and 5 as well. The last 20 finds A still at 10
    // and draws there.
    QTest::newRow("traces apart") << QList<int>{20, 0x1001, 21, 20}
                                  << QList<QPoint>{{0, 0}, {5, 0}, {10, 0}, {5, 0}};
    // The word means -0.5 and -1/128 pixel. The midpoint of the first step, -0.25 across, falls
    // into pixel -1, so positions are rounded down and not towards zero.
    QTest::newRow("every bit set") << QList<int>{-1, -1} << QList<QPoint>{{0, 0}, {-1, -1}};
}

void TestVectorscopeView::wordsDrawTheirTrace()
{
    QFETCH(QList<int>, words);
    QFETCH(QList<QPoint>, pixels);
    Screen screen(Formats[0]);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("stereo"));
    colourScope(scope);
    preset.configure();
    const QRect rect(100, 20, 200, 200);
    const auto view = makeView(scope, rect);
    deliver(preset, scope->getVscDsp(), std::vector<int>(words.begin(), words.end()));
    view->paintStaticBackground();
    view->paintDynamic();
    QList<QPoint> drawn;
    for (const QPoint& pixel : pixelsOf(rect, traceColour()))
        drawn << pixel - QPoint(view->getCentreX(), view->getCentreY());
    QList<QPoint> expected = pixels;
    // In the order pixelsOf finds them: row by row.
    std::sort(expected.begin(), expected.end(),
              [](QPoint a, QPoint b) { return std::make_pair(a.y(), a.x()) < std::make_pair(b.y(), b.x()); });
    // The table names a pixel again when it is drawn again, but the screen can show it only once.
    // std::unique removes neighbours only and so needs the sort above.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    QCOMPARE(drawn, expected);
}

void TestVectorscopeView::dualViewsTakeTheirWords_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::newRow("single takes every word") << int(DualVectorscopeModeNone) << true << true;
    QTest::newRow("first takes even words") << int(DualVectorscopeModeFirst) << false << true;
    QTest::newRow("second takes odd words") << int(DualVectorscopeModeSecond) << true << false;
}

// Even words 20 pixels right, odd words 20 pixels left.
void TestVectorscopeView::dualViewsTakeTheirWords()
{
    QFETCH(int, mode);
    QFETCH(bool, left);
    QFETCH(bool, right);
    Screen screen(Formats[0]);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("stereo"));
    colourScope(scope);
    preset.configure();
    // Set by hand after configure(), so that a single scope can take each of the three roles.
    scope->setDualVectorscopeMode(DualVectorscopeMode(mode));
    const QRect rect(100, 20, 200, 200);
    const auto view = makeView(scope, rect);
    // A y of 0.5 lies in the middle of the centre row, the row that is read back below.
    const int rightWord = VectorscopeProgramEmulator::pointWord(20, 0.5, false);
    const int leftWord = VectorscopeProgramEmulator::pointWord(-20, 0.5, false);
    // Each side needs at least two words of its own, because a word draws the point before it: the
    // pixel at 20 appears with the first word taken after one that leads there.
    deliver(preset, scope->getVscDsp(), {rightWord, leftWord, rightWord, leftWord, rightWord, leftWord});
    view->paintStaticBackground();
    view->paintDynamic();
    const int cx = view->getCentreX();
    const int cy = view->getCentreY();
    QCOMPARE(InstrumentViewTest::screenPixel(cx + 20, cy) == traceColour(), right);
    QCOMPARE(InstrumentViewTest::screenPixel(cx - 20, cy) == traceColour(), left);
}

// The bar covers the lower part of the view: neither points nor grid reach its top row
// or below.
void TestVectorscopeView::nothingDrawnUnderTheControlbar()
{
    Screen screen(Formats[0]);
    BarApplication application;
    // The view is to find this test's bar through the global pointer; the old value is kept to be
    // put back below.
    Instruments* previous = g_instruments;
    g_instruments = &application;
    const int barTop = 150;
    Controlbar bar(0, barTop, g_screen_x_res, 40, nullptr);
    bar.setVisible(true);
    application.setInstrumentControlbar(&bar);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("stereo"));
    colourScope(scope);
    scope->getGridLineAttribute()->setValue(VectorscopeGridLineNormal);
    preset.configure();
    const QRect rect(100, 20, 200, 200);
    const auto view = makeView(scope, rect);
    std::vector<int> words;
    // A vertical line through the centre at y 120, from row 30 to row 210, which crosses the bar's
    // top at 150.
    for (int i = -90; i <= 90; ++i)
        words.push_back(VectorscopeProgramEmulator::pointWord(0, i, false));
    deliver(preset, scope->getVscDsp(), words);
    view->paintStaticBackground();
    view->paintDynamic();
    // Put back before the checks, since a failing QCOMPARE returns at once and would leave the
    // global pointer on an application that no longer exists.
    application.setInstrumentControlbar(nullptr);
    g_instruments = previous;

    // bottom() is the last row inside the view, 219, so the + 1 makes this height 70. With the 130
    // rows above the bar, the two rectangles cover the view's 200 rows without overlap.
    const QRect below(rect.left(), barTop, rect.width(), rect.bottom() - barTop + 1);
    const QRect above(rect.left(), rect.top(), rect.width(), barTop - rect.top());
    QCOMPARE(InstrumentViewTest::countScreen(below, traceColour()), 0);
    QCOMPARE(InstrumentViewTest::countScreen(below, gridColour()), 0);
    // The row just above the bar must still carry the trace, so the cut is checked to the pixel.
    QCOMPARE(InstrumentViewTest::screenPixel(view->getCentreX(), barTop - 1), traceColour());
    QVERIFY(InstrumentViewTest::countScreen(above, gridColour()) > 0);
}

void TestVectorscopeView::labelsByModeAndGrid_data()
{
    QTest::addColumn<int>("channelMode");
    QTest::addColumn<int>("gridType");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QPoint>>("starts");
    // Relative to the centre of a 200-pixel view (radius 84).
    QTest::newRow("2 ch L/R") << 0 << 0 << QStringList{"L", "R"} << QList<QPoint>{{-84, -98}, {84, -98}};
    // In this row and the 4-channel ones the points are the left edges of the texts; only the
    // 2-channel L/R row gives their middles.
    QTest::newRow("2 ch M/S") << 0 << 1 << QStringList{"M", "S"} << QList<QPoint>{{-4, -96}, {-94, -5}};
    QTest::newRow("4 ch L/R") << 1 << 0 << QStringList{"L", "R", "LS", "RS"}
                              << QList<QPoint>{{-86, -96}, {86, -96}, {-86, 86}, {86, 86}};
    QTest::newRow("4 ch M/S") << 1 << 1 << QStringList{"L", "R", "LS", "RS"}
                              << QList<QPoint>{{-86, -96}, {86, -96}, {-86, 86}, {86, 86}};
}

// The labels are drawn at their start points (the L/R labels centred on the square's
// corners), in scheme colour 21.
void TestVectorscopeView::labelsByModeAndGrid()
{
    QFETCH(int, channelMode);
    QFETCH(int, gridType);
    QFETCH(QStringList, texts);
    QFETCH(QList<QPoint>, starts);
    Screen screen(Formats[0]);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("5.1"));
    colourScope(scope);
    scope->setChannelMode(VectorscopeChannelMode(channelMode));
    scope->setGridType(VectorscopeGridType(gridType));
    const QRect rect(100, 20, 200, 200);
    const auto view = makeView(scope, rect);
    QCOMPARE(view->getRadius(), 84);
    view->paintStaticBackground();
    const QPoint centre(view->getCentreX(), view->getCentreY());
    for (int i = 0; i < texts.size(); ++i) {
        const QByteArray text = texts.at(i).toLatin1();
        const int w = g_font10->getTextWidth(text.constData());
        QPoint start = centre + starts.at(i);
        // These starts are middles, so half the text's width is taken off. The width is measured
        // at run time, which keeps the table free of the font's sizes.
        if (channelMode == 0 && gridType == 0)
            start.rx() -= w / 2;
        const QRect box(start, QSize(w, g_font10->getSize() + 4));
        // Asks only that something in the label colour stands in the box, not which letters they
        // are.
        QVERIFY2(InstrumentViewTest::countScreen(box, getSM502SchemeColor(SchemeColor21)) > 0, text.constData());
    }
}

// A third scope, or one without a free core: the grid alone.
void TestVectorscopeView::withoutProgramOnlyTheGrid()
{
    Screen screen(Formats[0]);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("stereo"));
    colourScope(scope);
    // With the argument 0 the scope ends up without a program, as the next line makes sure. The
    // view must cope with that when it is made and when it is painted.
    preset.configure(0);
    QCOMPARE(scope->getVscDsp(), nullptr);
    const QRect rect(100, 20, 200, 200);
    const auto view = makeView(scope, rect);
    view->paintStaticBackground();
    view->paintDynamic();
    QCOMPARE(InstrumentViewTest::countScreen(rect, traceColour()), 0);
    QVERIFY(InstrumentViewTest::countScreen(rect, gridColour()) > 0);
}

void TestVectorscopeView::pictures_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("channelMode");
    QTest::addColumn<int>("gridType");
    QTest::addColumn<int>("gridLine");
    QTest::addColumn<int>("size");
    for (int orientation = 0; orientation < 2; ++orientation) {
        const char* name = orientation ? "vertical" : "horizontal";
        QTest::addRow("%s stereo fine LR", name) << orientation << "stereo" << 0 << 0 << 0 << 200;
        QTest::addRow("%s stereo coarse MS", name) << orientation << "stereo" << 0 << 1 << 1 << 150;
        // 272 is the whole short side of the screen, and the step of 9 that follows from it brings
        // the large dots.
        QTest::addRow("%s 5.1 4 ch LR large dots", name) << orientation << "5.1" << 1 << 0 << 0 << 272;
        QTest::addRow("%s 5.1 4 ch MS coarse", name) << orientation << "5.1" << 1 << 1 << 1 << 200;
    }
}

// The scope with a circle on it, against the committed pictures.
void TestVectorscopeView::pictures()
{
    QFETCH(int, orientation);
    QFETCH(QString, mode);
    QFETCH(int, channelMode);
    QFETCH(int, gridType);
    QFETCH(int, gridLine);
    QFETCH(int, size);
    Screen screen(Formats[orientation]);
    // Guards the order of Formats: index 0 must be the screen that is wider than high, or a
    // picture would be compared under the wrong name.
    QCOMPARE(g_screen_x_res > g_screen_y_res, orientation == 0);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(mode);
    scope->setChannelMode(VectorscopeChannelMode(channelMode));
    scope->setGridType(VectorscopeGridType(gridType));
    scope->getGridLineAttribute()->setValue(VectorscopeGridLine(gridLine));
    preset.configure();
    const QRect rect(0, 0, size, size);
    const auto view = makeView(scope, rect);
    // Comes after makeView(), which gave the program its radius, and before the emulator's
    // configure(), which works from what the host has sent to the device.
    scope->getVscDsp()->writeConfig();
    VectorscopeProgramEmulator program;
    QVERIFY(program.configure(preset.hardware.device, 0, 0));
    // Each slot runs a quarter period, 24 of 96 samples, ahead of the one before, so slots 0 and 1
    // draw a circle. The 400 samples below go round it a little over four times.
    program.setInput([](int slot, long long sample) { return std::sin(2.0 * Pi * sample / 96.0 + slot * Pi / 2.0); });
    deliver(preset, scope->getVscDsp(), program.nextWords(400));
    InstrumentViewTest::paintFrame(*view);
    const QImage picture = InstrumentViewTest::logicalScreen().copy(rect);
    // The picture is named after the row with hyphens for spaces, so a renamed row needs a stored
    // picture of that name.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "vectorscopeview", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "vectorscopeview", name));
}

// Channel pairs synthesised, turned into point words by the program's stand-in from
// the words the host sent, fetched and drawn: the trace lies where the goniometer puts
// the samples.
class TestVectorscopeGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }

    void pairsLandOnTheGoniometer_data();
    void pairsLandOnTheGoniometer();
    void dualScopesShowTheirOwnPair();
};

// One period is 48 samples, so the 960 and 480 samples used below are whole numbers of periods, 20
// and 10.
double sineAt(long long sample, double amplitude)
{
    return amplitude * std::sin(2.0 * Pi * double(sample) / 48.0);
}

// The pairs, L on channel 0 and R on channel 1, and the shape each draws.
enum Shape { Vertical, UpperLeft, UpperRight, Horizontal, Circle };

// A plain function pointer is enough, as the lambdas in the table capture nothing.
struct Pair
{
    double (*sample)(int channel, long long sample);
    Shape shape;
};

// The order must match names[] in the data function, as the index is their only link. abs() keeps
// the one-channel signals positive; otherwise they would run on through the centre into the lower
// half, which fits() rejects.
const Pair Pairs[] = {
    {[](int, long long t) { return sineAt(t, 0.5); }, Vertical},
    {[](int channel, long long t) { return channel == 0 ? std::abs(sineAt(t, 0.9)) : 0.0; }, UpperLeft},
    {[](int channel, long long t) { return channel == 1 ? std::abs(sineAt(t, 0.9)) : 0.0; }, UpperRight},
    {[](int channel, long long t) { return channel == 0 ? sineAt(t, 0.5) : -sineAt(t, 0.5); }, Horizontal},
    {[](int channel, long long t) { return std::sin(2.0 * Pi * double(t) / 48.0 + (channel == 1 ? Pi / 2.0 : 0.0)); },
     Circle},
};

// Whether the pixel offset (dx, dy) from the centre lies on the shape.
bool fits(Shape shape, const QPoint& d, double radius)
{
    // Screen y grows downwards, so the two upper shapes have negative d.y(). The slack of one or
    // two pixels allows for the rounding of points to pixels.
    switch (shape) {
    case Vertical:
        return std::abs(d.x()) <= 1;
    case UpperLeft:
        return d.x() <= 1 && d.y() <= 1 && std::abs(d.x() - d.y()) <= 2;
    case UpperRight:
        return d.x() >= -1 && d.y() <= 1 && std::abs(d.x() + d.y()) <= 2;
    case Horizontal:
        return std::abs(d.y()) <= 1;
    case Circle:
        // Adding 0.5 takes the distance from the middle of the pixel instead of its corner.
        return std::abs(std::hypot(d.x() + 0.5, d.y() + 0.5) - radius) <= 1.5;
    }
    return false;
}

void TestVectorscopeGeometry::pairsLandOnTheGoniometer_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pair");
    const char* const names[] = {"L = R", "L alone", "R alone", "L = -R", "90 degrees apart"};
    // The number of rows follows Pairs, so a pair added there needs a name in names[] too.
    for (int orientation = 0; orientation < 2; ++orientation) {
        for (int pair = 0; pair < int(std::size(Pairs)); ++pair)
            QTest::addRow("%s %s", orientation ? "vertical" : "horizontal", names[pair]) << orientation << pair;
    }
}

void TestVectorscopeGeometry::pairsLandOnTheGoniometer()
{
    QFETCH(int, orientation);
    QFETCH(int, pair);
    const Pair& signal = Pairs[pair];
    Screen screen(Formats[orientation]);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("stereo"));
    colourScope(scope);
    preset.configure();
    const QRect rect(20, 20, 200, 200);
    const auto view = makeView(scope, rect);
    VscDsp* program = scope->getVscDsp();
    program->writeConfig();
    VectorscopeProgramEmulator emulator;
    // The emulator is pointed at the DSP and core that the program really got, not at fixed
    // numbers.
    QVERIFY(emulator.configure(preset.hardware.device, program->getDspNumber(), program->getCoreNumber()));
    const double radius = emulator.scalePixels(0);
    // The view's radius is 84, so a full-scale sample should land about 0.95 x 84 = 79.8 pixels
    // from the centre.
    QVERIFY(std::abs(radius - 0.95 * view->getRadius()) < 0.1);
    emulator.setInput(signal.sample);

    // The signal repeats 20 times, so although the last point of all is not drawn, its position
    // was reached in earlier periods.
    const int samples = 960;
    std::vector<QPointF> points;
    for (int i = 0; i < samples; ++i) {
        const double l = signal.sample(0, i);
        const double r = signal.sample(1, i);
        // The L/R plane turned by 45 degrees: the difference goes to x and the sum to y, negated
        // because screen y grows downwards. L = R = 0.5 gives x 0 and y -1 / sqrt(2) x 79.8, about
        // 56 pixels up.
        points.emplace_back((r - l) / std::sqrt(2.0) * radius, -(l + r) / std::sqrt(2.0) * radius);
    }
    deliver(preset, program, emulator.nextWords(samples));
    // One scope takes one word per sample.
    QCOMPARE(program->getBufferSize(), samples);
    view->paintStaticBackground();
    view->paintDynamic();

    const QPoint centre(view->getCentreX(), view->getCentreY());
    const std::vector<QPoint> pixels = pixelsOf(rect, traceColour());
    // Without this, allNear() and the count of stray pixels would pass on an empty picture.
    QVERIFY(pixels.size() > 20);
    QPoint stray;
    // The points were computed from the samples alone, so this compares the whole path through
    // words, fetch and drawing with the formula.
    QVERIFY2(allNear(pixels, centre, tracePositions(points), &stray),
             qPrintable(QStringLiteral("(%1, %2)").arg(stray.x() - centre.x()).arg(stray.y() - centre.y())));
    int off = 0;
    double reach = 0.0;
    for (const QPoint& pixel : pixels) {
        off += !fits(signal.shape, pixel - centre, radius);
        reach = std::max(reach, std::hypot(pixel.x() - centre.x() + 0.5, pixel.y() - centre.y() + 0.5));
    }
    // The checks above would also accept a trace that is too short. The outermost pixel must
    // therefore come within 1.5 pixels of the outermost point.
    double farthest = 0.0;
    for (const QPointF& point : points)
        farthest = std::max(farthest, std::hypot(point.x(), point.y()));
    // Only the centre and the first step from it may leave the circle.
    QVERIFY2(off <= 2, qPrintable(QString::number(off)));
    QVERIFY2(std::abs(reach - farthest) <= 1.5, qPrintable(QStringLiteral("%1 %2").arg(reach).arg(farthest)));
}

// Two stereo scopes in the dual program: mono on the first, side on the second.
void TestVectorscopeGeometry::dualScopesShowTheirOwnPair()
{
    Screen screen(Formats[0]);
    Preset preset;
    VectorscopeInstrument* first = preset.add(QStringLiteral("stereo"));
    VectorscopeInstrument* second = preset.add(QStringLiteral("stereo"));
    colourScope(first);
    colourScope(second);
    preset.configure();
    const QRect left(20, 20, 200, 200);
    // The left view ends at x 219 and this one begins at 250, so the pixels of the two traces can
    // be collected separately.
    const QRect right(250, 20, 200, 200);
    const auto firstView = makeView(first, left);
    const auto secondView = makeView(second, right);
    auto* program = dynamic_cast<VscDualDsp*>(first->getVscDsp());
    QVERIFY(program);
    program->writeConfig();
    VectorscopeProgramEmulator emulator;
    QVERIFY(emulator.configure(preset.hardware.device, program->getDspNumber(), program->getCoreNumber()));
    QVERIFY(emulator.isDual());
    // Slots 0 and 1 are the first scope's L and R, 2 and 3 the second's.
    emulator.setInput(
        [](int slot, long long sample) { return slot == 3 ? -sineAt(sample, 0.5) : sineAt(sample, 0.5); });
    deliver(preset, program, emulator.nextWords(480));
    // Each of the 480 samples gives one word for each scope, 960 together.
    QCOMPARE(program->getBufferSize(), 960);
    // Both views draw from the words of a single fetch, so painting the first must leave them in
    // place for the second.
    for (VectorscopeView* view : {firstView.get(), secondView.get()}) {
        view->paintStaticBackground();
        view->paintDynamic();
    }
    const QPoint firstCentre(firstView->getCentreX(), firstView->getCentreY());
    const QPoint secondCentre(secondView->getCentreX(), secondView->getCentreY());
    const std::vector<QPoint> firstPixels = pixelsOf(left, traceColour());
    const std::vector<QPoint> secondPixels = pixelsOf(right, traceColour());
    QVERIFY(firstPixels.size() > 20 && secondPixels.size() > 20);
    // The radius matters only for a circle, so 0 does for the straight shapes.
    for (const QPoint& pixel : firstPixels)
        QVERIFY(fits(Vertical, pixel - firstCentre, 0));
    int offAxis = 0;
    for (const QPoint& pixel : secondPixels)
        offAxis += !fits(Horizontal, pixel - secondCentre, 0);
    // The side signal may leave one pixel off its axis, while the mono trace above must have none.
    QVERIFY(offAxis <= 1);
    // The second scope's points are scaled by a further 15/16: with the radius of 84 that makes
    // about 74.8 pixels instead of 79.8.
    const double reduced = emulator.scalePixels(1);
    QVERIFY(std::abs(reduced - 0.95 * 15.0 / 16.0 * secondView->getRadius()) < 0.2);
}

QUILLON_TEST(TestVectorscopeView)
QUILLON_TEST(TestVectorscopeGeometry)

} // namespace VectorscopeViewTest

#include "tst_vectorscopeview.moc"
