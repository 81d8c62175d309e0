/*
 * Paints multicorrelator views and reads the pixels back to check them. A test makes a Screen,
 * then a CorrelatorScene that carries the instrument and its words, asks the scene for a view of a
 * given rectangle, paints it and probes or counts colours. A view points to its scene's
 * instrument, so scenes are declared before views and, as locals die in reverse order, outlive
 * them. The first class checks exact positions, colours and limits; the second paints whole sheets
 * and compares them with stored pictures. Expected colours are looked up in the scheme in force,
 * so the scheme has to be set before anything is painted.
 */
#include "correlatorviewtest.h"
#include "numericviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "instrumentview/multicorrelatorview.h"
#include "instrumentview/stereocorrelatorbarview.h"
#include "instrumentview/stripeinfo.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"

#include <QTest>

#include <memory>
#include <vector>

namespace MulticorrelatorViewTest {

using namespace CorrelatorViewTest;

// Leader lines are recognised by this pixel value alone: counting it over a view's area gives
// their ink, and a count of 0 proves that none were drawn.
constexpr uint32_t LeaderBlue = 0xFF0000FFu;

// The six words the pictures cycle through.
const int ShownWords[] = {MinusOne, MinusHalf, 0, PlusOne256th, PlusHalf, PlusOne};
// Used as the modulus for indexing ShownWords, so it must change together with that list; a larger
// value would read past its end.
constexpr int ShownWordCount = 6;

void setDarkScheme()
{
    InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"), QStringLiteral("ColorSchemeDark"));
}

class TestMulticorrelatorView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    // Qt Test runs init() before each test function and each data row, so no test depends on the
    // scheme an earlier one left behind.
    void init() { setDarkScheme(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void normalLayoutOn51();
    void lfeLayout();
    void scalesByChannelMode_data();
    void scalesByChannelMode();
    void stereoGroupShowsTheBar();
    void createsItsViewForEveryGroup_data();
    void createsItsViewForEveryGroup();
    void repaintsKeepTheVideoMemory();
    void badInputIsHarmless();
};

void TestMulticorrelatorView::normalLayoutOn51()
{
    // Declared first so that it is destroyed last, after the view and the scene.
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("5.1"));
    auto view = scene.view(0, 0, 200, 200);
    QCOMPARE(view->getSpeakerDistance(), 70);
    QCOMPARE(view->getRadius(), 80);
    QCOMPARE(view->getFloatRadius(), 80.5f);
    QCOMPARE(view->getSpeaker(0)->getWidth(), 23);
    paintAll(*view);
    const uint32_t background = scheme(SchemeColor1);
    // The square is 160 pixels each way, twice the radius of 80. Across, 20 to 179 centres on 100,
    // the middle of the view; down, 28 to 187 centres on 108, which is 8 below the middle. Each
    // edge is checked by a pair of neighbours, such as 19 for background and 20 for square, so a
    // shift of one pixel fails.
    const uint32_t square = scheme(SchemeColor3);
    // The dark-blue square (20, 28) to (179, 187), probed where no scale lies.
    QCOMPARE(InstrumentViewTest::screenPixel(20, 108), square);
    QCOMPARE(InstrumentViewTest::screenPixel(19, 108), background);
    QCOMPARE(InstrumentViewTest::screenPixel(179, 108), square);
    QCOMPARE(InstrumentViewTest::screenPixel(180, 108), background);
    QCOMPARE(InstrumentViewTest::screenPixel(60, 28), square);
    QCOMPARE(InstrumentViewTest::screenPixel(60, 27), background);
    QCOMPARE(InstrumentViewTest::screenPixel(60, 187), square);
    QCOMPARE(InstrumentViewTest::screenPixel(60, 188), background);
    // Symbols 23 wide: C moved to y 11, LS and RS to 189.
    QVERIFY(showsSpeaker(*view, 7, 13, 21));
    QVERIFY(showsSpeaker(*view, 1, 187, 21));
    QVERIFY(showsSpeaker(*view, 0, 100, 11));
    QVERIFY(showsSpeaker(*view, 5, 13, 189));
    QVERIFY(showsSpeaker(*view, 3, 187, 189));
    // Word 0 as a line at y 34 from x 43 to 157, 5-pixel ticks down, the zero marker below.
    const uint32_t grey = scheme(SchemeColor16);
    // From 43 to 157 inclusive makes 115 pixels, so all of the line has to be grey, without a gap.
    QCOMPARE(InstrumentViewTest::countScreen(QRect(43, 34, 115, 1), grey), 115);
    // The ticks lie 57 pixels apart. The middle one is covered by the zero marker and therefore
    // has the marker's colour instead of grey.
    for (int x : {43, 100, 157}) {
        QCOMPARE(InstrumentViewTest::countScreen(QRect(x, 35, 1, 5), x == 100 ? scheme(SchemeColor20) : grey), 5);
        // Row 40 is the first below a tick that covers rows 35 to 39; grey here would mean that
        // the tick is too long.
        QVERIFY(InstrumentViewTest::screenPixel(x, 40) != grey);
    }
    // The marker covers x 99 and 100 in five rows, 10 pixels in all. scalesByChannelMode() relies
    // on this figure to count scales.
    QCOMPARE(InstrumentViewTest::countScreen(QRect(99, 35, 2, 5), scheme(SchemeColor20)), 10);
}

// 5.1 (LFE on channel 3) in a 250-pixel-wide view at (10, 10).
void TestMulticorrelatorView::lfeLayout()
{
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("5.1"));
    const QStringList labels{"Lf", "Rf", "Cf", "Sub", "Ls", "Rs"};
    // Every channel gets a known label, so the captions searched for below do not depend on
    // default names.
    for (int channel = 0; channel < labels.size(); ++channel)
        scene.group->setUserChannelLabel(channel, labels[channel]);
    scene.correlator->setMode(MulticorrelatorModeLfe);
    scene.setLfeWord(0, PlusHalf);
    scene.setLfeWord(4, MinusOne);
    auto view = scene.view(10, 10, 250, 200);
    paintAll(*view);
    // Channel 3 is left out: it is the LFE itself, whose label "Sub" stands below the stripes
    // instead of heading one.
    const int channels[] = {0, 1, 2, 4, 5};
    // A failed QCOMPARE leaves the function, so the loop never indexes more stripes than there
    // are.
    QCOMPARE(int(view->getStripes().size()), 5);
    for (int i = 0; i < 5; ++i) {
        const StripeInfo& stripe = *view->getStripes()[size_t(i)];
        // Five stripes share 250 pixels, 50 each. The first centre is 10 + 25 = 35 and the last is
        // 35 + 200 = 235.
        QCOMPARE(stripe.x, 35 + 50 * i);
        QCOMPARE(stripe.y, 40);
        QCOMPARE(stripe.height, 140);
        QCOMPARE(stripe.channel, channels[i]);
        const QByteArray label = labels[channels[i]].toLatin1();
        const int textWidth = g_font10->getTextWidth(label.constData());
        QVERIFY2(InstrumentViewTest::showsText(g_font10, label.constData(), stripe.x - textWidth / 2, 18,
                                               textWidth + 1, 15, scheme(SchemeColor21), scheme(SchemeColor1)),
                 label.constData());
    }
    // 10 + 125 is the middle of the view, and the 60-pixel search box reaches 30 to either side of
    // it.
    QVERIFY(InstrumentViewTest::showsText(g_font10, "Sub", 10 + 125 - 30, 190, 60, 15, scheme(SchemeColor21),
                                          scheme(SchemeColor1)));
    // Stripes 11 wide (radius 80) around x 35 and 235, middle at y 110, half height 70.
    const QRect first(30, 40, 11, 141);
    // Half of the half height 70 is 35 rows, here 75 to 109, growing upwards and ending just above
    // the middle at y 110.
    QVERIFY(showsOnlyRect(first, QRect(30, 75, 11, 35), scheme(SchemeColor18)));
    // The fourth stripe shows channel 4, since channel 3 is skipped. Its centre is 35 + 150 = 185
    // and its left edge 185 - 5 = 180; MinusOne fills all 70 rows from the middle down.
    const QRect fourth(180, 40, 11, 141);
    QVERIFY(showsOnlyRect(fourth, QRect(180, 110, 11, 70), scheme(SchemeColor19)));
    // Channel 1 got no word above, so its stripe is expected to show only the zero marker, two
    // rows at y 109 and 110.
    const QRect second(80, 40, 11, 141);
    QVERIFY(showsOnlyRect(second, QRect(80, 109, 11, 2), scheme(SchemeColor20)));
    QCOMPARE(InstrumentViewTest::countScreen(QRect(10, 10, 250, 200), LeaderBlue), 0);
}

