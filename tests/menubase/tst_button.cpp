/*
 * Paints buttons into the shared frame buffer and reads the pixels back, so layout, inversion,
 * text colour and press feedback are judged by what was really drawn. The tests that paint create
 * a MenuTestHarness first, then a ButtonScreen or a bare root, and measure the copied rectangle
 * with buttonInk() or countColour(). Labels come either from the button's constructor or from an
 * Action bound with setAction(). The callback tests read a shared run log, which they clear before
 * any input and check only after menu.step().
 */
#include "actiontest.h"
#include "menutestharness.h"
#include "testregistry.h"

#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "menubase/button.h"
#include "view/framebuffer.h"

#include <QTest>

#include <algorithm>
#include <memory>

using ActionTest::logging;
using ActionTest::runLog;
using TestSupport::MenuTestHarness;

namespace {

// ButtonScreen gives its button this size unless told otherwise. The bands of 22 rows (two of them
// fill 44 of the 46), the middle row 23 and the gallery's grid of 130 by 56 pixels all depend on
// it.
constexpr int PictureWidth = 120;
constexpr int PictureHeight = 46;

// What the button copied into the frame buffer at its place in one paint.
QImage buttonPicture(Button& button)
{
    button.paintUpdateFramebuffer();
    // Wraps g_fb without copying it. A pixel takes 4 bytes, so a line is four times the x
    // resolution long.
    const QImage screen(reinterpret_cast<const uchar*>(g_fb), g_physical_screen_x_res, g_physical_screen_y_res,
                        g_physical_screen_x_res * 4, QImage::Format_ARGB32);
    // copy() detaches the result from the frame buffer. A picture taken earlier keeps its pixels
    // when the button is painted again, which the comparisons of two pictures rely on.
    return screen.copy(button.getScreenX0(), button.getScreenY0(), button.getWidth(), button.getHeight());
}

// Where a picture shows anything but its shape and the background around it, within
// a band of rows, and how much of that area is exactly the text colour: close to all
// of it for an inverted run's box, a small part for plain glyphs.
struct ButtonInk
{
    // Stays empty when the band holds nothing but shape and background; the share below then stays
    // 0.
    QRect bounds;
    // Exact matches divided by the area of bounds, from 0.0 to 1.0: 60 matching pixels in a box of
    // 10 by 8 give 0.75.
    double textColourShare = 0.0;
};

// Goes over the band twice: first to find the bounds of the ink, then to count the exact text
// pixels inside them. The rows run from top to bottom - 1 and must lie within the picture. A
// blended glyph edge counts as ink but not as text colour, which keeps the share of plain glyphs
// low.
ButtonInk buttonInk(const QImage& picture, int top, int bottom, const QColor& shape, const QColor& text)
{
    const QRgb background = getQColorSchemeColor(SchemeColor1).rgb();
    ButtonInk ink;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // QColor::rgb() always has an alpha of 255, the frame buffer's fourth byte need not.
            // Forcing it to 255 lets equal colours compare equal.
            const QRgb pixel = picture.pixel(x, y) | 0xff000000u;
            // Uniting a 1 by 1 rectangle for each ink pixel leaves the smallest rectangle around
            // them all. The default QRect is null, and uniting with a null rectangle gives the
            // other one, so the first pixel needs no special case.
            if (pixel != shape.rgb() && pixel != background)
                ink.bounds |= QRect(x, y, 1, 1);
        }
    }
    // Also keeps the division below from dividing by an area of 0.
    if (ink.bounds.isEmpty())
        return ink;
    int exact = 0;
    // bottom() and right() name the last row and column inside the rectangle, hence the <= in both
    // loops.
    for (int y = ink.bounds.top(); y <= ink.bounds.bottom(); ++y) {
        for (int x = ink.bounds.left(); x <= ink.bounds.right(); ++x)
            exact += (picture.pixel(x, y) | 0xff000000u) == text.rgb() ? 1 : 0;
    }
    ink.textColourShare = double(exact) / double(ink.bounds.width() * ink.bounds.height());
    return ink;
}

