/*
 * Drives the keys page of one instrument through the menu harness and checks what it shows and
 * what it changes. Most cases build a stub meter with actions, add global keyboards to
 * g_configManager where needed, open the page with showKeys, tap controls by caption, then compare
 * the page's text or the action's state. One case loads a preset fixture instead and reads the
 * saved XML back. g_configManager and MenuPages outlive a test, so init and cleanup reset them
 * between rows. Keyboards and actions are set up before the page opens, as its rows are expected
 * to reflect them.
 */
#include "globalkeys.h"
#include "keysdemopage.h"
#include "listedgroup.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "standinpage.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/globalkeyboardinstrument.h"
#include "menubase/globalaction.h"
#include "instrument/programmeterinstrument.h"
#include "menu/buttonsmenu.h"
#include "menubase/action.h"
#include "menubase/globalaction.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuwindow.h"
#include "utility/fastxml.h"

#include <QTest>

#include <memory>

using Harness = TestSupport::MenuTestHarness;

namespace {

using KeyboardGroup = ListedGroup<NonAudioGroup>;

// Action patterns: one letter per action, "b" button-enableable, "g" global-enableable,
// "a" both, "-" neither; the actions are named and labelled "A", "B" and so on.
void addActions(StubInstrument& meter, const QString& pattern)
{
    // The position gives the name and the letter gives the flags: "-b-gb" makes A to E, where B
    // and E can be buttons, D can be a global key, and A and C neither.
    for (int i = 0; i < pattern.size(); ++i) {
        const QString name(QChar(u'A' + i));
        std::shared_ptr<Action> action = meter.addTestAction(name, name);
        // Both flags are set for each letter, so a pattern does not depend on the defaults a new
        // action has.
        action->setButtonEnableable(pattern[i] == u'b' || pattern[i] == u'a');
        action->setGlobalButtonEnableable(pattern[i] == u'g' || pattern[i] == u'a');
    }
}

QString lines(const QStringList& texts)
{
    // join only puts breaks between the texts. The last one is added because the page text ends
    // its last row with a break too: {"a", "b"} gives "a\nb\n".
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The saved settings of the action of that name of the class's instrument in the preset
// text, one "key=text" each; empty when there is no such action.
QStringList savedAction(const QString& preset, const QString& className, const QString& name)
{
    // Owns the parsed tree while the raw node pointers below point into it; only strings leave the
    // function.
    const std::unique_ptr<XmlNode> root = TestSupport::parse(preset);
    const XmlNode* groups = xmlGetNode(root.get(), QStringLiteral("InstrumentGroups"));
    // The groups are looked for directly under the root first, then under "Config", so both
    // layouts of the text can be read.
    if (!groups)
        groups = xmlGetNode(root.get(), QStringLiteral("Config/InstrumentGroups"));
    const XmlNode* actions =
        xmlGetNode(groups, QStringLiteral("AudioGroup/Instruments/") + className + QStringLiteral("/Actions"));
    // A null actions node ends the loop at once, so an absent element gives the empty list.
    for (int i = 0; actions && i < actions->getChildCount(); ++i) {
        const XmlNode* action = actions->getChild(i);
        if (xmlGetText(action, QStringLiteral("Name")) != name)
            continue;
        // The first action of that name wins. The order of the keys here is the order the expected
        // lists must have.
        QStringList settings;
        for (const char* key : {"ButtonEnabled", "GlobalActionName"})
            settings << QString::fromLatin1(key) + QLatin1Char('=') + xmlGetText(action, QString::fromLatin1(key));
        return settings;
    }
    // Differs from an action that was found but is unbound, which still gives "GlobalActionName=".
    // An action that was not saved therefore cannot pass for an unbound one.
    return {};
}

// Taps the control with that caption and runs the frames its events take.
bool tapped(Harness& menu, const QString& caption)
{
    // A caption that is not found runs no frames and gives false, so the QVERIFY round the call
    // fails at the tap itself and not at a later comparison.
    if (!menu.tap(caption))
        return false;
    menu.step(3);
    return true;
}

// The captions of the menu buttons under the widget, in painting order.
QStringList buttonTexts(Widget* widget)
{
    // Depth first: a widget's own caption comes before those of its children. A null widget gives
    // an empty list, since the cast yields null and the loop condition tests the pointer.
    QStringList texts;
    if (auto* button = dynamic_cast<MenuButton*>(widget))
        texts << button->getText();
    for (int i = 0; widget && i < widget->getChildCount(); ++i)
        texts << buttonTexts(widget->getChild(i));
    return texts;
}

// Serves as an expected row, and also as the mark by which globalKeyChoicesOfferInstrumentKeys
// knows that a row has no key choice to open.
const QString Notice = QStringLiteral("No Global Keyboard with Instrument Keys defined");

} // namespace

// The instrument page base's "Keys" section and the keys page of one instrument, shown
// in the menu frame as the operator sees them.
class TestInstrumentMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test pairs a slot with its "_data" twin by name and runs it once for each row. The two
    // names must be changed together, and so must the column names and the QFETCH calls.
    void keyRowsFillToThreeCells_data();
    void keyRowsFillToThreeCells();
    void keySwitchRebuildsThePage();
    void globalKeyChoicesOfferInstrumentKeys_data();
    void globalKeyChoicesOfferInstrumentKeys();
    void choosingAKeyBindsTheAction_data();
    void choosingAKeyBindsTheAction();
    void keysPageSavesIntoThePreset();
    void titleAndHelpFollowTheOpener();
    void configureAndBackReturnWithNoFieldSelected();
    void keysPageLaysOutCleanly_data();
    void keysPageLaysOutCleanly();
    void badInputBuildsThePage_data();
    void badInputBuildsThePage();

private:
    // Shows the keys page of the meter above its demo page.
    void showKeys(Harness& menu, StubInstrument& meter);
    // Adds a new group with one keyboard to g_configManager; keys[i] names the key at index i, and
    // an empty entry leaves that key unnamed.
    GlobalKeyboardInstrument* addKeyboard(const QStringList& keys, KeyFunction function);
};

