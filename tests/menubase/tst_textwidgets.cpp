/*
 * Renders the menu's text widgets into images and probes the pixels, so that heights, line
 * positions, colours and the slanted label background are pinned down by numbers. Apart from the
 * last test, a ThemeScope comes first, because the sizes and the colours read from g_menuFrame go
 * with it; the widgets are then hung under a plain parent, sized and, where pixels matter, painted
 * with it. The last test uses the whole harness instead, as it watches the frame loop's repaint
 * count.
 */
#include "menubasetest.h"
#include "menutestharness.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "menubase/expandingspacer.h"
#include "menubase/label.h"
#include "menubase/leftlabel.h"
#include "menubase/subtitle.h"
#include "menubase/subtitlewithouttext.h"

#include <QTest>

#include <memory>

namespace {

// Rows of the picture in which some pixel from column fromX on has the colour.
QList<int> rowsWithColour(const QImage& image, const QColor& colour, int fromX = 0)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = fromX; x < image.width(); ++x) {
            if (QColor(image.pixel(x, y)) == colour) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

// Bounds of the pixels darker than mid grey: the text.
QRect textBounds(const QImage& image)
{
    // The rectangle starts null, and QRect's union with a null rectangle gives the other one, so
    // the first dark pixel sets the bounds. A picture without dark pixels returns a null
    // rectangle, which isEmpty() reveals.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// How the text's pixels lean: those darker than the background split into neutral
// (grey to black) and bluish ones.
struct Ink
{
    int neutral = 0;
    int bluish = 0;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor seen(image.pixel(x, y));
            if (seen.red() > 200 && seen.blue() > 200)
                continue;
            // Black gives a difference of 0 and counts as neutral; pure blue gives 255 and counts
            // as bluish. Smoothed edges of blue text on white, such as (180, 180, 255) with a
            // difference of 75, fall between the limits and count as neither, so they cannot spoil
            // a check for zero.
            if (seen.blue() - seen.red() > 100)
                ++ink.bluish;
            else if (qAbs(seen.blue() - seen.red()) < 20)
                ++ink.neutral;
        }
    }
    return ink;
}

} // namespace

class TestTextWidgets : public QObject
{
    Q_OBJECT

private slots:
    void heightsFollowButtonHeight_data();
    void heightsFollowButtonHeight();
    void subtitleLines_data();
    void subtitleLines();
    void leftLabelShape();
    void labelColour();
    void outsideClipPaintsNothing_data();
    void outsideClipPaintsNothing();
    void textChangesAskForRepaint();
};

void TestTextWidgets::heightsFollowButtonHeight_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("height");
    // At a button height of 48 a Subtitle takes two thirds, 32, and a SubtitleWithoutText one
    // third, 16.
    QTest::newRow("Label") << "Label" << 48;
    QTest::newRow("Subtitle") << "Subtitle" << 32;
    QTest::newRow("SubtitleWithoutText") << "SubtitleWithoutText" << 16;
}

void TestTextWidgets::heightsFollowButtonHeight()
{
    QFETCH(QString, kind);
    QFETCH(int, height);
    MenuBaseTest::ThemeScope theme(750);
    QCOMPARE(g_menuFrame->getButtonHeight(), 48);
    Widget parent(0, 0, 200, 100, nullptr);
    Widget* widget = nullptr;
    if (kind == QLatin1String("Label"))
        widget = new Label(&parent, "text", Qt::AlignLeft);
    else if (kind == QLatin1String("Subtitle"))
        widget = new Subtitle(&parent, "text");
    else
        widget = new SubtitleWithoutText(&parent);
    QCOMPARE(widget->getHeight(), height);
    QCOMPARE(widget->getLayoutHeight(), height);
    QVERIFY(widget->isVerticalFixed());
    QVERIFY(!widget->isHorizontalFixed());
}

void TestTextWidgets::subtitleLines_data()
{
    QTest::addColumn<bool>("withText");
    QTest::addColumn<QList<int>>("lineRows");
    // The Subtitle is 32 high at this theme, so rows 30 and 31 are its last two. Without text the
    // height is 16 and the line starts at row 8, halfway down.
    QTest::newRow("Subtitle") << true << QList<int>{30, 31};
    QTest::newRow("SubtitleWithoutText") << false << QList<int>{8, 9};
}

