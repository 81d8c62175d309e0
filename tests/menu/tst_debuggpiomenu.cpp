/*
 * Runs the GPIO debug page over a scripted device and a clock that moves only on request, and
 * checks which pin calls the page's periodic update makes. A test opens the page, sets switches or
 * input levels, moves on by one period with tick() and compares the calls logged since its last
 * look. Calls made while opening or preparing have to be dropped with takePinCalls() first, or
 * they would count as part of the result. The counted rebuilds show when the update redraws the
 * page.
 */
#include "fieldpage.h"
#include "germanmisses.h"
#include "installeddevice.h"
#include "loudnesspagetest.h"
#include "menutestharness.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/globalconfig.h"
#include "hardware/cyclone.h"
#include "menu/debuggpiomenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"

#include <QCoreApplication>
#include <QTest>

#include <initializer_list>

namespace DebugGpioMenuTest {

using Harness = TestSupport::MenuTestHarness;
using LoudnessPageTest::lines;
using LoudnessPageTest::showPage;

// The menu gives its period in milliseconds and the stepped clock counts microseconds; the LL
// suffix makes the product 64 bits wide.
constexpr qint64 UpdatePeriodUs = DebugGpioMenu::UpdatePeriodMs * 1000LL;

// Counts its builds, so that a test sees the rebuilds of the update.
class CountingGpioMenu : public DebugGpioMenu
{
public:
    // Handing in the stepped clock ties the page's sense of time to
    // TestSupport::clockMicroseconds, so no test has to wait for real time.
    CountingGpioMenu()
        : DebugGpioMenu(TestSupport::steppedClock)
    {
    }
    // The showing at opening is counted too, so tests note the count after open() and compare
    // against that.
    void show() override
    {
        ++builds;
        DebugGpioMenu::show();
    }
    int builds = 0;
};

// The menu with the page shown over a scripted device; the clock moves only when a
// test says so.
struct Scene
{
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
    {
        // The clock is a global that keeps its value from one scene to the next, so each scene
        // sets it back before a page is opened.
        TestSupport::clockMicroseconds = 0;
    }
    // The first page is shown on the empty frame; a later call puts another page on top and leaves
    // the earlier one in the history. The page is handed to the frame and is not deleted here.
    CountingGpioMenu* open()
    {
        auto* page = new CountingGpioMenu;
        if (menu.frame()->getHistoryCount() == 0) {
            showPage(menu, page);
        } else {
            menu.frame()->showMenuScreenAndAddToHistory(page);
            menu.step(3);
        }
        return page;
    }
    // One update period and the frame that runs the timer.
    void tick()
    {
        // Moves by exactly one period, so each call makes the update due once.
        TestSupport::clockMicroseconds += UpdatePeriodUs;
        menu.step();
    }
    // The calls of the pins' interface since the last look.
    QStringList takePinCalls()
    {
        // The device's log only grows, and seenCalls is the index of the first entry not yet
        // looked at: with 12 entries and seenCalls at 10, only entries 10 and 11 are examined.
        // Other device calls are left out, so they cannot disturb the comparisons.
        QStringList pinCalls;
        const QStringList all = installed.device.calls();
        for (qsizetype i = seenCalls; i < all.size(); ++i) {
            const QString& call = all.at(i);
            // The output call is matched by its beginning because its text carries the mask; the
            // other two have no arguments and are matched whole.
            if (call.startsWith(QLatin1String("setGpioOutputLevel")) || call == QLatin1String("onVSync()")
                || call == QLatin1String("initGpioByConfig()"))
                pinCalls << call;
        }
        // Moves past the skipped entries as well, so a second look straight afterwards returns an
        // empty list.
        seenCalls = all.size();
        return pinCalls;
    }
    QList<int> functions()
    {
        QList<int> result;
        for (int pin = 0; pin < DebugGpioMenu::PinCount; ++pin)
            result << int(installed.cyclone.getGpioFunction(pin));
        return result;
    }

