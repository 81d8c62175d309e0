/*
 * Taps the openers of the control bar with a PIN set and checks which page the frame then shows.
 * Each test builds a screen, stores the lock in g_globalConfig and registers the real pages before
 * it runs frames and taps a button of the main bar. What the frame shows is mostly read into
 * locals, the changed global state is put back, and the checks follow, since a failing QVERIFY or
 * QCOMPARE returns from the test at once.
 */
#include "../menubase/controlbartest.h"
#include "menulocktest.h"
#include "menutestharness.h"
#include "testregistry.h"
#include "testsupport.h"

#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "datamodel/stringattribute.h"
#include "hardware/hardwaresimulated.h"
#include "menu/mainmenu.h"
#include "menu/menulockmenu.h"
#include "menu/menupageregistry.h"
#include "menu/presetsmenu.h"
#include "menubase/controlbar.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "menubase/menuwindow.h"
#include "recordinghost.h"

#include <QDir>
#include <QTest>

namespace MenuLockOpenersTest {

using Harness = TestSupport::MenuTestHarness;

namespace {

// The caption of a stand-in page, else the title of the real page.
QString shownPage(ControlbarTest::Screen& screen)
{
    // With no active screen the empty caption comes back, so a comparison fails instead of a null
    // pointer being read.
    MenuScreen* page = screen.menu.frame()->getActiveMenuScreen();
    return screen.activePage().isEmpty() && page ? page->getTitle() : screen.activePage();
}

} // namespace

// The control bar's openers with a PIN set: the real lock page over the page they open.
class TestMenuLockOpeners : public QObject
{
    Q_OBJECT

private slots:
    void controlbarPagesOpenBehindTheLock_data();
    void controlbarPagesOpenBehindTheLock();
    void menuShowsTheMainMenuUnbuiltBehindTheLock();
    void loadPresetSkipsTheLockWhileReleased_data();
    void loadPresetSkipsTheLockWhileReleased();
};

void TestMenuLockOpeners::controlbarPagesOpenBehindTheLock_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("page");
    QTest::newRow("Load Preset") << 1 << "Internal Presets";
    QTest::newRow("Menu") << 2 << "Main Menu";
    QTest::newRow("Help") << 3 << "Help";
}

// The history holds two pages while the lock stands, the opened one below and the lock above, and
// one after the right PIN.
void TestMenuLockOpeners::controlbarPagesOpenBehindTheLock()
{
    QFETCH(int, button);
    QFETCH(QString, page);
    ControlbarTest::Screen screen;
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPin8790);
    g_globalConfig->getDemoAttribute()->setValue(false);
    registerMenuPages();
    StringAttribute* preset = g_configManager.getPresetNameAttribute();
    // g_configManager outlives the test, so the name is kept here and put back before the first
    // check.
    const QString savedPreset = preset->getValue();
    preset->setValue(QStringLiteral("Studio"));
    screen.menu.step();
    // Capture starts before the tap, so that the text holds whatever is printed from the opening
    // of the page to the last frame after the PIN.
    TestSupport::StdoutCapture output;
    const QPoint centre = Harness::centreOf(ControlbarTest::buttonAt(screen.mainBar, button));
    screen.menu.tap(centre.x(), centre.y());
    screen.menu.step(2);
    // The cast gives null for another page and for no page alike, so either reads as not locked.
    const bool locked = dynamic_cast<MenuLockMenu*>(screen.menu.frame()->getActiveMenuScreen()) != nullptr;
    const int lockedHistory = screen.menu.frame()->getHistoryCount();
    const bool typed = MenuLockTest::tapKeys(screen.menu, QStringLiteral("8790"));
    screen.menu.step(3);
    const QString printed = output.text();
    preset->setValue(savedPreset);
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPinOff);
    QVERIFY(locked);
    QCOMPARE(lockedHistory, 2);
    QVERIFY(typed);
    QCOMPARE(shownPage(screen), page);
    QCOMPARE(screen.menu.frame()->getHistoryCount(), 1);
    // The work folder has no help files; the help page says so.
    const bool help = page == QLatin1String("Help");
    // Help prints the message exactly once, and the next check ties it to index.html; the other
    // two pages must print none.
    QCOMPARE(printed.count(QStringLiteral("file not found")), help ? 1 : 0);
    QCOMPARE(printed.contains(QStringLiteral("help file not found: index.html\n")), help);
}

