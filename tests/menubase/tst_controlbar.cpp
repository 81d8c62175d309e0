/*
 * Tests the main bar and the instrument bar of the instrument screen: how actions are spread over
 * pages of slots, how buttons are laid out, which menu page a main button opens, and what stays
 * standing when that page cannot be made. A typical test builds a Screen, adjusts settings or
 * MenuPages makers, then taps a button's centre or calls the bar's handler directly, and reads
 * back button texts, the active page and the history count. Taps matter where the handler ends
 * with its own bar deleted. Settings, page makers and g_cyclone are global, so changed settings
 * are put back by scope objects or from saved copies.
 */
#include "controlbartest.h"
#include "menubasetest.h"
#include "testregistry.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/globalconfig.h"
#include "hardware/cyclone.h"
#include "hardware/hardwaredevice.h"
#include "instrument/ituchartrecorderinstrument.h"
#include "menubase/menuframe.h"
#include "menubase/questionmenu.h"
#include "audiogroupfixture.h"
#include "scriptedhardwaredevice.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

using ControlbarTest::Screen;
using Harness = TestSupport::MenuTestHarness;

namespace {

// One-letter labels counted up from 'a', so plainLabels(3) gives a, b, c. The expected strings in
// the tests rely on this order and on the labels being distinct.
QStringList plainLabels(int count)
{
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << QString(QChar('a' + i));
    return labels;
}

// Puts a setting back when the test leaves.
template <class Attribute, class Value>
struct SettingScope
{
    // In the initialiser list and the body, attribute is the parameter, not the member. The old
    // value is read before setValue() overwrites it.
    SettingScope(Attribute* attribute, Value value)
        : attribute(attribute)
        , saved(attribute->getValue())
    {
        attribute->setValue(value);
    }
    // Runs on an early return too, which is how a failing QCOMPARE or QVERIFY leaves a test, so a
    // failure does not carry the setting into later tests. The attribute must outlive the scope.
    ~SettingScope() { attribute->setValue(saved); }
    Attribute* attribute;
    Value saved;
};

// The same as SettingScope for BoolAttribute, which is read through isValue() instead of
// getValue().
struct BoolScope
{
    BoolScope(BoolAttribute* attribute, bool value)
        : attribute(attribute)
        , saved(attribute->isValue())
    {
        attribute->setValue(value);
    }
    ~BoolScope() { attribute->setValue(saved); }
    BoolAttribute* attribute;
    bool saved;
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself: it supplies the rows for the slot of the same name without the suffix, so
// the two names must be changed together.
class TestControlbar : public QObject
{
    Q_OBJECT

private slots:
    void pageSlotsFollowTheActions_data();
    void pageSlotsFollowTheActions();
    void moreTurnsThePagesAndWrapsBack();
    void tooFewSlotsStillEnd_data();
    void tooFewSlotsStillEnd();
    void mainBarSlotsFollowTheFocus();
    void buttonGeometry();
    void messageIsOneRedButtonOverThePage();
    void messageButtonOpensSystemPageOnlyWhileSyncIsLost();
    void mainActionsLeaveTheScreen_data();
    void mainActionsLeaveTheScreen();
    void mainActionsStayWithoutTheirPage_data();
    void mainActionsStayWithoutTheirPage();
    void editOnDefaultOpensNothing();
    void editAsksTheInstrumentForItsPageFirst_data();
    void editAsksTheInstrumentForItsPageFirst();
    void helpFallsBackToIndex_data();
    void helpFallsBackToIndex();
    void demoHelpAsksOnTopOfTheHelpPage();
    void loadPresetAsksForThePin_data();
    void loadPresetAsksForThePin();
    void visibleFromConstructionOnlyWhenPermanent_data();
    void visibleFromConstructionOnlyWhenPermanent();
    void textsComeFromTheCatalogue();
    void barsScreenshots_data();
    void barsScreenshots();
    void editOnAnInstrumentWithoutPage_data();
    void editOnAnInstrumentWithoutPage();
};

// In the expected text "-" is an empty slot and " | " separates pages of six. Up to six plain
// actions fit on one page; from seven on, More takes the last slot and leaves five per page, so 11
// actions need three pages: 5 + 5 + 1. Close is repeated on each page just before More, which
// leaves four plain slots.
void TestControlbar::pageSlotsFollowTheActions_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("expected");
    const QStringList close{QStringLiteral("Close")};
    QTest::newRow("4") << plainLabels(4) << "a b c d - -";
    QTest::newRow("6") << plainLabels(6) << "a b c d e f";
    QTest::newRow("7") << plainLabels(7) << "a b c d e More | f g - - - More";
    QTest::newRow("11") << plainLabels(11) << "a b c d e More | f g h i j More | k - - - - More";
    // Without paging Close moves to the last slot, where More would otherwise be, and the gap lies
    // before it.
    QTest::newRow("a b Close") << plainLabels(2) + close << "a b - - - Close";
    // The position of Close in the action list does not matter: first or last, it ends up in the
    // same slot.
    QTest::newRow("Close first, six plain") << close + plainLabels(6) << "a b c d Close More | e f - - Close More";
    QTest::newRow("six plain and Close") << plainLabels(6) + close << "a b c d Close More | e f - - Close More";
    // Six actions with Close among them already split into two pages, while six plain ones fill a
    // single page.
    QTest::newRow("five plain and Close") << plainLabels(5) + close << "a b c d Close More | e - - - Close More";
}

// Compares the whole slot list with the expected text, then the buttons on show with the part
// before the first " | ". A row without a separator has one page, and section() then returns the
// full text.
void TestControlbar::pageSlotsFollowTheActions()
{
    QFETCH(QStringList, labels);
    QFETCH(QString, expected);
    Screen screen;
    screen.setActions(labels);
    QCOMPARE(ControlbarTest::slotText(screen.instrumentBar, 6), expected);
    QCOMPARE(ControlbarTest::buttonText(screen.instrumentBar), expected.section(QStringLiteral(" | "), 0, 0));
}

// Through the real input path: the touch reaches the button, its action posts the bar's
// event, and the refill keeps the page.
void TestControlbar::moreTurnsThePagesAndWrapsBack()
{
    Screen screen;
    screen.setActions(plainLabels(7));
    screen.menu.step();
    Button* more = ControlbarTest::buttonAt(screen.instrumentBar, 5);
    // The point is kept rather than the button, so the second tap does not depend on the same
    // button object surviving the refill. More stays in slot 5 on both pages.
    const QPoint centre = Harness::centreOf(more);
    screen.menu.tap(centre.x(), centre.y());
    screen.menu.step();
    QCOMPARE(ControlbarTest::buttonText(screen.instrumentBar), QStringLiteral("f g - - - More"));
    // The index counts slots, not actions: with six slots per page the second page starts at 6,
    // although its first action f is number 5. The next More reaches 12, the end of the list, and
    // wraps to 0.
    QCOMPARE(screen.instrumentBar->getActionIndex(), 6);
    screen.menu.tap(centre.x(), centre.y());
    screen.menu.step();
    QCOMPARE(ControlbarTest::buttonText(screen.instrumentBar), QStringLiteral("a b c d e More"));
    QCOMPARE(screen.instrumentBar->getActionIndex(), 0);
}

// A page needs room for at least one plain action, or paging would never get through the list.
// That makes two slots the minimum with More, and three when Close is repeated as well, whatever
// smaller number the view asks for.
void TestControlbar::tooFewSlotsStillEnd_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<bool>("withClose");
    QTest::addColumn<int>("pageSize");
    for (int requested : {0, 1, 2}) {
        QTest::addRow("%d slots", requested) << requested << false << std::max(requested, 2);
        QTest::addRow("%d slots and Close", requested) << requested << true << 3;
    }
}