// Gives the number of scales expected per channel mode; a group without a channel mode is expected
// to show the same 5 as a single one.
void TestMulticorrelatorView::scalesByChannelMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("scales");
    QTest::newRow("single") << "single" << 5;
    QTest::newRow("multi") << "multi" << 5;
    QTest::newRow("3.1") << "3.1" << 5;
    QTest::newRow("5.0") << "5.0" << 10;
    QTest::newRow("5.1") << "5.1" << 10;
    QTest::newRow("7.1") << "7.1" << 10;
    QTest::newRow("7.1 DD+") << "7.1dd" << 17;
    QTest::newRow("timecode") << "Timecode" << 5;
    QTest::newRow("no channel mode") << "" << 5;
}

// With every word 0 each scale shows one zero marker of 2 x 5 pixels. The 16 leader
// lines are the same for every channel mode of one circle; 7.1 DD+ adds 14 more.
void TestMulticorrelatorView::scalesByChannelMode()
{
    QFETCH(QString, mode);
    QFETCH(int, scales);
    Screen screen(0);
    const QRect bounds(10, 10, 200, 200);
    // The scene and the view are gone when this returns, but their pixels stay on the screen. What
    // is counted afterwards therefore belongs to the scene painted last.
    const auto leaderInk = [&](const QString& name) {
        CorrelatorScene scene(name);
        auto view = scene.view(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        paintAll(*view);
        return InstrumentViewTest::countScreen(bounds, LeaderBlue);
    };
    const int ink = leaderInk(mode);
    // Has to come before the next leaderInk() call, which paints another mode over the same area.
    // Five scales give 50 marker pixels, 17 give 170.
    QCOMPARE(InstrumentViewTest::countScreen(bounds, scheme(SchemeColor20)), scales * 10);
    QVERIFY(ink > 0);
    if (mode == QLatin1String("7.1dd")) {
        // Comparing with 7.1 leaves the 7.1 picture on the screen, so the mode under test is
        // painted once more before its pixel is probed.
        QVERIFY(ink > leaderInk(QStringLiteral("7.1")));
        // The first of the 14 starts at (cx - 53, cy - 56).
        leaderInk(mode);
        // In a 200 x 200 view the circle's centre is (100, 108), hence 100 - 53 = 47 and 108 - 56
        // = 52, moved by the view's origin of 10.
        QCOMPARE(InstrumentViewTest::screenPixel(10 + 47, 10 + 52), LeaderBlue);
    } else if (mode != QLatin1String("7.1")) {
        QCOMPARE(ink, leaderInk(QStringLiteral("5.1")));
    }
}

// Only the bar, with its own size limits; no ring, no leader lines.
void TestMulticorrelatorView::stereoGroupShowsTheBar()
{
    Screen screen(0);
    CorrelatorScene scene(QStringLiteral("stereo"));
    scene.setStereoWord(PlusHalf);
    auto view = scene.view(10, 20, 200, 60);
    QVERIFY(view->getStereoBar());
    QVERIFY(!view->isTooSmall());
    paintAll(*view);
    const QRect area(10, 20, 200, 60);
    // PlusHalf fills 40 pixels to the right of the middle at x 110, in the ten rows from y 63.
    // showsOnlyRect() also fails if the colour turns up elsewhere in the area.
    QVERIFY(showsOnlyRect(area, QRect(10 + 100, 20 + 43, 40, 10), scheme(SchemeColor18)));
    QCOMPARE(InstrumentViewTest::countScreen(area, LeaderBlue), 0);
    QCOMPARE(InstrumentViewTest::countScreen(area, scheme(SchemeColor3)), 0);
    // The bar needs 28 pixels of height, which the instrument asks for too.
    QVERIFY(scene.view(10, 100, 200, 27)->isTooSmall());
    QVERIFY(!scene.view(10, 100, 200, 28)->isTooSmall());
    CorrelatorScene surround(QStringLiteral("5.1"));
    QVERIFY(!surround.view(10, 100, 200, 200)->getStereoBar());
    // A ring view has other limits than the bar: a width of 99 is too small and 100 x 100 is
    // enough, while the bar accepts a height of 28.
    QVERIFY(surround.view(10, 100, 99, 200)->isTooSmall());
    QVERIFY(!surround.view(10, 100, 100, 100)->isTooSmall());
}

void TestMulticorrelatorView::createsItsViewForEveryGroup_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("bar");
    QTest::newRow("stereo") << "stereo" << true;
    QTest::newRow("5.1") << "5.1" << false;
    QTest::newRow("single") << "single" << false;
    QTest::newRow("no channel mode") << "" << false;
}