    // Members are built in this order and destroyed in reverse, so the menu exists before the
    // device is installed and outlives it.
    Harness menu;
    InstalledDevice installed;
    qsizetype seenCalls = 0;
};

// The position in the list is the pin number, which lets a test write the expected levels as a
// plain list.
QList<bool> indicators(DebugGpioMenu* page)
{
    QList<bool> result;
    for (int pin = 0; pin < DebugGpioMenu::PinCount; ++pin)
        result << page->getInputAttribute(pin)->isValue();
    return result;
}

// One update of the outputs is the new mask followed by onVSync(), in that order. Bit n of the
// mask is pin n, so 4 means pin 2 alone.
QStringList levelCall(int mask)
{
    return {QStringLiteral("setGpioOutputLevel(%1)").arg(mask), QStringLiteral("onVSync()")};
}

class TestDebugGpioMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheFunctionsLevelsAndTest();
    void ledTestWalksOneOutputAcrossThePins();
    void ledTestOffRestoresTheConfiguredFunctions();
    void outputSwitchesGiveTheMask_data();
    void outputSwitchesGiveTheMask();
    void inputChangeRebuildsOnce();
    void secondPageSetsItsIndicatorsOnItsFirstRun();
    void pageUnderAnotherReachesNothing();
    void timerLivesExactlyWithThePage();
    void switchesWorkByTouch();
    void everyTextOfThePageIsInTheGermanCatalogue();
    void gpioPageLaysOutCleanly_data();
    void gpioPageLaysOutCleanly();
};

void TestDebugGpioMenu::init()
{
    MenuPages::clear();
}

void TestDebugGpioMenu::cleanup()
{
    MenuPages::clear();
}

void TestDebugGpioMenu::showsTheFunctionsLevelsAndTest()
{
    Scene scene;
    scene.open();
    QUILLON_COMPARE_TEXT(Harness::pageText(),
                         lines({"GPIO Configuration and Test",
                                "# GPIO Functions",
                                "Remote 0 Function = input | Remote 1 Function = input | Remote 2 Function = input",
                                "Remote 3 Function = input | Remote 4 Function = input | (empty)",
                                "# Output Level",
                                "out 0 = off | out 1 = off | out 2 = off",
                                "out 3 = off | out 4 = off | (empty)",
                                "# Input Level",
                                "in 0 = off | in 1 = off | in 2 = off",
                                "in 3 = off | in 4 = off | (empty)",
                                "# Test",
                                "LED test = off",
                                "buttons: Save | Back | Cancel | Help"}));
}

void TestDebugGpioMenu::ledTestWalksOneOutputAcrossThePins()
{
    Scene scene;
    // One pin is configured differently, so the check in the loop shows that the LED test makes
    // every pin an output whatever its configuration says.
    g_globalConfig->setRemote2Function(GpioFunctionSpecial);
    DebugGpioMenu* page = scene.open();
    page->getLedTestAttribute()->setValue(true);
    scene.takePinCalls();
    QStringList expected;
    // The masks are pins 0 to 4 in turn, and the sixth update begins again at pin 0.
    for (int mask : {1, 2, 4, 8, 16, 1}) {
        scene.tick();
        expected << levelCall(mask);
        QCOMPARE(scene.functions(), QList<int>(DebugGpioMenu::PinCount, int(GpioFunctionOutput)));
    }
    // The configuration is global, so the pin is set back to input before the last two checks,
    // either of which could end the test.
    g_globalConfig->setRemote2Function(GpioFunctionInput);
    QCOMPARE(scene.takePinCalls(), expected);
    // Six updates over five pins leave the step at 6 - 5 = 1, the pin that comes next.
    QCOMPARE(page->getLedTestStep(), 1);
}