void TestInstrumentMenu::init()
{
    MenuPages::clear();
}

void TestInstrumentMenu::cleanup()
{
    // Without this, keyboards of one row would still be there for the next, and the "no keyboard"
    // row would find keys. Qt Test calls cleanup after a failed test too. The harness is a local
    // of the test function, so it is gone before the groups are deleted.
    g_configManager.deleteInstrumentGroups();
    MenuPages::clear();
}

void TestInstrumentMenu::showKeys(Harness& menu, StubInstrument& meter)
{
    menu.frame()->init();
    // No switch attribute is passed here; configureAndBackReturnWithNoFieldSelected passes one to
    // get the "Shown" field.
    auto* opener = new KeysDemoPage(&meter, nullptr);
    menu.frame()->showMenuWithMenuLock(opener, false);
    menu.step(3);
    // The keys page opens above the demo page, so that Back has a page to return to: the history
    // holds two pages now and one after Back.
    opener->onButtons();
    menu.step(3);
}

GlobalKeyboardInstrument* TestInstrumentMenu::addKeyboard(const QStringList& keys, KeyFunction function)
{
    auto* group = new KeyboardGroup({QStringLiteral("GlobalKeyboardInstrument")});
    g_configManager.addInstrumentGroup(group);
    auto* keyboard = new GlobalKeyboardInstrument(group);
    group->addInstrument(keyboard);
    // Leaves just the keys set below. The offered choices are compared exactly, and the row that
    // stores "STOP" as a name no key has needs "STOP" to be absent.
    TestSupport::clearGlobalKeys(keyboard);
    for (int index = 0; index < keys.size(); ++index)
        TestSupport::setUpGlobalKey(keyboard, index, keys[index], function);
    return keyboard;
}

void TestInstrumentMenu::keyRowsFillToThreeCells_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QStringList>("keyRows");
    QTest::newRow("no actions") << QString() << QStringList{"(empty) | (empty)"};
    QTest::newRow("none enableable") << "--" << QStringList{"(empty) | (empty)"};
    QTest::newRow("one") << "b" << QStringList{"A = off", "(empty)"};
    // A full row still gets a filler row: k = 3 gives 2 - 0 = 2 empty cells, while k = 4 puts D on
    // a second row and gives 2 - 1 = 1.
    QTest::newRow("three") << "bbb" << QStringList{"A = off | B = off | C = off", "(empty) | (empty)"};
    QTest::newRow("four") << "bbbb" << QStringList{"A = off | B = off | C = off", "D = off", "(empty)"};
    // D is for global keys only, so B and E remain: k = 2 gives 2 - 2 = 0 empty cells. The empty
    // text stands for that absent row.
    QTest::newRow("others left out") << "-b-gb" << QStringList{"B = off | E = off", ""};
}