// Counts exact matches, ignoring alpha as buttonInk() does; blended edge pixels are left out.
int countColour(const QImage& picture, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += (picture.pixel(x, y) | 0xff000000u) == colour.rgb() ? 1 : 0;
    }
    return count;
}

// Turns the runs of a line into one string that can be compared: inverted runs in braces, a bar
// between runs, blanks kept. A line without runs gives an empty string.
QString runsOf(const QString& line)
{
    QStringList runs;
    for (const TextPart& run : Button::breakIntoRuns(line))
        runs << (run.isInverse() ? QStringLiteral("{%1}") : QStringLiteral("%1")).arg(run.getText());
    return runs.join(QLatin1Char('|'));
}

std::shared_ptr<Action> makeAction(const QString& label)
{
    return std::make_shared<Action>(nullptr, QStringLiteral("Action"), label);
}

// A root of the instruments screen holding one button at (10, 10).
struct ButtonScreen
{
    // The root's size is read from the globals once, here, so the tests create their harness
    // before the screen.
    explicit ButtonScreen(const QString& text, int width = PictureWidth, int height = PictureHeight)
        : root(0, 0, g_graphics_width, g_graphics_height, nullptr)
        , button(new Button(10, 10, width, height, text, &root))
    {
        button->setFontSize(10);
    }
    // Must stay declared before button: members are initialised in the order of declaration, and
    // the button is constructed with this widget as its parent.
    Widget root;
    Button* button;
};

// The shape's colour while the button is released. It is looked up at each call because the
// variant rows run under different schemes.
QColor shapeColour()
{
    return getQColorSchemeColor(SchemeColor38);
}

// This colour has two uses that the tests depend on: it draws the glyphs of a plain label and
// fills the box behind an inverted run. It is also the shape's colour in the pressed picture.
QColor textColour()
{
    return getQColorSchemeColor(SchemeColor21);
}

} // namespace

// Qt Test runs a slot once for each row that its twin with the suffix _data adds. The class has no
// fields, so harness, screen and action live only as long as one run of a slot.
class TestButton : public QObject
{
    Q_OBJECT

private slots:
    void linesFillEqualBands_data();
    void linesFillEqualBands();
    void bracesMarkInvertedRuns_data();
    void bracesMarkInvertedRuns();
    void bracedRunStaysInvertedWhenSelected_data();
    void bracedRunStaysInvertedWhenSelected();
    void runsAreCentredTogether();
    void selectedCheckboxIsDrawnInverted();
    void textColourFollowsTheAction_data();
    void textColourFollowsTheAction();
    void pressShowsThePressedPicture();
    void pressOutsideIsNotTaken();
    void releaseAnywhereReleasesOnce();
    void picturesAreRenderedOnce();
    void destroyedButtonKeepsNewerLink();
    void oddInputIsDrawnSafely_data();
    void oddInputIsDrawnSafely();
    void gallery_data();
    void gallery();
};

void TestButton::linesFillEqualBands_data()
{
    MenuTestHarness::addVariantRows();
}

