/*
 * Checks how an InstrumentView draws its frame, title and size hint, and how it reacts to touch
 * and focus, mostly by comparing screen pixels with palette colours. Before each case init()
 * builds a new screen, root widget, group and instrument, and cleanup() takes them down again.
 * Views are made without a parent argument and are reached through the root that g_mainWidget
 * points to, so that pointer has to be set first. paintUpdate draws the frame, title and
 * background, while the recursive dynamic pass draws the children or the hint.
 */
#include "instrumentviewtest.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "config/schemecolor.h"
#include "instrumentview/instrumentview.h"
#include "view/vramsprite.h"

#include <QTest>

#include <memory>

namespace InstrumentViewCases {

// A pixel that still has this colour after painting counts as untouched; the checks outside the
// frame and for the hidden view rest on that.
constexpr uint32_t ViewPaper = 0xff0000ffu;
constexpr uint32_t ChildColour = 0xff00ff00u;
// Identifier palette entry 2.
constexpr int GroupColourIndex = 2;

// A stub that counts its button refreshes and may be the info instrument.
class CountingInstrument : public StubInstrument
{
public:
    explicit CountingInstrument(InstrumentGroup* group)
        : StubInstrument(QStringLiteral("CountingInstrument"), group)
    {
    }
    // The base version is not called, so a refresh has no effect here beyond the count.
    void updateButtons() override { ++buttonUpdates; }
    bool isInfoInstrument() override { return info; }

    int buttonUpdates = 0;
    // It is read at each call, so a case can change it after construction.
    bool info = false;
};

// A child that paints its bounds in one colour and takes presses inside them.
class FilledChild : public Widget
{
public:
    FilledChild(int x, int y, int w, int h, Widget* parent)
        : Widget(x, y, w, h, parent)
    {
    }
    // The origin is in screen coordinates: a child at 10, 10 in a view at 100, 80 fills columns
    // 110 to 129 and rows 90 to 109.
    void paintDynamic() override { fillRect(getScreenX0(), getScreenY0(), width, height, ChildColour); }
    bool mousePressed(int x, int y) override { return isInside(x, y); }
    bool mouseReleased(int x, int y) override { return isInside(x, y); }
};

uint32_t background()
{
    return getSM502SchemeColor(SchemeColor1);
}

// Uses the same index that init() gives the group, so the expected colour follows the palette
// instead of being written out.
uint32_t groupColour()
{
    return getSM502IdentifierColor(GroupColourIndex);
}

uint32_t pixel(int x, int y)
{
    return InstrumentViewTest::screenPixel(x, y);
}

void clearScreen()
{
    // All three buffers are filled over the whole physical resolution, so nothing from an earlier
    // painting is left in any of them. The cast comes first to have the product computed as
    // size_t.
    for (uint32_t* buffer : {g_fb_org, g_fb2_org, g_fb3_org})
        std::fill_n(buffer, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, ViewPaper);
}

class TestInstrumentView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void frameBands_data();
    void frameBands();
    void titles_data();
    void titles();
    void strikeThrough_data();
    void strikeThrough();
    void tooSmallShowsTheHint();
    void touchSelectsInside();
    void focusRefreshesTheButtons();
    void cornersAndMarker();
    void withoutInstrument();
    void framesSheet();

private:
    // The cases never delete the returned view; it hangs in the tree below m_root.
    InstrumentView* makeView(int x, int y, int w, int h, Instrument* instrument)
    {
        return new InstrumentView(x, y, w, h, instrument);
    }

    std::unique_ptr<VirtualFb> m_fb;
    std::unique_ptr<Widget> m_root;
    std::unique_ptr<AudioGroup> m_group;
    std::unique_ptr<CountingInstrument> m_instrument;
};

void TestInstrumentView::initTestCase()
{
    InstrumentViewTest::prepareOnce();
    initColorPalettes();
}

void TestInstrumentView::init()
{
    InstrumentViewTest::makeScreen(m_fb, 0, ViewPaper);
    clearScreen();
    m_root = std::make_unique<Widget>(0, 0, g_screen_x_res, g_screen_y_res, nullptr);
    // InstrumentView takes no parent, so this must be set before the first makeView for the view
    // to end up below m_root.
    g_mainWidget = m_root.get();
    m_group = std::make_unique<AudioGroup>();
    m_group->setObjectName(QStringLiteral("Studio A"));
    m_group->setIdentifierColorIndex(GroupColourIndex);
    // The title and strike-through cases build on this EBU type; one row of titles() replaces it
    // with SPL.
    m_group->setLoudnessType(new EbuLoudnessType(m_group.get()));
    m_instrument = std::make_unique<CountingInstrument>(m_group.get());
    // Permanent titles give the 19-pixel band above the view that the other cases reckon with as
    // 80 - 19.
    InstrumentViewTest::setGlobalSetting(QStringLiteral("GroupTitleMode"), QStringLiteral("GroupTitleModePermanent"));
    InstrumentViewTest::setGlobalSetting(QStringLiteral("LoudnessStandardInfoEnabled"), QStringLiteral("1"));
}