void TestDebugGpioMenu::ledTestOffRestoresTheConfiguredFunctions()
{
    Scene scene;
    DebugGpioMenu* page = scene.open();
    page->getLedTestAttribute()->setValue(true);
    scene.tick();
    scene.tick();
    page->getLedTestAttribute()->setValue(false);
    scene.takePinCalls();
    scene.tick();
    // Only the first call matters here: the configured functions come back before any output level
    // is set.
    QCOMPARE(scene.takePinCalls().first(), QStringLiteral("initGpioByConfig()"));
    // Switched on again, the test goes on with the next pin.
    page->getLedTestAttribute()->setValue(true);
    // The two updates before the pause lit pins 0 and 1. The step is kept while the test is off,
    // so the next mask is 4, pin 2.
    scene.tick();
    QCOMPARE(scene.takePinCalls(), levelCall(4));
}

// Each pin adds its own bit: pins 1 and 3 give 2 + 8 = 10, all five give 1 + 2 + 4 + 8 + 16 = 31.
void TestDebugGpioMenu::outputSwitchesGiveTheMask_data()
{
    QTest::addColumn<QList<int>>("pins");
    QTest::addColumn<int>("mask");
    QTest::newRow("none") << QList<int>{} << 0;
    QTest::newRow("1 and 3") << QList<int>{1, 3} << 10;
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4} << 31;
}

void TestDebugGpioMenu::outputSwitchesGiveTheMask()
{
    QFETCH(QList<int>, pins);
    QFETCH(int, mask);
    Scene scene;
    DebugGpioMenu* page = scene.open();
    for (int pin : pins)
        page->getOutputAttribute(pin)->setValue(true);
    scene.takePinCalls();
    scene.tick();
    // With the LED test off, an update applies the configured functions first and then sends all
    // the switches as one mask.
    QCOMPARE(scene.takePinCalls(), QStringList{"initGpioByConfig()"} + levelCall(mask));
}

void TestDebugGpioMenu::inputChangeRebuildsOnce()
{
    Scene scene;
    scene.installed.device.setGpioLevels(0);
    CountingGpioMenu* page = scene.open();
    const int builds = page->builds;
    // The first run knows no levels yet.
    scene.tick();
    // The first run rebuilds even though all levels are low and the indicators already show "off";
    // the two runs after it find no change and leave the page alone.
    QCOMPARE(page->builds, builds + 1);
    QCOMPARE(indicators(page), QList<bool>(5, false));
    scene.tick();
    scene.tick();
    QCOMPARE(page->builds, builds + 1);

    // 0x05 is 1 + 4, so pins 0 and 2 are high. One change of two pins costs one rebuild, not two.
    scene.installed.device.setGpioLevels(0x05);
    scene.tick();
    QCOMPARE(page->builds, builds + 2);
    QCOMPARE(indicators(page), (QList<bool>{true, false, true, false, false}));
    QVERIFY(Harness::pageText().contains(QStringLiteral("in 0 = on | in 1 = off | in 2 = on")));
    scene.tick();
    QCOMPARE(page->builds, builds + 2);
}

// Also two GPIO pages in the history at once.
void TestDebugGpioMenu::secondPageSetsItsIndicatorsOnItsFirstRun()
{
    Scene scene;
    // 0x12 is 2 + 16, so pins 1 and 4 are high.
    scene.installed.device.setGpioLevels(0x12);
    CountingGpioMenu* first = scene.open();
    scene.tick();
    QCOMPARE(indicators(first), (QList<bool>{false, true, false, false, true}));

    CountingGpioMenu* second = scene.open();
    const int builds = second->builds;
    scene.tick();
    QCOMPARE(indicators(second), (QList<bool>{false, true, false, false, true}));
    // The levels have not changed since the first page read them, yet the new page rebuilds: what
    // was last seen is kept by each page for itself.
    QCOMPARE(second->builds, builds + 1);
    QVERIFY(Harness::pageText().contains(QStringLiteral("in 3 = off | in 4 = on")));

    QVERIFY(LoudnessPageTest::tapped(scene.menu, QStringLiteral("Back")));
    QCOMPARE(scene.menu.frame()->getActiveMenuScreen(), first);
    scene.tick();
    QCOMPARE(indicators(first), (QList<bool>{false, true, false, false, true}));
}

