/*
 * Tests the timecode reader view from the incoming signal to the pixels: a scripted level program
 * delivers LTC words or a scripted device VITC bytes, the instrument reads them, and the view
 * makes a text, a font size and a place of the result. ReaderScene sets up the configuration, the
 * reader and the source together; clock and switches are set after it, then the view is made. The
 * switches are global, so the scene's destructor clears them. Text and places are compared as
 * values, the painting by counting pixels near the instrument colour and against stored pictures.
 */
#include "installeddevice.h"
#include "instrumentviewtest.h"
#include "scriptedprograms.h"
#include "testregistry.h"

#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/schemecolor.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "instrument/timecodereaderinstrument.h"
#include "instrumentview/timecodereaderview.h"
#include "view/antialiasedfontcache.h"

#include <QColor>
#include <QDateTime>
#include <QRect>
#include <QTest>

#include <memory>

using InstrumentViewTest::paintAll;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

namespace {

// Microseconds since the epoch of a UTC time of day.
qint64 utcMicroseconds(const QTime& time)
{
    // The clock counts microseconds where Qt gives milliseconds, so 960 ms become 960000. The
    // expected texts hold only the time of day, so the day itself does not matter.
    return QDateTime(QDate(2026, 12, 14), time, Qt::UTC).toMSecsSinceEpoch() * 1000;
}

// What a scene's reader reads.
enum class Source {
    LtcTime,     // LTC words of 01:23:45.12
    LtcNone,     // LTC first word AFAFAF
    LtcMidnight, // LTC words of 00:00:00.00
    Vitc,        // the VITC record of 12:34:56.07
    VitcZero,    // ten zero VITC bytes
};

// A timecode reader of a non-audio group over a scripted FPGA and level program, the
// simulation flag clear and the demo setting off unless told; its views are the test's.
struct ReaderScene
{
    explicit ReaderScene(Source source, int colorIndex = 31)
    {
        // The configuration is started and a level program reserved before the switch below,
        // because setLtcWords() asks the controller for its current program and item index.
        g_dspController.startConfig();
        g_dspController.reserveNextPpmSpl();
        g_DemoModus = 0;
        group.addInstrument(reader);
        reader->getColorIndexAttribute()->setValue(colorIndex);
        const bool vitc = source == Source::Vitc || source == Source::VitcZero;
        reader->getTypeAttribute()->setValue(vitc ? TimecodeTypeVitc : TimecodeTypeLtc);
        switch (source) {
        case Source::LtcTime:
            // One decimal digit per byte: 00 00 01, 02 03 04 and 05 01 02 read as 01:23:45.12
            // behind a leading zero.
            setLtcWords(0x000001, 0x020304, 0x050102);
            break;
        case Source::LtcNone:
            // Only the first word differs from LtcTime, so the reading must be rejected by that
            // word alone.
            setLtcWords(0xAFAFAF, 0x020304, 0x050102);
            break;
        case Source::LtcMidnight:
            setLtcWords(0, 0, 0);
            break;
        case Source::Vitc:
            // 12:34:56 frame 07.
            installed.device.setTimecode(QByteArray::fromHex("1c000180501003008010"));
            break;
        case Source::VitcZero:
            installed.device.setTimecode(QByteArray(10, '\0'));
            break;
        }
    }
    ~ReaderScene()
    {
        // A failing check leaves the test function early, but the destructor still runs, so demo
        // and simulation do not carry over into the next row. The constructor itself clears only
        // the simulation flag.
        g_globalConfig->setDemo(false);
        g_DemoModus = 0;
    }
    ReaderScene(const ReaderScene&) = delete;
    ReaderScene& operator=(const ReaderScene&) = delete;

    // The names tell only part of the content: minutesWord also carries the tens of the seconds,
    // and framesWord their units ahead of the frames.
    void setLtcWords(int hoursWord, int minutesWord, int framesWord)
    {
        PpmDsp* program = g_dspController.getCurrentPpmDsp();
        const int frame = g_dspController.getItemIndex();
        setFrameWord(*program, g_ppmCommands, frame, PpmRxTimecodeReader, 0, hoursWord);
        setFrameWord(*program, g_ppmCommands, frame, PpmRxTimecodeReader, 1, minutesWord);
        setFrameWord(*program, g_ppmCommands, frame, PpmRxTimecodeReader, 2, framesWord);
    }