// Three key cells to a row, then a row of 2 - (k mod 3) empty cells; without a keyboard
// the global section is the notice.
void TestInstrumentMenu::keyRowsFillToThreeCells()
{
    QFETCH(QString, actions);
    QFETCH(QStringList, keyRows);
    Harness menu;
    StubInstrument meter(QStringLiteral("Meter"));
    addActions(meter, actions);
    showKeys(menu, meter);
    QStringList expected{"Meter Keys", "# Keyboard"};
    expected << keyRows;
    expected << "# Global Keyboard" << Notice << "buttons: Save | Back | Cancel | Help";
    // Drops the empty text of the "others left out" row; otherwise lines() would turn it into a
    // blank line that the page does not have.
    expected.removeAll(QString());
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(expected));
}

void TestInstrumentMenu::keySwitchRebuildsThePage()
{
    Harness menu;
    StubInstrument meter(QStringLiteral("Meter"));
    // The line break and the spaces after it test the caption: the page must show the label as
    // "Peak Hold", with one space.
    meter.addTestAction(QStringLiteral("Hold"), QStringLiteral("Peak\n   Hold"))->setButtonEnableable(true);
    showKeys(menu, meter);
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nPeak Hold = off\n")));
    // A field is tapped by its label, a line break and its present value, so the same field has
    // another caption once its value changes.
    QVERIFY(tapped(menu, QStringLiteral("Peak Hold\noff")));
    QVERIFY(tapped(menu, QStringLiteral("on")));
    menu.step(3);
    QVERIFY(meter.actions[0]->isButtonEnabled());
    // The brackets mark the selected field: after the rebuild the switch is still selected and
    // shows its new value. One action leaves one empty cell in the filler row.
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\n[Peak Hold = on]\n(empty)\n")),
             qPrintable(Harness::pageText()));
    menu.saveScreenshot();
}

void TestInstrumentMenu::globalKeyChoicesOfferInstrumentKeys_data()
{
    QTest::addColumn<int>("keyboards");
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QStringList>("globalRows");
    QTest::newRow("no keyboard") << 0 << int(KeyFunctionInstrument) << "gg" << QStringList{Notice};
    QTest::newRow("preset keys only") << 1 << int(KeyFunctionPreset) << "gg" << QStringList{Notice};
    QTest::newRow("keys off") << 1 << int(KeyFunctionOff) << "gg" << QStringList{Notice};
    QTest::newRow("one action") << 1 << int(KeyFunctionInstrument) << "g"
                                << QStringList{"A = off | (empty) | (empty)"};
    // C can only be a button and is left out. Of the other four, A, B and D fill a row and E
    // starts the next. Here the last row itself is padded to three cells, unlike in the keyboard
    // section.
    QTest::newRow("four actions")
        << 1 << int(KeyFunctionInstrument) << "gabgg"
        << QStringList{"A = off | B = off | D = off", "E = off | (empty) | (empty)"};
    QTest::newRow("three actions") << 2 << int(KeyFunctionInstrument) << "ggg"
                                   << QStringList{"A = off | B = off | C = off"};
    // An instrument key exists, so there is no notice, but no action can use it: the heading
    // stands alone.
    QTest::newRow("none enableable") << 1 << int(KeyFunctionInstrument) << "bb" << QStringList{};
}

void TestInstrumentMenu::globalKeyChoicesOfferInstrumentKeys()
{
    QFETCH(int, keyboards);
    QFETCH(int, function);
    QFETCH(QString, actions);
    QFETCH(QStringList, globalRows);
    Harness menu;
    for (int i = 0; i < keyboards; ++i)
        addKeyboard({"START", "", "STOP"}, KeyFunction(function));
    StubInstrument meter(QStringLiteral("Meter"));
    addActions(meter, actions);
    showKeys(menu, meter);
    const QString text = Harness::pageText();
    const int from = int(text.indexOf(QStringLiteral("# Global Keyboard\n")));
    // Fails when the heading is not found (-1), and also when it is the very first text, as the
    // title and the keyboard section must come before it.
    QVERIFY(from > 0);
    // Compares from the heading to the end of the page; the keyboard section above it varies with
    // the pattern and is checked in keyRowsFillToThreeCells.
    QCOMPARE(text.mid(from), lines(QStringList{"# Global Keyboard"} + globalRows +
                                   QStringList{"buttons: Save | Back | Cancel | Help"}));
    if (globalRows.isEmpty() || globalRows.first() == Notice)
        return;
    // The choices: "off" and the instrument keys of every keyboard, the unnamed key left
    // out.
    QVERIFY(tapped(menu, QStringLiteral("A\noff")));
    // Equal names are not merged: two keyboards give off, START, STOP, START, STOP.
    QStringList offered{"off"};
    for (int i = 0; i < keyboards; ++i)
        offered << "START" << "STOP";
    QCOMPARE(buttonTexts(menu.frame()->getActiveMenuScreen()->getDetailContent()), offered);
}