// Two lines on a 46-pixel button: rectangles of 22 pixels at y 0 and 22, each line
// centred horizontally and vertically in its own.
void TestButton::linesFillEqualBands()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    MenuTestHarness menu{MenuTestHarness::Orientation(orientation), MenuTestHarness::Scheme(scheme)};
    ButtonScreen screen(QStringLiteral("Reset\nLoudness"));
    const QImage picture = buttonPicture(*screen.button);
    const ButtonInk first = buttonInk(picture, 0, 22, shapeColour(), textColour());
    // This band includes the two spare rows 44 and 45, so that ink straying below the second
    // rectangle is seen and fails the check against 44.
    const ButtonInk second = buttonInk(picture, 22, PictureHeight, shapeColour(), textColour());
    QVERIFY(!first.bounds.isEmpty() && !second.bounds.isEmpty());
    QVERIFY2(first.bounds.bottom() < 22 && second.bounds.bottom() < 44, "each line stays in its rectangle");
    for (const QRect& line : {first.bounds, second.bounds}) {
        const int leftMargin = line.left();
        // Columns count from 0, so ink from column 40 to 78 has 40 free columns on the left and
        // 119 - 78 = 41 on the right. Glyphs rarely fill their text width evenly, so a small
        // difference passes.
        const int rightMargin = PictureWidth - 1 - line.right();
        QVERIFY2(qAbs(leftMargin - rightMargin) <= 3, qPrintable(QStringLiteral("margins %1 and %2")
                                                                      .arg(leftMargin)
                                                                      .arg(rightMargin)));
    }
    // The middles of the two rectangles are 0 + 11 and 22 + 11 = 33. The ink is measured rather
    // than the font's line height, so capitals and descenders may shift its middle a little.
    QVERIFY(qAbs((first.bounds.top() + first.bounds.bottom()) / 2 - 11) <= 3);
    QVERIFY(qAbs((second.bounds.top() + second.bounds.bottom()) / 2 - 33) <= 3);
    QVERIFY(screen.button->getMaxTextHeight() > 0 && screen.button->getMaxTextHeight() <= 44);

    // The same word on both lines shows the exact distance of the two rectangles.
    ButtonScreen twice(QStringLiteral("Reset\nReset"));
    const QImage same = buttonPicture(*twice.button);
    const ButtonInk upper = buttonInk(same, 0, 22, shapeColour(), textColour());
    const ButtonInk lower = buttonInk(same, 22, PictureHeight, shapeColour(), textColour());
    // Equal words have equal ink, so the glyphs' own offsets cancel out and no tolerance is
    // needed: the tops are exactly one rectangle height apart.
    QCOMPARE(lower.bounds.top() - upper.bounds.top(), 22);
    QCOMPARE(lower.bounds.left(), upper.bounds.left());
}

// The rows pin down the parsing rule. An opening brace starts an inverted run, the next closing
// brace ends it, and a run without text is dropped. A closing brace outside an inverted run and an
// opening one inside it are ordinary characters.
void TestButton::bracesMarkInvertedRuns_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("runs");
    QTest::newRow("braced word") << "{L/R}" << "{L/R}";
    QTest::newRow("middle") << "M {S} I" << "M |{S}| I";
    QTest::newRow("plain") << "M/S" << "M/S";
    QTest::newRow("lone opening") << "{" << "";
    QTest::newRow("lone closing") << "}" << "}";
    QTest::newRow("empty braces") << "{}" << "";
    // An unclosed run reaches to the end of the line. Its text is "cd"; the closing brace in the
    // expected string is added by runsOf().
    QTest::newRow("unclosed") << "ab{cd" << "ab|{cd}";
    QTest::newRow("closing first") << "a}b{c}d" << "a}b|{c}|d";
    QTest::newRow("opening inside") << "{a{b}c" << "{a{b}|c";
}

void TestButton::bracesMarkInvertedRuns()
{
    QFETCH(QString, line);
    QFETCH(QString, runs);
    QCOMPARE(runsOf(line), runs);
}

void TestButton::bracedRunStaysInvertedWhenSelected_data()
{
    MenuTestHarness::addVariantRows();
}

