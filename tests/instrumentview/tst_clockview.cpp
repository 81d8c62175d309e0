/*
 * Checks a clock view by painting it on a test screen and comparing its font size, texts, pixels
 * and pictures with expected ones. A test that needs a view first sets up a Screen, then a Scene
 * with the instrument, and takes the view from the scene; destruction runs in reverse, so the view
 * goes first. Tests that choose formats put a FormatScope ahead of both, because the formats are
 * global settings. The view gets its time from a fixed function, so texts and pictures don't
 * depend on when the tests run.
 */
#include "instrumentviewtest.h"
#include "testregistry.h"

#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/schemecolor.h"
#include "instrument/clockinstrument.h"
#include "instrumentview/clockview.h"
#include "view/antialiasedfontcache.h"

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QTest>

#include <memory>
#include <utility>

using InstrumentViewTest::paintFrame;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

namespace ClockViewTest {

// The test's clock: an afternoon in UTC, so that the 12-hour time ends in "PM".
QDateTime testMoment()
{
    // The one-digit month, day, minute and second show whether the formats pad with zeros.
    return QDateTime(QDate(2026, 3, 4), QTime(15, 7, 9), Qt::UTC);
}

// The date and time formats for the lifetime of the object.
class FormatScope
{
public:
    FormatScope(const QString& date, const QString& time)
    {
        InstrumentViewTest::setGlobalSetting(QStringLiteral("DateFormat"), date);
        InstrumentViewTest::setGlobalSetting(QStringLiteral("TimeFormat"), time);
    }
    // Sets fixed defaults, not the values found at construction, so scopes must not be nested: the
    // end of an inner one would undo the outer one too. Being a destructor, it also runs when a
    // failed check returns from the test early.
    ~FormatScope()
    {
        InstrumentViewTest::setGlobalSetting(QStringLiteral("DateFormat"), QStringLiteral("DateFormatEnglish"));
        InstrumentViewTest::setGlobalSetting(QStringLiteral("TimeFormat"), QStringLiteral("TimeFormat24"));
    }
    FormatScope(const FormatScope&) = delete;
    FormatScope& operator=(const FormatScope&) = delete;
};

struct Scene
{
    Scene() { group.addInstrument(instrument); }
    ViewPtr<ClockView> view(const QRect& area)
    {
        return ViewPtr<ClockView>(
            new ClockView(area.x(), area.y(), area.width(), area.height(), instrument, &testMoment));
    }

    // The group must stay declared before the instrument: members are initialised in this order
    // and the instrument takes the group's address.
    NonAudioGroup group;
    ClockInstrument* instrument = new ClockInstrument(&group);
};

// The leftmost column of the logical screen rectangle that differs from the colour; -1
// when none does.
int firstInkColumn(const QRect& rect, uint32_t background)
{
    // Goes column by column, so the first hit has the smallest x whatever its row. QRect's right()
    // and bottom() are the last pixels inside, hence <=; an empty rectangle skips the loops and
    // gives -1.
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (InstrumentViewTest::screenPixel(x, y) != background)
                return x;
    return -1;
}

// The clock's view: the font fitted to the view, date over time each centred by its
// own width, the letters of the 12-hour time without glyphs, and its pictures.
class TestClockView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstrumentViewTest::prepareOnce(); }
    void fontFollowsTheDesignBox_data();
    void fontFollowsTheDesignBox();
    void texts_data();
    void texts();
    void twelveHourTimeShowsDigitsOnly();
    void linesCentredByTheirOwnWidths();
    void badSizes_data();
    void badSizes();
    void pictures_data();
    void pictures();
};

void TestClockView::fontFollowsTheDesignBox_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontSize");
    // The expected sizes follow min(width * 15 / 95, height * 15 / 30), rounded down and at least
    // 1. 100x50 gives min(15.8, 25), so 15; 380x60 gives min(60, 30) = 30; 1x1 would give 0
    // without the lower limit.
    QTest::newRow("190x60: twice the box") << QSize(190, 60) << 30;
    QTest::newRow("the box") << QSize(95, 30) << 15;
    QTest::newRow("100x50: width-bound") << QSize(100, 50) << 15;
    QTest::newRow("380x60: height-bound") << QSize(380, 60) << 30;
    QTest::newRow("1x1: one pixel") << QSize(1, 1) << 1;
}