void TestInstrumentMenu::choosingAKeyBindsTheAction_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("bound");
    QTest::newRow("unbound, START") << "" << "off" << "START" << "START";
    QTest::newRow("START, off") << "START" << "START" << "off" << "";
    // The keyboard of this test has START and RESET. The stored "STOP" matches neither, so the
    // field reads "off" although the action still holds a name.
    QTest::newRow("a name no key has shows off") << "STOP" << "off" << "START" << "START";
    // Here "off" is the stored name itself. Choosing "off" must replace it with the empty name.
    QTest::newRow("a stored off shows off") << "off" << "off" << "off" << "";
}

// "off" unbinds: it stores the empty name, never the text "off".
void TestInstrumentMenu::choosingAKeyBindsTheAction()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, choice);
    QFETCH(QString, bound);
    Harness menu;
    addKeyboard({"START", "RESET"}, KeyFunctionInstrument);
    StubInstrument meter(QStringLiteral("Meter"));
    // Keeps the action out of the keyboard section, where a switch would also read "Pause" and
    // "off" and could take the tap meant for the key choice.
    meter.addTestAction(QStringLiteral("Pause"), QStringLiteral("Pause"))->setButtonEnableable(false);
    meter.actions[0]->setGlobalActionName(stored);
    showKeys(menu, meter);
    QVERIFY(tapped(menu, QStringLiteral("Pause\n") + shown));
    QVERIFY(tapped(menu, choice));
    menu.step(2);
    QCOMPARE(meter.actions[0]->getGlobalActionName(), bound);
    // Checks the caption apart from the stored name, as they differ when unbinding: the name is
    // empty while the field reads "off".
    QVERIFY(menu.find(QStringLiteral("Pause\n") + choice));
}

// Through the frame's Save: the fixture's programme meter, its "Memory" shown as a
// button and bound to START, its "Reset Memory" unbound from STOP.
void TestInstrumentMenu::keysPageSavesIntoThePreset()
{
    Harness menu;
    menu.frame()->init();
    TestSupport::MenuPageFixture fixture(menu, QStringLiteral("keys"));
    QVERIFY(fixture.isLoaded());
    // The fixture's keyboard has its default keys, START and STOP among them.
    ProgramMeterInstrument* meter = nullptr;
    GlobalKeyboardInstrument* keyboard = nullptr;
    // Takes the first instrument of each class over the groups. A group without one leaves the
    // pointer null, so the search goes on.
    for (InstrumentGroup* each : g_configManager.getInstrumentGroups()) {
        if (!meter)
            meter = dynamic_cast<ProgramMeterInstrument*>(
                each->getInstrumentByClassName(QStringLiteral("ProgramMeterInstrument")));
        if (!keyboard)
            keyboard = dynamic_cast<GlobalKeyboardInstrument*>(
                each->getInstrumentByClassName(QStringLiteral("GlobalKeyboardInstrument")));
    }
    QVERIFY(meter && keyboard);
    // The taps and bindings below rely on these two names; a preset with other keys fails here and
    // not halfway through the walk.
    QCOMPARE(keyboard->getKey(0)->getName(), QStringLiteral("START"));
    QCOMPARE(keyboard->getKey(1)->getName(), QStringLiteral("STOP"));
    for (const std::shared_ptr<Action>& action : meter->getAllActions()) {
        // The action is found by its name "ResetMemory", while the page shows its label "Reset
        // Memory". It is bound before the page opens, so that the page starts with STOP.
        if (action->getName() == QLatin1String("ResetMemory"))
            action->setGlobalActionName(QStringLiteral("STOP"));
    }
    menu.frame()->showMenuWithMenuLock(new KeysDemoPage(meter, nullptr), false);
    menu.step(3);
    QVERIFY(tapped(menu, QStringLiteral("Configure")));
    QVERIFY(Harness::pageText().startsWith(meter->getLabel() + QStringLiteral(" Keys\n")));

    // Two fields read "Memory" and "off" at this point. The tap takes the first, which is the
    // switch in the keyboard section.
    QVERIFY(tapped(menu, QStringLiteral("Memory\noff")));
    QVERIFY(tapped(menu, QStringLiteral("on")));
    // The switch shows "on" now: the "Memory" field left with "off" is the key choice.
    QVERIFY(tapped(menu, QStringLiteral("Memory\noff")));
    QVERIFY(tapped(menu, QStringLiteral("START")));
    QVERIFY(tapped(menu, QStringLiteral("Reset Memory\nSTOP")));
    QVERIFY(tapped(menu, QStringLiteral("off")));
    QVERIFY(fixture.save());
    const QString preset = fixture.presetText();
    const QString meterClass = QStringLiteral("ProgramMeterInstrument");
    QCOMPARE(savedAction(preset, meterClass, QStringLiteral("Memory")),
             (QStringList{"ButtonEnabled=1", "GlobalActionName=START"}));
    // The switch of this action was not touched, hence 0, and the empty text after
    // "GlobalActionName=" shows that STOP was removed.
    QCOMPARE(savedAction(preset, meterClass, QStringLiteral("ResetMemory")),
             (QStringList{"ButtonEnabled=0", "GlobalActionName="}));
}

