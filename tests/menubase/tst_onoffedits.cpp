/*
 * Drives on/off and choice editors on a menu page and checks what they write, which button they
 * show as selected and whether the page is rebuilt. The page tests hand ChoicePage a lambda that
 * adds the fields and open the page in a MenuScope; those that press a button then step the frame
 * loop before they look at the setting. The button pair and the string choices rebuild the page,
 * so their buttons are looked up again afterwards, while the compact toggle stays in place and
 * keeps its pointer. The index rules of StringAttributeEdit are tested without a page.
 */
#include "choicepagetest.h"
#include "keyboardtest.h"
#include "menutestharness.h"
#include "testregistry.h"

#include "menubase/compactonoffedit.h"
#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/leftlabel.h"
#include "menubase/stringattributeedit.h"

#include <QTest>
#include <QTranslator>

using ChoicePageTest::ChoicePage;
using ChoicePageTest::Settings;
using Harness = TestSupport::MenuTestHarness;

namespace {

// No builder offers the compact toggle: the editor goes straight into the row.
MenuButton* addCompactToggle(MenuScreen* page, BoolAttribute* attribute)
{
    return (new CompactOnOffEdit(page, page->getCurrentRow(), attribute))->init();
}

// The buttons right of a short field's label, in order.
QList<MenuButton*> shortFieldButtons(Harness& menu, const QString& label)
{
    QList<MenuButton*> buttons;
    // The cast gives null both when no widget has this text and when the match is not a LeftLabel;
    // the caller then gets an empty list.
    auto* row = dynamic_cast<LeftLabel*>(menu.find(label));
    if (!row)
        return buttons;
    // The buttons are not direct children of the row but sit in its last child. Other widgets in
    // there are skipped, so an index into the result counts buttons only.
    Widget* container = row->getChild(row->getChildCount() - 1);
    for (int i = 0; i < container->getChildCount(); ++i) {
        if (auto* button = dynamic_cast<MenuButton*>(container->getChild(i)))
            buttons.append(button);
    }
    return buttons;
}

} // namespace

// QtTest takes the private slots as tests, but a slot ending in _data only fills the table for the
// slot it is named after, which then runs once per row.
class TestOnOffEdits : public QObject
{
    Q_OBJECT

private slots:
    void onOffPairWritesAndRebuilds_data();
    void onOffPairWritesAndRebuilds();
    void stringAttributeEditIndexes_data();
    void stringAttributeEditIndexes();
    void stringAttributeEditWritesAndRebuilds();
    void compactToggleInvertsSettingAndText();
    void textsComeFromTheCatalogue();
};

void TestOnOffEdits::onOffPairWritesAndRebuilds_data()
{
    QTest::addColumn<bool>("initial");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("value");
    QTest::newRow("on, off pressed") << true << "off" << false;
    QTest::newRow("off, on pressed") << false << "on" << true;
    // Pressing the button that is already selected still has to rebuild the page: two builds are
    // expected in this row too, though the value stays on.
    QTest::newRow("on, on pressed again") << true << "on" << true;
}