void TestTextWidgets::subtitleLines()
{
    QFETCH(bool, withText);
    QFETCH(QList<int>, lineRows);
    MenuBaseTest::ThemeScope theme(750);
    Widget parent(0, 0, 200, 40, nullptr);
    Widget* widget = withText ? static_cast<Widget*>(new Subtitle(&parent, "Audio"))
                              : static_cast<Widget*>(new SubtitleWithoutText(&parent));
    widget->setWidth(200);
    const QImage image = MenuBaseTest::paintOnto(parent, 200, 40);
    // Right of the text, whose smoothed edges might hit the colour by chance.
    QCOMPARE(rowsWithColour(image, g_menuFrame->getLabelBackgroundColor(), 150), lineRows);
    // The line runs across the whole widget.
    QCOMPARE(MenuBaseTest::colourAt(image, 0, lineRows.first()), g_menuFrame->getLabelBackgroundColor());
    QCOMPARE(MenuBaseTest::colourAt(image, 199, lineRows.last()), g_menuFrame->getLabelBackgroundColor());
    if (withText) {
        // This works only while the line's colour is lighter than the limit in textBounds; a
        // darker one would stretch the bounds to column 0 and row 31 and fail both checks.
        const QRect text = textBounds(image);
        QVERIFY(text.left() >= 5);
        QVERIFY(text.bottom() < 30);
    }
}

// A 300 x 40 row at 40 %: the label's area is 120 wide, the background covers the upper
// half and, below, only the part right of a slant from (120, 40) to (100, 20).
void TestTextWidgets::leftLabelShape()
{
    MenuBaseTest::ThemeScope theme(480);
    Widget parent(0, 0, 300, 40, nullptr);
    auto* row = new LeftLabel(&parent, "Gain", 40);
    auto* control = new ExpandingSpacer(row);
    row->setBounds(0, 0, 300, 40);
    row->doLayout();
    Widget* area = row->getChild(0);
    // The area is inset by one pixel at the top left and is 40 - 2 = 38 high; its width of 120 is
    // 40 % of the full 300. The control starts 4 pixels after it, at 1 + 120 + 4 = 125, and ends
    // at 125 + 174 = 299, one pixel short of the row's edge.
    QCOMPARE(QRect(area->getX0(), area->getY0(), area->getWidth(), area->getHeight()), QRect(1, 1, 120, 38));
    QCOMPARE(control->getX0(), 125);
    QCOMPARE(control->getWidth(), 174);

    const QImage image = MenuBaseTest::paintOnto(parent, 300, 40);
    const QColor background = g_menuFrame->getLabelBackgroundColor();
    const QColor white(Qt::white);
    using MenuBaseTest::colourAt;
    struct Probe
    {
        int x;
        int y;
        bool covered;
    };
    // Each probe has to be exactly the background or exactly white. The points near the slant keep
    // at least three pixels away from it, as a smoothed edge pixel would match neither.
    const Probe probes[] = {
        {60, 5, true},    // upper half over the label
        {60, 30, false},  // lower half under the label
        {200, 30, true},  // lower half under the controls
        {95, 25, false},  // left of the slant, which is at x 105 on row 25
        {110, 25, true},  // right of it
        {112, 35, false}, // the slant is at x 115 on row 35
        {119, 35, true},
        {10, 25, false},  // under the label, near the row's left edge
        {150, 39, true},  // the last row under the controls
    };
    for (const Probe& probe : probes) {
        const QColor seen = colourAt(image, probe.x, probe.y);
        QVERIFY2(probe.covered ? seen == background : seen == white,
                 qPrintable(QStringLiteral("(%1, %2): %3").arg(probe.x).arg(probe.y).arg(seen.name())));
    }
    // The text lies in the upper half, centred there.
    const QRect text = textBounds(image);
    QVERIFY(!text.isEmpty());
    QVERIFY(text.left() >= 5);
    QVERIFY(text.bottom() < 20);
    QVERIFY(qAbs((text.top() + text.bottom()) / 2 - 10) <= 2);
}