void TestMulticorrelatorView::createsItsViewForEveryGroup()
{
    QFETCH(QString, mode);
    QFETCH(bool, bar);
    Screen screen(0);
    CorrelatorScene scene(mode);
    // Goes through the instrument's own createView() rather than the scene's helper. ViewPtr takes
    // the returned view, and the cast proves its concrete type before it is used.
    ViewPtr<InstrumentView> view(scene.correlator->createView(10, 10, 200, 200));
    auto* correlatorView = dynamic_cast<MulticorrelatorView*>(view.get());
    QVERIFY(correlatorView);
    QCOMPARE(correlatorView->getInstrument(), scene.correlator);
    QCOMPARE(correlatorView->getStereoBar() != nullptr, bar);
}

// Menus and the control bar repaint without a rebuild.
void TestMulticorrelatorView::repaintsKeepTheVideoMemory()
{
    Screen screen(0);
    CorrelatorScene surround(QStringLiteral("7.1dd"));
    CorrelatorScene stereo(QStringLiteral("stereo"));
    auto ring = surround.view(10, 10, 200, 200);
    auto bar = stereo.view(220, 10, 200, 60);
    paintAll(*ring);
    paintAll(*bar);
    // Read after the first painting, so that memory taken while painting for the first time
    // belongs to the baseline and only growth caused by repaints fails.
    const int allocated = g_FrameBuffer.allocated();
    for (int i = 0; i < 1000; ++i) {
        ring->repaint();
        bar->repaint();
        paintAll(*ring);
        paintAll(*bar);
    }
    QCOMPARE(g_FrameBuffer.allocated(), allocated);
    QVERIFY(showsSpeaker(*ring, 7, 10 + 18, 10 + 26));
}