// "on" then "off" right of the label at the theme's share; a press moves the selection
// at once, writes the switch with the button's events and rebuilds the page with the
// switch as its focus.
void TestOnOffEdits::onOffPairWritesAndRebuilds()
{
    QFETCH(bool, initial);
    QFETCH(QString, press);
    QFETCH(bool, value);
    ChoicePageTest::MenuScope scope;
    Settings settings;
    settings.flag.setValue(initial);
    auto* page = new ChoicePage([&](ChoicePage* p) { p->addShortField(&settings.flag, p->getMainContent()); });
    scope.open(page);
    page->setDetailSubtitle(QStringLiteral("Before"));
    QList<MenuButton*> buttons = shortFieldButtons(scope.menu, QStringLiteral("Flag"));
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons[0]->getText(), QStringLiteral("on"));
    QCOMPARE(buttons[1]->getText(), QStringLiteral("off"));
    QCOMPARE(buttons[0]->isSelected(), initial);
    QCOMPARE(buttons[1]->isSelected(), !initial);
    auto* row = dynamic_cast<LeftLabel*>(scope.menu.find(QStringLiteral("Flag")));
    const int labelShare = row->getWidth() * scope.menu.frame()->getLeftLabelPercentWidth() / 100;
    QVERIFY(buttons[0]->getScreenX0() >= row->getScreenX0() + labelShare);
    scope.menu.saveScreenshot(QTest::currentDataTag());

    MenuButton* pressed = buttons[press == QLatin1String("on") ? 0 : 1];
    MenuButton* other = buttons[press == QLatin1String("on") ? 1 : 0];
    const QPoint centre = Harness::centreOf(pressed);
    scope.menu.press(centre.x(), centre.y());
    scope.menu.step();
    QVERIFY(pressed->isSelected());
    QVERIFY(!other->isSelected());
    // The press alone leaves the setting as it was: in the first row "off" is shown as selected
    // here while the flag is still true. The write belongs to the release.
    QCOMPARE(settings.flag.isValue(), initial);
    scope.menu.release(centre.x(), centre.y());
    scope.menu.step(2);
    QCOMPARE(settings.flag.isValue(), value);
    QCOMPARE(page->builds, 2);
    QCOMPARE(page->getFocus(), static_cast<Attribute*>(&settings.flag));
    QCOMPARE(KeyboardTest::detailSubtitle(page), QString());
    // The rebuild replaces the page's buttons, so the pointers taken before it are not used past
    // this point.
    buttons = shortFieldButtons(scope.menu, QStringLiteral("Flag"));
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons[0]->isSelected(), value);
    QCOMPARE(buttons[1]->isSelected(), !value);
}

void TestOnOffEdits::stringAttributeEditIndexes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("written");
    const QStringList abc{"a", "b", "c"};
    QTest::newRow("text among the values") << "b" << abc << 1 << 2 << "c";
    QTest::newRow("text outside the values shows the first") << "zzz" << abc << 0 << 0 << "a";
    QTest::newRow("index 5 of three changes nothing") << "b" << abc << 1 << 5 << "b";
    QTest::newRow("negative index changes nothing") << "b" << abc << 1 << -1 << "b";
    // With an empty list the current index is still 0, not -1. Setting 0 is then out of range, so
    // the text stays.
    QTest::newRow("no values") << "b" << QStringList() << 0 << 0 << "b";
    // Reading gives the first match, 0. Setting 2 writes the third value, which is "b" again, so
    // here the written text cannot tell the two apart.
    QTest::newRow("a value twice: the first") << "b" << QStringList{"b", "a", "b"} << 0 << 2 << "b";
}

void TestOnOffEdits::stringAttributeEditIndexes()
{
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QFETCH(int, current);
    QFETCH(int, index);
    QFETCH(QString, written);
    Settings settings;
    settings.text.setValue(text);
    StringAttributeEdit edit(nullptr, QStringLiteral("Text"), nullptr, &settings.text, values);
    QCOMPARE(edit.getItemCount(), values.size());
    QCOMPARE(edit.getItemIndex(), current);
    // Labels just outside the range, at -1 and at the item count, are empty. With no values the
    // second call asks for index 0.
    QCOMPARE(edit.getItemLabel(-1), QString());
    QCOMPARE(edit.getItemLabel(int(values.size())), QString());
    edit.setItemIndex(index);
    QCOMPARE(settings.text.getValue(), written);
}

