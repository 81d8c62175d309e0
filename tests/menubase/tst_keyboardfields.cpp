/*
 * Checks the menu fields that edit a text or integer setting through the on-screen keyboard. A key
 * changes the keyboard's text, its change event writes the setting, and the field's button shows
 * the new text, all while the page stays as built. A field opens its keyboard either because the
 * page was given its setting as focus before opening, or because it is pressed, and one keyboard
 * takes the place of another. The integer tests also fix how typed text is read as a number, with
 * the C library as reference.
 */
#include "choicepagetest.h"
#include "keyboardtest.h"
#include "menutestharness.h"
#include "testregistry.h"
#include "textdemopage.h"

#include "datamodel/numericattribute.h"
#include "menubase/expandingspacer.h"
#include "menubase/intmenuitem.h"

#include <QList>
#include <QTest>

#include <cerrno>
#include <climits>
#include <cstdlib>

using ChoicePageTest::ChoicePage;
using ChoicePageTest::Settings;
using Harness = TestSupport::MenuTestHarness;

namespace {

// Passed through the data table as an int and compared with these names again in the test.
enum FieldKind {
    FullText,
    CompactText,
    FullInt,
    CompactInt,
};

QList<int> repeated(int key, int count)
{
    // The parentheses matter: they build count copies of key, while braces would make a list of
    // the two numbers.
    return QList<int>(count, key);
}

MenuButton* addTextField(MenuScreen* page, StringAttribute* attribute, bool compact)
{
    return compact ? page->addCompactFieldRow(attribute, Keyboard::TypeText)
                   : page->addField(attribute, Keyboard::TypeText);
}

// No builder makes a compact integer field: the editor goes straight into the row.
MenuButton* addIntField(MenuScreen* page, NumericAttribute<int>* attribute, bool zeroPadded, bool compact)
{
    if (!compact)
        return page->addNumericField(attribute, zeroPadded);
    // The button comes from init(), which has to be called after construction; the other branch
    // returns the button of the page's own builder.
    return (new IntMenuItem(page, page->getCurrentRow(), attribute, Keyboard::TypeDigits, true, zeroPadded))->init();
}

} // namespace

class TestKeyboardFields : public QObject
{
    Q_OBJECT

private slots:
    void textFieldFollowsEveryKey_data();
    void textFieldFollowsEveryKey();
    void intFieldWritesTypedNumbers_data();
    void intFieldWritesTypedNumbers();
    void textToIntReadsAsAtoi_data();
    void textToIntReadsAsAtoi();
    void focusedFieldOpensDuringBuild_data();
    void focusedFieldOpensDuringBuild();
    void pressedFieldsReplaceTheKeyboard();
    void demoPageScreenshots_data();
    void demoPageScreenshots();
};

void TestKeyboardFields::textFieldFollowsEveryKey_data()
{
    QTest::addColumn<bool>("compact");
    QTest::newRow("full width") << false;
    QTest::newRow("compact") << true;
}

// Each key writes the whole text into the setting and onto the field button in the
// frame that handles it, up to 15 characters.
void TestKeyboardFields::textFieldFollowsEveryKey()
{
    QFETCH(bool, compact);
    ChoicePageTest::MenuScope scope;
    Settings settings;
    settings.text.setValue(QStringLiteral("ABCDEFGHIJ"));
    auto* page = new ChoicePage(
        [&](ChoicePage* p) { p->field = addTextField(p, &settings.text, compact); });
    // Set before the page opens, so that the build finds the focus and opens the keyboard without
    // a press.
    page->setFocus(&settings.text);
    scope.open(page);
    // A compact button has the label on a line above the value, as in "Text\nABC", while a
    // full-width one shows the value alone.
    const auto shown = [&](const QString& value) { return compact ? QStringLiteral("Text\n") + value : value; };
    QCOMPARE(page->field->getText(), shown(QStringLiteral("ABCDEFGHIJ")));
    Keyboard* keyboard = KeyboardTest::findKeyboard(page->getDetailContent());
    QVERIFY(keyboard);
    QCOMPARE(keyboard->getTextField()->getText(), QStringLiteral("ABCDEFGHIJ"));
    QCOMPARE(keyboard->getTextField()->getMaxLength(), 15);

    const QPoint k = Harness::centreOf(KeyboardTest::findKey(keyboard, QStringLiteral("K")));
    scope.menu.press(k.x(), k.y());
    scope.menu.step();
    // Checked before the release: the touch alone has to carry the letter through to the setting
    // and the button.
    QCOMPARE(settings.text.getValue(), QStringLiteral("ABCDEFGHIJK"));
    QCOMPARE(page->field->getText(), shown(QStringLiteral("ABCDEFGHIJK")));
    scope.menu.release(k.x(), k.y());
    scope.menu.step();

    QString expected = QStringLiteral("ABCDEFGHIJK");
    // Eleven characters are there already, so L, M, N and O fill the field up to 15, and P and Q
    // must leave the setting and the button unchanged.
    for (int key : {Qt::Key_L, Qt::Key_M, Qt::Key_N, Qt::Key_O, Qt::Key_P, Qt::Key_Q}) {
        scope.menu.key(key);
        scope.menu.step();
        // Mirrors the field's limit of 15; Qt's codes for the letter keys equal the capital
        // letters, so the key converts directly to a character.
        if (expected.size() < 15)
            expected += QChar(char16_t(key));
        QCOMPARE(settings.text.getValue(), expected);
        QCOMPARE(page->field->getText(), shown(expected));
    }
    QCOMPARE(expected, QStringLiteral("ABCDEFGHIJKLMNO"));
    // One build for the whole test: the button's text is changed in place, and the open keyboard
    // survives each key.
    QCOMPARE(page->builds, 1);
    scope.menu.saveScreenshot(QTest::currentDataTag());
}