void TestMulticorrelatorView::badInputIsHarmless()
{
    Screen screen(0);
    // Collects what is printed from here on, for the check on "out of range" messages at the end.
    TestSupport::StdoutCapture output;
    CorrelatorScene single(QStringLiteral("single"));
    single.correlator->setMode(MulticorrelatorModeLfe);
    auto lfeSingle = single.view(10, 10, 200, 200);
    paintAll(*lfeSingle);
    QVERIFY(lfeSingle->getStripes().empty());
    // The braces are needed: with round brackets this line would declare a function named none
    // instead of an object.
    CorrelatorScene none{QString()};
    none.correlator->setMode(MulticorrelatorModeLfe);
    paintAll(*none.view(10, 10, 200, 200));
    none.correlator->setMode(MulticorrelatorMode(5));
    paintAll(*none.view(10, 10, 200, 200));
    CorrelatorScene stereo(QStringLiteral("stereo"));
    stereo.correlator->setMode(MulticorrelatorModeLfe);
    paintAll(*stereo.view(10, 10, 200, 60));
    CorrelatorScene surround(QStringLiteral("7.1dd"));
    // Odd n get MinusOne. Even n count down from the all-ones word, which is -1 as an int: n = 0
    // gives -1, n = 2 gives -3 and n = 16 gives -17.
    for (int n = 0; n < 18; ++n)
        surround.setWord(n, n % 2 ? MinusOne : int(0xFFFFFFFFu) - n);
    for (int channel = 0; channel < 8; ++channel)
        surround.setLfeWord(channel, channel % 2 ? MinusOne : 0x7F800000);
    paintAll(*surround.view(0, 0, 1, 1));
    surround.correlator->setMode(MulticorrelatorModeLfe);
    paintAll(*surround.view(0, 0, 1, 1));
    paintAll(*surround.view(10, 10, 200, 200));
    // Lasts to the end of the function, so the two views made below find no video memory and have
    // to be painted without it.
    InstrumentViewTest::ExhaustedPool exhausted;
    surround.correlator->setMode(MulticorrelatorModeNormal);
    paintAll(*surround.view(10, 10, 200, 200));
    paintAll(*stereo.view(10, 10, 200, 60));
    // The border, the LFE stripes and the markers of the views in the screen's corner
    // are cut to the screen.
    QCOMPARE(output.text().count(QStringLiteral("out of range")), 0);
}

