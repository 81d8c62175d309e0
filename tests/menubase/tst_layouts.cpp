/*
 * Checks how the layout managers share a widget's width or height among its children, and how
 * spacers, lines and filled panels measure and paint. Most tests follow one path: children are
 * created under a parent Widget, a layout manager is set on it, doLayout() runs, and the bounds it
 * wrote into the children are compared with worked numbers. Table-driven tests take their rows
 * from the slot of the same name ending in _data. Two tests check limits instead of exact numbers,
 * one of them with pseudo-random sizes. Neighbouring children stand 4 pixels apart, which is part
 * of nearly every expected position.
 */
#include "menubasetest.h"
#include "testregistry.h"

#include "menubase/expandingspacer.h"
#include "menubase/filledgroup.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/horizontalline.h"
#include "menubase/horizontalpercentlayout.h"
#include "menubase/horizontalspacer.h"
#include "menubase/parenthorizontalpercentspacer.h"
#include "menubase/verticallayout.h"
#include "menubase/verticalline.h"
#include "menubase/verticalspacer.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Children of a test layout, written as tokens: "F20" fixed with extent 20 along the
// layout, "E2" flexible with stretch 2.
void addChildren(Widget& parent, const QString& spec, bool horizontal)
{
    // SkipEmptyParts matters for the rows without children: splitting an empty string would
    // otherwise give one empty token, and that would become a flexible child.
    for (const QString& token : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The child joins the parent through its constructor, and placement() reads the children
        // back by index, so the order of the tokens is also the order of the expected placements.
        auto* child = new Widget(0, 0, 0, 0, &parent);
        // "F20" gives 20 and "E2" gives 2. toInt() returns 0 for text that is no number, so a
        // mistyped token becomes an extent or stretch of 0 without any message.
        const int number = token.mid(1).toInt();
        if (token.startsWith(QLatin1Char('F'))) {
            if (horizontal) {
                child->setHorizontalSizePolicy(SizePolicyFixed);
                child->setWidth(number);
            } else {
                child->setVerticalSizePolicy(SizePolicyFixed);
                child->setHeight(number);
            }
        } else if (horizontal) {
            // A token with any first letter but F ends up flexible. Such a child was created with
            // extent 0, so a larger extent found later was set by the layout.
            child->setHorizontalStretch(float(number));
        } else {
            child->setVerticalStretch(float(number));
        }
    }
}

// The two plain kinds are compared whole and every other text is taken for a percent layout. The
// callers pass the new object straight to setLayout().
LayoutManager* makeLayout(const QString& kind, int border)
{
    if (kind == QLatin1String("vertical"))
        return new VerticalLayout(border, border, border, border);
    if (kind == QLatin1String("horizontal"))
        return new HorizontalLayout(border, border, border, border);
    // The word "percent" has 7 letters, so mid(7) of "percent40" leaves "40".
    return new HorizontalPercentLayout(kind.mid(7).toInt(), border, border, border, border);
}

// "position+extent" along the layout for every child.
QString placement(Widget& parent, bool horizontal)
{
    // A child at 30 with extent 20 becomes "30+20". One string for all children means a failed
    // comparison shows the whole row of bounds at once.
    QStringList placed;
    for (int i = 0; i < parent.getChildCount(); ++i) {
        Widget* child = parent.getChild(i);
        placed.append(horizontal ? QStringLiteral("%1+%2").arg(child->getX0()).arg(child->getWidth())
                                 : QStringLiteral("%1+%2").arg(child->getY0()).arg(child->getHeight()));
    }
    return placed.join(QLatin1Char(' '));
}