// With five plain actions and one plain slot per page, both layouts give five pages: 10 slots
// without Close, 15 with it.
void TestControlbar::tooFewSlotsStillEnd()
{
    QFETCH(int, requested);
    QFETCH(bool, withClose);
    QFETCH(int, pageSize);
    Screen screen;
    screen.view->slotCount = requested;
    QStringList labels = plainLabels(5);
    if (withClose)
        labels << QStringLiteral("Close");
    screen.setActions(labels);
    // The list holds the slots of the pages one after another, including empty ones, so its size
    // must be a multiple of the page size.
    const auto& entries = screen.instrumentBar->getPageSlots();
    QCOMPARE(screen.instrumentBar->getChildCount(), pageSize);
    QCOMPARE(int(entries.size()) % pageSize, 0);
    // Every plain action has its slot, once.
    for (const QString& label : plainLabels(5)) {
        // Empty slots are null entries, hence the check before getLabel().
        const auto count = std::count_if(entries.begin(), entries.end(),
                                         [&label](const auto& action) { return action && action->getLabel() == label; });
        QCOMPARE(int(count), 1);
    }
    // More turns through every page and back to the first.
    const int pages = int(entries.size()) / pageSize;
    // As many steps as there are pages, so the last one has to wrap. A bar stuck on one page or
    // running past the end would not finish at index 0.
    for (int page = 1; page <= pages; ++page)
        screen.instrumentBar->onMore();
    QCOMPARE(screen.instrumentBar->getActionIndex(), 0);

    // A bar that was never built has no slots: More does nothing.
    Controlbar fresh(0, 0, 300, 60, nullptr);
    // update() is left out on purpose here: the slot list is still empty when More is pressed.
    fresh.onMore();
    QCOMPARE(fresh.getActionIndex(), 0);
}