// "{L/R}\nM/S": only "L/R" sits on a box of the text colour, selected or not.
void TestButton::bracedRunStaysInvertedWhenSelected()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    MenuTestHarness menu{MenuTestHarness::Orientation(orientation), MenuTestHarness::Scheme(scheme)};
    // Built without text, as the label arrives with setAction().
    ButtonScreen screen{QString()};
    auto action = makeAction(QStringLiteral("{L/R}\nM/S"));
    action->setCheckbox(true);
    screen.button->setAction(action);
    const QImage plain = buttonPicture(*screen.button);
    const ButtonInk braced = buttonInk(plain, 0, 22, shapeColour(), textColour());
    const ButtonInk unbraced = buttonInk(plain, 22, PictureHeight, shapeColour(), textColour());
    QVERIFY2(braced.textColourShare > 0.6, qPrintable(QString::number(braced.textColourShare)));
    QVERIFY2(unbraced.textColourShare < 0.5, qPrintable(QString::number(unbraced.textColourShare)));

    // The action is pressed directly, not through the button, so only the selection changes and no
    // pressed picture comes into play. The braces already decide what is inverted, so the two
    // pictures must match pixel for pixel.
    action->onMousePressed();
    QVERIFY(action->isSelected());
    QCOMPARE(buttonPicture(*screen.button), plain);
}

// "M {S} I": the three runs are centred by their summed width, the box in between.
void TestButton::runsAreCentredTogether()
{
    MenuTestHarness menu;
    ButtonScreen screen(QStringLiteral("M {S} I"));
    const QImage picture = buttonPicture(*screen.button);
    const ButtonInk line = buttonInk(picture, 0, PictureHeight, shapeColour(), textColour());
    QVERIFY(qAbs(line.bounds.left() - (PictureWidth - 1 - line.bounds.right())) <= 3);
    // The box of "S": the columns wholly in the text colour at the line's middle row.
    const int middle = PictureHeight / 2;
    // The first match sets boxLeft and every match moves boxRight. Matches from column 55 to 64
    // give 55 and 64; without a match boxLeft stays -1 and the check below fails.
    int boxLeft = -1;
    int boxRight = -1;
    for (int x = 0; x < PictureWidth; ++x) {
        // The row read is the topmost one with ink. A text-coloured pixel of "M" or "I" in it
        // would widen the range beyond the box and fail the check.
        if ((picture.pixel(x, line.bounds.top()) | 0xff000000u) == textColour().rgb()) {
            boxLeft = boxLeft < 0 ? x : boxLeft;
            boxRight = x;
        }
    }
    QVERIFY2(boxLeft > line.bounds.left() + 3 && boxRight < line.bounds.right() - 3,
             qPrintable(QStringLiteral("box %1..%2 in %3..%4 at row %5")
                            .arg(boxLeft)
                            .arg(boxRight)
                            .arg(line.bounds.left())
                            .arg(line.bounds.right())
                            .arg(middle)));
}

// A checkbox label without braces is wholly inverted while selected.
void TestButton::selectedCheckboxIsDrawnInverted()
{
    MenuTestHarness menu;
    ButtonScreen screen{QString()};
    auto action = makeAction(QStringLiteral("Hold"));
    action->setCheckbox(true);
    screen.button->setAction(action);
    const QPoint inside(20, 20);
    // A full press and release toggles the checkbox, so the first pair selects and the second
    // clears. The picture is taken after the release, when the pressed picture no longer hides the
    // selection.
    QVERIFY(screen.button->mousePressed(inside.x(), inside.y()));
    screen.button->mouseReleased(inside.x(), inside.y());
    const ButtonInk selected = buttonInk(buttonPicture(*screen.button), 0, PictureHeight, shapeColour(), textColour());
    QVERIFY2(selected.textColourShare > 0.6, qPrintable(QString::number(selected.textColourShare)));

    QVERIFY(screen.button->mousePressed(inside.x(), inside.y()));
    screen.button->mouseReleased(inside.x(), inside.y());
    const ButtonInk cleared = buttonInk(buttonPicture(*screen.button), 0, PictureHeight, shapeColour(), textColour());
    QVERIFY2(cleared.textColourShare < 0.5, qPrintable(QString::number(cleared.textColourShare)));
}

