#include "installeddevice.h"
#include "instrumentviewtest.h"
#include "listedboardcontroller.h"
#include "scriptedprograms.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/board.h"
#include "hardware/board/noboard.h"
#include "instrument/messageboxinstrument.h"
#include "instrumentview/messageboxview.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <memory>

using InstrumentViewTest::paintFrame;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

namespace MessageBoxViewTest {

// A board of a type name with a temperature sensor reading the given degrees.
class SensorBoard : public Board
{
public:
    SensorBoard(int slot, float degrees)
        : Board(slot)
        , degrees(degrees)
    {
    }
    const char* getTypeName() const override { return "sensor board"; }
    float getTemperature() const override { return degrees; }
    int getAnalogInputChannelCount() const override { return 0; }
    int getDigitalInputChannelCount() const override { return 0; }
    int getAnalogOutputChannelCount() const override { return 0; }
    int getDigitalOutputChannelCount() const override { return 0; }

private:
    float degrees;
};

// A board without sensor: the base's temperature.
class PlainBoard : public SensorBoard
{
public:
    explicit PlainBoard(int slot)
        : SensorBoard(slot, 0.0f)
    {
    }
    const char* getTypeName() const override { return "plain board"; }
    float getTemperature() const override { return Board::getTemperature(); }
};

// The boards of the given kinds in slots 0, 1 ...: 's' with a sensor at 41.5 degrees,
// 'p' plain, 'n' an empty slot.
class Boards : public ListedBoardController
{
public:
    explicit Boards(const QByteArray& kinds)
    {
        for (int slot = 0; slot < kinds.size(); ++slot) {
            if (kinds[slot] == 's')
                addBoard(new SensorBoard(slot, 41.5f), nullptr);
            else if (kinds[slot] == 'p')
                addBoard(new PlainBoard(slot), nullptr);
            else
                addBoard(new NoBoard(slot), nullptr);
        }
    }
};

// Programs in the controller's core slots for the lifetime of the object, which fills
// them in order: a level program in slot 0, and with two a loudness program in slot 1.
struct Programs
{
    explicit Programs(int count)
    {
        g_dspController.startConfig();
        if (count > 0) {
            level = new ScriptedLevelProgram;
            g_dspController.createOnNextFreeCore([this](int, int) { return level; });
        }
        if (count > 1) {
            loudness = new ScriptedLoudnessProgram;
            g_dspController.createOnNextFreeCore([this](int, int) { return loudness; });
        }
    }
    ~Programs() { g_dspController.startConfig(); }
    Programs(const Programs&) = delete;
    Programs& operator=(const Programs&) = delete;

    ScriptedLevelProgram* level = nullptr;
    ScriptedLoudnessProgram* loudness = nullptr;
};

// Runtime values for the lifetime of the object.
struct RuntimeValues
{
    RuntimeValues()
    {
        g_fps = 29.97f;
        g_paintSum = 3.14f;
    }
    ~RuntimeValues()
    {
        g_fps = 0.0f;
        g_paintSum = 0.0f;
    }
};

// A message box of a non-audio group; its views are the test's, over the test's boards.
struct Scene
{
    explicit Scene(const QByteArray& kinds = "spn")
        : boards(kinds)
    {
        group.addInstrument(instrument);
    }
    ViewPtr<MessageBoxView> view(const QRect& area)
    {
        return ViewPtr<MessageBoxView>(
            new MessageBoxView(area.x(), area.y(), area.width(), area.height(), instrument, &boards));
    }

    Boards boards;
    NonAudioGroup group;
    MessageBoxInstrument* instrument = new MessageBoxInstrument(&group);
};

QStringList texts(const std::vector<MessageBoxView::TextLine>& lines)
{
    QStringList shown;
    for (const MessageBoxView::TextLine& line : lines)
        shown << QString::fromLatin1(line.text);
    return shown;
}

// "x,y" of each line relative to the view's corner.
QStringList places(const std::vector<MessageBoxView::TextLine>& lines, QPoint corner)
{
    QStringList shown;
    for (const MessageBoxView::TextLine& line : lines)
        shown << QStringLiteral("%1,%2").arg(line.x - corner.x()).arg(line.y - corner.y());
    return shown;
}

// The lines of the right column, at x + 200.
std::vector<MessageBoxView::TextLine> rightColumn(const std::vector<MessageBoxView::TextLine>& lines, int left)
{
    std::vector<MessageBoxView::TextLine> column;
    for (const MessageBoxView::TextLine& line : lines)
        if (line.x == left + 200)
            column.push_back(line);
    return column;
}

// The degree sign as the font's glyph 176, read back as Latin-1.
const QString Degrees = QStringLiteral("\u00B0C");
// The processor-load line changes by itself; it is drawn here.
constexpr int CpuLineTop = 80;

// The diagnostics view: its two columns of lines from the runtime and the DSP programs,
// the graphics load in the corner, and its pictures.
class TestMessageBoxView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstrumentViewTest::prepareOnce(); }
    void leftColumnReadsTheRuntime();
    void boardLines_data();
    void boardLines();
    void programLines_data();
    void programLines();
    void profileLoadOfAnEmptyCounter();
    void graphicsLoadFillsTheCorner_data();
    void graphicsLoadFillsTheCorner();
    void drawsItsLines();
    void badSizesAndLoads_data();
    void badSizesAndLoads();
    void pictures_data();
    void pictures();
};