// Deterministic numbers for the random layouts.
class LayoutRandom
{
public:
    // Both ends are included, and low must not be above high. range(-20, 400) takes a remainder by
    // 421, which is 0 to 420, and adds -20.
    int range(int low, int high)
    {
        // A linear congruential step. It relies on unsigned 64-bit arithmetic wrapping around, so
        // the type must stay unsigned.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the shift keeps the
        // upper 31 bits.
        return low + int((m_state >> 33) % quint64(high - low + 1));
    }

private:
    // With a fixed start value every run draws the same sequence, so the round number in a failure
    // message is enough to reproduce it.
    quint64 m_state = 12345;
};

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data is not a test itself
// but fills the table for the slot it is named after, so the two names must change together.
class TestLayouts : public QObject
{
    Q_OBJECT

private slots:
    void placesChildren_data();
    void placesChildren();
    void measures_data();
    void measures();
    void crossAxisTakesInnerExtent_data();
    void crossAxisTakesInnerExtent();
    void nestedLayoutsReportTheirMeasure();
    void flexibleExtentsStaySound();
    void thousandChildren();
    void percentSpacer_data();
    void percentSpacer();
    void spacersAndLines();
    void linesAndPanelsPaintTheme();
};

void TestLayouts::placesChildren_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("border");
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("placed");
    // Both directions share these rows because the numbers run along the layout's own axis. The
    // kind in the row name keeps the names distinct.
    for (const char* kind : {"vertical", "horizontal"}) {
        const QString k = QString::fromLatin1(kind);
        // Borders take 12, two gaps 8 and the fixed child 20, which leaves 60. Stretch 1 and 2
        // split that into 20 and 40.
        QTest::addRow("%s: worked, 100", kind) << k << 100 << 6 << "F20 E1 E2" << "6+20 30+20 54+40";
        // Now 61 pixels are left: the shares 20.3 and 40.7 are cut to 20 and 40, and the spare
        // pixel goes to the first flexible child.
        QTest::addRow("%s: worked, 101", kind) << k << 101 << 6 << "F20 E1 E2" << "6+20 30+21 55+40";
        // 80 pixels for three children give 26 each, 78 in all; the two spare pixels go to the
        // first two.
        QTest::addRow("%s: worked, three alike", kind) << k << 100 << 6 << "E1 E1 E1" << "6+27 37+27 68+26";
        QTest::addRow("%s: stretch 2 beside 1", kind) << k << 100 << 0 << "E2 E1" << "0+64 68+32";
        QTest::addRow("%s: fixed only, not filling", kind) << k << 100 << 6 << "F20 F10" << "6+20 30+10";
        QTest::addRow("%s: no children", kind) << k << 100 << 6 << "" << "";
        // Sound where the first pass totals 0: equal shares, spare pixels to the first.
        QTest::addRow("%s: every stretch 0", kind) << k << 100 << 0 << "E0 E0" << "0+48 52+48";
        // A child that gets nothing still takes its gap, so the second one starts at 4 and has 96.
        QTest::addRow("%s: stretch 0 beside 1", kind) << k << 100 << 0 << "E0 E1" << "0+0 4+96";
        // Two gaps use 8 of the 10 pixels. The other 2 go to the first two children, and the last
        // one is placed at 10 with nothing.
        QTest::addRow("%s: less room than children", kind) << k << 10 << 0 << "E1 E1 E1" << "0+1 5+1 10+0";
        // Fixed children overflowing the widget leave the flexible ones 0, never less.
        QTest::addRow("%s: fixed overflow", kind) << k << 30 << 6 << "F40 E1 E1" << "6+40 50+0 54+0";
        QTest::addRow("%s: negative extent", kind) << k << -50 << 0 << "E1 E2" << "0+0 4+0";
    }
    // The percentage is taken from the whole width, borders included: 40 % of 300 is 120, where
    // the inner 298 would give 119. The second child starts at 1 + 120 + 4 = 125 and ends at the
    // right border, 299.
    QTest::newRow("percent: 300, 40 %") << "percent40" << 300 << 1 << "E1 E1" << "1+120 125+174";
    // With no flexible child besides the first, the percentage is not applied and the first child
    // gets 0, even though there is room.
    QTest::newRow("percent: no other flexible") << "percent40" << 300 << 1 << "E1 F50 F30" << "1+0 5+50 59+30";
    QTest::newRow("percent: fixed between") << "percent40" << 300 << 1 << "E1 F50 E1" << "1+120 125+50 179+120";
    // 40 % of 301 is cut to 120. Borders, gaps and that child leave 171 pixels, shared as 86 and
    // 85.
    QTest::newRow("percent: remainder to first") << "percent40" << 301 << 1 << "E1 E1 E1" << "1+120 125+86 215+85";
    // The first child's own fixed width of 10 gives way to the percentage.
    QTest::newRow("percent: fixed first child") << "percent40" << 300 << 1 << "F10 E1" << "1+120 125+174";
    QTest::newRow("percent: too narrow") << "percent40" << 10 << 1 << "E1 E1" << "1+4 9+0";
    // 250 % is held to the widget's width of 100, so the other child starts beyond it, at 104,
    // with nothing.
    QTest::newRow("percent: over 100") << "percent250" << 100 << 0 << "E1 E1" << "0+100 104+0";
    QTest::newRow("percent: no children") << "percent40" << 300 << 1 << "" << "";
}

