/*
 * Checks the view that shows the first, current and last timecode of a recalculation, over a
 * scripted store and a timecode group the tests feed themselves. A Scene builds the group, the
 * instrument and, if wanted, the timecode; a test then sets the store's answers, makes the view
 * and paints it. The checks compare texts, fonts and colours, the questions the store was asked,
 * and the pixels on the screen. The store has to be scripted before painting, because that is when
 * the view asks it.
 */
#include "loudnessviewtest.h"
#include "measuringgroup.h"
#include "scriptedloudnesslog.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/instrumentgroup/timecodedigits.h"
#include "config/instrumentgroup/timecodestate.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/recalcinstrument.h"
#include "instrumentview/recalcview.h"
#include "view/antialiasedfontcache.h"

#include <QColor>
#include <QRect>
#include <QTest>

#include <limits>
#include <memory>

namespace RecalcViewTest {

using InstrumentViewTest::paintAll;
using InstrumentViewTest::Screen;
using InstrumentViewTest::screenPixel;
using InstrumentViewTest::ViewPtr;

const QString GroupName = QStringLiteral("MAIN");
// 01:02:03 is 3723 seconds; at 25 frames a second, plus 4 frames, that makes 93079.
constexpr int TimecodeFrames = 3723 * 25 + 4;
const char* const TimecodeText = "01:02:03.04";

// The packed form of the digits, as a timecode group reports it shifted down.
int packedDigits(const TimecodeDigits& digits)
{
    // The shift leaves 26 of the 64 bits, so the digits fit an int and are never negative. That
    // keeps -1 free for "no timecode".
    return int(digits.pack() >> 38);
}

// A recalculation instrument of the stereo EBU group "MAIN" with the start mode, over a
// scripted log store, and, when asked, the preset's timecode group reading 01:02:03:04 at
// 25 fps, settled. The recalculation group stays out of the preset.
struct Scene
{
    // The defaults give the full case: recalculation start, timecode present, EBU standard. Tests
    // of a missing condition change just the one argument they are about.
    explicit Scene(int startMode = TestTimeControlStartTimecodeRecalc, bool timecode = true,
                   const QString& standard = QStringLiteral("EBU"))
        : group(AudioGroupFixture::makeListedGroup(
              {{QStringLiteral("RecalcInstrument")}, QStringLiteral("stereo"), QStringLiteral("digital"), standard,
               startMode, GroupName}))
    {
        recalc = new RecalcInstrument(group.get());
        group->addInstrument(recalc);
        if (!timecode)
            return;
        timecodeGroup = MeasuringGroup::addTimecodeGroup(TestSupport::steppedClock);
        // The timecode is settled before the constructor returns, so a view made from the scene
        // finds it at its first paint.
        setLtc(1, 2, 3, 4);
    }
    // The body runs before the members are destroyed, so the preset's groups are deleted while the
    // store and the audio group still exist.
    ~Scene() { g_configManager.deleteInstrumentGroups(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // LTC words of the timecode, read until the group reports it.
    void setLtc(int hours, int minutes, int seconds, int frames)
    {
        // Each decimal digit gets a byte of its own, and the fields run across the words: the tens
        // of the seconds share the second word with the minutes. 01:02:03:04 gives 0x000001,
        // 0x000200 and 0x030004.
        timecodeGroup->setLtcWords((hours / 10) << 8 | hours % 10,
                                   (minutes / 10) << 16 | (minutes % 10) << 8 | seconds / 10,
                                   (seconds % 10) << 16 | (frames / 10) << 8 | frames % 10);
        // A new timecode is a jump, which the group does not report at once. The same words are
        // therefore read once more than its countdown is long.
        for (int i = 0; i < TimecodeState::JumpCountdown + 1; ++i)
            timecodeGroup->update(true);
    }
    // One update is enough here: the group then reports -1 frames, without the countdown a new
    // timecode needs. Like setLtc(), it needs a scene made with a timecode group.
    void loseTimecode()
    {
        timecodeGroup->setLtcWords(0xAFAFAF, 0, 0);
        timecodeGroup->update(true);
    }

    ViewPtr<RecalcView> view(int x, int y, int width, int height) const
    {
        InstrumentView* made = recalc->createView(x, y, width, height);
        // createView() returns the base type. A view of another kind is deleted here, since nobody
        // else would own it, and the caller gets null, which the tests check first.
        auto* view = dynamic_cast<RecalcView*>(made);
        if (!view)
            delete made;
        return ViewPtr<RecalcView>(view);
    }

    // Declared first and so destroyed last: the audio group goes before the store it may still be
    // using.
    ScriptedLoudnessLog store;
    std::unique_ptr<ListedGroup<AudioGroup>> group;
    RecalcInstrument* recalc = nullptr;
    MeasuringGroup* timecodeGroup = nullptr;
};

// Pixels of a logical rectangle within a small distance of the colour in each channel:
// the glyphs are anti-aliased.
int countNear(const QRect& rect, uint32_t colour, int tolerance = 24)
{
    // Alpha is left out, so a scheme colour and a screen pixel can differ there and still match.
    const QColor wanted = QColor::fromRgb(colour);
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor shown = QColor::fromRgb(screenPixel(x, y));
            // The comparison gives true or false, which adds 1 or 0. All three channels have to be
            // near for a pixel to count.
            count += qAbs(shown.red() - wanted.red()) <= tolerance && qAbs(shown.green() - wanted.green()) <= tolerance
                && qAbs(shown.blue() - wanted.blue()) <= tolerance;
        }
    }
    return count;
}

// The pixels of a rectangle that are not the background.
int inked(const QRect& rect)
{
    return rect.width() * rect.height()
        - InstrumentViewTest::countScreen(rect, getSM502SchemeColor(SchemeColor1));
}

// Where one timecode is drawn: as wide as a timecode and one font size high. Index 1 is the
// current timecode.
QRect cell(const RecalcView& view, int index)
{
    return QRect(view.getCellX(index), view.getCellY(index), view.getTimecodeWidth(), view.getFontSize());
}

// First, current and last text in the order they are shown, so that one comparison covers all
// three.
QStringList texts(const RecalcView& view)
{
    return {QString::fromLatin1(view.getFirstText()), QString::fromLatin1(view.getCurrentText()),
            QString::fromLatin1(view.getLastText())};
}

// The text and layout rules are tested by tables, the store's answers by script and the look by
// goldens. Each test makes its own scene, so no store answer carries over.
class TestRecalcView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LoudnessViewTest::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void layoutFollowsTheSize_data();
    void layoutFollowsTheSize();
    void withoutTimecodeOnlyTheNoteShows_data();
    void withoutTimecodeOnlyTheNoteShows();
    void frameCountTexts_data();
    void frameCountTexts();
    void packedTimecodeTexts_data();
    void packedTimecodeTexts();
    void timecodesFollowTheStore_data();
    void timecodesFollowTheStore();
    void lostTimecodeShowsDashesInTheFrameFont();
    void runningMeasurementAsksForTheStoredStatus();
    void timecodeGroupAloneShowsTheCurrentTimecode_data();
    void timecodeGroupAloneShowsTheCurrentTimecode();
    void badSizesAndRatesAreHarmless_data();
    void badSizesAndRatesAreHarmless();
    void pictures_data();
    void pictures();
};