// The order matters: the root goes first because its views refer to the instrument, and the
// instrument refers to the group. Left to the members' own destruction, which runs backwards from
// m_instrument, the instrument would be gone before the views.
void TestInstrumentView::cleanup()
{
    g_mainWidget = nullptr;
    m_root.reset();
    m_instrument.reset();
    m_group.reset();
    m_fb.reset();
    // The setting is global and outlives the objects above, so it would carry over to tests that
    // run later in the same process.
    InstrumentViewTest::setGlobalSetting(QStringLiteral("GroupTitleMode"), QStringLiteral("GroupTitleModeTemp"));
}

void TestInstrumentView::frameBands_data()
{
    QTest::addColumn<bool>("titles");
    QTest::addColumn<bool>("info");
    QTest::addColumn<int>("band");
    QTest::newRow("titles off") << false << false << 4;
    // The band grows by the 15-pixel title strip, 4 + 15 = 19. The info instrument in the next row
    // gets no title and keeps the narrow band although titles are on.
    QTest::newRow("titles on") << true << false << 19;
    QTest::newRow("info instrument, titles on") << true << true << 4;
}

// The frame line runs band pixels above the view, 4 to its left, right and below; the
// band between is the instrument background, outside is untouched.
void TestInstrumentView::frameBands()
{
    QFETCH(bool, titles);
    QFETCH(bool, info);
    QFETCH(int, band);
    InstrumentViewTest::setGlobalSetting(QStringLiteral("GroupTitleMode"),
                                         titles ? QStringLiteral("GroupTitleModePermanent")
                                                : QStringLiteral("GroupTitleModeTemp"));
    m_instrument->info = info;
    InstrumentView* view = makeView(100, 80, 200, 120, m_instrument.get());
    view->paintUpdate();
    // Column 290 lies to the right of the title's end, so the loop below meets plain background
    // and no ink.
    const int column = 100 + 190;
    // With a band of 4 the line is in row 76 and row 75 is untouched; with 19 they are rows 61 and
    // 60.
    QCOMPARE(pixel(column, 80 - band - 1), ViewPaper);
    QCOMPARE(pixel(column, 80 - band), groupColour());
    for (int row = 80 - band + 1; row < 80 + 120; ++row)
        QCOMPARE(pixel(column, row), background());
    // Row 200 is already the first one below the view, so the line in row 204 leaves four rows
    // between, whereas the line in row 76 above leaves three, 77 to 79.
    QCOMPARE(pixel(column, 80 + 120 + 4), groupColour());
    QCOMPARE(pixel(column, 80 + 120 + 5), ViewPaper);
    QCOMPARE(pixel(100 - 4, 150), groupColour());
    QCOMPARE(pixel(100 - 5, 150), ViewPaper);
    QCOMPARE(pixel(100 + 200 + 4, 150), groupColour());
    QCOMPARE(pixel(100 + 200 + 5, 150), ViewPaper);
    // The corner sprites put the screen background over the square corners.
    const uint32_t screen = getSM502SchemeColor(SchemeColor0);
    QCOMPARE(pixel(100 - 4, 80 - band), screen);
    QCOMPARE(pixel(100 + 200 + 4, 80 - band), screen);
    QCOMPARE(pixel(100 + 200 + 4, 80 + 120 + 4), screen);
    QCOMPARE(pixel(100 - 4, 80 + 120 + 4), screen);
    // No title: the strip shows no ink.
    if (band == 4)
        QCOMPARE(pixel(100 + 20, 80 - 2), background());
}

void TestInstrumentView::titles_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("standardInfo");
    QTest::addColumn<QString>("title");
    QTest::newRow("EBU with standard info") << "EBU" << true << "Studio A - (EBU R128 -23 LUFS)";
    QTest::newRow("EBU without standard info") << "EBU" << false << "Studio A";
    // SPL has no standard text to show, so the title stays the bare group name even with the
    // setting on.
    QTest::newRow("SPL with standard info") << "SPL" << true << "Studio A";
}