void TestControlbar::mainBarSlotsFollowTheFocus()
{
    {
        // The inner block destroys this screen before the next one is built. With a focused view
        // the main bar has six slots like the instrument bar, and its four actions are followed by
        // two empty ones.
        Screen screen;
        QCOMPARE(ControlbarTest::buttonText(screen.mainBar), QStringLiteral("Edit\nInstrument Load\nPreset Menu Help - -"));
    }
    // The last argument leaves the screen without a focused view. The main bar then has just its
    // four buttons.
    Screen screen(Harness::Landscape, Harness::Dark, false);
    QCOMPARE(ControlbarTest::buttonText(screen.mainBar), QStringLiteral("Edit\nInstrument Load\nPreset Menu Help"));
    // Four buttons share the width: 401 - 18 - 3 x 3 = 374 pixels.
    int width = 0;
    // 374 does not divide evenly by four, so the sum is checked rather than a single width: pixels
    // left over by the division must still be handed out.
    for (int i = 0; i < screen.mainBar->getChildCount(); ++i)
        width += screen.mainBar->getChild(i)->getWidth();
    QCOMPARE(width, screen.mainBar->getWidth() - 18 - 9);
    // Without a focused view the instrument bar shows six empty slots.
    QCOMPARE(ControlbarTest::buttonText(screen.instrumentBar), QStringLiteral("- - - - - -"));
}

// Width 402 less 9 pixels at either side and five gaps of 3 leaves 369. Divided by six that is 61
// with 3 left over, and the first button takes the rest: 64. The second then starts at 9 + 64 + 3
// = 76, and the last ends at 332 + 61 = 393, which is 402 - 9.
void TestControlbar::buttonGeometry()
{
    Screen screen;
    Controlbar bar(0, 0, 402, 60, nullptr);
    // Creates the buttons; until then the bar has no children to measure.
    bar.update();
    const int xs[] = {9, 76, 140, 204, 268, 332};
    QCOMPARE(bar.getChildCount(), 6);
    for (int i = 0; i < 6; ++i) {
        Widget* button = bar.getChild(i);
        QCOMPARE(button->getScreenX0(), xs[i]);
        QCOMPARE(button->getWidth(), i == 0 ? 64 : 61);
        // 5 pixels above and 46 for the button leave 9 of the bar's 60 below it.
        QCOMPARE(button->getScreenY0(), 5);
        QCOMPARE(button->getHeight(), 46);
    }
}

// The bar is turned to its second page first, so that the end of the test can tell a kept page
// from one reset to the start.
void TestControlbar::messageIsOneRedButtonOverThePage()
{
    Screen screen;
    screen.setActions(plainLabels(7));
    screen.instrumentBar->onMore();
    screen.instrumentBar->setMessage(QStringLiteral("Sync Error"));
    // setMessage() is followed by a refill in these tests, as the buttons are rebuilt there and
    // not in the setter.
    screen.menu.instruments()->updateControlbar();
    QCOMPARE(screen.instrumentBar->getChildCount(), 1);
    Button* button = ControlbarTest::buttonAt(screen.instrumentBar, 0);
    // A single button has no gaps beside it, so just the two margins of 9 are taken off.
    QCOMPARE(button->getWidth(), screen.instrumentBar->getWidth() - 18);
    QCOMPARE(button->getText(), QStringLiteral("Sync Error"));
    QVERIFY(button->getAction()->isRedText());
    // A null message brings the actions back, on the page that was showing before.
    screen.instrumentBar->setMessage(QString());
    screen.menu.instruments()->updateControlbar();
    QCOMPARE(ControlbarTest::buttonText(screen.instrumentBar), QStringLiteral("f g - - - More"));
}

