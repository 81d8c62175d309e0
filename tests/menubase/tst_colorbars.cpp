/*
 * Checks row by row how MenuBar and ColorBar paint themselves. Each painting test puts one bar at
 * a fixed place in a 60 by 60 parent, paints the parent into an image and reads the colours down
 * the bar's middle column. These are compared with palette entries, menu frame colours or plain
 * white. Qt Test runs initTestCase first, so the palettes are filled before a test looks up a
 * colour.
 */
#include "menubasetest.h"
#include "testregistry.h"

#include "config/schemecolor.h"
#include "datamodel/instrumentcolorattribute.h"
#include "instrument/barattribute.h"
#include "menubase/colorbar.h"
#include "menubase/menubar.h"

#include <QTest>

#include <vector>

namespace {

constexpr int BarX = 10;
constexpr int BarY = 10;
constexpr int BarWidth = 20;
// The segment tests write out their row ranges, such as 16-23 for the last segment, for this
// height; a new height means recounting them.
constexpr int BarHeight = 24;

// The colour of each row of the bar, read down its middle column.
QList<QColor> barRows(Widget& parent)
{
    const QImage image = MenuBaseTest::paintOnto(parent, 60, 60);
    QList<QColor> rows;
    // Rows count from the bar's top edge, so y = 23 reads image pixel (20, 33).
    for (int y = 0; y < BarHeight; ++y)
        rows.append(MenuBaseTest::colourAt(image, BarX + BarWidth / 2, BarY + y));
    return rows;
}

void placeBar(Widget* bar)
{
    bar->setBounds(BarX, BarY, BarWidth, BarHeight);
}

QColor palette(int index)
{
    return getQtInstrumentColor(index);
}

} // namespace

class TestColorBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void menuBarSegments_data();
    void menuBarSegments();
    void colorBarSegments();
    void emptyColorBarDrawsOutlineOnly_data();
    void emptyColorBarDrawsOutlineOnly();
};

void TestColorBars::initTestCase()
{
    // Another test in the same program may have filled the palettes already.
    if (getInstrumentColorCount() == 0)
        initColorPalettes();
}

void TestColorBars::menuBarSegments_data()
{
    QTest::addColumn<int>("peakhold");
    QTest::newRow("peak hold in the palette") << 7;
    QTest::newRow("peak hold follows the zone") << -1;
}

// Rows 0-3 background, 4-7 peak hold, 8-11 over, 12-15 operation, 16-23 normal; the
// outline covers row 0.
void TestColorBars::menuBarSegments()
{
    QFETCH(int, peakhold);
    MenuBaseTest::ThemeScope theme(480);
    // Declared before parent and so destroyed after it: the menu bar's attribute outlives the
    // widget tree.
    BarAttribute bar;
    bar.setPeakholdColorIndex(peakhold);
    Widget parent(0, 0, 60, 60, nullptr);
    auto* menuBar = new MenuBar(&parent, &bar, BarWidth);
    QCOMPARE(menuBar->getWidth(), BarWidth);
    QVERIFY(menuBar->isHorizontalFixed());
    QVERIFY(!menuBar->isVerticalFixed());
    placeBar(menuBar);
    // With -1 the peak hold rows have no palette entry and show the frame's label background
    // instead.
    const QColor peakColour = peakhold == -1 ? g_menuFrame->getLabelBackgroundColor() : palette(7);
    QList<QColor> expected;
    expected << g_menuFrame->getTextColor();
    for (int y = 1; y < BarHeight; ++y) {
        if (y < 4)
            expected << palette(1);
        else if (y < 8)
            expected << peakColour;
        else if (y < 12)
            expected << palette(28);
        else if (y < 16)
            expected << palette(29);
        else
            expected << palette(13);
    }
    QCOMPARE(barRows(parent), expected);
}

void TestColorBars::colorBarSegments()
{
    MenuBaseTest::ThemeScope theme(480);
    const int indices[5] = {3, 5, 9, 12, 20};
    // Sized once and never grown, because colours keeps pointers to the elements.
    std::vector<InstrumentColorAttribute> settings(5);
    std::vector<InstrumentColorAttribute*> colours;
    for (int i = 0; i < 5; ++i) {
        settings[size_t(i)].setValue(indices[i]);
        colours.push_back(&settings[size_t(i)]);
    }
    Widget parent(0, 0, 60, 60, nullptr);
    placeBar(new ColorBar(&parent, &colours, BarWidth));
    const QList<QColor> rows = barRows(parent);
    // Segments of 4, 4, 4, 4 and 8 rows.
    const int firstRows[5] = {0, 4, 8, 12, 16};
    const int lastRows[5] = {3, 7, 11, 15, 23};
    for (int i = 0; i < 5; ++i) {
        // Row 0 belongs to the outline, so the first segment is checked on rows 1-3 only.
        for (int y = qMax(1, firstRows[i]); y <= lastRows[i]; ++y)
            QCOMPARE(rows[y], palette(indices[i]));
    }
}

void TestColorBars::emptyColorBarDrawsOutlineOnly_data()
{
    QTest::addColumn<bool>("withVector");
    QTest::newRow("empty vector") << true;
    QTest::newRow("no vector") << false;
}

void TestColorBars::emptyColorBarDrawsOutlineOnly()
{
    QFETCH(bool, withVector);
    MenuBaseTest::ThemeScope theme(480);
    std::vector<InstrumentColorAttribute*> none;
    Widget parent(0, 0, 60, 60, nullptr);
    // A null list and an empty one must paint the same picture.
    placeBar(new ColorBar(&parent, withVector ? &none : nullptr, BarWidth));
    const QList<QColor> rows = barRows(parent);
    QCOMPARE(rows.first(), g_menuFrame->getTextColor());
    for (int y = 1; y < BarHeight; ++y)
        QCOMPARE(rows[y], QColor(Qt::white));
}

QUILLON_TEST(TestColorBars)
#include "tst_colorbars.moc"