// The real main menu behind the lock: once the PIN is typed the frame shows it with no
// title, leaves it unbuilt and reports no Back for it to the host.
void TestMenuLockOpeners::menuShowsTheMainMenuUnbuiltBehindTheLock()
{
    ControlbarTest::Screen screen;
    MenuLockTest::LockScope lock;
    RecordingHost host;
    IOVHost* savedHost = g_pHost;
    // The host is a local object, so the pointer has to be put back before the function ends. No
    // check stands in between, as its early return would leave g_pHost dangling.
    g_pHost = &host;
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPin8790);
    g_globalConfig->getDemoAttribute()->setValue(false);
    registerMenuPages();
    screen.menu.step();
    const QPoint centre = Harness::centreOf(ControlbarTest::buttonAt(screen.mainBar, 2));
    screen.menu.tap(centre.x(), centre.y());
    screen.menu.step(2);
    const bool locked = dynamic_cast<MenuLockMenu*>(screen.menu.frame()->getActiveMenuScreen()) != nullptr;
    const bool typed = MenuLockTest::tapKeys(screen.menu, QStringLiteral("8790"));
    screen.menu.step(3);
    // Shown once more, as a return by Back shows it.
    host.calls.clear();
    // The recorded calls were dropped just before, so the last check covers this second showing
    // and its two frames, not what came earlier.
    if (MenuScreen* shown = screen.menu.frame()->getActiveMenuScreen())
        screen.menu.frame()->showMenuScreen(shown);
    screen.menu.step(2);
    g_pHost = savedHost;
    QVERIFY(locked);
    QVERIFY(typed);
    // Null if the lock page is still on top, which the next line turns into a failure before the
    // pointer is used.
    auto* main = dynamic_cast<MainMenu*>(screen.menu.frame()->getActiveMenuScreen());
    QVERIFY(main);
    QCOMPARE(screen.menu.frame()->getHistoryCount(), 1);
    QCOMPARE(screen.menu.frame()->getMenuWindow()->getTitle(), QString());
    QVERIFY(!main->getMainContent());
    QVERIFY(!screen.menu.find(QStringLiteral("System")));
    QVERIFY(host.callsOf(QStringLiteral("ShowBackButton")).isEmpty());
}

// In each row the other store's switch has the opposite value, so reading the wrong one fails:
// "stick store, locked" has internal released and external not, and the lock must still come.
void TestMenuLockOpeners::loadPresetSkipsTheLockWhileReleased_data()
{
    QTest::addColumn<bool>("stick");
    QTest::addColumn<bool>("internalReleased");
    QTest::addColumn<bool>("externalReleased");
    QTest::addColumn<bool>("locked");
    QTest::newRow("internal store, locked") << false << false << true << true;
    QTest::newRow("internal store, released") << false << true << false << false;
    QTest::newRow("stick store, locked") << true << true << false << true;
    QTest::newRow("stick store, released") << true << false << true << false;
}

// "Load Internal Preset" and "Load or Edit Ext. Preset" release the list of their store.
void TestMenuLockOpeners::loadPresetSkipsTheLockWhileReleased()
{
    QFETCH(bool, stick);
    QFETCH(bool, internalReleased);
    QFETCH(bool, externalReleased);
    QFETCH(bool, locked);
    ControlbarTest::Screen screen;
    MenuLockTest::LockScope lock;
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPin8790);
    g_globalConfig->getMenuLockInternalAttribute()->setValue(internalReleased);
    g_globalConfig->getMenuLockExternalAttribute()->setValue(externalReleased);
    g_globalConfig->getDemoAttribute()->setValue(false);
    g_globalConfig->setInternalPreset(!stick);
    if (stick)
        QVERIFY(QDir().mkpath(getUsbStickMountPath()));
    registerMenuPages();
    screen.menu.step();
    const QPoint centre = Harness::centreOf(ControlbarTest::buttonAt(screen.mainBar, 1));
    screen.menu.tap(centre.x(), centre.y());
    screen.menu.step(2);
    MenuScreen* shown = screen.menu.frame()->getActiveMenuScreen();
    const bool lockShown = dynamic_cast<MenuLockMenu*>(shown) != nullptr;
    // The list is page 0 whether the lock lies above it or not, so one lookup serves the locked
    // and the released rows.
    auto* list = dynamic_cast<PresetsMenu*>(screen.menu.frame()->getHistoryPage(0));
    g_globalConfig->setInternalPreset(true);
    // Runs for the internal rows too, where removing a folder that does not exist does nothing.
    QDir(getUsbStickMountPath()).removeRecursively();
    QCOMPARE(lockShown, locked);
    QVERIFY(list);
    QCOMPARE(list->getMode(), PresetsMenu::ModeLoad);
}

} // namespace MenuLockOpenersTest

using MenuLockOpenersTest::TestMenuLockOpeners;
QUILLON_TEST(TestMenuLockOpeners)
#include "tst_menulockopeners.moc"
