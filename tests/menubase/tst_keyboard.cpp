/*
 * Checks the on-screen keyboard and its text field: the keys each type lays out, the typing, and
 * the blinking cursor. Keys arrive by touch, through the host's key events or by a direct call to
 * the field, and each ends in the field's change event, whose texts the scope collects. Touches
 * and host keys take effect when the menu is stepped, so the tests step before they look at the
 * result. The blink tests set one shared clock by hand, and must do so before they create the
 * field that reads it. Layout and cursor are judged by child widgets, sizes and painted pixels.
 */
#include "choicepagetest.h"
#include "keyboardtest.h"
#include "menubasetest.h"
#include "menutestharness.h"
#include "testregistry.h"
#include "testsupport.h"

#include "menubase/detailcontentwidget.h"
#include "menubase/menuframe.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QTest>

using ChoicePageTest::ChoicePage;
using Harness = TestSupport::MenuTestHarness;
using KeyboardTest::KeyboardScope;

namespace {

// One string for a row of keys and one character for a cell, in the form that rowCells returns, so
// a whole layout can be compared as a list.
const QStringList TextRows{"1234567890", "QWERTYUIOP", "ASDFGHJKL/", "ZXCVBNM,.:", "<> -+"};
// Where the text pad has its slash and its two angle brackets, this one has a question mark, so
// the rows keep their ten and five cells.
const QStringList FileNameRows{"1234567890", "QWERTYUIOP", "ASDFGHJKL?", "ZXCVBNM.-+", "?? ??"};
const QStringList AddressRows{"789", "456", "123", "0.?"};
const QStringList DigitRows{"789", "456", "123", "0??"};

// Layout extent of a cell in key widths: the space key is six keys wide.
int stretchOf(Widget* cell)
{
    // The cast gives null for a cell that is no key, and the test of key comes first, so such a
    // cell counts as one key width.
    auto* key = dynamic_cast<Key*>(cell);
    return key && key->getLabel() == QLatin1String(" ") ? 6 : 1;
}

// Checks that the row's cells share its width by their stretch, after the 4-pixel gaps
// between them, and are one button high.
void verifyShares(Widget* row, int buttonHeight)
{
    const int n = row->getChildCount();
    int units = 0;
    for (int i = 0; i < n; ++i)
        units += stretchOf(row->getChild(i));
    // The bottom text row has five cells but 4 x 1 + 6 = 10 units. In a row 616 wide, the four
    // gaps leave 600, so a plain key gets 60 and the space key 360.
    const double unit = double(row->getWidth() - 4 * (n - 1)) / units;
    for (int i = 0; i < n; ++i) {
        Widget* cell = row->getChild(i);
        const double expected = unit * stretchOf(cell);
        // Widths are whole pixels while the share is a fraction, so a deviation of up to 2 pixels
        // is accepted.
        QVERIFY2(qAbs(cell->getWidth() - expected) <= 2.0,
                 qPrintable(QStringLiteral("cell %1 of %2 is %3 wide, not %4")
                                .arg(i)
                                .arg(KeyboardTest::rowCells(row))
                                .arg(cell->getWidth())
                                .arg(expected)));
        QCOMPARE(cell->getHeight(), buttonHeight);
    }
}

// The pixels that differ between two pictures.
QList<QPoint> differences(const QImage& a, const QImage& b)
{
    // Points are gathered from the top row down, so the first is the highest and the last the
    // lowest; the cursor test relies on that. Both pictures must have the same size, since the
    // first one's size bounds the loops.
    QList<QPoint> points;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                points.append(QPoint(x, y));
        }
    }
    return points;
}

// The rightmost column inside the field's frame that holds a pixel other than the
// field's fill; -1 when there is none.
int rightmostInk(const QImage& image, Widget* field, const QColor& fill)
{
    // Text and cursor both count as ink, so the caller has to pass a picture painted while the
    // cursor is hidden.
    int rightmost = -1;
    const int x0 = field->getScreenX0();
    const int y0 = field->getScreenY0();
    // Starts one pixel in from the top and the left, or the frame's own lines would be taken for
    // text.
    for (int y = y0 + 1; y < y0 + field->getHeight(); ++y) {
        for (int x = x0 + 1; x < x0 + field->getWidth(); ++x) {
            if (QColor(image.pixel(x, y)) != fill)
                rightmost = qMax(rightmost, x);
        }
    }
    return rightmost;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
    void keyTypesOnTouchAndEndsOnRelease_data();
    void keyTypesOnTouchAndEndsOnRelease();
    void keysReachTheField_data();
    void keysReachTheField();
    void hostKeysThroughNotify_data();
    void hostKeysThroughNotify();
    void cursorBlinksInAlternateSeconds();
    void cursorStandsAtTheEndOfTheText_data();
    void cursorStandsAtTheEndOfTheText();
    void destroyedFieldUnregistersItsTimer();
};