void TestMessageBoxView::leftColumnReadsTheRuntime()
{
    Screen screen(0);
    InstalledDevice installed;
    installed.device.setSamplerate(48000);
    RuntimeValues values;
    Scene scene;
    const QRect area(10, 20, 400, 120);
    auto view = scene.view(area);
    const std::vector<MessageBoxView::TextLine> lines = view->getTextLines();
    const QStringList shown = texts(lines);
    QCOMPARE(shown.size(), 10);
    QCOMPARE(shown.mid(0, 8),
             (QStringList{"measured samplerate: 48000 Hz", "mainboard temperature: 0.00" + Degrees,
                          "board 1: sensor board  t= 41.50" + Degrees, "board 2: plain board  t= 0.00" + Degrees,
                          "board 3: not populated  t= 0.00" + Degrees, "paint sum: 3.1 ms", "dynamic sum: 0.0 ms",
                          "touchscreen: 000     000    000"}));
    // Line 9 is the processor load's text, drawn but not held to a value.
    QCOMPARE(shown[9], QStringLiteral("fps: 29.97 Hz"));
    QCOMPARE(places(lines, area.topLeft()),
             (QStringList{"0,0", "0,10", "0,20", "0,30", "0,40", "0,50", "0,60", "0,70", "0,80", "200,0"}));
    // The degree sign is the font's glyph 176, one byte.
    QCOMPARE(lines[1].text.right(2), QByteArray("\xB0"
                                                "C"));
    QCOMPARE(lines[0].colour, getSM502SchemeColor(SchemeColor21));
}

void TestMessageBoxView::boardLines_data()
{
    QTest::addColumn<QByteArray>("kinds");
    QTest::addColumn<QStringList>("boardLines");
    QTest::addColumn<int>("paintSumTop");
    QTest::newRow("three") << QByteArray("spn")
                           << QStringList{"board 1: sensor board  t= 41.50" + Degrees,
                                          "board 2: plain board  t= 0.00" + Degrees,
                                          "board 3: not populated  t= 0.00" + Degrees}
                           << 50;
    QTest::newRow("four: the fourth is not shown")
        << QByteArray("nnps")
        << QStringList{"board 1: not populated  t= 0.00" + Degrees, "board 2: not populated  t= 0.00" + Degrees,
                       "board 3: plain board  t= 0.00" + Degrees}
        << 50;
    QTest::newRow("one") << QByteArray("s") << QStringList{"board 1: sensor board  t= 41.50" + Degrees} << 30;
    QTest::newRow("none") << QByteArray() << QStringList{} << 20;
}

// Boards 0 to 2; a board the controller does not hold leaves its line out.
void TestMessageBoxView::boardLines()
{
    QFETCH(QByteArray, kinds);
    QFETCH(QStringList, boardLines);
    QFETCH(int, paintSumTop);
    Screen screen(0);
    Scene scene(kinds);
    const QRect area(0, 0, 400, 120);
    auto view = scene.view(area);
    const std::vector<MessageBoxView::TextLine> lines = view->getTextLines();
    QStringList shownBoards;
    for (const QString& text : texts(lines))
        if (text.startsWith(QLatin1String("board ")))
            shownBoards << text;
    QCOMPARE(shownBoards, boardLines);
    const int paintSum = int(texts(lines).indexOf(QRegularExpression(QStringLiteral("paint sum: .*"))));
    QVERIFY(paintSum > 0);
    QCOMPARE(lines[size_t(paintSum)].y, paintSumTop);
}