// The rows sit on the limits of the smallest font, 14. In the wide layout 14 x 158 / 7 = 316
// pixels are not enough but 317 are, and a height of 26 is enough but 25 is not. The tall layout
// fits 106 x 68 but not 106 x 67. At a width of 400 the font grows to 17, which needs more than
// 383 pixels; 18 would need more than 406.
void TestRecalcView::layoutFollowsTheSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("tooSmall");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("400x60") << QSize(400, 60) << true << false << 17;
    QTest::newRow("150x200") << QSize(150, 200) << false << false << 19;
    QTest::newRow("100x200") << QSize(100, 200) << false << true << 14;
    QTest::newRow("316x26, wide needs more than 14 x 158/7") << QSize(316, 26) << false << true << 14;
    QTest::newRow("317x26") << QSize(317, 26) << true << false << 14;
    QTest::newRow("317x25") << QSize(317, 25) << true << true << 14;
    QTest::newRow("106x68") << QSize(106, 68) << false << false << 14;
    QTest::newRow("106x67") << QSize(106, 67) << false << true << 14;
}

// The wide and tall layouts, the too-small flag and the font that grows while it fits;
// the block centred in the view.
void TestRecalcView::layoutFollowsTheSize()
{
    QFETCH(QSize, size);
    QFETCH(bool, wide);
    QFETCH(bool, tooSmall);
    QFETCH(int, fontSize);
    Screen screen(0);
    Scene scene;
    auto view = scene.view(10, 20, size.width(), size.height());
    QVERIFY(view);
    QCOMPARE(view->isWide(), wide);
    QCOMPARE(view->isTooSmall(), tooSmall);
    QCOMPARE(view->getFontSize(), fontSize);
    QCOMPARE(view->showsTimecodes(), !tooSmall);
    // A view that is too small makes no fonts and draws nothing. Painting it must be possible all
    // the same, and the filled area has to stay plain.
    if (tooSmall) {
        QVERIFY(!view->getFrameFont());
        InstrumentViewTest::fillScreen(QRect(10, 20, size.width(), size.height()), getSM502SchemeColor(SchemeColor1));
        view->paintStaticBackground();
        view->paintDynamic();
        QCOMPARE(inked(QRect(10, 20, size.width(), size.height())), 0);
        return;
    }
    QCOMPARE(view->getFrameFont()->getSize(), fontSize);
    const int timecode = view->getTimecodeWidth();
    // In the wide layout the three timecodes stand in one line with two brackets and two
    // separators. In the tall one each has its own line, so one timecode and its brackets set the
    // width.
    const int blockWidth = wide ? 3 * timecode + 2 * view->getBracketWidth() + 2 * view->getSeparatorWidth()
                                : timecode + 2 * view->getBracketWidth();
    QCOMPARE(view->getXOffset(), (size.width() - blockWidth) / 2);
    // Three lines one and a half font sizes apart are 4 font sizes high. With font 19 in a height
    // of 200 the block starts at (200 - 76) / 2 = 62, and the next line follows 28 pixels lower.
    QCOMPARE(view->getYOffset(), (size.height() - (wide ? fontSize : 4 * fontSize)) / 2);
    QCOMPARE(view->getCellY(1) - view->getCellY(0), wide ? 0 : fontSize * 3 / 2);
}