// Sheets of views, compared with their goldens in both schemes and both screen
// orientations; every picture is kept for a look.
class TestMulticorrelatorViewPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void cleanupTestCase()
    {
        // The last row of sheets() leaves the bright scheme set; dark is restored for whatever
        // runs next.
        setDarkScheme();
        g_configManager.terminate();
    }
    void sheets_data();
    void sheets();
};

// Channel-mode types 0 to 8 in normal mode, words cycling through the six values.
void ringSheet(std::vector<std::unique_ptr<CorrelatorScene>>& scenes,
               std::vector<ViewPtr<MulticorrelatorView>>& views)
{
    const QStringList modes{"single", "multi", "stereo", "3.1", "5.0", "5.1", "7.1", "7.1dd", "Timecode"};
    for (int i = 0; i < modes.size(); ++i) {
        // Held by pointer so that a scene keeps its address when the vector grows, since the views
        // already made refer to it.
        scenes.push_back(std::make_unique<CorrelatorScene>(modes[i]));
        CorrelatorScene& scene = *scenes.back();
        // The start shifts by one word per ring: the first begins with MinusOne, the third with 0,
        // and the seventh is back at MinusOne.
        for (int n = 0; n < 18; ++n)
            scene.setWord(n, ShownWords[(n + i) % ShownWordCount]);
        scene.setStereoWord(PlusHalf);
        const bool stereo = modes[i] == QLatin1String("stereo");
        // Five views to a row: i = 7 is in column 2 of row 1, at x 326 and y 170. The lower stereo
        // view is moved down by 45 to sit about level with the middle of its neighbours.
        views.push_back(scene.view(10 + (i % 5) * 158, 10 + (i / 5) * 160 + (stereo ? 45 : 0), 145,
                                   stereo ? 60 : 145));
    }
}

// The LFE layouts of 5.1, 7.1 and 7.1 DD+.
void lfeSheet(std::vector<std::unique_ptr<CorrelatorScene>>& scenes,
              std::vector<ViewPtr<MulticorrelatorView>>& views)
{
    const QStringList modes{"5.1", "7.1", "7.1dd"};
    for (int i = 0; i < modes.size(); ++i) {
        scenes.push_back(std::make_unique<CorrelatorScene>(modes[i]));
        CorrelatorScene& scene = *scenes.back();
        scene.correlator->setMode(MulticorrelatorModeLfe);
        for (int channel = 0; channel < 8; ++channel)
            scene.setLfeWord(channel, ShownWords[(channel + i) % ShownWordCount]);
        // The views start at x 10, 272 and 534, which leaves 12 pixels between them.
        views.push_back(scene.view(10 + i * 262, 20, 250, 220));
    }
}