void TestButton::textColourFollowsTheAction_data()
{
    QTest::addColumn<bool>("dimmed");
    QTest::addColumn<bool>("red");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << false << false << 21;
    QTest::newRow("dimmed") << true << false << 22;
    QTest::newRow("red") << false << true << 23;
    // Red wins over dimmed when both are set.
    QTest::newRow("dimmed and red") << true << true << 23;
}

void TestButton::textColourFollowsTheAction()
{
    QFETCH(bool, dimmed);
    QFETCH(bool, red);
    QFETCH(int, expected);
    MenuTestHarness menu;
    ButtonScreen screen{QString()};
    auto action = makeAction(QStringLiteral("HOLD"));
    action->setDimmed(dimmed);
    action->setRedText(red);
    screen.button->setAction(action);
    const QImage picture = buttonPicture(*screen.button);
    // Antialiased edges may pass through the other colours; the glyphs' cores show
    // the text colour.
    int mostUsed = 0;
    int mostPixels = 0;
    for (int colour : {21, 22, 23}) {
        const int pixels = countColour(picture, getQColorSchemeColor(SchemeColor(colour)));
        // A tie keeps the earlier colour, and no match at all leaves 0, which no row expects.
        if (pixels > mostPixels) {
            mostUsed = colour;
            mostPixels = pixels;
        }
    }
    QCOMPARE(mostUsed, expected);
    QVERIFY(mostPixels > 20);
}

// The pressed picture shows from the next paint and only while the button is held;
// a button without text never shows it.
void TestButton::pressShowsThePressedPicture()
{
    MenuTestHarness menu(MenuTestHarness::Landscape, MenuTestHarness::Bright);
    ButtonScreen screen(QStringLiteral("Start"));
    ButtonScreen empty{QString()};
    // The same spot in two coordinate systems: (13, 33) on the screen is (3, 23) in the button's
    // picture. So close to the left edge it meets the shape but not the centred label.
    const QPoint edge(10 + 3, 10 + PictureHeight / 2);
    QCOMPARE(buttonPicture(*screen.button).pixelColor(3, PictureHeight / 2), shapeColour());
    QVERIFY(screen.button->mousePressed(edge.x(), edge.y()));
    const QImage pressed = buttonPicture(*screen.button);
    QCOMPARE(pressed.pixelColor(3, PictureHeight / 2), getQColorSchemeColor(SchemeColor21));
    QVERIFY(countColour(pressed, getQColorSchemeColor(SchemeColor38)) > 0);
    // The corner lies outside the shape and keeps the background colour even in the pressed
    // picture.
    QCOMPARE(pressed.pixelColor(0, 0), getQColorSchemeColor(SchemeColor1));
    screen.button->mouseReleased(edge.x(), edge.y());
    QCOMPARE(buttonPicture(*screen.button).pixelColor(3, PictureHeight / 2), shapeColour());

    QVERIFY(empty.button->mousePressed(edge.x(), edge.y()));
    QVERIFY(empty.button->isPressed());
    QCOMPARE(buttonPicture(*empty.button).pixelColor(3, PictureHeight / 2), shapeColour());
}

void TestButton::pressOutsideIsNotTaken()
{
    MenuTestHarness menu;
    ButtonScreen screen{QString()};
    auto action = makeAction(QStringLiteral("Reset"));
    action->addCallback(logging(QStringLiteral("pressed")));
    screen.button->setAction(action);
    runLog().clear();
    // The button covers columns 10 to 129, so 130 is the first column past it and 9 the last
    // before it.
    QVERIFY(!screen.button->mousePressed(10 + PictureWidth, 20));
    QVERIFY(!screen.button->mousePressed(9, 20));
    QVERIFY(!screen.button->isPressed());
    // Gives a queued callback its chance to run; without this step an empty log would prove
    // nothing.
    menu.step();
    QVERIFY(runLog().isEmpty());

    QVERIFY(screen.button->mousePressed(10, 10));
    menu.step();
    QCOMPARE(runLog(), QStringList({"pressed"}));
}