// The handler consults the hardware state, so a scripted device and a Cyclone stand in for the
// real ones. They are declared before the screens and stay installed until both screens are gone.
void TestControlbar::messageButtonOpensSystemPageOnlyWhileSyncIsLost()
{
    ScriptedHardwareDevice device;
    HardwareDevice* previous = HardwareDevice::install(&device);
    Cyclone cyclone;
    g_cyclone = &cyclone;
    // Shows "Sync Error" and taps it; true when the screen is left for the menu.
    const auto tapMessage = [](Screen& screen) {
        screen.instrumentBar->setMessage(QStringLiteral("Sync Error"));
        screen.menu.instruments()->updateControlbar();
        screen.menu.step();
        // Looked up after the refill, since the message button is wider than the button that was
        // in slot 0 and has a different centre.
        const QPoint centre = Harness::centreOf(ControlbarTest::buttonAt(screen.instrumentBar, 0));
        screen.menu.tap(centre.x(), centre.y());
        screen.menu.step();
        return !screen.onScreen() && screen.menu.instruments()->isMenuVisible();
    };
    {
        Screen screen;
        // The same screen is tapped twice. That works because the first tap, with sync intact,
        // must leave the screen and its bars in place.
        QVERIFY(!tapMessage(screen));
        device.setSyncLost(true);
        QVERIFY(tapMessage(screen));
        QCOMPARE(screen.activePage(), QStringLiteral("System sync"));
    }
    {
        // Without the system page the screen stays.
        Screen screen;
        // Sync is still lost from the block above, so the missing page is the one reason left for
        // staying.
        MenuPages::setSystemMenuMaker(nullptr);
        QVERIFY(!tapMessage(screen));
        QVERIFY(screen.onScreen());
        QCOMPARE(screen.menu.frame()->getHistoryCount(), 0);
    }
    g_cyclone = nullptr;
    HardwareDevice::install(previous);
}

// Each runs from the bar's own event, which deletes the bar with the screen: under the
// address sanitizer a handler that touched its bar afterwards would fail here.
void TestControlbar::mainActionsLeaveTheScreen_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("page");
    // Nothing remembers the focus yet, so Edit opens the main menu.
    QTest::newRow("Edit") << 0 << "Main";
    QTest::newRow("Load") << 1 << "Presets 1";
    QTest::newRow("Menu") << 2 << "Main";
    QTest::newRow("Help") << 3 << "Help index.html";
}

// One tap per row, followed by a check that the screen and both bars are gone and that the
// expected page is the sole entry in the history.
void TestControlbar::mainActionsLeaveTheScreen()
{
    QFETCH(int, button);
    QFETCH(QString, page);
    Screen screen;
    StringAttribute* preset = g_configManager.getPresetNameAttribute();
    const QString savedPreset = preset->getValue();
    // Any name but "DEFAULT" will do: with that preset Edit opens nothing, and its row would fail.
    preset->setValue(QStringLiteral("Studio"));
    screen.menu.step();
    const QPoint centre = Harness::centreOf(ControlbarTest::buttonAt(screen.mainBar, button));
    screen.menu.tap(centre.x(), centre.y());
    screen.menu.step();
    // Put back before the first check, because a failing check returns from the test at once.
    preset->setValue(savedPreset);
    QVERIFY(!screen.onScreen());
    // Asked through instruments() and not through screen.mainBar, which points to a deleted bar by
    // now.
    QVERIFY(!screen.menu.instruments()->getMainControlbar());
    QVERIFY(!screen.menu.instruments()->getInstrumentControlbar());
    QVERIFY(screen.menu.instruments()->isMenuVisible());
    QCOMPARE(screen.activePage(), page);
    QCOMPARE(screen.menu.frame()->getHistoryCount(), 1);
}

// Pairs a button with the page it cannot get. With a PIN the lock page is needed before the wanted
// one, so Menu must stay even though the main menu can be made.
void TestControlbar::mainActionsStayWithoutTheirPage_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("pin");
    QTest::newRow("Edit without main menu") << 0 << "main" << false << false;
    QTest::newRow("Load without preset list") << 1 << "presets" << false << false;
    QTest::newRow("Menu without main menu") << 2 << "main" << false << false;
    QTest::newRow("Menu with a PIN, without lock page") << 2 << "lock" << false << true;
    QTest::newRow("Help without help page") << 3 << "help" << false << false;
    QTest::newRow("Help in demo mode without help page") << 3 << "help" << true << false;
    // Here the help page can be made but the lock page cannot, so a help page created on the way
    // has to be deleted again. The live count at the end of the test catches one left behind.
    QTest::newRow("Help in demo mode with a PIN, without lock page") << 3 << "lock" << true << true;
}

