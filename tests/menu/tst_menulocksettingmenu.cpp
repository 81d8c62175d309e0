/*
 * Checks the settings page of the lock by the text of its rows, by choosing a lock in its list, by
 * a save and reload of global.xml, and by pictures. The tests share g_globalConfig, so each opens
 * a LockScope before it changes anything and then starts a frame. Where a test needs a certain
 * lock, it sets it before openSettings, so that the page is built for it.
 */
#include "menulocktest.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/globalconfig.h"
#include "menu/menulocksettingmenu.h"
#include "menubase/menuframe.h"

#include <QTest>
#include <QTranslator>

namespace MenuLockSettingMenuTest {

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;
using namespace MenuLockTest;

namespace {

// Passes false for the lock check, so the settings page itself comes up even when a PIN is set.
// The page is handed to the frame and not deleted here.
void openSettings(Harness& menu)
{
    menu.frame()->showMenuWithMenuLock(new MenuLockSettingMenu, false);
    menu.step(3);
}

// The last row gets a line break as well, as in the page text: two rows give two breaks, not one.
QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

// The settings page of the menu lock: its rows follow the lock, and its switches keep
// their own values through a save.
class TestMenuLockSettingMenu : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheLock_data();
    void rowsFollowTheLock();
    void choosingTheLockRebuildsThePage();
    void sharedKeySwitchesKeepTheirValues_data();
    void sharedKeySwitchesKeepTheirValues();
    void settingsPictures_data();
    void settingsPictures();
};

// Off shows the choice alone, a fixed PIN adds the restrictions, and the custom lock puts the PIN
// and its pad before them. Lock 42 reads "off" but still gets the restrictions, so they hang on
// the stored value and not on the label shown.
void TestMenuLockSettingMenu::rowsFollowTheLock_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("customPin");
    QTest::addColumn<QString>("rows");
    const QString title = QStringLiteral("Menu Lock Setting Menu");
    const QString buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");
    const QStringList restrictions{QStringLiteral("# Load or Edit Preset Restrictions"),
                                   QStringLiteral("Load Internal Preset = Disabled"),
                                   QStringLiteral("Load or Edit Ext. Preset = Disabled")};
    QTest::newRow("off") << 0 << 0 << lines({title, QStringLiteral("Menu Lock = off"), buttons});
    // 1 and 8 are the first and the last fixed PIN, so both ends of their range are covered.
    QTest::newRow("6087") << 1 << 0
                          << lines(QStringList{title, QStringLiteral("Menu Lock = 6087")} + restrictions +
                                   QStringList{buttons});
    QTest::newRow("9608") << 8 << 0
                          << lines(QStringList{title, QStringLiteral("Menu Lock = 9608")} + restrictions +
                                   QStringList{buttons});
    // The choice shows a value no item has as its first item's label.
    QTest::newRow("unknown lock 42") << 42 << 0
                                     << lines(QStringList{title, QStringLiteral("Menu Lock = off")} + restrictions +
                                              QStringList{buttons});
    // The number 42 is shown filled up to four digits, as 0042.
    QTest::newRow("custom 42") << 9 << 42
                               << lines(QStringList{title, QStringLiteral("Menu Lock = Custom Pin"),
                                                    QStringLiteral("Custom Pin = 0042"),
                                                    QStringLiteral("Pin Pad = Enabled")} +
                                        restrictions + QStringList{buttons});
}

void TestMenuLockSettingMenu::rowsFollowTheLock()
{
    QFETCH(int, lock);
    QFETCH(int, customPin);
    QFETCH(QString, rows);
    const LockScope scope;
    Harness menu;
    menu.frame()->init();
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPin(lock));
    g_globalConfig->getMenuLockCustomPinAttribute()->setValue(customPin);
    openSettings(menu);
    // The whole page is compared, so an extra, missing or moved row fails too.
    QUILLON_COMPARE_TEXT(Harness::pageText(), rows);
}

// "off" to "Custom Pin" through the choice list adds the PIN and its pad; back to "off"
// leaves the lock alone.
void TestMenuLockSettingMenu::choosingTheLockRebuildsThePage()
{
    const LockScope scope;
    Harness menu;
    menu.frame()->init();
    openSettings(menu);
    // Needs the lock to be off at the start: the field then reads "off", and the tap opens its
    // list.
    QVERIFY(menu.tap(QStringLiteral("off")));
    menu.step(3);
    QVERIFY(menu.tap(QStringLiteral("Custom Pin")));
    menu.step(3);
    // The choice is in the attribute at once, without a save.
    QCOMPARE(g_globalConfig->getMenuLockPin(), MenuLockPinCustom);
    QVERIFY(menu.find(QStringLiteral("0000")));
    QVERIFY(menu.find(QStringLiteral("Pin Pad")));
    QVERIFY(menu.find(QStringLiteral("Load or Edit Preset Restrictions")));
    // The field now reads "Custom Pin", so this "off" is the item in the list, which is still
    // open.
    QVERIFY(menu.tap(QStringLiteral("off")));
    menu.step(3);
    QCOMPARE(g_globalConfig->getMenuLockPin(), MenuLockPinOff);
    QVERIFY(!menu.find(QStringLiteral("Pin Pad")));
    QVERIFY(!menu.find(QStringLiteral("Load or Edit Preset Restrictions")));
}