void TestMessageBoxView::programLines_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("column");
    QTest::addColumn<QStringList>("tops");
    const QString level0 = QStringLiteral("keepalive DSP 1 Core 0 PpmDsp: 4711");
    const QString loudness1 = QStringLiteral("keepalive DSP 1 Core 1 SplDsp: 815");
    const QString profile0 = QStringLiteral("Pro D:1 Core 0:  2000   500  25  8  7 ovs 9 sw 10");
    const QString profile1 = QStringLiteral("Pro D:1 Core 1:  300   900  300  -4  0 ovs 0 sw 2147483647");
    QTest::newRow("no programs") << 0 << QStringList{"fps: 0.00 Hz"} << QStringList{"0"};
    QTest::newRow("slot 0") << 1 << QStringList{"fps: 0.00 Hz", level0, profile0} << QStringList{"0", "10", "50"};
    QTest::newRow("both") << 2 << QStringList{"fps: 0.00 Hz", level0, loudness1, profile0, profile1}
                          << QStringList{"0", "10", "20", "60", "70"};
}

// Keep-alive and profile lines of the programs in the core slots, by the formats of
// their slots; an empty slot draws neither. Slots 2 and 3 are not asked for: nothing
// is printed about them.
void TestMessageBoxView::programLines()
{
    QFETCH(int, count);
    QFETCH(QStringList, column);
    QFETCH(QStringList, tops);
    Screen screen(0);
    Programs programs(count);
    if (programs.level) {
        programs.level->setWord(0, 0, 4711);
        const int words[] = {500, 2000, 7, 8, 9, 10};
        for (int i = 0; i < 6; ++i)
            programs.level->setWord(1, i, words[i]);
    }
    if (programs.loudness) {
        programs.loudness->setWord(0, 0, 815);
        const int words[] = {900, 300, 0, -4, 0, 2147483647};
        for (int i = 0; i < 6; ++i)
            programs.loudness->setWord(1, i, words[i]);
    }
    Scene scene;
    const QRect area(30, 40, 500, 120);
    auto view = scene.view(area);
    TestSupport::StdoutCapture out;
    const std::vector<MessageBoxView::TextLine> right = rightColumn(view->getTextLines(), area.x());
    QCOMPARE(texts(right), column);
    QStringList shownTops;
    for (const MessageBoxView::TextLine& line : right)
        shownTops << QString::number(line.y - area.y());
    QCOMPARE(shownTops, tops);
    QCOMPARE(out.text(), QString());
}

// A profile word w1 of 0 gives the load 0; a w0 whose hundredfold leaves 32 bits does not
// wrap.
void TestMessageBoxView::profileLoadOfAnEmptyCounter()
{
    Screen screen(0);
    Programs programs(2);
    programs.level->setWord(1, 0, 1234);
    programs.loudness->setWord(1, 0, 2000000000);
    programs.loudness->setWord(1, 1, 1000000000);
    Scene scene;
    auto view = scene.view(QRect(0, 0, 400, 120));
    const QStringList shown = texts(view->getTextLines());
    QVERIFY(shown.contains(QStringLiteral("Pro D:1 Core 0:  0   1234  0  0  0 ovs 0 sw 0")));
    QVERIFY(shown.contains(QStringLiteral("Pro D:1 Core 1:  1000000000   2000000000  200  0  0 ovs 0 sw 0")));
}

void TestMessageBoxView::graphicsLoadFillsTheCorner_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("load");
    QTest::newRow("wide, no load") << 0 << 0;
    QTest::newRow("wide, load 1") << 0 << 1;
    QTest::newRow("tall, no load") << 1 << 0;
    QTest::newRow("tall, load 100") << 1 << 100;
}

// The load's fills cover the view's lower right 100 x 100 pixels in the static foreground,
// the last pass of a frame; without load the corner keeps the text background.
void TestMessageBoxView::graphicsLoadFillsTheCorner()
{
    QFETCH(int, format);
    QFETCH(int, load);
    Screen screen(format);
    Scene scene;
    scene.instrument->setSm502Last(load);
    const QRect area(20, 30, 340, 150);
    auto view = scene.view(area);
    paintFrame(*view);
    const QRect corner(area.right() - 99, area.bottom() - 99, 100, 100);
    const int filled = InstrumentViewTest::countScreen(corner, MessageBoxView::LoadSquareColour);
    QCOMPARE(filled, load > 0 ? 100 * 100 : 0);
    QCOMPARE(InstrumentViewTest::countScreen(corner.adjusted(-1, -1, -100, -100), MessageBoxView::LoadSquareColour), 0);
}