void TestLayouts::placesChildren()
{
    QFETCH(QString, kind);
    QFETCH(int, extent);
    QFETCH(int, border);
    QFETCH(QString, children);
    QFETCH(QString, placed);
    // Both "horizontal" and the percent kinds run along the width. The other side is 50 and does
    // not enter the comparison.
    const bool horizontal = kind != QLatin1String("vertical");
    Widget parent(0, 0, horizontal ? extent : 50, horizontal ? 50 : extent, nullptr);
    addChildren(parent, children, horizontal);
    parent.setLayout(makeLayout(kind, border));
    parent.doLayout();
    QCOMPARE(placement(parent, horizontal), placed);
    // Nothing is kept between runs: the same input gives the same bounds.
    parent.doLayout();
    QCOMPARE(placement(parent, horizontal), placed);
}

void TestLayouts::measures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("withChildren");
    QTest::addColumn<int>("layoutWidth");
    QTest::addColumn<int>("layoutHeight");
    QTest::addColumn<bool>("horizontalFixed");
    QTest::addColumn<bool>("verticalFixed");
    // Borders 2, 3, 5, 7; children: 30 x 20 fixed both ways, one flexible both ways,
    // one 10 high fixed only vertically.
    QTest::newRow("vertical, empty") << "vertical" << false << 7 << 6 << false << true;
    // The measure counts one gap fewer than there are children, so an empty layout loses 4: 2 + 5
    // - 4 = 3 along the axis. Along the axis it is fixed because no child is flexible there;
    // across it is flexible because no child is fixed there.
    QTest::newRow("horizontal, empty") << "horizontal" << false << 3 << 10 << true << false;
    // Height: 20 + 10 for the fixed children, 8 for two gaps, 3 + 7 for the borders. Width: 30,
    // the widest fixed child, and 2 + 5. One flexible child makes the height flexible, while one
    // fixed child is enough to make the width fixed.
    QTest::newRow("vertical") << "vertical" << true << 37 << 48 << true << false;
    // Along the row 30 + 8 + 7 = 45. The third child's width of 50 stays out because that child is
    // fixed only vertically.
    QTest::newRow("horizontal") << "horizontal" << true << 45 << 30 << false << true;
    QTest::newRow("percent") << "percent40" << true << 45 << 30 << false << true;
}

void TestLayouts::measures()
{
    QFETCH(QString, kind);
    QFETCH(bool, withChildren);
    QFETCH(int, layoutWidth);
    QFETCH(int, layoutHeight);
    QFETCH(bool, horizontalFixed);
    QFETCH(bool, verticalFixed);
    Widget parent(0, 0, 100, 100, nullptr);
    if (withChildren) {
        auto* both = new Widget(0, 0, 30, 20, &parent);
        both->setHorizontalSizePolicy(SizePolicyFixed);
        both->setVerticalSizePolicy(SizePolicyFixed);
        // This child keeps flexible policies, so its 99 x 99 must not show up in any measure.
        new Widget(0, 0, 99, 99, &parent);
        auto* tall = new Widget(0, 0, 50, 10, &parent);
        tall->setVerticalSizePolicy(SizePolicyFixed);
    }
    LayoutManager* layout = makeLayout(kind, 0);
    // Replaces the zero borders from makeLayout(). Four different values tell the sides apart: the
    // first and third add up to 7 horizontally, the second and fourth to 10 vertically.
    layout->setBorder(2, 3, 5, 7);
    parent.setLayout(layout);
    QCOMPARE(layout->getLayoutWidth(), layoutWidth);
    QCOMPARE(layout->getLayoutHeight(), layoutHeight);
    QCOMPARE(layout->isHorizontalFixed(), horizontalFixed);
    QCOMPARE(layout->isVerticalFixed(), verticalFixed);
}