void TestKeyboardFields::intFieldWritesTypedNumbers_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("padded");
    QTest::addColumn<bool>("compact");
    // The button's text before typing; typedButton holds it afterwards. Both can differ from the
    // keyboard's text because of padding and the label line.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("keyboard");
    // The keyboard's maximum length, which follows from the number of characters in the maximum:
    // 9999 gives 4.
    QTest::addColumn<int>("digits");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("typedButton");

    const int back = Qt::Key_Backspace;
    // The padding belongs to the button: the keyboard starts with "42", so two backspaces empty
    // it. The empty text is stored as 0, which the padded button shows as "0000".
    QTest::newRow("padded 42 of 9999, both digits deleted")
        << 0 << 9999 << 42 << true << false << "0042" << "42" << 4 << QList<int>{back, back} << 0 << "0000";
    // The same keys without padding: the setting becomes 0 too, but the button shows the typed
    // text, which is empty.
    QTest::newRow("unpadded 42 of 9999, both digits deleted")
        << 0 << 9999 << 42 << false << false << "42" << "42" << 4 << QList<int>{back, back} << 0 << "";
    QTest::newRow("compact padded")
        << 0 << 9999 << 42 << true << true << "Count\n0042" << "42" << 4 << QList<int>{back, back} << 0
        << "Count\n0000";
    QTest::newRow("compact unpadded")
        << 0 << 9999 << 42 << false << true << "Count\n42" << "42" << 4 << QList<int>{back, back} << 0 << "Count\n";
    // An unpadded button repeats the text as typed, with its leading zeros, although the setting
    // holds the plain number 7.
    QTest::newRow("007 writes 7, shows 007")
        << 0 << 9999 << 5 << false << false << "5" << "5" << 4 << QList<int>{back, '0', '0', '7'} << 7 << "007";
    QTest::newRow("007 padded shows 0007")
        << 0 << 9999 << 5 << true << false << "0005" << "5" << 4 << QList<int>{back, '0', '0', '7'} << 7 << "0007";
    // The maximum sets the length, not the largest value. Its four characters let four nines in
    // and refuse the fifth, and 9999 is stored although it is above 5000.
    QTest::newRow("9999 above a maximum of 5000 is stored")
        << 0 << 5000 << 1 << false << false << "1" << "1" << 4 << QList<int>{back, '9', '9', '9', '9', '9'} << 9999
        << "9999";
    // The text "-100" has four characters, and the sign counts. Four backspaces clear "-200", then
    // 1 to 4 are typed and 5 is refused.
    QTest::newRow("maximum -100 gives four digits")
        << -1000 << -100 << -200 << false << false << "-200" << "-200" << 4
        << (repeated(back, 4) + QList<int>{'1', '2', '3', '4', '5'}) << 1234 << "1234";
    // The zeros go between the sign and the digits, and the width of four includes the sign: -5
    // shows as "-005". Typing 7 makes "-57", shown as "-057".
    QTest::newRow("padded negative keeps the sign first")
        << -999 << 9999 << -5 << true << false << "-005" << "-5" << 4 << QList<int>{'7'} << -57 << "-057";
    // The largest int has ten digits, so ten nines fit the field but not the type; the setting
    // gets the limit while the button keeps the typed digits.
    QTest::newRow("ten nines saturate")
        << 0 << INT_MAX << 0 << false << false << "0" << "0" << 10 << (QList<int>{back} + repeated('9', 10))
        << INT_MAX << "9999999999";
    // The smallest int is eleven characters long with its sign. Ten backspaces leave the sign, and
    // ten nines after it give a number below the range.
    QTest::newRow("eleven characters below the smallest int saturate")
        << INT_MIN << INT_MIN << INT_MIN << false << false << "-2147483648" << "-2147483648" << 11
        << (repeated(back, 10) + repeated('9', 10)) << INT_MIN << "-9999999999";
    QTest::newRow("a sign alone writes 0")
        << -9999 << 9999 << 3 << false << false << "3" << "3" << 4 << QList<int>{back, '-'} << 0 << "-";
    QTest::newRow("a blank before the digits")
        << 0 << 9999 << 3 << false << false << "3" << "3" << 4 << QList<int>{back, ' ', '7'} << 7 << " 7";
    // Letters can be typed here, too; reading stops at the first one, so "3A4" is 3.
    QTest::newRow("a letter ends the number")
        << 0 << 9999 << 3 << false << false << "3" << "3" << 4 << QList<int>{'A', '4'} << 3 << "3A4";
    // The maximum 99 gives a length of 2, but the five digits of the value are kept. The 6 is
    // refused, and the backspace leaves "1234".
    QTest::newRow("a value longer than the digit count stays whole")
        << 0 << 99 << 12345 << false << false << "12345" << "12345" << 2 << QList<int>{'6', back} << 1234 << "1234";
}