// One column per size class, one row per word.
void barSheet(bool horizontal, std::vector<std::unique_ptr<CorrelatorScene>>& scenes,
              std::vector<ViewPtr<MulticorrelatorView>>& views)
{
    struct Column
    {
        int x;
        int width;
        int height;
    };
    const Column horizontalColumns[] = {{10, 200, 60}, {226, 200, 40}, {442, 200, 30}};
    // Here the six words run along x and rowY places each size class. The second and third share y
    // 225: the second ends at 10 + 5 * 64 + 50 = 380, before the third starts at 400.
    const Column verticalColumns[] = {{10, 100, 200}, {10, 50, 120}, {400, 35, 120}, {10, 100, 95}};
    const int columns = horizontal ? 3 : 4;
    for (int c = 0; c < columns; ++c) {
        const Column& column = horizontal ? horizontalColumns[c] : verticalColumns[c];
        for (int i = 0; i < ShownWordCount; ++i) {
            scenes.push_back(std::make_unique<CorrelatorScene>(QStringLiteral("stereo"), horizontal));
            CorrelatorScene& scene = *scenes.back();
            scene.setStereoWord(ShownWords[i]);
            if (horizontal) {
                views.push_back(scene.view(column.x, 10 + i * (column.height + 12), column.width, column.height));
                continue;
            }
            const int rowY[] = {10, 225, 225, 360};
            views.push_back(scene.view(column.x + i * (column.width + 14), rowY[c], column.width, column.height));
        }
    }
}

void TestMulticorrelatorViewPictures::sheets_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("scheme");
    // Four sheets in two schemes and two screen formats make 16 rows.
    for (const char* sheet : {"rings", "lfe", "bars-horizontal", "bars-vertical"}) {
        for (const char* scheme : {"dark", "bright"}) {
            const QString schemeName =
                qstrcmp(scheme, "dark") == 0 ? QStringLiteral("ColorSchemeDark") : QStringLiteral("ColorSchemeBright");
            QTest::addRow("%s wide %s", sheet, scheme) << sheet << 0 << schemeName;
            QTest::addRow("%s turned %s", sheet, scheme) << sheet << 1 << schemeName;
        }
    }
}

void TestMulticorrelatorViewPictures::sheets()
{
    QFETCH(QString, sheet);
    QFETCH(int, format);
    QFETCH(QString, scheme);
    InstrumentViewTest::setGlobalSetting(QStringLiteral("ColorScheme"), scheme);
    Screen screen(format);
    // Declared before the views so that the views are destroyed first.
    std::vector<std::unique_ptr<CorrelatorScene>> scenes;
    std::vector<ViewPtr<MulticorrelatorView>> views;
    if (sheet == QLatin1String("rings"))
        ringSheet(scenes, views);
    else if (sheet == QLatin1String("lfe"))
        lfeSheet(scenes, views);
    else
        barSheet(sheet == QLatin1String("bars-horizontal"), scenes, views);
    for (auto& view : views)
        paintAll(*view);
    const QString name = NumericViewTest::tagName();
    // The name leaves out the screen format: "rings wide dark" and "rings turned dark" are both
    // compared with rings-dark, because the logical screen has to look the same whichever way the
    // screen is turned.
    const QString golden = sheet + (scheme == QLatin1String("ColorSchemeDark") ? "-dark" : "-bright");
    // Saved ahead of the golden check, which may end the test, so the stored picture is kept on a
    // mismatch too.
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::storedScreen(), "multicorrelatorview",
                                             name + "-stored"));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(InstrumentViewTest::logicalScreen(), "multicorrelatorview",
                                                             name, QStringLiteral("multicorrelatorview/") + golden));
}

// The classes have Q_OBJECT in a source file, so the .moc include at the end has to stay.
QUILLON_TEST(TestMulticorrelatorView)
QUILLON_TEST(TestMulticorrelatorViewPictures)

} // namespace MulticorrelatorViewTest

#include "tst_multicorrelatorview.moc"