void TestInstrumentMenu::titleAndHelpFollowTheOpener()
{
    Harness menu;
    QString opened;
    // The maker captures a local by reference, so it may only run while this function does.
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened = file;
        return newStandInPage(QStringLiteral("Help"));
    });
    StubInstrument meter(QStringLiteral("Drum Meter"));
    showKeys(menu, meter);
    QCOMPARE(menu.frame()->getMenuWindow()->getTitle(), QStringLiteral("Drum Meter Keys"));
    QVERIFY(tapped(menu, QStringLiteral("Help")));
    menu.step(2);
    // The help file is named after the demo page that opened the keys page; the meter's label
    // "Drum Meter" is not in it.
    QCOMPARE(opened, QStringLiteral("KeysDemo/KeysDemoButton.html"));
}

// The switch of the page has the focus when "Configure" opens the keys page; Back
// returns to the page with no field selected, and so does "Configure" on the keys page's
// Back a second time.
void TestInstrumentMenu::configureAndBackReturnWithNoFieldSelected()
{
    // A line break within a caption appears in the page text as a backslash and an n, hence the
    // doubled backslash. The tap below uses a real line break for the same button.
    const QString opener = lines({
        "Meter",
        "# Initial Instrument Settings",
        "Shown = on | (empty) | (empty)",
        "#",
        "Keys = Configure",
        "# Keys",
        "Configure | (empty) | (empty)",
        "(empty) | (empty) | Configure\\nKeys",
        "buttons: Save | Back | Cancel | Help",
    });
    // The demo page has a one-line and a two-line button to the keys page. Each pass uses a new
    // harness, so the history starts afresh.
    for (const char* configure : {"Configure", "Configure\nKeys"}) {
        Harness menu;
        menu.frame()->init();
        StubInstrument meter(QStringLiteral("Meter"));
        auto* page = new KeysDemoPage(&meter, &meter.shown);
        menu.frame()->showMenuWithMenuLock(page, false);
        menu.step(3);
        QUILLON_COMPARE_TEXT(Harness::pageText(), opener);
        // Selects the field first; otherwise the comparison after Back could not show that the
        // selection was dropped.
        QVERIFY(tapped(menu, QStringLiteral("Shown\non")));
        QVERIFY(Harness::pageText().contains(QStringLiteral("[Shown = on]")));
        QVERIFY(tapped(menu, QString::fromLatin1(configure)));
        menu.step(3);
        QCOMPARE(menu.frame()->getHistoryCount(), 2);
        QVERIFY(Harness::pageText().startsWith(QStringLiteral("Meter Keys\n")));
        QVERIFY(tapped(menu, QStringLiteral("Back")));
        menu.step(3);
        QCOMPARE(menu.frame()->getHistoryCount(), 1);
        // The same text as before the tap, so "Shown = on" must have lost its brackets.
        QUILLON_COMPARE_TEXT(Harness::pageText(), opener);
        menu.saveScreenshot(QLatin1String(configure) == QLatin1String("Configure") ? "labelled" : "twolines");
    }
}