void TestKeyboard::layouts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("orientation");
    for (int orientation : {int(Harness::Landscape), int(Harness::Portrait)}) {
        const char* side = orientation == Harness::Landscape ? "landscape" : "portrait";
        // The tag must begin with the layout's name and a hyphen, because the screenshot takes its
        // name from the part before the hyphen.
        QTest::addRow("text-%s", side) << int(Keyboard::TypeText) << TextRows << orientation;
        QTest::addRow("filename-%s", side) << int(Keyboard::TypeFileName) << FileNameRows << orientation;
        QTest::addRow("address-%s", side) << int(Keyboard::TypeIpAddress) << AddressRows << orientation;
        QTest::addRow("digits-%s", side) << int(Keyboard::TypeDigits) << DigitRows << orientation;
        // The plain number 7 in place of a named type is expected to give the rows of the text
        // keyboard.
        QTest::addRow("type7-%s", side) << 7 << TextRows << orientation;
    }
}

// A keyboard in a page's detail content: the rows of its type, every cell one button
// high, the cells of a row sharing its width by their stretch, gaps unpainted.
void TestKeyboard::layouts()
{
    QFETCH(int, type);
    QFETCH(QStringList, rows);
    QFETCH(int, orientation);
    ChoicePageTest::MenuScope scope(static_cast<Harness::Orientation>(orientation));
    auto* page = new ChoicePage([&](ChoicePage* p) {
        new Keyboard(p->getDetailContent(), QStringLiteral("Studio 1"), 15, static_cast<Keyboard::Type>(type));
    });
    scope.open(page);
    scope.menu.step();
    Keyboard* keyboard = KeyboardTest::findKeyboard(page->getDetailContent());
    QVERIFY(keyboard);
    // The extra child is the top row with the text field and the backspace key; the rows of the
    // type start at child 1.
    QCOMPARE(keyboard->getChildCount(), rows.size() + 1);
    const int buttonHeight = scope.menu.frame()->getButtonHeight();

    Widget* top = keyboard->getChild(0);
    QCOMPARE(top->getChildCount(), 2);
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(top->getChild(0), static_cast<Widget*>(keyboard->getTextField()));
    auto* backspace = dynamic_cast<Key*>(top->getChild(1));
    QVERIFY(backspace);
    QCOMPARE(backspace->getLabel(), QStringLiteral("<-"));
    QCOMPARE(backspace->getCode(), int(Qt::Key_Backspace));
    // Eight tenths and two tenths of the row after the gap between them.
    const int shared = top->getWidth() - 4;
    QVERIFY(qAbs(keyboard->getTextField()->getWidth() - shared * 8 / 10) <= 1);
    QVERIFY(qAbs(backspace->getWidth() - shared * 2 / 10) <= 1);
    QCOMPARE(keyboard->getTextField()->getHeight(), buttonHeight);

    QStringList shown;
    for (int i = 1; i < keyboard->getChildCount(); ++i) {
        Widget* row = keyboard->getChild(i);
        shown.append(KeyboardTest::rowCells(row));
        verifyShares(row, buttonHeight);
        // A failed check inside the helper leaves just the helper, so the test has to stop here
        // itself or it would go on to the next row.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(shown, rows);

    const QImage image = scope.menu.screen();
    // A sample of the bare page, taken 10 pixels below the keyboard at the middle of its width; a
    // gap must look exactly like it.
    const QRgb background = image.pixel(keyboard->getScreenX0() + keyboard->getWidth() / 2,
                                        keyboard->getScreenY0() + keyboard->getHeight() + 10);
    const QColor keyFill = scope.menu.frame()->getButtonBrightColor();
    for (int i = 1; i < keyboard->getChildCount(); ++i) {
        Widget* row = keyboard->getChild(i);
        for (int c = 0; c < row->getChildCount(); ++c) {
            Widget* cell = row->getChild(c);
            const bool gap = !dynamic_cast<Key*>(cell);
            // Two pixels in from the corner, the sample lies inside the cell's edge and away from
            // a centred label.
            const QRgb inside = image.pixel(cell->getScreenX0() + 2, cell->getScreenY0() + 2);
            if (gap)
                QCOMPARE(inside, background);
            else
                QCOMPARE(QColor(inside), keyFill);
        }
    }
    // The harness names the orientation itself.
    const QString layoutName = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char('-'), 0, 0);
    QVERIFY(!scope.menu.saveScreenshot(layoutName).isEmpty());
}