// A press inside, then a release outside: the action is released once.
void TestButton::releaseAnywhereReleasesOnce()
{
    MenuTestHarness menu;
    ButtonScreen screen{QString()};
    auto action = makeAction(QStringLiteral("Reset"));
    action->addMouseReleasedCallback(logging(QStringLiteral("released")));
    screen.button->setAction(action);
    runLog().clear();
    QVERIFY(!screen.button->mouseReleased(400, 400));
    QVERIFY(screen.button->mousePressed(30, 30));
    // The result only tells that the point was outside. The button is let go and the action
    // released all the same, so the release inside that follows finds nothing left to do.
    QVERIFY(!screen.button->mouseReleased(400, 400));
    QVERIFY(!screen.button->isPressed());
    QVERIFY(!screen.button->mouseReleased(30, 30));
    menu.step();
    QCOMPARE(runLog(), QStringList({"released"}));
}

// The pictures are rendered at the first paint; a later paint only copies them, so a
// new font size shows only after the next rendering.
void TestButton::picturesAreRenderedOnce()
{
    MenuTestHarness menu;
    ButtonScreen screen{QString()};
    screen.button->setAction(makeAction(QStringLiteral("Reset")));
    QCOMPARE(screen.button->getText(), QStringLiteral("Reset"));
    // Text is measured during rendering, so the width is 0 until the first paint.
    QCOMPARE(screen.button->getMaxTextWidth(), 0);
    const QImage first = buttonPicture(*screen.button);
    const int width = screen.button->getMaxTextWidth();
    QVERIFY(width > 0);
    screen.button->setFontSize(20);
    QCOMPARE(buttonPicture(*screen.button), first);
    QCOMPARE(screen.button->getMaxTextWidth(), width);
    screen.button->initImpl();
    QVERIFY(screen.button->getMaxTextWidth() > width);
}

// The older button goes after the action was bound to a newer one: the action keeps
// repainting the newer button.
void TestButton::destroyedButtonKeepsNewerLink()
{
    MenuTestHarness menu;
    auto action = makeAction(QStringLiteral("Reset"));
    // On the heap, so that it can be destroyed while newer still lives.
    auto* older = new Button(0, 0, 50, 30, QString(), nullptr);
    Button newer(0, 0, 50, 30, QString(), nullptr);
    older->setAction(action);
    QCOMPARE(action->getButton(), older);
    newer.setAction(action);
    // By now the action is linked to newer. The destructor may clear the link only while it still
    // points to the button being destroyed, or newer would lose its repaints.
    delete older;
    QCOMPARE(action->getButton(), &newer);

    auto other = makeAction(QStringLiteral("Other"));
    // Binding another action also clears the link held by the former one, so that it no longer
    // points to a button that shows something else.
    newer.setAction(other);
    QCOMPARE(action->getButton(), nullptr);
    QCOMPARE(other->getButton(), &newer);
}

void TestButton::oddInputIsDrawnSafely_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bound");
    QTest::newRow("lone opening") << "{" << 100 << 40 << true;
    QTest::newRow("lone closing") << "}" << 100 << 40 << true;
    QTest::newRow("empty braces") << "{}" << 100 << 40 << true;
    QTest::newRow("unclosed") << "{open\nline" << 100 << 40 << true;
    QTest::newRow("long label") << QString(2000, QLatin1Char('W')) << 100 << 40 << true;
    // 301 lines on 40 pixels leave less than one pixel for each.
    QTest::newRow("many lines") << QString(300, QLatin1Char('\n')) + "x" << 100 << 40 << true;
    QTest::newRow("zero size") << "Reset" << 0 << 0 << true;
    QTest::newRow("negative size") << "Reset" << -4 << -4 << true;
    QTest::newRow("no action") << "Reset" << 100 << 40 << false;
    QTest::newRow("empty") << "" << 100 << 40 << false;
}