// The title starts 17 pixels right of the view, 2 below the frame line, left-aligned
// in the 15-pixel strip, in the group's colour.
void TestInstrumentView::titles()
{
    QFETCH(QString, standard);
    QFETCH(bool, standardInfo);
    QFETCH(QString, title);
    if (standard == QLatin1String("SPL"))
        m_group->setLoudnessType(new SplLoudnessType(m_group.get()));
    InstrumentViewTest::setGlobalSetting(QStringLiteral("LoudnessStandardInfoEnabled"),
                                         standardInfo ? QStringLiteral("1") : QStringLiteral("0"));
    // At 400 pixels the whole title fits, so nothing is cut off in the comparison.
    InstrumentView* view = makeView(100, 80, 400, 120, m_instrument.get());
    QCOMPARE(view->getTitleText(), title);
    QCOMPARE(view->getTitleGroupText(), QStringLiteral("Studio A"));
    view->paintUpdate();
    const int lineY = 80 - 19;
    const QByteArray text = title.toLatin1();
    // The compared area runs from column 117 to the view's right edge at 500 and from row 63 to
    // row 77, just above the view.
    QVERIFY(InstrumentViewTest::showsText(g_font10, text.constData(), 100 + 17, lineY + 2, 400 - 17, 15,
                                          groupColour(), background(), 0, -1, TextAlignmentLeft));
}

void TestInstrumentView::strikeThrough_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("width");
    QTest::newRow("standard settings") << false << 400;
    QTest::newRow("changed settings") << true << 400;
    QTest::newRow("changed settings, cut at the right edge") << true << 120;
    // The right edge is at 160 and the title starts at 117, so the bracket lies outside once the
    // text before it takes 43 pixels or more.
    QTest::newRow("changed settings, standard beyond the view") << true << 60;
}

// With settings that differ from the published standard, the bracketed part of the
// title is struck through 7 pixels below the title's top, up to the view's right edge.
void TestInstrumentView::strikeThrough()
{
    QFETCH(bool, changed);
    QFETCH(int, width);
    // The attribute changed below belongs to LoudnessLoudnessType, not to the type the group
    // returns; the cast succeeds because init() set an EBU type.
    auto* ebu = dynamic_cast<LoudnessLoudnessType*>(m_group->getLoudnessType());
    QVERIFY(ebu);
    if (changed)
        ebu->getShortWeightingTimeAttribute()->setValue(4);
    // Confirms that 4 really departs from the standard; otherwise the rows with changed settings
    // would prove nothing.
    QCOMPARE(ebu->isStandard(), !changed);
    InstrumentView* view = makeView(100, 80, width, 120, m_instrument.get());
    QCOMPARE(view->getTitleStandardText(), QStringLiteral("(EBU R128 -23 LUFS)"));
    view->paintUpdate();

    const int titleTop = 80 - 19 + 2;
    // Widths are measured with the title's own font. The bracket ends the title, so it starts at
    // the title's start plus the full width less its own.
    const int titleWidth = g_font10->getTextWidth("Studio A - (EBU R128 -23 LUFS)");
    const int standardWidth = g_font10->getTextWidth("(EBU R128 -23 LUFS)");
    const int from = 100 + 17 + titleWidth - standardWidth;
    // The end is exclusive, and the extra 1 takes in the line's last pixel. In a 120-pixel view
    // whose bracket reaches past the edge, the limit is 221 and the last struck column is 220.
    const int to = std::min(from + standardWidth, 100 + width) + 1;
    int struck = 0;
    for (int x = from; x < to; ++x)
        struck += pixel(x, titleTop + 7) == groupColour();
    // Nothing past the view's edge: the frame's right band.
    QCOMPARE(pixel(100 + width + 2, titleTop + 7), background());
    // The bracket starts at or beyond the edge, so there is no stretch of line left to count.
    if (from >= 100 + width)
        return;
    // The glyphs may have ink of the same colour in this row, so an unstruck title can only be
    // required to show less than a full line, not zero.
    if (!changed) {
        QVERIFY(struck < to - from);
        return;
    }
    // A struck bracket has no gaps: the spaces between the glyphs must have the group's colour as
    // well.
    QCOMPARE(struck, to - from);
}