void TestKeyboard::keyTypesOnTouchAndEndsOnRelease_data()
{
    // Names the key under the release point; an empty name stands for a point off the keyboard.
    QTest::addColumn<QString>("releaseOn");
    QTest::newRow("released on the key") << "Q";
    QTest::newRow("released on another key") << "W";
    QTest::newRow("released outside the keyboard") << "";
}

// The key types in the frame that handles the touch; the release types nothing and
// ends the pressed look wherever it lands.
void TestKeyboard::keyTypesOnTouchAndEndsOnRelease()
{
    QFETCH(QString, releaseOn);
    KeyboardScope scope;
    Keyboard* keyboard = scope.keyboard(QString(), 15, Keyboard::TypeText);
    Key* q = KeyboardTest::findKey(keyboard, QStringLiteral("Q"));
    QVERIFY(q);
    const QPoint centre = Harness::centreOf(q);
    scope.menu.press(centre.x(), centre.y());
    scope.menu.step();
    // The list holds one entry per change event, so this shows that the touch typed once and did
    // so before the release.
    QCOMPARE(scope.texts, QStringList{"Q"});
    QCOMPARE(keyboard->getTextField()->getText(), QStringLiteral("Q"));
    QVERIFY(q->isPressed());
    const QColor dark = scope.menu.frame()->getButtonDarkColor();
    const QColor bright = scope.menu.frame()->getButtonBrightColor();
    QCOMPARE(QColor(scope.menu.screen().pixel(q->getScreenX0() + 2, q->getScreenY0() + 2)), dark);
    // The pressed look is the same in the three data rows, so one of them saves the picture.
    if (releaseOn.isEmpty())
        scope.menu.saveScreenshot(QStringLiteral("pressed"));

    // An empty name must not reach the key search, whose result is used at once to find a centre;
    // the point (5, 5) is used in its place.
    const QPoint release = releaseOn.isEmpty() ? QPoint(5, 5)
                                               : Harness::centreOf(KeyboardTest::findKey(keyboard, releaseOn));
    scope.menu.release(release.x(), release.y());
    scope.menu.step();
    QVERIFY(!q->isPressed());
    // In the second data row the release lands on W, which must neither take over the pressed look
    // nor type.
    QVERIFY(!KeyboardTest::findKey(keyboard, QStringLiteral("W"))->isPressed());
    // Still one entry after the release: a second event would show here even if the text had
    // stayed the same.
    QCOMPARE(scope.texts, QStringList{"Q"});
    QCOMPARE(QColor(scope.menu.screen().pixel(q->getScreenX0() + 2, q->getScreenY0() + 2)), bright);
}

void TestKeyboard::keysReachTheField_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    // One entry for each key pressed, holding the field's text after it, so a refused key repeats
    // the text before it.
    QTest::addColumn<QStringList>("events");

    const int back = Qt::Key_Backspace;
    // The fifth digit finds four characters already there: the text stays "1234", but the change
    // event runs a fifth time.
    QTest::newRow("digits: five keys, four taken")
        << int(Keyboard::TypeDigits) << "" << 4 << QList<int>{'1', '2', '3', '4', '5'} << "1234"
        << QStringList{"1", "12", "123", "1234", "1234"};
    QTest::newRow("backspace on an empty field")
        << int(Keyboard::TypeText) << "" << 15 << QList<int>{back} << "" << QStringList{""};
    // The maximum limits typing, not the initial text. K is refused at 10 characters, backspace
    // leaves 9, and L is refused because 9 is still above 4.
    QTest::newRow("initial text beyond the maximum stays whole")
        << int(Keyboard::TypeText) << "ABCDEFGHIJ" << 4 << QList<int>{'K', back, 'L'} << "ABCDEFGHI"
        << QStringList{"ABCDEFGHIJ", "ABCDEFGHI", "ABCDEFGHI"};
    // The seven keys give seven events with the same text: the first key types the character, and
    // the other six lie above 255 or below 32.
    QTest::newRow("Latin-1 255 typed, codes outside 32 to 255 not")
        << int(Keyboard::TypeText) << "" << 15 << QList<int>{255, 256, 31, 0, -1, int(Qt::Key_Left), 0x7fffffff}
        << QStringLiteral("\u00ff") << QStringList(7, QStringLiteral("\u00ff"));
    // The type chooses the keys on the pad; the field itself does not limit its input to digits.
    QTest::newRow("blanks and signs")
        << int(Keyboard::TypeDigits) << "" << 4 << QList<int>{' ', '-', '+'} << " -+" << QStringList{" ", " -", " -+"};
    // The slash is refused but still runs the event, hence the empty first entry; the backslash
    // repeats "A" in the same way.
    QTest::newRow("file name: no path separators")
        << int(Keyboard::TypeFileName) << "" << 15 << QList<int>{'/', 'A', '\\', '.'} << "A."
        << QStringList{"", "A", "A", "A."};
    QTest::newRow("text: path separators typed")
        << int(Keyboard::TypeText) << "" << 15 << QList<int>{'/', 'A', '\\', '.'} << "/A\\."
        << QStringList{"/", "/A", "/A\\", "/A\\."};
    QTest::newRow("maximum 0 takes nothing")
        << int(Keyboard::TypeText) << "" << 0 << QList<int>{'A', back} << "" << QStringList{"", ""};
}