void TestRecalcView::withoutTimecodeOnlyTheNoteShows_data()
{
    QTest::addColumn<int>("startMode");
    QTest::newRow("manual start") << int(TestTimeControlStartManual);
    // The recalculation start mode without a timecode group has nothing to show either.
    QTest::newRow("recalculation start") << int(TestTimeControlStartTimecodeRecalc);
}

// "No timecode" centred at the top of the view, nothing below it, in both passes.
void TestRecalcView::withoutTimecodeOnlyTheNoteShows()
{
    QFETCH(int, startMode);
    // Landscape and portrait, as the note has to be centred in the view whichever way the screen
    // is turned.
    for (const int format : {0, 1}) {
        Screen screen(format);
        Scene scene(startMode, false);
        const QRect area(20, 30, 400, 60);
        auto view = scene.view(area.x(), area.y(), area.width(), area.height());
        QVERIFY(view);
        QVERIFY(!view->showsTimecodes());
        // Without timecodes no text changes its colour with the status, so the second font is not
        // made.
        QVERIFY(!view->getStatusFont());
        InstrumentViewTest::fillScreen(area, getSM502SchemeColor(SchemeColor1));
        paintAll(*view);
        view->paintDynamic();
        const int size = view->getFontSize();
        const int textWidth = view->getFrameFont()->getTextWidth("No timecode");
        const int left = area.x() + (area.width() - textWidth) / 2;
        QVERIFY(inked(QRect(left, area.y(), textWidth, size)) > 20);
        // The check starts two rows below the text line, so that the lower edges of the glyphs do
        // not count. The next line does the same for the space left of the note.
        QCOMPARE(inked(QRect(area.x(), area.y() + size + 2, area.width(), area.height() - size - 2)), 0);
        QCOMPARE(inked(QRect(area.x(), area.y(), left - area.x(), size)), 0);
        // A view with nothing to show must not trouble the store with questions.
        QVERIFY(scene.store.calls().isEmpty());
    }
}