void TestClockView::fontFollowsTheDesignBox()
{
    QFETCH(QSize, size);
    QFETCH(int, fontSize);
    Screen screen(0);
    Scene scene;
    auto view = scene.view(QRect(QPoint(0, 0), size));
    QCOMPARE(view->getFont()->getSize(), fontSize);
}

void TestClockView::texts_data()
{
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("time");
    // A plain literal enters a row as QString, so the QByteArray columns need their type written
    // out.
    QTest::newRow("english 24h") << "DateFormatEnglish" << "TimeFormat24" << QByteArray("2026-03-04")
                                 << QByteArray("15:07:09");
    QTest::newRow("german 12h") << "DateFormatGerman" << "TimeFormat12" << QByteArray("04.03.2026")
                                << QByteArray("03:07:09 PM");
}

// The texts of the settings' formats for the test's moment.
void TestClockView::texts()
{
    QFETCH(QString, dateFormat);
    QFETCH(QString, timeFormat);
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, time);
    const FormatScope formats(dateFormat, timeFormat);
    Screen screen(0);
    Scene scene;
    auto view = scene.view(QRect(0, 0, 190, 60));
    QCOMPARE(view->getDateText(), date);
    QCOMPARE(view->getTimeText(), time);
}

// "PM" has no glyph: the time is measured and drawn as its digits, colons and blank, and
// centred by that width.
void TestClockView::twelveHourTimeShowsDigitsOnly()
{
    const FormatScope formats(QStringLiteral("DateFormatEnglish"), QStringLiteral("TimeFormat12"));
    Screen screen(0);
    Scene scene;
    const QRect area(40, 50, 190, 60);
    auto view = scene.view(area);
    AntialiasedFontCache* font = view->getFont();
    QCOMPARE(view->getTimeText(), QByteArray("03:07:09 PM"));
    // The expected string keeps the blank before "PM": it has a width and so shifts the centre,
    // while the two letters add nothing.
    const int width = font->getTextWidth("03:07:09 ");
    QCOMPARE(font->getTextWidth("03:07:09 PM"), width);
    QVERIFY(width > font->getTextWidth("03:07:09"));
    paintFrame(*view);
    const int size = font->getSize();
    // The two lines are centred as one block and the time is the second line. At size 30 the block
    // fills the 60 pixels: 50 + 0 + 30 = 80.
    const int top = area.y() + (area.height() - 2 * size) / 2 + size;
    const int left = area.x() + (area.width() - width) / 2;
    QVERIFY(InstrumentViewTest::showsDrawing(area.x(), top, area.width(), size, getSM502SchemeColor(SchemeColor1),
                                             [&](uint32_t* surface, const tagPitch& pitch) {
                                                 // The surface begins at area.x(), so the screen
                                                 // position is turned into one relative to it.
                                                 font->drawTextOffscreen(surface, pitch, left - area.x(), 0,
                                                                         "03:07:09 ");
                                             }));
}