// The two values differ in each row, since equal ones would hide a mix-up, and the second row
// swaps them, so neither switch can pass by taking the other's value.
void TestMenuLockSettingMenu::sharedKeySwitchesKeepTheirValues_data()
{
    QTest::addColumn<bool>("pinPad");
    QTest::addColumn<bool>("internal");
    QTest::newRow("pad off, internal enabled") << false << true;
    QTest::newRow("pad on, internal disabled") << true << false;
}

// "Pin Pad" and "Load Internal Preset" share one element name in global.xml: after the
// frame's Save and a reload each has its own value again.
void TestMenuLockSettingMenu::sharedKeySwitchesKeepTheirValues()
{
    QFETCH(bool, pinPad);
    QFETCH(bool, internal);
    const LockScope scope;
    Harness menu;
    menu.frame()->init();
    MenuPageFixture fixture(menu, QStringLiteral("keys"), QStringLiteral("global"));
    QVERIFY(fixture.isLoaded());
    // Set after the fixture has loaded its files, so that the load cannot replace them.
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPinCustom);
    g_globalConfig->getMenuLockCustomPinAttribute()->setValue(1234);
    openSettings(menu);
    g_globalConfig->getMenuLockPinPadAttribute()->setValue(pinPad);
    g_globalConfig->getMenuLockInternalAttribute()->setValue(internal);
    QVERIFY(fixture.save());
    // Everything checked below is changed first, so a reload that skipped an element would leave
    // the wrong value, for the PIN 0 instead of 1234.
    g_globalConfig->getMenuLockPinPadAttribute()->setValue(!pinPad);
    g_globalConfig->getMenuLockInternalAttribute()->setValue(!internal);
    g_globalConfig->getMenuLockCustomPinAttribute()->setValue(0);
    g_globalConfig->load();
    QCOMPARE(g_globalConfig->isMenuLockPinPad(), pinPad);
    QCOMPARE(g_globalConfig->isMenuLockInternal(), internal);
    QCOMPARE(g_globalConfig->getMenuLockCustomPin(), QStringLiteral("1234"));
}

void TestMenuLockSettingMenu::settingsPictures_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("german");
    QTest::newRow("landscape") << int(Harness::Landscape) << false;
    QTest::newRow("portrait") << int(Harness::Portrait) << false;
    QTest::newRow("landscape, german") << int(Harness::Landscape) << true;
}

// The custom PIN's page with the PIN's keypad open.
void TestMenuLockSettingMenu::settingsPictures()
{
    QFETCH(int, orientation);
    QFETCH(bool, german);
    const LockScope scope;
    QTranslator catalogue;
    // Installed before the page is built, so that its texts are looked up in German.
    if (german) {
        QVERIFY(catalogue.load(TestSupport::buildPath("Resources/vantrelfs/language/de/instruments.qm")));
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
    }
    Harness menu{Harness::Orientation(orientation)};
    menu.frame()->init();
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPinCustom);
    g_globalConfig->getMenuLockCustomPinAttribute()->setValue(42);
    openSettings(menu);
    // The digits read the same in both languages, so one text finds the field in every row.
    QVERIFY(menu.tap(QStringLiteral("0042")));
    menu.step(3);
    // Title, faults and picture are taken while the catalogue is still installed; it is removed
    // before they are checked, so a failure does not leave German to later tests.
    const QString title = activeTitle();
    const QStringList faults = Harness::layoutFaults();
    const QString picture = menu.saveScreenshot(german ? QStringLiteral("de") : QString());
    // In the English rows nothing was installed, and the call changes nothing.
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(title, german ? QStringLiteral("Einstellungen der Menüsperre") : QStringLiteral("Menu Lock Setting Menu"));
    QCOMPARE(faults, QStringList());
    QVERIFY(!picture.isEmpty());
}

} // namespace MenuLockSettingMenuTest

using MenuLockSettingMenuTest::TestMenuLockSettingMenu;
QUILLON_TEST(TestMenuLockSettingMenu)
#include "tst_menulocksettingmenu.moc"