// The count is split by the rate: 911 at 25 is 36 seconds, 36 x 25 = 900, and 11 frames. The day's
// last frame, 2159999, is still exact in a float. A negative count, a rate that is zero, negative
// or not finite, and a result too large for an int all give dashes, since converting them to an
// int would have no defined result.
void TestRecalcView::frameCountTexts_data()
{
    QTest::addColumn<float>("frames");
    QTest::addColumn<float>("fps");
    QTest::addColumn<QString>("text");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    QTest::newRow("911 at 25") << 911.0f << 25.0f << "00:00:36.11";
    QTest::newRow("0 at 25") << 0.0f << 25.0f << "00:00:00.00";
    QTest::newRow("the day's last frame at 25") << float(86400 * 25 - 1) << 25.0f << "23:59:59.24";
    QTest::newRow("01:02:03:04 at 25") << float(TimecodeFrames) << 25.0f << TimecodeText;
    QTest::newRow("01:00:00:00 at 30") << 108000.0f << 30.0f << "01:00:00.00";
    QTest::newRow("-1") << -1.0f << 25.0f << "-----";
    QTest::newRow("rate 0") << 911.0f << 0.0f << "-----";
    QTest::newRow("rate -25") << 911.0f << -25.0f << "-----";
    QTest::newRow("rate nan") << 911.0f << nan << "-----";
    QTest::newRow("rate infinite") << 911.0f << infinity << "-----";
    QTest::newRow("frames nan") << nan << 25.0f << "-----";
    QTest::newRow("a tiny rate") << 911.0f << 1e-30f << "-----";
    QTest::newRow("frames beyond an int") << 1e20f << 25.0f << "-----";
}

void TestRecalcView::frameCountTexts()
{
    QFETCH(float, frames);
    QFETCH(float, fps);
    QFETCH(QString, text);
    char buffer[RecalcView::TextBufferSize];
    RecalcView::s_printTimecodeFrames(buffer, frames, fps);
    QCOMPARE(QString::fromLatin1(buffer), text);
}

// The 26 bits hold two digits each for hours, minutes, seconds and frames, with 2 + 4, 3 + 4, 3 +
// 4 and 2 + 4 bits. With all bits set the digits are 3 and 15, 7 and 15, 7 and 15, 3 and 15,
// printed as "315:715:715.315". In -2 the lowest bit is clear and the last digit is 14. Only -1 as
// a whole means no timecode.
void TestRecalcView::packedTimecodeTexts_data()
{
    QTest::addColumn<int>("packed");
    QTest::addColumn<QString>("text");
    QTest::newRow("23:59:59:29") << packedDigits({2, 3, 5, 9, 5, 9, 2, 9}) << "23:59:59.29";
    QTest::newRow("01:02:03:04") << packedDigits({0, 1, 0, 2, 0, 3, 0, 4}) << TimecodeText;
    QTest::newRow("0") << 0 << "00:00:00.00";
    QTest::newRow("-1") << -1 << "-----";
    // Each field's digits as read, a digit above 9 in two places.
    QTest::newRow("every bit of the 64-bit value") << int(~quint64(0) >> 38) << "315:715:715.315";
    QTest::newRow("every bit of an int but -1") << -2 << "315:715:715.314";
}