// Typed on the digit pad through the host's keys; the setting takes every number as
// typed, unclamped.
void TestKeyboardFields::intFieldWritesTypedNumbers()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(bool, padded);
    QFETCH(bool, compact);
    QFETCH(QString, button);
    QFETCH(QString, keyboard);
    QFETCH(int, digits);
    QFETCH(QList<int>, keys);
    QFETCH(int, stored);
    QFETCH(QString, typedButton);
    ChoicePageTest::MenuScope scope;
    NumericAttribute<int> count;
    count.init(nullptr, QStringLiteral("Count"), QStringLiteral("Count"), value, minimum, maximum, 0, QString());
    auto* page = new ChoicePage([&](ChoicePage* p) { p->field = addIntField(p, &count, padded, compact); });
    page->setFocus(&count);
    scope.open(page);
    QCOMPARE(page->field->getText(), button);
    Keyboard* pad = KeyboardTest::findKeyboard(page->getDetailContent());
    QVERIFY(pad);
    QCOMPARE(pad->getTextField()->getText(), keyboard);
    QCOMPARE(pad->getTextField()->getMaxLength(), digits);
    // Child 0 holds the text field, so child 4 is the fourth and last key row, which shows that
    // the digit pad was opened.
    QCOMPARE(KeyboardTest::rowCells(pad->getChild(4)), QStringLiteral("0??"));
    for (int key : keys) {
        scope.menu.key(key);
        // A step after each key, so that each one is handled in a frame of its own, as in real
        // typing.
        scope.menu.step();
    }
    QCOMPARE(count.getValue(), stored);
    QCOMPARE(page->field->getText(), typedButton);
}