// Most of the test lies in getting through paint, press and release in every state. Values are
// compared only where there is no text to draw, and there both text sizes must be 0.
void TestButton::oddInputIsDrawnSafely()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, bound);
    MenuTestHarness menu;
    Widget root(0, 0, g_graphics_width, g_graphics_height, nullptr);
    auto* button = new Button(5, 5, width, height, text, &root);
    if (bound) {
        auto action = makeAction(text);
        action->setCheckbox(true);
        button->setAction(action);
    }
    button->paintUpdateFramebuffer();
    // Inside the 100 by 40 button at (5, 5) but outside the ones of zero or negative size, so the
    // result is not checked.
    button->mousePressed(10, 10);
    button->paintUpdateFramebuffer();
    button->mouseReleased(10, 10);
    button->paintUpdateFramebuffer();
    menu.step();
    if (text.isEmpty() || width <= 0)
        QCOMPARE(button->getMaxTextWidth() + button->getMaxTextHeight(), 0);
}

void TestButton::gallery_data()
{
    MenuTestHarness::addVariantRows();
}

// Every kind of label in both pictures, for the eye: released above, pressed below.
void TestButton::gallery()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    MenuTestHarness menu{MenuTestHarness::Orientation(orientation), MenuTestHarness::Scheme(scheme)};
    std::fill_n(g_fb, g_physical_screen_x_res * g_physical_screen_y_res, getSM502SchemeColor(SchemeColor0));
    Widget root(0, 0, g_graphics_width, g_graphics_height, nullptr);
    struct Case
    {
        const char* label;
        bool selected;
        bool dimmed;
        bool red;
    };
    const Case cases[] = {
        {"Reset\nLoudness", false, false, false}, {"{L/R}\nM/S", false, false, false},
        {"{L/R}\nM/S", true, false, false},       {"M {S} I", false, false, false},
        {"Hold", true, false, false},             {"Hold", false, false, false},
        {"Dimmed", false, true, false},           {"Red\ndimmed", false, true, true},
        {"{unclosed", false, false, false},       {"}{}", false, false, false},
    };
    // A column takes 120 pixels of button and 10 of gap. A width of 800 would give 6 columns, and
    // the 10 cases then need (10 + 5) / 6 = 2 rows.
    const int columns = g_graphics_width / 130;
    const int rows = (int(std::size(cases)) + columns - 1) / columns;
    int index = 0;
    std::vector<Button*> pressed;
    for (int copy = 0; copy < 2; ++copy) {
        for (const Case& item : cases) {
            const int slot = index++;
            const int x = 10 + (slot % columns) * 130;
            const int y = 10 + (slot / columns) * 56 + (copy == 1 ? 20 : 0);
            auto* button = new Button(x, y, PictureWidth, PictureHeight, QString(), &root);
            button->setFontSize(copy == 0 ? 10.0f : 0.0f);
            auto action = makeAction(QString::fromLatin1(item.label));
            action->setSelected(item.selected);
            action->setDimmed(item.dimmed);
            action->setRedText(item.red);
            button->setAction(action);
            if (copy == 1)
                pressed.push_back(button);
        }
        // Starts the second set on a fresh row even if the first left its last row part empty:
        // slot 12 instead of 10 with 6 columns and 2 rows.
        index = columns * rows;
    }
    // Pressed before the one recursive paint, so that a single frame shows both pictures.
    for (Button* button : pressed)
        QVERIFY(button->mousePressed(button->getScreenX0() + 5, button->getScreenY0() + 5));
    root.paintUpdateFramebufferRecursive();
    g_FrameBuffer.swapFramebuffer();
    const QString path = menu.saveScreenshot(QStringLiteral("buttons"));
    QVERIFY(!path.isEmpty());
    // Two pixels inside the left edge of the first button, which is released, and clear of its
    // text.
    QCOMPARE(menu.screen().pixelColor(12, 30), getQColorSchemeColor(SchemeColor38));
}

QUILLON_TEST(TestButton)
#include "tst_button.moc"