void TestTextWidgets::labelColour()
{
    MenuBaseTest::ThemeScope theme(480);
    Widget parent(0, 0, 200, 30, nullptr);
    auto* label = new Label(&parent, "MMMM", Qt::AlignLeft | Qt::AlignVCenter);
    label->setWidth(200);
    const QImage plain = MenuBaseTest::paintOnto(parent, 200, 30);
    // The same label is painted twice with just the colour changed in between, so a difference in
    // ink comes from setColor alone.
    label->setColor(QColor(0, 0, 255));
    const QImage blue = MenuBaseTest::paintOnto(parent, 200, 30);
    QVERIFY(inkOf(plain).neutral > 20);
    QCOMPARE(inkOf(plain).bluish, 0);
    QVERIFY(inkOf(blue).bluish > 20);
    QCOMPARE(inkOf(blue).neutral, 0);
    QVERIFY(textBounds(plain).left() >= 5);
}

void TestTextWidgets::outsideClipPaintsNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Label") << "Label";
    QTest::newRow("LeftLabel") << "LeftLabel";
    QTest::newRow("Subtitle") << "Subtitle";
    QTest::newRow("SubtitleWithoutText") << "SubtitleWithoutText";
}

void TestTextWidgets::outsideClipPaintsNothing()
{
    QFETCH(QString, kind);
    MenuBaseTest::ThemeScope theme(480);
    Widget parent(0, 0, 200, 100, nullptr);
    Widget* widget = nullptr;
    if (kind == QLatin1String("Label"))
        widget = new Label(&parent, "Text", Qt::AlignLeft);
    else if (kind == QLatin1String("LeftLabel"))
        widget = new LeftLabel(&parent, "Text", 40);
    else if (kind == QLatin1String("Subtitle"))
        widget = new Subtitle(&parent, "Text");
    else
        widget = new SubtitleWithoutText(&parent);
    widget->setBounds(0, 0, 100, 30);
    widget->doLayout();
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The widget ends at row 29 and the clip begins at row 50. QPainter itself holds back ordinary
    // drawing outside the clip, so what would show up in the picture is a widget that sets a clip
    // of its own in place of this one instead of intersecting with it.
    painter.setClipRect(QRect(0, 50, 200, 50));
    parent.paintRecursive(&painter);
    painter.setClipping(false);
    painter.end();
    QImage untouched(200, 100, QImage::Format_ARGB32);
    untouched.fill(Qt::white);
    QCOMPARE(image, untouched);
}

// setText asks the frame loop to repaint the label; setColor waits for the next paint.
void TestTextWidgets::textChangesAskForRepaint()
{
    TestSupport::MenuTestHarness menu;
    auto* label = new Label(menu.frame(), "Before", Qt::AlignLeft | Qt::AlignVCenter);
    auto* subtitle = new Subtitle(menu.frame(), "Heading");
    label->setBounds(10, 10, 200, 30);
    subtitle->setBounds(10, 60, 200, 20);
    menu.layOut();
    // This step has to bring the count to 0 after the widgets are created and laid out, so that a
    // later 3 can come only from setText.
    menu.step();
    QCOMPARE(menu.instruments()->getMenuRepaintCount(), 0);
    label->setColor(Qt::red);
    QCOMPARE(menu.instruments()->getMenuRepaintCount(), 0);
    label->setText("After");
    QCOMPARE(menu.instruments()->getMenuRepaintCount(), 3);
    // One step takes the count from 3 back to 0. It has to be 0 before the subtitle changes, or
    // the 3 left over from the label would hide a missing request.
    menu.step();
    QCOMPARE(menu.instruments()->getMenuRepaintCount(), 0);
    subtitle->setText("Other heading");
    QCOMPARE(menu.instruments()->getMenuRepaintCount(), 3);
    menu.step();
    QVERIFY(menu.find("After"));
    QVERIFY(menu.find("Other heading"));
    QVERIFY(!menu.find("Before"));
}

QUILLON_TEST(TestTextWidgets)
#include "tst_textwidgets.moc"