void TestKeyboard::keysReachTheField()
{
    QFETCH(int, type);
    QFETCH(QString, initial);
    QFETCH(int, maxLength);
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(QStringList, events);
    KeyboardScope scope;
    TextField* field = scope.keyboard(initial, maxLength, static_cast<Keyboard::Type>(type))->getTextField();
    QCOMPARE(field->getText(), initial);
    for (int key : keys)
        QVERIFY(field->keyPressed(key));
    QCOMPARE(field->getText(), text);
    QCOMPARE(scope.texts, events);
}

void TestKeyboard::hostKeysThroughNotify_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    // Qt's code for the A key is 65, the character code of the capital letter, so letters arrive
    // as capitals without a shift.
    QTest::newRow("A types a capital A") << int(Keyboard::TypeText) << int(Qt::Key_A) << "A";
    // The code of the arrow key lies far above 255, the highest code the field types.
    QTest::newRow("an arrow key types nothing") << int(Keyboard::TypeText) << int(Qt::Key_Left) << "";
    QTest::newRow("S is typed, not a screenshot") << int(Keyboard::TypeText) << int(Qt::Key_S) << "S";
    // Host keys are not checked against the keys shown: the digit pad has no Z, and the letter is
    // still typed.
    QTest::newRow("a letter no pad offers") << int(Keyboard::TypeDigits) << int(Qt::Key_Z) << "Z";
    QTest::newRow("y with diaeresis, Latin-1 255") << int(Keyboard::TypeText) << int(Qt::Key_ydiaeresis) << "\u00ff";
    QTest::newRow("slash in a text field") << int(Keyboard::TypeText) << int(Qt::Key_Slash) << "/";
    QTest::newRow("slash in a file name") << int(Keyboard::TypeFileName) << int(Qt::Key_Slash) << "";
    QTest::newRow("backslash in a file name") << int(Keyboard::TypeFileName) << int(Qt::Key_Backslash) << "";
}

// Real key events through the plug-in's notify reach the shown field at the next frame;
// every key runs the change event once.
void TestKeyboard::hostKeysThroughNotify()
{
    QFETCH(int, type);
    QFETCH(int, key);
    QFETCH(QString, text);
    KeyboardScope scope;
    TextField* field = scope.keyboard(QString(), 15, static_cast<Keyboard::Type>(type))->getTextField();
    scope.menu.key(key);
    // The key only waits at this point; it reaches the field when the next frame is stepped.
    QVERIFY(scope.texts.isEmpty());
    scope.menu.step();
    QCOMPARE(field->getText(), text);
    // Exactly one entry is expected even where nothing is typed, in which case its text is empty.
    QCOMPARE(scope.texts, QStringList{text});
}