void TestRecalcView::packedTimecodeTexts()
{
    QFETCH(int, packed);
    QFETCH(QString, text);
    // The longest row has 15 characters and a closing zero, more than the 11 characters of a
    // proper timecode, so the buffer has to allow for digits above 9.
    char buffer[RecalcView::TextBufferSize];
    RecalcView::s_printTimecode(buffer, packed);
    QCOMPARE(QString::fromLatin1(buffer), text);
}

// Frame counts become times at 25 a second: 1000 is 40 seconds and 200000 is 8000 seconds, or
// 02:13:20. A limit of -1 shows dashes, but 0 is a valid frame and shows zeros. The colours are
// 21, 39, 40 and 23 for the statuses 1 to 4, and a status outside them falls back to 21.
void TestRecalcView::timecodesFollowTheStore_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("colour");
    QTest::newRow("cache empty") << 1 << -1 << -1 << QStringList{"-----", TimecodeText, "-----"} << 21;
    // Half a second after the last cached frame: the last shows the current frame count.
    QTest::newRow("just after the cache") << 3 << 1000 << TimecodeFrames - 12
                                          << QStringList{"00:00:40.00", TimecodeText, TimecodeText} << 40;
    QTest::newRow("inside the cache") << 2 << 1000 << 200000
                                      << QStringList{"00:00:40.00", TimecodeText, "02:13:20.00"} << 39;
    QTest::newRow("outside the cache") << 4 << 1000 << 2000
                                       << QStringList{"00:00:40.00", TimecodeText, "00:01:20.00"} << 23;
    QTest::newRow("not registered") << 0 << 0 << 0 << QStringList{"00:00:00.00", TimecodeText, "00:00:00.00"}
                                    << 21;
    QTest::newRow("beyond the statuses") << 42 << 1000 << 2000
                                         << QStringList{"00:00:40.00", TimecodeText, "00:01:20.00"} << 21;
}

// The store's range and status for the current frame count; the current timecode in the
// status font of the status's colour, drawn in its cell.
void TestRecalcView::timecodesFollowTheStore()
{
    QFETCH(int, status);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, texts);
    QFETCH(int, colour);
    Screen screen(0);
    Scene scene;
    // The scene's timecode is checked first, because the expected texts and the question to the
    // store rest on this count.
    QCOMPARE(scene.timecodeGroup->getTimecodeFrames(), TimecodeFrames);
    scene.store.setRecalculationStatus(status);
    scene.store.setTimecodeRange(first, last);
    auto view = scene.view(20, 30, 400, 60);
    QVERIFY(view);
    QVERIFY(view->isRecalcMode());
    paintAll(*view);
    QCOMPARE(view->getStatus(), status);
    // The qualified name is needed, since the fetched list of the same name hides the function
    // here.
    QCOMPARE(RecalcViewTest::texts(*view), texts);
    QCOMPARE(view->getCurrentFont(), view->getStatusFont());
    QCOMPARE(view->getStatusFont()->getColor(), getQColorSchemeColor(SchemeColor(colour)));
    const QList<ScriptedLoudnessLog::Call> asked = scene.store.calls(QStringLiteral("getRecalculationStatus"));
    // One painting asks once. The answer then serves the text and the colour alike, so the two
    // cannot disagree.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().name, GroupName);
    QCOMPARE(asked.first().frame, TimecodeFrames);
    // The tolerance of 8 is tighter than the usual 24, so that a neighbouring status colour is not
    // counted as this one.
    QVERIFY(countNear(cell(*view, 1), getSM502SchemeColor(SchemeColor(colour)), 8) > 10);
}

