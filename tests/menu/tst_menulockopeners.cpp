#include "../menubase/controlbartest.h"
#include "menulocktest.h"
#include "menutestharness.h"
#include "testregistry.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "datamodel/stringattribute.h"
#include "menu/menulockmenu.h"
#include "menubase/controlbar.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"

#include <QTest>

namespace MenuLockOpenersTest {

using Harness = TestSupport::MenuTestHarness;

namespace {

// The caption of a stand-in page, else the title of the real page.
QString shownPage(ControlbarTest::Screen& screen)
{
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
};

void TestMenuLockOpeners::controlbarPagesOpenBehindTheLock_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("page");
    QTest::newRow("Load Preset") << 1 << "Presets 1";
    QTest::newRow("Menu") << 2 << "Main";
    QTest::newRow("Help") << 3 << "Help";
}

void TestMenuLockOpeners::controlbarPagesOpenBehindTheLock()
{
    QFETCH(int, button);
    QFETCH(QString, page);
    ControlbarTest::Screen screen;
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPin8790);
    g_globalConfig->getDemoAttribute()->setValue(false);
    registerMenuPages();
    StringAttribute* preset = g_configManager.getPresetNameAttribute();
    const QString savedPreset = preset->getValue();
    preset->setValue(QStringLiteral("Studio"));
    screen.menu.step();
    const QPoint centre = Harness::centreOf(ControlbarTest::buttonAt(screen.mainBar, button));
    screen.menu.tap(centre.x(), centre.y());
    screen.menu.step(2);
    const bool locked = dynamic_cast<MenuLockMenu*>(screen.menu.frame()->getActiveMenuScreen()) != nullptr;
    const int lockedHistory = screen.menu.frame()->getHistoryCount();
    const bool typed = MenuLockTest::tapKeys(screen.menu, QStringLiteral("8790"));
    screen.menu.step(3);
    preset->setValue(savedPreset);
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPinOff);
    QVERIFY(locked);
    QCOMPARE(lockedHistory, 2);
    QVERIFY(typed);
    QCOMPARE(shownPage(screen), page);
    QCOMPARE(screen.menu.frame()->getHistoryCount(), 1);
}

} // namespace MenuLockOpenersTest

using MenuLockOpenersTest::TestMenuLockOpeners;
QUILLON_TEST(TestMenuLockOpeners)
#include "tst_menulockopeners.moc"