// Visible for one second, hidden for the next, from construction on; typing does not
// restart the blink.
void TestKeyboard::cursorBlinksInAlternateSeconds()
{
    KeyboardScope scope;
    // Set before the field is made, because the blink is timed from the moment of construction.
    TestSupport::clockMicroseconds = 0;
    auto* field = new TextField(scope.panel, QStringLiteral("AB"), 15, TestSupport::steppedClock);
    scope.panel->doLayout();
    const struct
    {
        int ms;
        // The pairs around each full second fix the edge: at 999 ms the cursor still shows, at
        // 1000 ms it is hidden. The last frame comes 10 ms late, at 4010, and must still find the
        // cursor visible.
        bool visible;
    } frames[] = {{0, true}, {999, true}, {1000, false}, {1999, false}, {2000, true}, {2500, true}, {3000, false},
                  {4010, true}};
    for (const auto& frame : frames) {
        // Widened before the multiplication, so the microseconds are computed in 64 bits.
        TestSupport::clockMicroseconds = qint64(frame.ms) * 1000;
        scope.menu.step();
        // Typed in the middle of a visible second. If this restarted the blink, the cursor would
        // stay until 3500 ms and the check at 3000 ms would fail.
        if (frame.ms == 2500)
            field->keyPressed('C');
        QVERIFY2(field->isCursorVisible() == frame.visible, qPrintable(QString::number(frame.ms)));
    }
    QCOMPARE(field->getText(), QStringLiteral("ABC"));
}

void TestKeyboard::cursorStandsAtTheEndOfTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("two letters") << "AB";
    QTest::newRow("digits") << "0042";
    QTest::newRow("fifteen wide letters") << "WWWWWWWWWWWWWWW";
}

// What the cursor adds to the picture: one vertical line from 3 pixels below the
// field's top to 5 above its bottom, just right of the text, at x0 + 5 when empty.
void TestKeyboard::cursorStandsAtTheEndOfTheText()
{
    QFETCH(QString, text);
    KeyboardScope scope;
    TextField* field = scope.keyboard(text, 15, Keyboard::TypeText)->getTextField();
    QVERIFY(field->isCursorVisible());
    const QImage withCursor = MenuBaseTest::paintOnto(*field, scope.menu.width(), scope.menu.height());
    // Calling the timer by hand hides the cursor at once, with no wait for the clock, so the two
    // pictures differ in nothing but the cursor.
    field->onTimer();
    QVERIFY(!field->isCursorVisible());
    const QImage without = MenuBaseTest::paintOnto(*field, scope.menu.width(), scope.menu.height());

    const QList<QPoint> cursor = differences(withCursor, without);
    const int x0 = field->getScreenX0();
    const int y0 = field->getScreenY0();
    const int h = field->getHeight();
    // From row 3 to row h - 5 inclusive there are h - 7 pixels; a field 48 high has rows 3 to 43,
    // which is 41.
    QCOMPARE(cursor.size(), h - 7);
    QSet<int> columns;
    for (const QPoint& point : cursor)
        columns.insert(point.x());
    // As many pixels as the line is high, and all in one column: the cursor is one pixel wide and
    // has no holes.
    QCOMPARE(columns.size(), 1);
    QCOMPARE(cursor.first().y(), y0 + 3);
    QCOMPARE(cursor.last().y(), y0 + h - 5);
    const int column = cursor.first().x();
    // Without text there is no ink to measure from, so the empty field is checked against its
    // fixed start position.
    if (text.isEmpty()) {
        QCOMPARE(column, x0 + 5);
        return;
    }
    const int ink = rightmostInk(without, field, scope.menu.frame()->getButtonBrightColor());
    // The cursor must not touch the last letter, and may stand 1 to 4 pixels to its right, as
    // letters leave different space at their edge.
    QVERIFY2(column > ink && column <= ink + 4, qPrintable(QStringLiteral("cursor %1, text ends %2").arg(column).arg(ink)));
}

// The field takes its blink timer from the frame loop's list with it; a timer left
// behind would run on a deleted field.
void TestKeyboard::destroyedFieldUnregistersItsTimer()
{
    KeyboardScope scope;
    // Taken before the first field exists, so timers the frame already has do not disturb the
    // count.
    const int before = scope.menu.timerCount();
    scope.keyboard(QStringLiteral("AB"), 15, Keyboard::TypeText);
    QCOMPARE(scope.menu.timerCount(), before + 1);
    TestSupport::clockMicroseconds = 0;
    new TextField(scope.panel, QString(), 4, TestSupport::steppedClock);
    QCOMPARE(scope.menu.timerCount(), before + 2);
    // Destroys the keyboard with its field and the field added beside it, so both timers have to
    // go.
    scope.panel->removeAllChildren();
    QCOMPARE(scope.menu.timerCount(), before);
    // Five seconds later a blink would be long overdue, so a timer that was still registered would
    // run in these frames.
    TestSupport::clockMicroseconds = 5000000;
    scope.menu.step(3);
    QCOMPARE(scope.menu.timerCount(), before);
}

QUILLON_TEST(TestKeyboard)
#include "tst_keyboard.moc"