// The ten-character date and the eight-character time start at different left edges,
// each where its own width centres it.
void TestClockView::linesCentredByTheirOwnWidths()
{
    Screen screen(1);
    Scene scene;
    const QRect area(30, 60, 190, 60);
    auto view = scene.view(area);
    paintFrame(*view);
    AntialiasedFontCache* font = view->getFont();
    const int size = font->getSize();
    const int top = area.y() + (area.height() - 2 * size) / 2;
    const uint32_t background = getSM502SchemeColor(SchemeColor1);
    // The pair type is written out because a range-for can't deduce it from nested braces. The
    // lines start at y 60 and 90 here.
    for (const auto& [text, lineTop] : {std::pair<QByteArray, int>{view->getDateText(), top},
                                        std::pair<QByteArray, int>{view->getTimeText(), top + size}}) {
        const int left = area.x() + (area.width() - font->getTextWidth(text.constData())) / 2;
        QVERIFY2(InstrumentViewTest::showsDrawing(area.x(), lineTop, area.width(), size, background,
                                                  [&](uint32_t* surface, const tagPitch& pitch) {
                                                      font->drawTextOffscreen(surface, pitch, left - area.x(), 0,
                                                                              text.constData());
                                                  }),
                 text.constData());
    }
    const int dateInk = firstInkColumn(QRect(area.x(), top, area.width(), size), background);
    const int timeInk = firstInkColumn(QRect(area.x(), top + size, area.width(), size), background);
    // A blank line gives -1 and fails here as well. The time is the narrower text, so its own
    // centring starts it further right than the date.
    QVERIFY(dateInk > area.x());
    QVERIFY(timeInk > dateInk);
}

void TestClockView::badSizes_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QRect>("area");
    QTest::newRow("1x1") << 0 << QRect(0, 0, 1, 1);
    QTest::newRow("1x1 at the far corner") << 1 << QRect(-1, -1, 1, 1);
    // A null rectangle stands for the whole screen and a negative position for its last pixel,
    // because the rows are made before the test sets up its Screen.
    QTest::newRow("whole screen") << 0 << QRect();
    QTest::newRow("whole tall screen") << 1 << QRect();
}

// Texts wider than the view, and a font the size of the screen: the frame completes.
void TestClockView::badSizes()
{
    QFETCH(int, format);
    QFETCH(QRect, area);
    const FormatScope formats(QStringLiteral("DateFormatGerman"), QStringLiteral("TimeFormat12"));
    Screen screen(format);
    if (area.isNull())
        area = QRect(0, 0, g_screen_x_res, g_screen_y_res);
    // moveTo keeps the 1x1 size, so the view covers just the last column and row.
    if (area.x() < 0)
        area.moveTo(g_screen_x_res - 1, g_screen_y_res - 1);
    Scene scene;
    auto view = scene.view(area);
    paintFrame(*view);
    paintFrame(*view);
    QVERIFY(view->getFont()->getSize() >= 1);
}

void TestClockView::pictures_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("dateFormat");
    QTest::addColumn<QString>("timeFormat");
    for (int format : {0, 1}) {
        const QString orientation = format == 0 ? QStringLiteral("wide") : QStringLiteral("tall");
        for (const QSize& size : {QSize(100, 50), QSize(190, 60)}) {
            // The tag also names the picture, as in wide-100x50-english, so a changed tag looks
            // for a different stored picture.
            const QString name = QStringLiteral("%1-%2x%3").arg(orientation).arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable(name + "-english")) << format << size << "DateFormatEnglish" << "TimeFormat24";
            QTest::newRow(qPrintable(name + "-german")) << format << size << "DateFormatGerman" << "TimeFormat24";
        }
    }
    QTest::newRow("wide-190x60-12h") << 0 << QSize(190, 60) << "DateFormatEnglish" << "TimeFormat12";
}

void TestClockView::pictures()
{
    QFETCH(int, format);
    QFETCH(QSize, size);
    QFETCH(QString, dateFormat);
    QFETCH(QString, timeFormat);
    const FormatScope formats(dateFormat, timeFormat);
    Screen screen(format);
    Scene scene;
    const QRect area(QPoint(20, 20), size);
    auto view = scene.view(area);
    paintFrame(*view);
    // Takes in 8 pixels around the view, so drawing beyond its edges shows up too: 100x50 at (20,
    // 20) becomes 116x66 from (12, 12).
    const QImage picture = InstrumentViewTest::logicalScreen().copy(area.adjusted(-8, -8, 8, 8));
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // Saved ahead of the comparison, so a mismatch still leaves the picture to look at.
    QVERIFY(InstrumentViewTest::saveArtifact(picture, "clockview", name));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(picture, "clockview", name));
}

QUILLON_TEST(TestClockView)

} // namespace ClockViewTest

#include "tst_clockview.moc"