// A page that cannot be made leaves the screen and both bars as they are, never an empty
// menu.
void TestControlbar::mainActionsStayWithoutTheirPage()
{
    QFETCH(int, button);
    QFETCH(QString, missing);
    QFETCH(bool, demo);
    QFETCH(bool, pin);
    // Both settings are in force before the bars are built, since demo mode also changes the label
    // of the Help button. Being declared first, the scopes restore the settings after the screen
    // is destroyed.
    BoolScope demoScope(g_globalConfig->getDemoAttribute(), demo);
    SettingScope<EnumAttribute<MenuLockPin>, MenuLockPin> pinScope(g_globalConfig->getMenuLockPinAttribute(),
                                                                   MenuLockPin(pin ? 1 : 0));
    Screen screen;
    // "lock" has no branch: nothing is cleared for it, and those rows rest on the screen setting
    // no lock page maker of its own.
    if (missing == QLatin1String("main"))
        MenuPages::setMainMenuMaker(nullptr);
    else if (missing == QLatin1String("presets"))
        MenuPages::setPresetsMenuMaker(nullptr);
    else if (missing == QLatin1String("help"))
        MenuPages::setHelpMenuMaker(nullptr);
    StringAttribute* preset = g_configManager.getPresetNameAttribute();
    const QString savedPreset = preset->getValue();
    preset->setValue(QStringLiteral("Studio"));
    // Taken once the screen exists and before the tap, so the difference counts just the pages
    // made by the button's action.
    const int liveBefore = MenuPageTest::TestPage::liveCount();
    screen.menu.step();
    const QPoint centre = Harness::centreOf(ControlbarTest::buttonAt(screen.mainBar, button));
    screen.menu.tap(centre.x(), centre.y());
    screen.menu.step();
    preset->setValue(savedPreset);
    QVERIFY(screen.onScreen());
    QVERIFY(!screen.menu.instruments()->isMenuVisible());
    // Compares pointers, so a bar that was deleted and built anew would not pass as the old one.
    QCOMPARE(screen.menu.instruments()->getMainControlbar(), screen.mainBar);
    QCOMPARE(screen.menu.instruments()->getInstrumentControlbar(), screen.instrumentBar);
    QCOMPARE(screen.menu.frame()->getHistoryCount(), 0);
    // The pages made for nothing are gone again.
    QCOMPARE(MenuPageTest::TestPage::liveCount(), liveBefore);
}

// The main menu can be made here, so it is the preset name that keeps Edit from opening it. The
// handler is called directly, as no bar is deleted when the screen stays.
void TestControlbar::editOnDefaultOpensNothing()
{
    Screen screen;
    StringAttribute* preset = g_configManager.getPresetNameAttribute();
    const QString savedPreset = preset->getValue();
    preset->setValue(QStringLiteral("DEFAULT"));
    screen.mainBar->onEditInstrument();
    preset->setValue(savedPreset);
    QVERIFY(screen.onScreen());
    QCOMPARE(screen.menu.frame()->getHistoryCount(), 0);
}

// Gives the order in which Edit looks for a page: the instrument's own, then the main menu, then
// none. In the first row both exist and the instrument's page has to win.
void TestControlbar::editAsksTheInstrumentForItsPageFirst_data()
{
    QTest::addColumn<bool>("instrumentPage");
    QTest::addColumn<bool>("mainMenu");
    // Empty: the screen stays.
    QTest::addColumn<QString>("page");
    QTest::newRow("instrument page") << true << true << "Stub settings";
    QTest::newRow("no instrument page") << false << true << "Main";
    QTest::newRow("no page at all") << false << false << "";
}