    ViewPtr<TimecodeReaderView> view(int x, int y, int width, int height)
    {
        // The cast gives the tests getText(), getFont() and the text's place. The view works on
        // this scene's reader, so declare it after the scene, as the tests do, to have it
        // destroyed first.
        return ViewPtr<TimecodeReaderView>(
            dynamic_cast<TimecodeReaderView*>(reader->createView(x, y, width, height)));
    }

    // The order counts, since members are built from top to bottom: the group must exist when the
    // reader takes its address, and the device is in place before both and goes after them.
    InstalledDevice installed;
    NonAudioGroup group;
    TimecodeReaderInstrument* reader = new TimecodeReaderInstrument(&group, TestSupport::steppedClock);
};

// The pixels of a logical rectangle of the screen within the tolerance of the colour in
// each channel: the glyphs above 20 pixels shade the colour from top to bottom.
int countNear(const QRect& rect, uint32_t colour, int tolerance = 16)
{
    // fromRgb() ignores alpha, so only red, green and blue are compared. With the default
    // tolerance a wanted 200 accepts 184 to 216.
    const QColor wanted = QColor::fromRgb(colour);
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor shown = QColor::fromRgb(InstrumentViewTest::screenPixel(x, y));
            count += qAbs(shown.red() - wanted.red()) <= tolerance && qAbs(shown.green() - wanted.green()) <= tolerance
                && qAbs(shown.blue() - wanted.blue()) <= tolerance;
        }
    }
    return count;
}

} // namespace

// The timecode reader's view: its text by source and setting, the font and place that
// follow the view's size, and the pictures it draws.
class TestTimecodeReaderView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textBySourceAndSetting_data();
    void textBySourceAndSetting();
    void anyPackedValueHasItsText_data();
    void anyPackedValueHasItsText();
    void fontAndPlaceFollowTheViewSize_data();
    void fontAndPlaceFollowTheViewSize();
    void tooSmallViewShowsTheNotice_data();
    void tooSmallViewShowsTheNotice();
    void pictures_data();
    void pictures();
};

// The instrument palette as the preset manager's start fills it.
void TestTimecodeReaderView::initTestCase()
{
    InstrumentViewTest::prepareOnce();
    initColorPalettes();
}

void TestTimecodeReaderView::textBySourceAndSetting_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("simulation");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("LTC 01:23:45.12") << int(Source::LtcTime) << false << false << QByteArray("01:23:45.12");
    QTest::newRow("LTC none") << int(Source::LtcNone) << false << false << QByteArray("LTC not valid!");
    // All-zero LTC words count as no signal, whereas zero VITC bytes are a valid midnight.
    QTest::newRow("LTC midnight counts as none") << int(Source::LtcMidnight) << false << false
                                                 << QByteArray("LTC not valid!");
    QTest::newRow("VITC 12:34:56.07") << int(Source::Vitc) << false << false << QByteArray("12:34:56.07");
    QTest::newRow("VITC zero bytes: midnight") << int(Source::VitcZero) << false << false
                                               << QByteArray("00:00:00.00");
    // The fraction of the second becomes the frame number: 0.960 x 25 = 24. The simulation clock
    // in the last row has 30 frames, and 0.960 x 30 = 28.8 is cut to 28.
    QTest::newRow("demo: 25 frames, not the LTC") << int(Source::LtcTime) << true << false
                                                  << QByteArray("12:34:56.24");
    // The demo time also takes the place of the notice, so it does not depend on a valid source.
    QTest::newRow("demo over LTC none") << int(Source::LtcNone) << true << false << QByteArray("12:34:56.24");
    QTest::newRow("simulation clock: 30 frames") << int(Source::LtcNone) << false << true
                                                 << QByteArray("12:34:56.28");
}

