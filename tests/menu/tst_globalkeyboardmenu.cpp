/*
 * Opens the global keyboard's page in a test menu and checks what it shows and does. A Scene holds
 * the loaded preset and the menu, openKeyboard() brings up the page, and keyColumns() reads the
 * drawn key rows back as text for comparison. The tests change keys directly on the instrument
 * before the page is opened, then look at captions, follow a tap to the key's own page, leave the
 * page, or check its picture. MenuPages is shared static state, so it is cleared before and after
 * each test.
 */
#include "globalkeyspagetest.h"
#include "testregistry.h"

#include "menu/globalkeyboardmenu.h"
#include "menu/globalkeymenu.h"
#include "menubase/menupages.h"
#include "menubase/menuwindow.h"

#include <QMap>
#include <QTest>

namespace GlobalKeysPageTest {

// The key rows of the shown keyboard page by column, left to right: one line per
// column, its rows top to bottom as "number=button text".
QStringList keyColumns(const Harness& menu)
{
    // A QMap iterates in ascending key order, so grouping by the x of the row's centre gives the
    // columns left to right without a sort. Rows with the same centre x form one column.
    QMap<int, QStringList> byX;
    for (int number = 1; number <= GlobalKeyboardInstrument::KeyCount; ++number) {
        // A number that is not found as a LabeledButton is left out, so a key absent from the page
        // shows up as a gap in the compared text, not as a crash.
        auto* row = dynamic_cast<LabeledButton*>(menu.find(QString::number(number)));
        if (row)
            byX[Harness::centreOf(row).x()] << QString::number(number) + QLatin1Char('=')
                                                   + row->getButton()->getText().replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    // Example: rows 1 to 5 at one x and 6 to 10 at a larger x give two entries, "1=...|...|5=..."
    // and "6=...|...|10=...".
    QStringList columns;
    for (const QStringList& column : byX)
        columns << column.join(QLatin1Char('|'));
    return columns;
}

// The key grid of the global keyboard.
class TestGlobalKeyboardMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void keysFillTheColumns_data();
    void keysFillTheColumns();
    void keyShowsItsLabelOrName();
    void keyOpensItsPage();
    void pageCanAlwaysBeLeft();
    void keyboardPageLaysOutCleanly_data();
    void keyboardPageLaysOutCleanly();
};

// Landscape splits the ten keys into two columns of five, portrait puts them into one, so the
// portrait row is the two landscape texts joined by "|".
void TestGlobalKeyboardMenu::keysFillTheColumns_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QStringList>("rows");
    const QString first = QStringLiteral("1=START|2=STOP|3=RESET|4=PAUSE|5=Start+R (envel)");
    const QString second = QStringLiteral("6=KEY 6|7=KEY 7|8=KEY 8|9=KEY 9|10=KEY 10");
    QTest::newRow("landscape") << int(Harness::Landscape) << QStringList{first, second};
    QTest::newRow("portrait") << int(Harness::Portrait) << QStringList{first + QLatin1Char('|') + second};
}

void TestGlobalKeyboardMenu::keysFillTheColumns()
{
    QFETCH(int, orientation);
    QFETCH(QStringList, rows);
    Scene scene{Harness::Orientation(orientation)};
    QVERIFY(scene.isLoaded());
    scene.openKeyboard();
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Global Keyboard", "buttons: Save | Back | Cancel | Help"}));
    // The page text above holds just the title and buttons; the key captions are compared here.
    QCOMPARE(keyColumns(scene.menu), rows);
    QVERIFY(scene.menu.find(QStringLiteral("Select Key")));
}

// A key without a label shows its name, an emptied name as it is.
void TestGlobalKeyboardMenu::keyShowsItsLabelOrName()
{
    Scene scene;
    QVERIFY(scene.isLoaded());
    GlobalKeyboardInstrument* keyboard = Scene::keyboard();
    keyboard->getKey(5)->setLabel(QStringLiteral("Go Live"));
    // getKey() counts from 0 while the page counts from 1: index 5 is key 6 and index 6 is key 7.
    keyboard->getKey(6)->setName(QString());
    scene.openKeyboard();
    // value(1) is the second column, keys 6 to 10. It gives an empty text when there is no second
    // column, so the comparison fails instead of reading past the end.
    QCOMPARE(keyColumns(scene.menu).value(1), QStringLiteral("6=Go Live|7=|8=KEY 8|9=KEY 9|10=KEY 10"));
}

void TestGlobalKeyboardMenu::keyOpensItsPage()
{
    Scene scene;
    QVERIFY(scene.isLoaded());
    scene.openKeyboard();
    QVERIFY(scene.tapped(QStringLiteral("KEY 7")));
    QCOMPARE(scene.menu.frame()->getMenuWindow()->getTitle(), QStringLiteral("Global Key"));
    // The closing line break makes the match exact: "Configure Key 7" followed by anything else
    // would not pass.
    QVERIFY(Harness::pageText().contains(QStringLiteral("# Configure Key 7\n")));
}

// Nothing to commit: Back and Save always leave the keyboard page.
void TestGlobalKeyboardMenu::pageCanAlwaysBeLeft()
{
    Scene scene;
    QVERIFY(scene.isLoaded());
    scene.openKeyboard();
    MenuScreen* page = scene.menu.frame()->getActiveMenuScreen();
    QCOMPARE(page->getHelpName(), QStringLiteral("GlobalKeyboardMenu"));
    QVERIFY(page->isPageValid());
    QVERIFY(page->onBack());
    QVERIFY(page->onSave());
    QVERIFY(scene.fixture.save());
}

void TestGlobalKeyboardMenu::keyboardPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

void TestGlobalKeyboardMenu::keyboardPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.isLoaded());
    scene.openKeyboard();
    // checkPicture() returns the description of what is wrong, empty when nothing is, and that
    // text becomes the failure message.
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace GlobalKeysPageTest

using GlobalKeysPageTest::TestGlobalKeyboardMenu;
QUILLON_TEST(TestGlobalKeyboardMenu)
#include "tst_globalkeyboardmenu.moc"