// Every line in the 10-pixel font over the background, except the processor-load line's
// row, whose text changes by itself.
void TestMessageBoxView::drawsItsLines()
{
    Screen screen(0);
    InstalledDevice installed;
    installed.device.setSamplerate(44100);
    Programs programs(1);
    programs.level->setWord(0, 0, 99);
    Scene scene;
    const QRect area(10, 10, 420, 130);
    auto view = scene.view(area);
    InstrumentViewTest::fillScreen(area, 0xff123456u);
    view->paintDynamic();
    const std::vector<MessageBoxView::TextLine> lines = view->getTextLines();
    auto draw = [&](uint32_t* surface, const tagPitch& pitch, int top) {
        for (const MessageBoxView::TextLine& line : lines)
            g_font10->drawText(line.x - area.x(), line.y - top, line.colour, line.text.constData(), surface, pitch);
    };
    const uint32_t background = getSM502SchemeColor(SchemeColor1);
    QVERIFY(InstrumentViewTest::showsDrawing(area.x(), area.y(), area.width(), CpuLineTop, background,
                                             [&](uint32_t* surface, const tagPitch& pitch) {
                                                 draw(surface, pitch, area.y());
                                             }));
    const int below = area.y() + CpuLineTop + 20;
    QCOMPARE(InstrumentViewTest::countScreen(QRect(area.x(), below, area.width(), area.bottom() - below + 1),
                                             background),
             area.width() * (area.bottom() - below + 1));
}

void TestMessageBoxView::badSizesAndLoads_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("load");
    QTest::newRow("1x1 at the corner") << 0 << QRect(0, 0, 1, 1) << 1;
    QTest::newRow("1x1 at the far corner") << 1 << QRect(-1, -1, 1, 1) << 1;
    QTest::newRow("whole screen, 10^9") << 0 << QRect() << 1000000000;
    QTest::newRow("whole tall screen, -5") << 1 << QRect() << -5;
}

// Fills that leave the screen, text past the view's edges and loads far outside the
// range: the frame completes.
void TestMessageBoxView::badSizesAndLoads()
{
    QFETCH(int, format);
    QFETCH(QRect, area);
    QFETCH(int, load);
    Screen screen(format);
    if (area.isNull())
        area = QRect(0, 0, g_screen_x_res, g_screen_y_res);
    if (area.x() < 0)
        area.moveTo(g_screen_x_res - 1, g_screen_y_res - 1);
    Programs programs(2);
    Scene scene("");
    scene.instrument->setSm502Last(load);
    scene.instrument->setAtmelLast(load);
    auto view = scene.view(area);
    TestSupport::StdoutCapture out;
    paintFrame(*view);
    paintFrame(*view);
    QVERIFY(scene.instrument->getSm502Last() <= MessageBoxInstrument::MaxLoadMs);
}

void TestMessageBoxView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("load");
    QTest::newRow("wide") << 0 << 0;
    QTest::newRow("wide-load") << 0 << 1;
    QTest::newRow("tall") << 1 << 0;
    QTest::newRow("tall-load") << 1 << 1;
}

// The view with both programs, three boards and fixed runtime values; the processor-load
// line is masked.
void TestMessageBoxView::pictures()
{
    QFETCH(int, format);
    QFETCH(int, load);
    Screen screen(format);
    InstalledDevice installed;
    installed.device.setSamplerate(48000);
    RuntimeValues values;
    Programs programs(2);
    programs.level->setWord(0, 0, 4711);
    programs.level->setWord(1, 0, 500);
    programs.level->setWord(1, 1, 2000);
    programs.loudness->setWord(0, 0, 815);
    Scene scene;
    scene.instrument->setSm502Last(load);
    const QRect area(20, 20, 420, 140);
    auto view = scene.view(area);
    paintFrame(*view);
    QImage picture = InstrumentViewTest::logicalScreen().copy(area.adjusted(-8, -8, 8, 8));
    for (int row = 8 + CpuLineTop; row < 8 + CpuLineTop + 12; ++row)
        for (int column = 8; column < 8 + area.width(); ++column)
            picture.setPixel(column, row, 0xff808080u);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "messageboxview", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "messageboxview", name));
}

QUILLON_TEST(TestMessageBoxView)

} // namespace MessageBoxViewTest

#include "tst_messageboxview.moc"