// One pixel narrower than the instrument's minimum: the hint stands in for the content
// and no child is painted; at the minimum the children are painted.
void TestInstrumentView::tooSmallShowsTheHint()
{
    m_instrument->minPixelWidth = 201;
    m_instrument->minPixelHeight = 50;
    InstrumentView* view = makeView(100, 80, 200, 120, m_instrument.get());
    new FilledChild(10, 10, 20, 20, view);
    QVERIFY(view->isTooSmall());
    m_root->paintDynamicRecursive();
    const char* hint = "instrument too small\nselect edit current view in\nMain Menu for readjustment";
    // The comparison spans the whole view, including the child's place, so a painted child would
    // show up as a difference.
    QVERIFY(InstrumentViewTest::showsText(g_font10, hint, 100, 80, 200, 120, getSM502SchemeColor(SchemeColor21),
                                          background()));

    // Without clearing, the hint from the first pass would still be on the screen and spoil the
    // checks below.
    clearScreen();
    // The minimum is compared anew at each call, so the same view changes its state without being
    // rebuilt. Equal sizes count as large enough.
    m_instrument->minPixelWidth = 200;
    QVERIFY(!view->isTooSmall());
    m_root->paintDynamicRecursive();
    QCOMPARE(pixel(115, 95), ChildColour);
    // The dynamic pass leaves the view's own corner alone; the background comes from paintUpdate,
    // which is not called here.
    QCOMPARE(pixel(100, 80), ViewPaper);

    // The height counts as well.
    m_instrument->minPixelHeight = 121;
    QVERIFY(view->isTooSmall());
    // A hidden view paints nothing, not even the hint.
    clearScreen();
    // The view is still too small at this point, so without hiding it the pass would paint the
    // hint.
    view->setVisible(false);
    m_root->paintDynamicRecursive();
    QCOMPARE(pixel(200, 140), ViewPaper);
}

void TestInstrumentView::touchSelectsInside()
{
    InstrumentView* view = makeView(100, 80, 200, 120, m_instrument.get());
    new FilledChild(10, 10, 20, 20, view);
    Instruments instruments;
    // The global points to a local object, so it has to be cleared before this function returns.
    g_instruments = &instruments;
    QVERIFY(view->mousePressed(150, 150));
    // This point lies on the child, and the press still has to be reported as taken by the view.
    QVERIFY(view->mousePressed(115, 95));
    // The view covers columns 100 to 299 and rows 80 to 199. Thus 99 and 300 miss while 299, 199
    // is the last pixel that hits, and the frame around the view does not react.
    QVERIFY(!view->mousePressed(99, 150));
    QVERIFY(!view->mousePressed(300, 150));
    QVERIFY(view->mouseReleased(299, 199));
    QVERIFY(!view->mouseReleased(300, 200));
    QVERIFY(m_root->mousePressed(150, 150));
    g_instruments = nullptr;
    view->setVisible(false);
    QVERIFY(!view->mousePressed(150, 150));
}

void TestInstrumentView::focusRefreshesTheButtons()
{
    InstrumentView* view = makeView(100, 80, 200, 120, m_instrument.get());
    // Creating the view has already refreshed the buttons once, so the later counts start from 1.
    QCOMPARE(m_instrument->buttonUpdates, 1);
    QVERIFY(!view->isFocus());
    m_root->paintUpdateRecursive();
    QCOMPARE(view->getUpdateCounter(), 2);
    // With false as second argument only the focus state changes: neither the buttons nor the
    // update counter move.
    view->setFocus(true, false);
    QVERIFY(view->isFocus());
    QCOMPARE(m_instrument->buttonUpdates, 1);
    QCOMPARE(view->getUpdateCounter(), 2);
    // The view already has the focus, yet the call is not skipped: it refreshes the buttons and
    // raises the counter by one.
    view->setFocus(true, true);
    QCOMPARE(m_instrument->buttonUpdates, 2);
    QCOMPARE(view->getUpdateCounter(), 3);
    // Losing the focus leaves the buttons alone, even with true as second argument.
    view->setFocus(false, true);
    QVERIFY(!view->isFocus());
    QCOMPARE(m_instrument->buttonUpdates, 2);
    QVERIFY(view->isFocusable());
    QCOMPARE(view->getControlbarButtonCount(), 6);
    QCOMPARE(view->getTextColor(), groupColour());
}