void TestLayouts::crossAxisTakesInnerExtent_data()
{
    QTest::addColumn<bool>("withFixedWidths");
    QTest::addColumn<int>("innerWidth");
    // Without a fixed child the widget's own width counts; with some, their widest.
    QTest::newRow("flexible children") << false << 190;
    QTest::newRow("fixed children") << true << 80;
}

void TestLayouts::crossAxisTakesInnerExtent()
{
    QFETCH(bool, withFixedWidths);
    QFETCH(int, innerWidth);
    Widget parent(0, 0, 200, 300, nullptr);
    // The child of width 0 stays flexible in both rows. With fixed widths it still gets 80, and
    // the fixed child of 30 is widened to 80 as well.
    for (int width : {30, 80, 0}) {
        auto* child = new Widget(0, 0, width, 0, &parent);
        child->setVerticalSizePolicy(SizePolicyFixed);
        child->setHeight(10);
        if (withFixedWidths && width > 0)
            child->setHorizontalSizePolicy(SizePolicyFixed);
    }
    parent.setLayout(new VerticalLayout(5, 5, 5, 5));
    parent.doLayout();
    for (int i = 0; i < parent.getChildCount(); ++i) {
        QCOMPARE(parent.getChild(i)->getX0(), 5);
        QCOMPARE(parent.getChild(i)->getWidth(), innerWidth);
    }
}

// A group with its own layout is one child to its parent: fixed on an axis as its layout
// says, measured as its layout measures, laid out after its parent placed it.
void TestLayouts::nestedLayoutsReportTheirMeasure()
{
    Widget page(0, 0, 300, 200, nullptr);
    auto* row = new Group(&page);
    row->setLayout(new HorizontalLayout(2, 2, 2, 2));
    auto* icon = new HorizontalSpacer(40, row);
    icon->setVerticalSizePolicy(SizePolicyFixed);
    icon->setHeight(30);
    auto* rest = new ExpandingSpacer(row);
    auto* filler = new ExpandingSpacer(&page);
    page.setLayout(new VerticalLayout(0, 0, 0, 0));
    // Asked before doLayout(), so the answers come from the children's policies and sizes, not
    // from placed bounds.
    QVERIFY(row->isVerticalFixed());
    QVERIFY(!row->isHorizontalFixed());
    QCOMPARE(row->getLayoutHeight(), 34);
    page.doLayout();
    QCOMPARE(QRect(row->getX0(), row->getY0(), row->getWidth(), row->getHeight()), QRect(0, 0, 300, 34));
    // The row is 34 high and a gap of 4 follows, so the filler starts at 38 and gets the remaining
    // 162.
    QCOMPARE(QRect(filler->getX0(), filler->getY0(), filler->getWidth(), filler->getHeight()), QRect(0, 38, 300, 162));
    QCOMPARE(QRect(icon->getX0(), icon->getY0(), icon->getWidth(), icon->getHeight()), QRect(2, 2, 40, 30));
    // Starts at 2 + 40 + 4 = 46 and ends at the right border, 298. Its height of 30 comes from the
    // icon, the only child fixed vertically.
    QCOMPARE(QRect(rest->getX0(), rest->getY0(), rest->getWidth(), rest->getHeight()), QRect(46, 2, 252, 30));
}