// Through the bar's own button, so that a handler touching its deleted bar fails here.
void TestControlbar::editAsksTheInstrumentForItsPageFirst()
{
    QFETCH(bool, instrumentPage);
    QFETCH(bool, mainMenu);
    QFETCH(QString, page);
    Screen screen;
    StubInstrument* instrument = screen.showGroupInstrument();
    // A stub whose menuMaker is not set has no page to offer, which is the case in the other two
    // rows.
    if (instrumentPage)
        instrument->menuMaker = [] { return new MenuPageTest::TestPage(QStringLiteral("Stub settings")); };
    if (!mainMenu)
        MenuPages::setMainMenuMaker(nullptr);
    StringAttribute* preset = g_configManager.getPresetNameAttribute();
    const QString savedPreset = preset->getValue();
    preset->setValue(QStringLiteral("Studio"));
    screen.menu.step();
    const QPoint centre = Harness::centreOf(ControlbarTest::buttonAt(screen.mainBar, 0));
    screen.menu.tap(centre.x(), centre.y());
    screen.menu.step();
    preset->setValue(savedPreset);
    // activePage() is empty when no menu is open, so one column decides the remaining expectations
    // too: screen or menu, and a history of 0 or 1.
    QCOMPARE(screen.activePage(), page);
    QCOMPARE(screen.onScreen(), page.isEmpty());
    QCOMPARE(screen.menu.instruments()->isMenuVisible(), !page.isEmpty());
    QCOMPARE(screen.menu.frame()->getHistoryCount(), page.isEmpty() ? 0 : 1);
    if (page.isEmpty())
        QCOMPARE(screen.menu.instruments()->getMainControlbar(), screen.mainBar);
}

// An empty help file counts as missing and leads to the index. With help debugging on, the
// instrument's own page is opened even when its file does not exist.
void TestControlbar::helpFallsBackToIndex_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("helpDebug");
    QTest::addColumn<QString>("page");
    const QString own = QStringLiteral("Help controlbar/StubInstrument.html");
    const QString index = QStringLiteral("Help index.html");
    QTest::newRow("page present") << QByteArray("<p>Stub</p>") << true << false << own;
    QTest::newRow("page empty") << QByteArray() << true << false << index;
    QTest::newRow("page missing") << QByteArray() << false << false << index;
    QTest::newRow("page missing, help debugging") << QByteArray() << false << true << own;
}

void TestControlbar::helpFallsBackToIndex()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    QFETCH(bool, helpDebug);
    QFETCH(QString, page);
    BoolScope debug(g_globalConfig->getHelpDebugAttribute(), helpDebug);
    // In demo mode Help puts a question on top, and the active page would then be that question
    // and not the help page.
    BoolScope demo(g_globalConfig->getDemoAttribute(), false);
    Screen screen;
    // The help file is named after the class of the focused instrument, here StubInstrument, below
    // the controlbar directory.
    const QString path = MenuPages::getHelpPath(QStringLiteral("controlbar/StubInstrument.html"));
    if (present) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(TestSupport::writeFile(path, content));
    }
    screen.mainBar->onHelp();
    QCOMPARE(screen.activePage(), page);
    // Looking never creates the file.
    QCOMPARE(QFileInfo::exists(path), present);
}

// Help opens two pages at once in demo mode: the help page goes into the history first and the
// question second, so answering the question can lead back to the help.
void TestControlbar::demoHelpAsksOnTopOfTheHelpPage()
{
    BoolScope demo(g_globalConfig->getDemoAttribute(), true);
    Screen screen;
    QCOMPARE(ControlbarTest::buttonAt(screen.mainBar, 3)->getText(), QStringLiteral("Help\nDemo"));
    screen.mainBar->onHelp();
    screen.menu.step();
    MenuFrame* frame = screen.menu.frame();
    QCOMPARE(frame->getHistoryCount(), 2);
    // Index 0 is the oldest entry. The cast gives null if the question had been put underneath
    // instead.
    auto* help = dynamic_cast<MenuPageTest::TestPage*>(frame->getHistoryPage(0));
    QVERIFY(help);
    QCOMPARE(help->caption, QStringLiteral("Help index.html"));
    QVERIFY(dynamic_cast<QuestionMenu*>(frame->getActiveMenuScreen()));
    QVERIFY(screen.menu.find(QStringLiteral("Disable demo?")));
}

// Covers the eight combinations of preset location and the two exemptions. Just the exemption for
// the current location counts: an internal preset with internal locked and external exempt still
// asks, and the same flags with an external preset do not.
void TestControlbar::loadPresetAsksForThePin_data()
{
    QTest::addColumn<bool>("internal");
    QTest::addColumn<bool>("internalExempt");
    QTest::addColumn<bool>("externalExempt");
    QTest::addColumn<bool>("asks");
    for (bool internal : {true, false}) {
        for (bool internalExempt : {false, true}) {
            for (bool externalExempt : {false, true}) {
                const bool asks = internal ? !internalExempt : !externalExempt;
                QTest::addRow("%s, internal %s, external %s", internal ? "internal" : "external",
                              internalExempt ? "exempt" : "locked", externalExempt ? "exempt" : "locked")
                    << internal << internalExempt << externalExempt << asks;
            }
        }
    }
}