// Each corner: the screen background at the outer corner, transparent inside, the arc
// between; the group marker has its colour in the middle.
void TestInstrumentView::cornersAndMarker()
{
    // Sprites use the instrument background as their transparent colour, so a pixel of this value
    // means that nothing is drawn there.
    const uint32_t key = background();
    const uint32_t screen = getSM502SchemeColor(SchemeColor0);
    // Corners count clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom
    // left. The inner point is the opposite end of the diagonal in the 8 x 8 sprite.
    const QPoint outer[4] = {{0, 0}, {7, 0}, {7, 7}, {0, 7}};
    const QPoint inner[4] = {{7, 7}, {0, 7}, {0, 0}, {7, 0}};
    for (int corner = 0; corner < 4; ++corner) {
        std::unique_ptr<VramSprite> sprite(createEdge(corner, QColor(255, 0, 0)));
        QVERIFY(sprite);
        QCOMPARE(sprite->getPixel(outer[corner].x(), outer[corner].y()), screen);
        QCOMPARE(sprite->getPixel(inner[corner].x(), inner[corner].y()), key);
        // The limits are loose so that arc pixels blended with their surroundings count too, not
        // just pure red.
        int red = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                red += qRed(sprite->getPixel(x, y)) > 128 && qGreen(sprite->getPixel(x, y)) < 100;
        QVERIFY(red > 0);
    }
    TestSupport::StdoutCapture capture;
    // Numbers outside 0 to 3 give no sprite, only a message, so callers have to expect null.
    QVERIFY(!createEdge(4, Qt::red));
    QVERIFY(!createEdge(-1, Qt::red));
    QVERIFY(capture.text().contains(QStringLiteral("createEdge: no corner 4")));

    std::unique_ptr<VramSprite> marker(createInstrumentGroupMarker(QColor(0, 0, 200)));
    QCOMPARE(marker->getWidth(), 22);
    QCOMPARE(marker->getPixel(0, 0), key);
    QCOMPARE(marker->getPixel(21, 21), key);
    // A threshold below the requested 200 leaves room for shading.
    QVERIFY(qBlue(marker->getPixel(6, 6)) > 150);
    // A null sprite has to be accepted; there is no result to compare, the call just has to
    // return.
    paintGroupMarker(nullptr, Qt::red);
}

void TestInstrumentView::withoutInstrument()
{
    // Without an instrument there is no minimum size, title, loudness type or button action, and
    // scheme colour 2 takes the place of the group's colour in the text and the frame.
    InstrumentView* view = makeView(100, 80, 200, 120, nullptr);
    QVERIFY(!view->isTooSmall());
    QCOMPARE(view->getTitleText(), QString());
    QVERIFY(!view->getLoudnessType());
    QVERIFY(view->getCurrentControlbarActions().empty());
    QCOMPARE(view->getTextColor(), getSM502SchemeColor(SchemeColor2));
    view->paintUpdate();
    view->paintDynamicRecursive();
    QCOMPARE(pixel(100 - 4, 150), getSM502SchemeColor(SchemeColor2));
    // Asks for a button refresh although there is no instrument to pass it on to.
    view->setFocus(true, true);

    // A view off the screen and one of no size draw nothing outside the screen.
    InstrumentView* off = makeView(790, 470, 100, 100, m_instrument.get());
    InstrumentView* empty = makeView(0, 0, 0, 0, m_instrument.get());
    // Nothing is compared from here on; the paint calls merely have to return for a view that
    // reaches to 890, 570 and for one of zero size.
    off->paintUpdate();
    empty->paintUpdate();
    m_root->paintDynamicRecursive();
}

// Two groups' views side by side for a look: titles with the standard struck through,
// an info instrument, and a view too small for its instrument.
void TestInstrumentView::framesSheet()
{
    // Departs from the standard in the same way as strikeThrough(), so the title is struck
    // through. The cast is used unchecked because init() has set an EBU type.
    dynamic_cast<LoudnessLoudnessType*>(m_group->getLoudnessType())->getShortWeightingTimeAttribute()->setValue(4);
    InstrumentView* first = makeView(20, 40, 360, 160, m_instrument.get());
    CountingInstrument info(m_group.get());
    info.info = true;
    InstrumentView* second = makeView(420, 40, 360, 160, &info);
    CountingInstrument large(nullptr);
    // 400 is more than the view's 360 pixels, so the third view shows the hint. Its instrument has
    // no group either.
    large.minPixelWidth = 400;
    InstrumentView* third = makeView(20, 260, 360, 160, &large);
    // The ground is the colour the corner sprites put outside their arcs, so the frames look
    // rounded in the picture.
    std::fill_n(g_fb, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, getSM502SchemeColor(SchemeColor0));
    for (InstrumentView* view : {first, second, third})
        view->paintUpdate();
    // This pass must follow paintUpdate, whose background would otherwise cover the hint.
    m_root->paintDynamicRecursive();
    // Only the saving can fail here; the look itself is judged by eye.
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::logicalScreen(), "instrumentview",
                                             QStringLiteral("frames")));
    // The instruments on the stack go before the views that show them.
    m_root->removeChild(second);
    // The first view can stay, since m_instrument lives until cleanup() has taken down the root.
    m_root->removeChild(third);
}

} // namespace InstrumentViewCases

using InstrumentViewCases::TestInstrumentView;
QUILLON_TEST(TestInstrumentView)
#include "tst_instrumentview.moc"