// The clock stands at 12:34:56.960 UTC.
void TestTimecodeReaderView::textBySourceAndSetting()
{
    QFETCH(int, source);
    QFETCH(bool, demo);
    QFETCH(bool, simulation);
    QFETCH(QByteArray, text);
    Screen screen(0);
    // The braces are needed: with round brackets this line would declare a function taking a
    // parameter named source.
    ReaderScene scene{Source(source)};
    TestSupport::clockMicroseconds = utcMicroseconds(QTime(12, 34, 56, 960));
    g_globalConfig->setDemo(demo);
    // Set after the scene, whose constructor clears this flag, and before the view is made and
    // asked for its text.
    g_DemoModus = simulation;
    auto view = scene.view(10, 10, 200, 100);
    QCOMPARE(view->getText(), text);
    paintAll(*view);
}

void TestTimecodeReaderView::anyPackedValueHasItsText_data()
{
    QTest::addColumn<unsigned>("timecode");
    QTest::addColumn<QByteArray>("text");
    // From bit 0 up there are 6 bits of frames, 7 of seconds, 7 of minutes and 6 of hours, each
    // with its units in the low 4 bits and its tens above. The low 6 bits here are 0x12, the next
    // 7 are 0x45, then 0x23 and 0x01.
    QTest::newRow("0x147152") << 0x147152u << QByteArray("01:23:45.12");
    QTest::newRow("0") << 0u << QByteArray("00:00:00.00");
    QTest::newRow("29:59:59.39") << 0x029B3679u << QByteArray("29:59:59.39");
    // Tens and units are printed one after the other without a carry: tens 3 and units 15 give
    // 315, tens 7 and units 15 give 715. This is the longest text, 15 characters.
    QTest::newRow("every field full") << 0x03FFFFFFu << QByteArray("315:715:715.315");
    // The same text as in the row above, since bits 26 to 31 take no part.
    QTest::newRow("every bit set") << 0xFFFFFFFFu << QByteArray("315:715:715.315");
    QTest::newRow("bits 26 to 31 only") << 0xFC000000u << QByteArray("00:00:00.00");
}

// Each field as a number of its own: at most 15 characters, whatever the value.
void TestTimecodeReaderView::anyPackedValueHasItsText()
{
    QFETCH(unsigned, timecode);
    QFETCH(QByteArray, text);
    QCOMPARE(TimecodeReaderView::timecodeText(timecode), text);
}

void TestTimecodeReaderView::fontAndPlaceFollowTheViewSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("top");
    // (100 - 29 - 10) / 2 is 30.5, and the half pixel is dropped.
    QTest::newRow("200 x 100") << QSize(200, 100) << 29 << 30;
    // The font follows the width: the four rows fit 0.145 of it rounded down, here 58 in a view
    // only 60 high. The top is then (60 - 58 - 10) / 2 = -4, above the view's edge.
    QTest::newRow("400 x 60") << QSize(400, 60) << 58 << -4;
    QTest::newRow("the least size") << QSize(100, 29) << 14 << 2;
    QTest::newRow("tall") << QSize(120, 400) << 17 << 186;
}

// The text's top is (height - font size - 10) / 2 below the view's, its left centres it.
void TestTimecodeReaderView::fontAndPlaceFollowTheViewSize()
{
    QFETCH(QSize, size);
    QFETCH(int, fontSize);
    QFETCH(int, top);
    Screen screen(0);
    ReaderScene scene(Source::LtcTime);
    auto view = scene.view(20, 30, size.width(), size.height());
    QCOMPARE(view->getFont()->getSize(), fontSize);
    QCOMPARE(view->getTextTop(), 30 + top);
    const QByteArray text = view->getText();
    QCOMPARE(view->getTextLeft(text), 20 + (size.width() - view->getFont()->getTextWidth(text.constData())) / 2);
    paintAll(*view);
}

void TestTimecodeReaderView::tooSmallViewShowsTheNotice_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tooSmall");
    QTest::newRow("100 x 29") << QSize(100, 29) << false;
    // Each limit is crossed alone, width 99 at the full height and height 28 at the full width.
    QTest::newRow("99 x 29") << QSize(99, 29) << true;
    QTest::newRow("100 x 28") << QSize(100, 28) << true;
    QTest::newRow("1 x 1") << QSize(1, 1) << true;
}