void TestControlbar::loadPresetAsksForThePin()
{
    QFETCH(bool, internal);
    QFETCH(bool, internalExempt);
    QFETCH(bool, externalExempt);
    QFETCH(bool, asks);
    SettingScope<EnumAttribute<MenuLockPin>, MenuLockPin> pin(g_globalConfig->getMenuLockPinAttribute(), MenuLockPin(1));
    // True in these attributes means exempt from the lock, despite the variable names.
    BoolScope internalLock(g_globalConfig->getMenuLockInternalAttribute(), internalExempt);
    BoolScope externalLock(g_globalConfig->getMenuLockExternalAttribute(), externalExempt);
    Screen screen;
    int lockPages = 0;
    // Counts how often the lock page is made, so that a page built and then dropped would show up
    // even if the active page were right.
    MenuPages::setMenuLockMenuMaker([&lockPages] {
        ++lockPages;
        return new MenuPageTest::TestPage(QStringLiteral("Code"));
    });
    // An external preset needs a mounted stick.
    if (!internal)
        QVERIFY(QDir().mkpath(QStringLiteral("usb-stick-simulated")));
    g_globalConfig->setInternalPreset(internal);
    // Confirms that the switch took effect. If an external preset were refused, the row would
    // silently test the internal case.
    QCOMPARE(g_globalConfig->isInternalPreset(), internal);
    screen.mainBar->onLoadPreset();
    // Back to internal before the result is checked, so a failure below does not leave the
    // external setting to later tests.
    g_globalConfig->setInternalPreset(true);
    QCOMPARE(lockPages, asks ? 1 : 0);
    // The lock page comes in place of the preset list, not on top of it: without an exemption the
    // active page is "Code".
    QCOMPARE(screen.activePage(), asks ? QStringLiteral("Code") : QStringLiteral("Presets 1"));
}

void TestControlbar::visibleFromConstructionOnlyWhenPermanent_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("visible");
    QTest::newRow("permanent") << int(ControlbarModePermanent) << true;
    QTest::newRow("temp") << int(ControlbarModeTemp) << false;
    QTest::newRow("touch off") << int(ControlbarModeTouchOff) << false;
}

// The mode attribute is found by name in the global configuration and set through its string form.
// It is put back right after the bar is constructed and before the check, so the visibility seen
// is the one decided in the constructor.
void TestControlbar::visibleFromConstructionOnlyWhenPermanent()
{
    QFETCH(int, mode);
    QFETCH(bool, visible);
    Harness menu;
    Attribute* attribute = nullptr;
    for (Attribute* candidate : g_globalConfig->getAttributes()) {
        if (candidate->getName() == QLatin1String("ControlbarMode"))
            attribute = candidate;
    }
    // Stops here if no attribute has that name, as the pointer is used without a further check
    // below.
    QVERIFY(attribute);
    const QString saved = attribute->getAsString();
    attribute->initByString(EnumItem<ControlbarMode>::getName(g_controlbarModes, ControlbarMode(mode)));
    Controlbar bar(0, 0, 400, 60, nullptr);
    attribute->initByString(saved);
    QCOMPARE(bar.isVisible(), visible);
}