void TestKeyboardFields::textToIntReadsAsAtoi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    const QString fortyNines(40, QLatin1Char('9'));
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << " \t " << 0;
    QTest::newRow("plus alone") << "+" << 0;
    QTest::newRow("minus alone") << "-" << 0;
    // One sign is accepted; the second is no digit, so the number ends before it has begun.
    QTest::newRow("two signs") << "+-1" << 0;
    QTest::newRow("every C blank, then digits") << " \t\n\v\f\r42" << 42;
    QTest::newRow("blank after the sign") << "- 5" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("plus seven between blanks") << "  +7  " << 7;
    QTest::newRow("digits then letters") << "12abc" << 12;
    QTest::newRow("letters then digits") << "abc12" << 0;
    QTest::newRow("largest int") << "2147483647" << INT_MAX;
    QTest::newRow("smallest int") << "-2147483648" << INT_MIN;
    QTest::newRow("one above the largest") << "2147483648" << INT_MAX;
    QTest::newRow("one below the smallest") << "-2147483649" << INT_MIN;
    QTest::newRow("ten nines") << "9999999999" << INT_MAX;
    // Far too long even for 64 bits, so the reading has to stop at the limit and must not wrap
    // around on the way.
    QTest::newRow("forty nines") << fortyNines << INT_MAX;
    QTest::newRow("minus forty nines") << QStringLiteral("-") + fortyNines << INT_MIN;
    // A long text is not by itself a large number: the zeros add nothing, and the result is 1.
    QTest::newRow("forty zeros, then 1") << QString(40, QLatin1Char('0')) + QStringLiteral("1") << 1;
    // The no-break space is not among the blanks skipped before the number, so reading stops at
    // once.
    QTest::newRow("no-break space is no blank") << "\u00a042" << 0;
    QTest::newRow("Latin-1 255 alone") << "\u00ff" << 0;
    QTest::newRow("Latin-1 255 between digits") << "4\u00ff2" << 4;
    QTest::newRow("Arabic-Indic three is no digit") << "\u0663" << 0;
}

// Agrees with the C library's strtol wherever the number fits an int, and gives the
// nearer int limit where it does not.
void TestKeyboardFields::textToIntReadsAsAtoi()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(IntMenuItem::textToInt(text), number);
    // The C library sets errno on overflow but does not clear it on success, so an old value would
    // spoil the test below.
    errno = 0;
    const long reference = std::strtol(text.toLatin1().constData(), nullptr, 10);
    // Where long has 64 bits, 2147483648 is read without an error and the range check sorts it
    // out; where it has 32 bits, errno does.
    if (errno == 0 && reference >= INT_MIN && reference <= INT_MAX)
        QCOMPARE(IntMenuItem::textToInt(text), int(reference));
    else
        QVERIFY(number == INT_MAX || number == INT_MIN);
}

void TestKeyboardFields::focusedFieldOpensDuringBuild_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("full-width text") << int(FullText);
    QTest::newRow("compact text") << int(CompactText);
    QTest::newRow("full-width integer") << int(FullInt);
    QTest::newRow("compact integer") << int(CompactInt);
}

// Built with the page's focus on its setting, a field opens its keyboard without a
// press: selected, the label as detail subtitle, keyboard and spacer in the detail
// content, and the host asked for the right page arrow.
void TestKeyboardFields::focusedFieldOpensDuringBuild()
{
    QFETCH(int, kind);
    ChoicePageTest::MenuScope scope;
    // Has to exist before the page opens, since the call to the host is made during the build.
    KeyboardTest::HostScope recording;
    Settings settings;
    // The two settings have different types, so one branch is cast to the shared base to give the
    // conditional expression a single type.
    Attribute* attribute = kind == FullText || kind == CompactText ? static_cast<Attribute*>(&settings.text)
                                                                    : &settings.number;
    auto* page = new ChoicePage([&](ChoicePage* p) {
        const bool compact = kind == CompactText || kind == CompactInt;
        if (kind == FullText || kind == CompactText)
            p->field = addTextField(p, &settings.text, compact);
        else
            p->field = addIntField(p, &settings.number, false, compact);
    });
    page->setFocus(attribute);
    scope.open(page);
    // Opening the keyboard during the build must not start a second build.
    QCOMPARE(page->builds, 1);
    QVERIFY(page->field->isSelected());
    QCOMPARE(page->getFocus(), attribute);
    QCOMPARE(KeyboardTest::detailSubtitle(page), attribute->getLabel());
    // The page's build closes the detail content with a spacer of its own.
    DetailContentWidget* detail = page->getDetailContent();
    // The keyboard, the spacer the field adds after it, and the page's closing spacer.
    QCOMPARE(detail->getChildCount(), 3);
    QVERIFY(dynamic_cast<Keyboard*>(detail->getChild(0)));
    QVERIFY(dynamic_cast<ExpandingSpacer*>(detail->getChild(1)));
    // Looks for the call among the others, because opening a page may make page updates of its
    // own.
    QVERIFY(recording.host.callsOf(QStringLiteral("MenuPageUpdate")).contains(QStringLiteral("MenuPageUpdate(2)")));
}

