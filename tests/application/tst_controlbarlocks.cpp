#include "menutestharness.h"
#include "standinpage.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "application/threads.h"
#include "menubase/action.h"
#include "menubase/controlbar.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "view/widget.h"

#include <QTest>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

void doNothing() {}

} // namespace

// The main bar's menu entry leaves the screen inside the frame loop's pass: g_sm502Mutex,
// then the event mutex, then the hardware-update lock. Another thread takes the
// hardware-update lock and the event mutex each alone meanwhile; the thread sanitizer
// reports any pair of these taken in the other order.
class TestControlbarLocks : public QObject
{
    Q_OBJECT

private slots:
    void menuEntryKeepsTheLockOrder();
};

void TestControlbarLocks::menuEntryKeepsTheLockOrder()
{
    if (!g_hardwareUpdateMutex)
        g_hardwareUpdateMutex = new std::recursive_mutex;
    TestSupport::MenuTestHarness menu;
    MenuPages::clear();
    // The bar leaves the screen only for a page that is there.
    MenuPages::setMainMenuMaker([] { return newStandInPage(QStringLiteral("Main")); });
    menu.frame()->init();
    menu.instruments()->showNewMenu(false);
    g_mainWidget = new Widget(0, 0, menu.width(), menu.height(), nullptr);
    auto* instrumentBar = new Controlbar(0, menu.height() - 120, menu.width(), 60, g_mainWidget);
    auto* mainBar = new Controlbar(0, menu.height() - 60, menu.width(), 60, g_mainWidget);
    menu.setControlbars(mainBar, instrumentBar);
    mainBar->addMainActions();
    mainBar->update();

    std::atomic<bool> running{true};
    Instruments* instruments = menu.instruments();
    std::thread other([&running, instruments] {
        while (running) {
            {
                const HardwareUpdateLocker locker;
            }
            instruments->addEvent(createCallEvent(&doNothing));
            std::this_thread::yield();
        }
    });
    menu.step(3);
    mainBar->getActions().at(2)->onMousePressed();
    menu.step(3);
    running = false;
    other.join();
    MenuPages::clear();
    QVERIFY(instruments->isMenuVisible());
    QVERIFY(!g_mainWidget);
}

QUILLON_TEST(TestControlbarLocks)
#include "tst_controlbarlocks.moc"