// Runs the bars with the German catalogue. The translator is installed before the screen is built,
// because the labels are fetched at that time, and the inner block destroys the screen before the
// translator is removed.
void TestControlbar::textsComeFromTheCatalogue()
{
    QTranslator translator;
    QVERIFY(translator.load(TestSupport::buildPath(MENUBASE_MENU_QM)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        BoolScope demo(g_globalConfig->getDemoAttribute(), true);
        Screen screen;
        QCOMPARE(ControlbarTest::buttonText(screen.mainBar),
                 QStringLiteral("Instrument\nbearbeiten Preset\nladen Menü Hilfe\nDemo - -"));
        // The close action is found by its translated label.
        screen.setActions(plainLabels(6) << QStringLiteral("Schließen"));
        QCOMPARE(ControlbarTest::buttonText(screen.instrumentBar), QStringLiteral("a b c d Schließen Mehr"));
        screen.mainBar->onHelp();
        screen.menu.step();
        QVERIFY(screen.menu.find(QStringLiteral("Demo beenden?")));
    }
    QCoreApplication::removeTranslator(&translator);
}

void TestControlbar::barsScreenshots_data()
{
    Harness::addVariantRows();
}

// Compares pictures of both bars, first with actions and then with the message, for each variant
// row. The eight actions give a first page of a b c d Close More.
void TestControlbar::barsScreenshots()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Screen screen{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    screen.setActions(plainLabels(6) << QStringLiteral("Reset\nLoudness") << QStringLiteral("Close"));
    screen.menu.instruments()->repaintAll();
    screen.menu.step(4);
    MENUBASE_COMPARE_SCREEN(screen.menu, QStringLiteral("bars"));
    screen.instrumentBar->setMessage(QStringLiteral("Sync Error"));
    // The refill swaps the six buttons for the message, and the steps after it let the new content
    // be drawn before the second picture.
    screen.menu.instruments()->updateControlbar();
    screen.menu.step(4);
    MENUBASE_COMPARE_SCREEN(screen.menu, QStringLiteral("message"));
}

void TestControlbar::editOnAnInstrumentWithoutPage_data()
{
    QTest::addColumn<bool>("mainMenu");
    // Empty: the screen stays.
    QTest::addColumn<QString>("page");
    QTest::newRow("main menu") << true << "Main";
    QTest::newRow("no main menu") << false << "";
}

// The ITU chart recorder has no page: Edit opens the main menu, and without one it leaves
// the screen and both bars standing.
void TestControlbar::editOnAnInstrumentWithoutPage()
{
    QFETCH(bool, mainMenu);
    QFETCH(QString, page);
    Screen screen;
    AudioGroup* group = AudioGroupFixture::addListedGroup(AudioGroupFixture::GroupSetup(
        {QStringLiteral("ItuChartrecorderInstrument")}, QStringLiteral("stereo"), QStringLiteral("digital"),
        QStringLiteral("EBU"), -1, QStringLiteral("ITU")));
    // Declared after the screen, so it runs before the screen is destroyed. It also covers the
    // early return below and failing checks, which would otherwise leave the group in the global
    // configuration.
    const auto removeGroup = qScopeGuard([group] { g_configManager.deleteInstrumentGroup(group); });
    auto* chart = new ItuChartrecorderInstrument(group);
    group->addInstrument(chart);
    // The stub view gives up the focus and is hidden, so that Edit meets the chart recorder as the
    // focused instrument and not the stub.
    screen.view->setFocus(false, false);
    screen.view->setVisible(false);
    auto* chartView = new ControlbarTest::CountedView(screen.menu.width(), screen.menu.height(), chart);
    chartView->setFocus(true, false);
    if (!mainMenu)
        MenuPages::setMainMenuMaker(nullptr);
    StringAttribute* preset = g_configManager.getPresetNameAttribute();
    const QString savedPreset = preset->getValue();
    preset->setValue(QStringLiteral("Studio"));
    screen.menu.step();
    // Taken after the chart view is set up and stepped, so that nothing from the preparation is
    // counted.
    const int liveBefore = MenuPageTest::TestPage::liveCount();
    const QPoint centre = Harness::centreOf(ControlbarTest::buttonAt(screen.mainBar, 0));
    screen.menu.tap(centre.x(), centre.y());
    screen.menu.step();
    preset->setValue(savedPreset);
    QCOMPARE(screen.activePage(), page);
    QCOMPARE(screen.onScreen(), page.isEmpty());
    QCOMPARE(screen.menu.instruments()->isMenuVisible(), !page.isEmpty());
    // The remaining checks are for a screen that stayed. Once the menu is open the history has an
    // entry and both bars are gone.
    if (!page.isEmpty())
        return;
    QCOMPARE(screen.menu.frame()->getHistoryCount(), 0);
    QCOMPARE(screen.menu.instruments()->getMainControlbar(), screen.mainBar);
    QCOMPARE(screen.menu.instruments()->getInstrumentControlbar(), screen.instrumentBar);
    QCOMPARE(MenuPageTest::TestPage::liveCount(), liveBefore);
}

// The class with Q_OBJECT is defined in a source file and not in a header, so the moc output has
// to be included here, below the class definition.
QUILLON_TEST(TestControlbar)
#include "tst_controlbar.moc"