// A timecode that goes while outside the cache: "-----" in the frame font, the colour
// back to normal.
void TestRecalcView::lostTimecodeShowsDashesInTheFrameFont()
{
    Screen screen(0);
    Scene scene;
    scene.store.setRecalculationStatus(4);
    scene.store.setTimecodeRange(1000, 2000);
    auto view = scene.view(20, 30, 400, 60);
    QVERIFY(view);
    // Painted once with the timecode present, so there is a coloured text on the screen that the
    // next pass has to replace.
    paintAll(*view);
    QCOMPARE(view->getStatusFont()->getColor(), getQColorSchemeColor(SchemeColor23));
    scene.loseTimecode();
    QCOMPARE(scene.timecodeGroup->getTimecodeFrames(), -1);
    // Only the dynamic pass runs, as no full repaint comes when a timecode is lost.
    view->paintDynamic();
    QCOMPARE(texts(*view), (QStringList{"00:00:40.00", "-----", "00:01:20.00"}));
    QCOMPARE(view->getCurrentFont(), view->getFrameFont());
    QCOMPARE(view->getStatusFont()->getColor(), getQColorSchemeColor(SchemeColor21));
    // The store is still asked, now with -1. The first and last timecodes come from its range and
    // stay on show while the current one is gone.
    QCOMPARE(scene.store.calls(QStringLiteral("getRecalculationStatus")).last().frame, -1);
    QVERIFY(countNear(cell(*view, 1), getSM502SchemeColor(SchemeColor21), 8) > 10);
    // The dashes are narrower or lighter than the digits, so the cell has to be cleared before
    // they are drawn. No pixel of the old colour may be left.
    QCOMPARE(countNear(cell(*view, 1), getSM502SchemeColor(SchemeColor23), 8), 0);
}

void TestRecalcView::runningMeasurementAsksForTheStoredStatus()
{
    Screen screen(0);
    Scene scene;
    scene.store.setRecalculationStatus(2);
    scene.store.setTimecodeRange(1000, 200000);
    scene.group->start(false);
    QVERIFY(scene.group->isRunning());
    auto view = scene.view(20, 30, 400, 60);
    QVERIFY(view);
    // Called directly, without painting, so the one question recorded below comes from this call.
    view->updateTimecodes();
    const QList<ScriptedLoudnessLog::Call> asked = scene.store.calls(QStringLiteral("getRecalculationStatus"));
    QCOMPARE(asked.size(), 1);
    // While the group is running the view asks with frame 0 and not with the current 93079,
    // although the timecode is there.
    QCOMPARE(asked.first().frame, 0);
    QCOMPARE(view->getStatus(), 2);
}

// A timecode is present in each row, but the group does not start by recalculation. This keeps
// apart the two conditions: having a timecode and being able to recalculate.
void TestRecalcView::timecodeGroupAloneShowsTheCurrentTimecode_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<QString>("standard");
    QTest::newRow("link to timecode") << int(TestTimeControlStartTimecode) << "EBU";
    QTest::newRow("manual start") << int(TestTimeControlStartManual) << "EBU";
    // A standard of another kind has no start mode: it does not recalculate.
    QTest::newRow("SPL standard") << -1 << "SPL";
}

void TestRecalcView::timecodeGroupAloneShowsTheCurrentTimecode()
{
    QFETCH(int, startMode);
    QFETCH(QString, standard);
    Screen screen(0);
    Scene scene(startMode, true, standard);
    // The store has answers ready that the view must not fetch. If it did, the limits would show
    // times and the colour would change, and the checks below would notice.
    scene.store.setRecalculationStatus(2);
    scene.store.setTimecodeRange(1000, 2000);
    auto view = scene.view(20, 30, 400, 60);
    QVERIFY(view);
    QVERIFY(!view->isRecalcMode());
    paintAll(*view);
    QCOMPARE(texts(*view), (QStringList{"-----", TimecodeText, "-----"}));
    // The current timecode uses the status font here too, in its normal colour, as no status ever
    // changes it.
    QCOMPARE(view->getCurrentFont(), view->getStatusFont());
    QCOMPARE(view->getStatusFont()->getColor(), getQColorSchemeColor(SchemeColor21));
    QVERIFY(scene.store.calls().isEmpty());
    QVERIFY(inked(cell(*view, 1)) > 20);
}