// A text outside the values selects the first; a choice is written, empties the detail
// content and rebuilds the page with the setting as its focus.
void TestOnOffEdits::stringAttributeEditWritesAndRebuilds()
{
    ChoicePageTest::MenuScope scope;
    Settings settings;
    settings.text.setValue(QStringLiteral("zzz"));
    auto* page = new ChoicePage([&](ChoicePage* p) {
        p->addShortField(&settings.text, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    });
    scope.open(page);
    QList<MenuButton*> buttons = shortFieldButtons(scope.menu, QStringLiteral("Text"));
    QCOMPARE(buttons.size(), 3);
    QVERIFY(buttons[0]->isSelected());
    new Label(page->getDetailContent(), QStringLiteral("detail"), Qt::AlignLeft);
    page->setDetailSubtitle(QStringLiteral("Before"));

    QVERIFY(scope.menu.tap(QStringLiteral("c")));
    scope.menu.step(2);
    QCOMPARE(settings.text.getValue(), QStringLiteral("c"));
    QCOMPARE(page->builds, 2);
    QCOMPARE(page->getFocus(), static_cast<Attribute*>(&settings.text));
    QCOMPARE(KeyboardTest::detailSubtitle(page), QString());
    QVERIFY(!scope.menu.find(QStringLiteral("detail")));
    buttons = shortFieldButtons(scope.menu, QStringLiteral("Text"));
    QVERIFY(buttons[2]->isSelected());
    QVERIFY(!buttons[0]->isSelected());
}

// Each press inverts the switch and its text and empties the detail content; the page
// is not rebuilt.
void TestOnOffEdits::compactToggleInvertsSettingAndText()
{
    ChoicePageTest::MenuScope scope;
    Settings settings;
    MenuButton* toggle = nullptr;
    auto* page = new ChoicePage([&](ChoicePage* p) {
        // The lambda stores the button here. As the page is built only once, the later checks look
        // at this same button, whose text must have changed in place.
        toggle = addCompactToggle(p, &settings.flag);
        p->addField(&settings.text, Keyboard::TypeText);
    });
    // The focus is set before the page is opened, so that the keyboard for the text field is
    // already up and the toggle has something to clear.
    page->setFocus(&settings.text);
    scope.open(page);
    QCOMPARE(toggle->getText(), QStringLiteral("Flag\non"));
    QVERIFY(KeyboardTest::findKeyboard(page->getDetailContent()));
    scope.menu.saveScreenshot(QStringLiteral("keyboard-open"));

    for (bool expected : {false, true}) {
        ChoicePageTest::tapOn(scope.menu, toggle);
        scope.menu.step(2);
        QCOMPARE(settings.flag.isValue(), expected);
        QCOMPARE(toggle->getText(), expected ? QStringLiteral("Flag\non") : QStringLiteral("Flag\noff"));
        QCOMPARE(page->getDetailContent()->getChildCount(), 0);
        QCOMPARE(KeyboardTest::detailSubtitle(page), QString());
        QCOMPARE(page->builds, 1);
    }
    // With the keyboard gone, a typed X must not reach the text field, which keeps its initial
    // "b".
    scope.menu.key(Qt::Key_X);
    scope.menu.step();
    QCOMPARE(settings.text.getValue(), QStringLiteral("b"));
}

void TestOnOffEdits::textsComeFromTheCatalogue()
{
    QTranslator translator;
    QVERIFY(translator.load(TestSupport::buildPath(MENUBASE_MENU_QM)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        ChoicePageTest::MenuScope scope;
        Settings settings;
        settings.flag.setValue(false);
        auto* page = new ChoicePage([&](ChoicePage* p) {
            // Both editors are bound to the same flag on one page. The toggle's text is "Flag", a
            // line break and the state, so a search for plain "Flag" has to find the row's label
            // and not the toggle.
            addCompactToggle(p, &settings.flag);
            p->addShortField(&settings.flag, p->getMainContent());
        });
        scope.open(page);
        QVERIFY(scope.menu.find(QStringLiteral("Flag\naus")));
        const QList<MenuButton*> buttons = shortFieldButtons(scope.menu, QStringLiteral("Flag"));
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0]->getText(), QStringLiteral("ein"));
        QCOMPARE(buttons[1]->getText(), QStringLiteral("aus"));
        QVERIFY(buttons[1]->isSelected());
        scope.menu.saveScreenshot();
    }
    // The block above ends the MenuScope before the catalogue is taken out. If a check in the
    // block fails, the function returns early and skips this line; the translator's destructor
    // then removes it from the application.
    QCoreApplication::removeTranslator(&translator);
}

QUILLON_TEST(TestOnOffEdits)
#include "tst_onoffedits.moc"