void TestDebugGpioMenu::pageUnderAnotherReachesNothing()
{
    Scene scene;
    DebugGpioMenu* page = scene.open();
    page->getLedTestAttribute()->setValue(true);
    scene.menu.frame()->showMenuScreenAndAddToHistory(new FieldPage(QStringLiteral("Above")));
    scene.menu.step(3);
    // Drops what opening the two pages caused, so that only calls made while the page is covered
    // would show up below.
    scene.takePinCalls();
    const QList<int> functions = scene.functions();
    for (int i = 0; i < 4; ++i)
        scene.tick();
    QCOMPARE(scene.takePinCalls(), QStringList());
    QCOMPARE(scene.functions(), functions);
    // The step is still 0 after four periods, so the LED test stands still under another page
    // instead of running on unseen.
    QCOMPARE(page->getLedTestStep(), 0);
}

void TestDebugGpioMenu::timerLivesExactlyWithThePage()
{
    Scene scene;
    // Gives Back a page to return to, and lets the timers be counted before the GPIO page exists.
    showPage(scene.menu, new FieldPage(QStringLiteral("Debug")));
    const int before = scene.menu.timerCount();
    scene.open();
    QCOMPARE(scene.menu.timerCount(), before + 1);
    QVERIFY(LoudnessPageTest::tapped(scene.menu, QStringLiteral("Back")));
    // The count is compared only after this call, so the test does not tell whether Back alone
    // already ends the timer.
    MenuPages::clear();
    QCOMPARE(scene.menu.timerCount(), before);
}

// An operator's taps: the LED test switched on by its field, quick double taps on the
// choice, Escape on the way.
void TestDebugGpioMenu::switchesWorkByTouch()
{
    Scene scene;
    DebugGpioMenu* page = scene.open();
    // A field's caption is its label and its value on two lines, so this finds the field only
    // while the test is off.
    QVERIFY(LoudnessPageTest::tapped(scene.menu, QStringLiteral("LED test\noff")));
    scene.menu.key(Qt::Key_Escape);
    scene.menu.step(2);
    // "on" must still be there after Escape, and a second quick tap on it must leave the switch on
    // rather than toggle it.
    QVERIFY(scene.menu.tap(QStringLiteral("on")));
    QVERIFY(scene.menu.tap(QStringLiteral("on")));
    scene.menu.step(3);
    QVERIFY(page->getLedTestAttribute()->isValue());
    scene.takePinCalls();
    scene.tick();
    QCOMPARE(scene.takePinCalls(), levelCall(1));
    QVERIFY(LoudnessPageTest::tapped(scene.menu, QStringLiteral("out 1\noff")));
    QVERIFY(LoudnessPageTest::tapped(scene.menu, QStringLiteral("on")));
    QVERIFY(page->getOutputAttribute(1)->isValue());
}

void TestDebugGpioMenu::everyTextOfThePageIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(QCoreApplication::installTranslator(&german));
    scene.open();
    // The first update rebuilds the page, so the texts of a rebuilt page are checked along with
    // those of the first showing.
    scene.tick();
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QStringLiteral(", "))));
}

void TestDebugGpioMenu::gpioPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// With the LED test on and the inputs of the desktop device: all lines released.
void TestDebugGpioMenu::gpioPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    DebugGpioMenu* page = scene.open();
    page->getOutputAttribute(1)->setValue(true);
    scene.tick();
    page->getLedTestAttribute()->setValue(true);
    // Setting the attribute directly does not go through a tap, so the page is shown anew for the
    // picture. The clock is not moved after the LED test goes on, so its step stays where it was.
    page->showThis();
    scene.menu.step(3);
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace DebugGpioMenuTest

using DebugGpioMenuTest::TestDebugGpioMenu;
QUILLON_TEST(TestDebugGpioMenu)
#include "tst_debuggpiomenu.moc"