void TestRecalcView::badSizesAndRatesAreHarmless_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("timecode");
    QTest::newRow("0x0") << QSize(0, 0) << 25 << true;
    QTest::newRow("10000x10000") << QSize(10000, 10000) << 25 << true;
    QTest::newRow("10000x60") << QSize(10000, 60) << 25 << true;
    QTest::newRow("10000x10000, no timecode group") << QSize(10000, 10000) << 25 << false;
    QTest::newRow("-5x-5") << QSize(-5, -5) << 25 << true;
}

// Sizes the screen cannot hold and an unregistered group with every bit of the timecode
// set: no fault, the font no larger than the glyph cache renders.
void TestRecalcView::badSizesAndRatesAreHarmless()
{
    QFETCH(QSize, size);
    QFETCH(bool, timecode);
    Screen screen(1);
    Scene scene(TestTimeControlStartTimecodeRecalc, timecode);
    TestSupport::StdoutCapture output;
    auto view = scene.view(0, 0, size.width(), size.height());
    QVERIFY(view);
    // The font grows with the view, and at 10000 x 10000 it would pass the largest size the cache
    // renders. The limit has to hold even where no timecodes are shown.
    QVERIFY(view->getFontSize() <= FastFont::MaxSize);
    paintAll(*view);
    view->paintDynamic();
    if (view->showsTimecodes())
        QCOMPARE(view->getStatus(), 0);
    // The border and the cells of a view larger than the screen are cut to it.
    QCOMPARE(output.text().count(QStringLiteral("out of range")), 0);
}

void TestRecalcView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("status");
    // The statuses start at 1, so the first name is empty and keeps the index equal to the status.
    const char* const statusNames[] = {"", "normal", "yellow", "green", "red"};
    for (const int format : {0, 1}) {
        const char* orientation = format == 0 ? "landscape" : "portrait";
        for (int status = 1; status <= 4; ++status) {
            QTest::addRow("wide-%s-%s", statusNames[status], orientation) << format << QSize(400, 60) << status;
            QTest::addRow("tall-%s-%s", statusNames[status], orientation) << format << QSize(150, 200) << status;
        }
    }
}

// Both layouts in each status colour, with their frame, in both orientations.
void TestRecalcView::pictures()
{
    QFETCH(int, format);
    QFETCH(QSize, size);
    QFETCH(int, status);
    Screen screen(format);
    Scene scene;
    scene.store.setRecalculationStatus(status);
    // The range suits the status: -1 for an empty cache, 1000 to 200000 around the current 93079
    // for status 2, and 1000 to 2000, which ends before it, for the others.
    scene.store.setTimecodeRange(status == 1 ? -1 : 1000, status == 2 ? 200000 : 2000);
    const QRect area(QPoint(20, 20), size);
    auto view = scene.view(area.x(), area.y(), area.width(), area.height());
    QVERIFY(view);
    paintAll(*view);
    view->paintDynamic();
    // Eight pixels more on each side bring the frame around the view into the picture. The view
    // starts at 20, so the upper left margin stays on the screen.
    const QImage picture = InstrumentViewTest::logicalScreen().copy(area.adjusted(-8, -8, 8, 8));
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "recalcview", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "recalcview", name));
}

// Registered inside the namespace, where the class name is known. The moc file follows outside it,
// because the generated code names the class with its namespace.
QUILLON_TEST(TestRecalcView)

} // namespace RecalcViewTest

#include "tst_recalcview.moc"