// Whatever the sizes and stretch factors, flexible children get extents of at least 0
// that together stay within what the fixed children and gaps leave.
void TestLayouts::flexibleExtentsStaySound()
{
    // Factors that upset a plain division by their sum: NaN and infinity spread through it, 1e30
    // swallows the small ones, and -1 can push a share below 0. The index drawn below runs from 0
    // to 7 and must follow the length of this list.
    const float stretches[] = {0.0f, 1.0f, 2.5f, -1.0f, 1e30f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(), 0.001f};
    LayoutRandom random;
    for (int round = 0; round < 500; ++round) {
        const bool horizontal = round % 2 == 1;
        const int extent = random.range(-20, 400);
        const int border = random.range(0, 8);
        Widget parent(0, 0, horizontal ? extent : 50, horizontal ? 50 : extent, nullptr);
        const int n = random.range(1, 12);
        long long fixedSum = 0;
        for (int i = 0; i < n; ++i) {
            auto* child = new Widget(0, 0, 0, 0, &parent);
            const float stretch = stretches[random.range(0, 7)];
            // About one child in three is fixed. It gets a stretch factor below too, which must
            // not take room from the flexible ones.
            if (random.range(0, 2) == 0) {
                const int size = random.range(0, 120);
                fixedSum += size;
                child->setHorizontalSizePolicy(horizontal ? SizePolicyFixed : SizePolicyExpanding);
                child->setVerticalSizePolicy(horizontal ? SizePolicyExpanding : SizePolicyFixed);
                horizontal ? child->setWidth(size) : child->setHeight(size);
            }
            horizontal ? child->setHorizontalStretch(stretch) : child->setVerticalStretch(stretch);
        }
        parent.setLayout(makeLayout(horizontal ? "horizontal" : "vertical", border));
        parent.doLayout();
        // For extent 100, border 5 and three children, one of them fixed at 20, this is 100 - 20 -
        // 10 - 8 = 62. If the fixed parts overflow, the limit is 0 and all flexible children must
        // be 0. The LL suffixes give std::max two arguments of one type.
        const long long available = std::max(0LL, extent - fixedSum - 2 * border - (n - 1) * 4LL);
        long long flexibleSum = 0;
        for (int i = 0; i < n; ++i) {
            Widget* child = parent.getChild(i);
            const bool fixed = horizontal ? child->isHorizontalFixed() : child->isVerticalFixed();
            const int size = horizontal ? child->getWidth() : child->getHeight();
            QVERIFY2(size >= 0, qPrintable(QStringLiteral("round %1, child %2: %3").arg(round).arg(i).arg(size)));
            if (!fixed)
                flexibleSum += size;
        }
        QVERIFY2(flexibleSum <= available, qPrintable(QStringLiteral("round %1: %2 > %3").arg(round).arg(flexibleSum).arg(available)));
    }
}

void TestLayouts::thousandChildren()
{
    // The 999 gaps alone need 3996 pixels. At 100 nothing is left for the children; at 20000 they
    // share 16002.
    for (int extent : {100, 20000}) {
        Widget parent(0, 0, 50, extent, nullptr);
        for (int i = 0; i < 1000; ++i) {
            auto* child = new Widget(0, 0, 0, 0, &parent);
            child->setVerticalStretch(float(i % 3));
        }
        parent.setLayout(new VerticalLayout(1, 1, 1, 1));
        parent.doLayout();
        long long total = 0;
        int previousY = -1;
        for (int i = 0; i < 1000; ++i) {
            Widget* child = parent.getChild(i);
            QVERIFY(child->getHeight() >= 0);
            // Strictly increasing even for children of height 0, because the gap still moves the
            // next one on.
            QVERIFY(child->getY0() > previousY);
            previousY = child->getY0();
            total += child->getHeight();
        }
        QVERIFY(total <= std::max(0, extent - 2 - 999 * 4));
    }
}

void TestLayouts::percentSpacer_data()
{
    QTest::addColumn<int>("parentWidth");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("width");
    // A quarter of 403 is 100.75, cut to 100.
    QTest::newRow("25 % of 403") << 403 << 25 << 100;
    QTest::newRow("40 % of 0") << 0 << 40 << 0;
    QTest::newRow("100 % of 640") << 640 << 100 << 640;
}

void TestLayouts::percentSpacer()
{
    QFETCH(int, parentWidth);
    QFETCH(int, percent);
    QFETCH(int, width);
    // The spacer is created while the parent is 1 wide. A width worked out at that moment would be
    // 0 and fail the rows that expect 100 and 640.
    Widget parent(0, 0, 1, 10, nullptr);
    auto* spacer = new ParentHorizontalPercentSpacer(percent, &parent);
    // Always from the parent's current width.
    parent.setWidth(parentWidth);
    QCOMPARE(spacer->getWidth(), width);
    QCOMPARE(spacer->getLayoutWidth(), width);
    QVERIFY(spacer->isHorizontalFixed());
    ParentHorizontalPercentSpacer orphan(percent, nullptr);
    QCOMPARE(orphan.getWidth(), 0);
}