void TestInstrumentMenu::keysPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// Both sections filled, a key choice open: no button overlaps another, every caption
// fits, and the screen is the committed picture.
void TestInstrumentMenu::keysPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Harness menu{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    addKeyboard({"START", "STOP", "RESET"}, KeyFunctionInstrument);
    StubInstrument meter(QStringLiteral("Programme Meter"));
    // Two of the labels hold a line break, so captions of two lines are laid out as well. With
    // both flags set, each action appears in both sections.
    for (const char* label : {"Gain", "Memory", "Reset\nMemory", "Reset\nPeakhold"}) {
        std::shared_ptr<Action> action = meter.addTestAction(QString::fromLatin1(label), QString::fromLatin1(label));
        action->setButtonEnableable(true);
        action->setGlobalButtonEnableable(true);
    }
    meter.actions[1]->setGlobalActionName(QStringLiteral("START"));
    // Its switch shows "on": "off" is its key choice.
    meter.actions[2]->setButtonEnabled(true);
    showKeys(menu, meter);
    QVERIFY(tapped(menu, QStringLiteral("Reset Memory\noff")));
    menu.step(2);
    // RESET is a key name, so finding it proves that the tap opened the key choice and not a
    // switch, which offers only on and off.
    QVERIFY(menu.find(QStringLiteral("RESET")));
    // Checked before the picture, so that an overlap or a cut caption is reported in words first.
    const QStringList faults = Harness::layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    const QString differs = menu.compareWithGolden(TestSupport::testData("menu/golden"));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestInstrumentMenu::badInputBuildsThePage_data()
{
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("keyboards");
    QTest::newRow("no actions") << 0 << 1 << 1;
    QTest::newRow("40 actions") << 40 << 4 << 1;
    QTest::newRow("names of 1000 characters") << 4 << 1000 << 1;
    QTest::newRow("two keyboards with the same keys") << 5 << 4 << 2;
}

// The page builds, takes a choice and goes back without a fault the sanitizers see.
void TestInstrumentMenu::badInputBuildsThePage()
{
    QFETCH(int, actions);
    QFETCH(int, nameLength);
    QFETCH(int, keyboards);
    Harness menu;
    for (int i = 0; i < keyboards; ++i)
        addKeyboard({QString(nameLength, u'K'), QString(nameLength, u'L')}, KeyFunctionInstrument);
    StubInstrument meter(QStringLiteral("Meter"));
    for (int i = 0; i < actions; ++i) {
        // Pads on the left and keeps the names distinct: 3 at length 4 becomes "xxx3", and 39
        // becomes "xx39".
        const QString name = QString::number(i).rightJustified(nameLength, u'x');
        std::shared_ptr<Action> action = meter.addTestAction(name, name);
        // The first action's global choice is the first field of its caption.
        action->setButtonEnableable(i != 0);
        action->setGlobalButtonEnableable(true);
    }
    showKeys(menu, meter);
    // Each action has a switch and a key choice, except the first, which has no switch: 40 actions
    // give 79 and 4 give 7. qMax turns the -1 of no actions into 0.
    QCOMPARE(Harness::pageText().count(QStringLiteral(" = off")), qMax(0, 2 * actions - 1));
    // Only the first rows of many fit the screen.
    if (actions > 0 && actions < 10) {
        const QString first = meter.actions[0]->getName();
        QVERIFY(tapped(menu, first + QStringLiteral("\noff")));
        QVERIFY(tapped(menu, QString(nameLength, u'L')));
        menu.step(2);
        // The name must be stored in full, even at 1000 characters. With two keyboards either key
        // of that name gives the same result.
        QCOMPARE(meter.actions[0]->getGlobalActionName(), QString(nameLength, u'L'));
    }
    QVERIFY(tapped(menu, QStringLiteral("Back")));
    menu.step(3);
    QCOMPARE(menu.frame()->getHistoryCount(), 1);
}

// Q_OBJECT is used in a .cpp, so the moc output has to be included below, after the class is
// defined.
QUILLON_TEST(TestInstrumentMenu)
#include "tst_instrumentmenu.moc"