// Below the least size the base's notice stands in for the reading; even a view of one
// pixel builds and paints.
void TestTimecodeReaderView::tooSmallViewShowsTheNotice()
{
    QFETCH(QSize, size);
    QFETCH(bool, tooSmall);
    Screen screen(0);
    ReaderScene scene(Source::LtcTime);
    const QRect area(40, 40, size.width(), size.height());
    auto view = scene.view(area.x(), area.y(), area.width(), area.height());
    QCOMPARE(view->isTooSmall(), tooSmall);
    // None of this fill may remain after the painting, which shows that the view covers its whole
    // area, with the notice as well as with the reading.
    InstrumentViewTest::fillScreen(area, 0xff123456u);
    view->paintDynamicRecursive();
    const uint32_t textColour = getSM502InstrumentColor(31);
    // Both sides are truth values: the text colour must be found in a view that is large enough
    // and must be absent where the notice stands in.
    QCOMPARE(countNear(area, textColour) > 0, !tooSmall);
    QCOMPARE(InstrumentViewTest::countScreen(area, 0xff123456u), 0);
    paintAll(*view);
}

void TestTimecodeReaderView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<int>("colorIndex");
    // Two screens, two colours and four readings make 16 rows.
    for (int format : {0, 1}) {
        const char* screenName = format == 0 ? "wide" : "tall";
        for (int colorIndex : {31, 5}) {
            QTest::addRow("%s %d LTC", screenName, colorIndex) << format << int(Source::LtcTime) << false << colorIndex;
            QTest::addRow("%s %d LTC-none", screenName, colorIndex)
                << format << int(Source::LtcNone) << false << colorIndex;
            QTest::addRow("%s %d VITC-midnight", screenName, colorIndex)
                << format << int(Source::VitcZero) << false << colorIndex;
            QTest::addRow("%s %d demo", screenName, colorIndex) << format << int(Source::LtcNone) << true << colorIndex;
        }
    }
}

// The view with its frame; the text is in the instrument colour over the background,
// in no other colour's place.
void TestTimecodeReaderView::pictures()
{
    QFETCH(int, format);
    QFETCH(int, source);
    QFETCH(bool, demo);
    QFETCH(int, colorIndex);
    Screen screen(format);
    ReaderScene scene{Source(source), colorIndex};
    TestSupport::clockMicroseconds = utcMicroseconds(QTime(12, 34, 56, 960));
    g_globalConfig->setDemo(demo);
    const QRect area(20, 20, 200, 60);
    auto view = scene.view(area.x(), area.y(), area.width(), area.height());
    paintAll(*view);
    const uint32_t textColour = getSM502InstrumentColor(colorIndex);
    // The table uses the palette entries 31 and 5. A view that ignored the attribute and kept to
    // one of them would fail in the rows of the other.
    const uint32_t otherColour = getSM502InstrumentColor(colorIndex == 31 ? 5 : 31);
    QVERIFY(countNear(area, textColour) > 20);
    QCOMPARE(countNear(area, otherColour), 0);
    const QByteArray text = view->getText();
    // The 10 pixels added to the font size are the same 10 that the formula for the text's top
    // takes off the height.
    const QRect textBox(view->getTextLeft(text), view->getTextTop(), view->getFont()->getTextWidth(text.constData()),
                        view->getFont()->getSize() + 10);
    // Equal counts mean that no pixel near the text colour lies outside the text's box.
    QCOMPARE(countNear(area, textColour), countNear(textBox, textColour));
    // Eight more pixels on each side take in the frame: the picture starts at (12, 12) and
    // measures 216 x 76.
    const QImage picture = InstrumentViewTest::logicalScreen().copy(area.adjusted(-8, -8, 8, 8));
    // The row's name becomes the picture's name, "wide 31 LTC-none" giving "wide-31-LTC-none", so
    // renaming a row also asks for a stored picture of the new name.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    // Saved before the comparison, so the drawn picture is there to look at when the comparison
    // fails.
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "timecodereaderview", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "timecodereaderview", name));
}

QUILLON_TEST(TestTimecodeReaderView)
#include "tst_timecodereaderview.moc"