void TestLayouts::spacersAndLines()
{
    MenuBaseTest::ThemeScope theme(480);
    Widget row(0, 0, 200, 40, nullptr);
    auto* gap = new HorizontalSpacer(12, &row);
    auto* line = new VerticalLine(&row, 2);
    auto* fill = new ExpandingSpacer(&row);
    row.setLayout(new HorizontalLayout(0, 0, 0, 0));
    // The two fixed widths and two gaps; the flexible spacer adds nothing.
    QCOMPARE(row.getLayoutWidth(), 12 + 2 + 8);
    QVERIFY(gap->isHorizontalFixed() && !gap->isVerticalFixed());
    QVERIFY(line->isHorizontalFixed());
    QVERIFY(!fill->isHorizontalFixed() && !fill->isVerticalFixed());
    row.doLayout();
    // The line starts after the spacer and one gap, 12 + 4, and takes the full height of 40
    // because no child of the row is fixed vertically.
    QCOMPARE(QRect(line->getX0(), line->getY0(), line->getWidth(), line->getHeight()), QRect(16, 0, 2, 40));
    QCOMPARE(fill->getWidth(), 200 - 12 - 2 - 8);

    Widget column(0, 0, 40, 200, nullptr);
    auto* space = new VerticalSpacer(7, &column);
    auto* rule = new HorizontalLine(&column, 3);
    column.setLayout(new VerticalLayout(0, 0, 0, 0));
    QCOMPARE(column.getLayoutHeight(), 7 + 3 + 4);
    QVERIFY(space->isVerticalFixed() && !space->isHorizontalFixed());
    column.doLayout();
    QCOMPARE(QRect(rule->getX0(), rule->getY0(), rule->getWidth(), rule->getHeight()), QRect(0, 11, 40, 3));
}

void TestLayouts::linesAndPanelsPaintTheme()
{
    MenuBaseTest::ThemeScope theme(480);
    const QColor label = g_menuFrame->getLabelBackgroundColor();
    Widget screen(0, 0, 120, 80, nullptr);
    auto* panel = new FilledGroup(&screen);
    panel->setBounds(10, 10, 100, 60);
    auto* line = new HorizontalLine(panel, 2);
    // Bounds are relative to the parent: inside a panel at (10, 10) this line covers x 30 to 89
    // and y 40 to 41 of the picture.
    line->setBounds(20, 30, 60, 2);
    auto* upright = new VerticalLine(panel, 3);
    upright->setBounds(5, 5, 3, 20);
    const QImage image = MenuBaseTest::paintOnto(screen, 120, 80);
    using MenuBaseTest::colourAt;
    // The panel: window colour inside, frame pen along the edges, rounded corners.
    QCOMPARE(colourAt(image, 60, 20), g_menuFrame->getWindowBackgroundColor());
    const QColor frame = g_menuFrame->getWindowFramePen().color();
    // A pen drawn along an edge may land on the pixel at either side of it, so both are accepted.
    QVERIFY(colourAt(image, 60, 9) == frame || colourAt(image, 60, 10) == frame);
    QVERIFY(colourAt(image, 9, 40) == frame || colourAt(image, 10, 40) == frame);
    // The corner pixel lies outside the rounding and still shows the white ground.
    QCOMPARE(colourAt(image, 10, 10), QColor(Qt::white));
    // Lines in the label colour, placed under their parent.
    QCOMPARE(colourAt(image, 50, 40), label);
    QCOMPARE(colourAt(image, 50, 41), label);
    QCOMPARE(colourAt(image, 50, 42), g_menuFrame->getWindowBackgroundColor());
    // The upright line is 3 wide from x 15, so 17 is its last column and 18 is panel again.
    QCOMPARE(colourAt(image, 17, 20), label);
    QCOMPARE(colourAt(image, 18, 20), g_menuFrame->getWindowBackgroundColor());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QUILLON_TEST(TestLayouts)
#include "tst_layouts.moc"