// A pressed field opens its keyboard in place of the one before, whose change event
// goes with it: keys reach only the new field's setting. Keyboard and spacer ask for the
// right page arrow. Pressing the open field again closes it.
void TestKeyboardFields::pressedFieldsReplaceTheKeyboard()
{
    ChoicePageTest::MenuScope scope;
    KeyboardTest::HostScope recording;
    Settings settings;
    // Both pointers are set by the page's builder, so each build replaces them; the buttons read
    // below belong to the first build.
    MenuButton* textField = nullptr;
    MenuButton* numberField = nullptr;
    auto* page = new ChoicePage([&](ChoicePage* p) {
        textField = p->addField(&settings.text, Keyboard::TypeText);
        numberField = p->addNumericField(&settings.number, false);
    });
    scope.open(page);
    QVERIFY(!KeyboardTest::findKeyboard(page->getDetailContent()));

    ChoicePageTest::tapOn(scope.menu, textField);
    scope.menu.step(2);
    QCOMPARE(page->getFocus(), static_cast<Attribute*>(&settings.text));
    QCOMPARE(KeyboardTest::detailSubtitle(page), QStringLiteral("Text"));
    scope.menu.key(Qt::Key_X);
    scope.menu.step();
    // The typed X follows the text that the setting started with, which shows that the keyboard
    // opens with the current value.
    QCOMPARE(settings.text.getValue(), QStringLiteral("bX"));

    // Drops the calls of the first opening, so that the comparison below sees those of the number
    // field alone.
    recording.host.calls.clear();
    ChoicePageTest::tapOn(scope.menu, numberField);
    scope.menu.step(2);
    // Keyboard and spacer together lead to a single call to the host.
    QCOMPARE(recording.host.callsOf(QStringLiteral("MenuPageUpdate")), QStringList{"MenuPageUpdate(2)"});
    QCOMPARE(page->getFocus(), static_cast<Attribute*>(&settings.number));
    QVERIFY(numberField->isSelected());
    QVERIFY(!textField->isSelected());
    QCOMPARE(KeyboardTest::detailSubtitle(page), QStringLiteral("Channels"));
    // Two children here and three after a build: a press fills the detail content without
    // rebuilding the page, so the page's own closing spacer is not added.
    QCOMPARE(page->getDetailContent()->getChildCount(), 2);
    scope.menu.key(Qt::Key_7);
    scope.menu.step();
    QCOMPARE(settings.number.getValue(), 7);
    QCOMPARE(numberField->getText(), QStringLiteral("07"));
    // The 7 went to the number alone: the event of the replaced keyboard no longer writes the text
    // setting.
    QCOMPARE(settings.text.getValue(), QStringLiteral("bX"));
    QCOMPARE(page->builds, 1);

    ChoicePageTest::tapOn(scope.menu, numberField);
    scope.menu.step(2);
    // Closing clears the focus and, unlike opening by a press, builds the page again, this time
    // without a keyboard.
    QCOMPARE(page->getFocus(), nullptr);
    QCOMPARE(page->builds, 2);
    QVERIFY(!KeyboardTest::findKeyboard(page->getDetailContent()));
}

void TestKeyboardFields::demoPageScreenshots_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("landscape") << int(Harness::Landscape);
    QTest::newRow("portrait") << int(Harness::Portrait);
}

// The demo page with the text keyboard open, then with the digit pad of the padded
// code after a key.
void TestKeyboardFields::demoPageScreenshots()
{
    QFETCH(int, orientation);
    ChoicePageTest::MenuScope scope(static_cast<Harness::Orientation>(orientation));
    auto* page = new TextDemoPage;
    // With the focus on the device name, the page opens with the text keyboard, which the search
    // for a Q key confirms.
    page->setFocus(&page->deviceName);
    scope.open(page);
    scope.menu.step();
    QVERIFY(KeyboardTest::findKey(page->getDetailContent(), QStringLiteral("Q")));
    QVERIFY(!scope.menu.saveScreenshot(QStringLiteral("text")).isEmpty());

    // The code field is found by its padded button text, so this fails if the demo page starts
    // with another value.
    QVERIFY(scope.menu.tap(QStringLiteral("0042")));
    scope.menu.step(2);
    QVERIFY(KeyboardTest::tapKey(scope.menu, QStringLiteral("7")));
    scope.menu.step();
    // The pad starts with "42" without zeros, so the 7 makes "427"; the button pads it to "0427".
    QCOMPARE(page->code.getValue(), 427);
    QVERIFY(scope.menu.find(QStringLiteral("0427")));
    QVERIFY(!scope.menu.saveScreenshot(QStringLiteral("digits")).isEmpty());
}

QUILLON_TEST(TestKeyboardFields)
#include "tst_keyboardfields.moc"
