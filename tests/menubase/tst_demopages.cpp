#include "menubasetest.h"
#include "menusandboxpages.h"
#include "menutestharness.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "menubase/button.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <vector>

using Harness = TestSupport::MenuTestHarness;

namespace {

// The visible buttons under widget, of the menu and of the control bars.
void collectButtons(Widget* widget, std::vector<Widget*>& buttons)
{
    if (!widget || !widget->isVisible())
        return;
    if (dynamic_cast<MenuButton*>(widget) || dynamic_cast<Button*>(widget))
        buttons.push_back(widget);
    for (int i = 0; i < widget->getChildCount(); ++i)
        collectButtons(widget->getChild(i), buttons);
}

QStringList pressedButtons()
{
    std::vector<Widget*> buttons;
    collectButtons(g_menuFrame, buttons);
    QStringList pressed;
    for (Widget* widget : buttons) {
        auto* menuButton = dynamic_cast<MenuButton*>(widget);
        auto* button = dynamic_cast<Button*>(widget);
        if ((menuButton && menuButton->isPressed()) || (button && button->isPressed()))
            pressed << Harness::captionOf(widget);
    }
    return pressed;
}

} // namespace

// Every demo page the sandbox opens, as it first shows, in both orientations: no two
// buttons overlap and every caption fits its button.
class TestDemoPages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void layOutCleanly_data();
    void layOutCleanly();
};

// Input at any pace over every demo page.
class TestDemoPageInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void randomPressesLeaveNothingPressed();
};

// Some demo pages add groups of their own to the preset, which owns them.
void TestDemoPages::cleanup()
{
    g_configManager.deleteInstrumentGroups();
}

void TestDemoPageInput::cleanup()
{
    g_configManager.deleteInstrumentGroups();
}

void TestDemoPages::layOutCleanly_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("orientation");
    for (const QString& name : MenuSandboxPages::names()) {
        QTest::addRow("%s landscape", qPrintable(name)) << name << int(Harness::Landscape);
        QTest::addRow("%s portrait", qPrintable(name)) << name << int(Harness::Portrait);
    }
}

void TestDemoPages::layOutCleanly()
{
    QFETCH(QString, page);
    QFETCH(int, orientation);
    MenuPages::clear();
    Harness menu{Harness::Orientation(orientation)};
    menu.frame()->init();
    menu.frame()->showMenuWithMenuLock(MenuSandboxPages::create(page), false);
    menu.step(3);
    QCOMPARE(menu.frame()->getHistoryCount(), 1);
    const QStringList faults = Harness::layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// A seeded walk of presses and releases, 10,000 in all, at random frame distances over
// the demo pages' buttons and the space between them, the page opened again whenever
// the walk closes it: once the mouse is up, no button stays pressed.
void TestDemoPageInput::randomPressesLeaveNothingPressed()
{
    constexpr int Events = 10000;
    const QStringList pages = MenuSandboxPages::names();
    QRandomGenerator random(20261213);
    // As while a page of the host's own is shown, a pass that ran events saves no
    // settings: storing them after thousands of presses was most of the walk's time,
    // and what the presses leave pressed is what is checked here.
    g_isModalDialog = true;
    const auto savesAgain = qScopeGuard([] { g_isModalDialog = false; });
    MenuPages::clear();
    Harness menu;
    menu.frame()->init();
    for (const QString& page : pages) {
        const auto reopen = [&] {
            if (menu.frame()->getHistoryCount() == 0 || !menu.instruments()->isMenuVisible()) {
                menu.frame()->showMenuWithMenuLock(MenuSandboxPages::create(page), false);
                menu.step(3);
            }
        };
        reopen();
        bool down = false;
        for (int event = 0; event < Events / int(pages.size()); ++event) {
            std::vector<Widget*> buttons;
            collectButtons(g_menuFrame, buttons);
            QPoint place(random.bounded(menu.width()), random.bounded(menu.height()));
            if (!buttons.empty() && random.bounded(4) != 0)
                place = Harness::centreOf(buttons[size_t(random.bounded(int(buttons.size())))]);
            if (down)
                menu.sendRelease(place.x(), place.y());
            else
                menu.sendPress(place.x(), place.y());
            down = !down;
            const int frames = random.bounded(8);
            menu.step(frames);
            if (!down && frames >= 2)
                QVERIFY2(pressedButtons().isEmpty(), qPrintable(page + ": " + pressedButtons().join(", ")));
            if (!down)
                reopen();
        }
        if (down)
            menu.sendRelease(0, 0);
        menu.step(60);
        QVERIFY2(pressedButtons().isEmpty(), qPrintable(page + ": " + pressedButtons().join(", ")));
        menu.frame()->closeMenu();
        menu.step(3);
    }
}

QUILLON_TEST(TestDemoPages)
QUILLON_TEST(TestDemoPageInput)
#include "tst_demopages.moc"
