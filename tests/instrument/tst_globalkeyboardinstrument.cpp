/*
 * Checks a keyboard of ten global keys, from its defaults and storage to the effect of a press on
 * other instruments. Groups go into the global configuration manager, meters get actions bound to
 * key names, and bindAll connects keys and actions. A press then queues events, which write into
 * the test's log when FrameLoop runs a frame, so the log shows which actions were reached and in
 * what order. Tests that press keys need this order: build the groups, create the loop, bind,
 * press, run frames, compare the log. The cleanup after each test empties the manager and the log.
 */
#include "globalkeys.h"
#include "listedgroup.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/defines.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/buttonsconfig.h"
#include "instrument/globalkeyboardinstrument.h"
#include "menu/globalkeyboardmenu.h"
#include "menubase/action.h"
#include "menubase/event.h"
#include "menubase/globalaction.h"

#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <vector>

namespace GlobalKeyboardInstrumentTest {

using KeyGroup = ListedGroup<NonAudioGroup>;

// Writes its text into the log when the frame loop runs it.
class LogEvent : public Event
{
public:
    // The log is borrowed and must outlive the event, which may wait in a queue or be held by an
    // action.
    LogEvent(QStringList* log, const QString& text)
        : log(log)
        , text(text)
    {
    }
    void process() override { log->append(text); }

private:
    QStringList* log;
    QString text;
};

// The frame loop's queues; a shown menu keeps the frame's own remote-input polling out
// and, as under a modal dialog, a drained queue saves no preset.
class FrameLoop
{
public:
    // The menu is shown and the modal flag set before any frame can run, since both conditions
    // have to hold from the first one.
    FrameLoop()
    {
        instruments.showNewMenu(true);
        g_isModalDialog = true;
    }
    // The flag is global, so it is lowered here; otherwise it would stay raised for the tests that
    // follow.
    ~FrameLoop() { g_isModalDialog = false; }
    // Runs one pass of the queues. The tests run two after a press, so that an event queued during
    // the first pass has its turn as well.
    void runFrame() { instruments.onVSync(); }

private:
    // Declared before the instruments, so the folder exists when they are constructed and is
    // removed after they are gone.
    TestSupport::TemporaryWorkFolder folder;
    Instruments instruments;
};

// One row of the keys a new keyboard has.
struct KeyRow
{
    QString name;
    // Function and pin are plain integers, so they are compared with the key's enum values after a
    // cast.
    int function;
    int pin;
    bool visible;
};

// Collects the shown labels, not the names: a key without a label of its own shows its name, which
// newKeyboardHasTheDefaultKeys relies on.
QStringList labels(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList texts;
    for (const std::shared_ptr<Action>& action : actions)
        texts.append(action->getLabel());
    return texts;
}

// Every stored setting of a key, as one line.
QString keyState(const std::shared_ptr<Action>& key)
{
    // Enum values and flags are written as numbers, so that two keys can be compared as text. A
    // setting newly added to keys has to be added here too, or the comparison will not see it.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(key->getName(), key->getLabelAttribute()->getValue())
        .arg(int(key->getKeyFunction()))
        .arg(int(key->getRemotePin()))
        .arg(key->getPreset(), key->getGlobalActionName())
        .arg(int(key->isGlobalButtonVisible()))
        .arg(int(key->isControlbarEnabled()));
}

// One line per key in position order, so equal lists mean that every key came back in its own
// place.
QStringList keyStates(GlobalKeyboardInstrument& keyboard)
{
    QStringList states;
    for (const std::shared_ptr<Action>& key : keyboard.getAllActions())
        states.append(keyState(key));
    return states;
}

// The global keyboard's model: its ten keys, their storage, and what a key press does
// when the frame loop runs it.
class TestGlobalKeyboardInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void newKeyboardHasTheDefaultKeys();
    void factoryAndFixedAnswers();
    void rotationFollowsTheOrientation_data();
    void rotationFollowsTheOrientation();
    void keysComeBackAsSavedByPosition();
    void loadingTakesKeysByPositionWhateverTheirStoredName();
    void instrumentKeyPressesItsMembersInPresetOrder();
    void remoteInputZeroPressesStart_data();
    void remoteInputZeroPressesStart();
    void keysThatDoNothing_data();
    void keysThatDoNothing();
    void pressesAfterTheKeyboardWentAreHarmless();

private:
    KeyGroup* addGroup(const QStringList& classNames);
    StubInstrument* addMeter(KeyGroup* group, const QString& className,
                             const QStringList& bindings);
    GlobalKeyboardInstrument* addKeyboard(KeyGroup* group);
    // The screen rebuild's binding step for every instrument of the preset; the meters'
    // actions then log their presses.
    void bindAll();
    void logPresses(const std::shared_ptr<Action>& action);

    // The events hold a pointer to this list, so it belongs to the test object and lives longer
    // than any group or frame loop a test creates.
    QStringList log;
};

void TestGlobalKeyboardInstrument::initTestCase()
{
    // Set before anything else, so that standard paths lead to Qt's test locations and not to the
    // user's own files.
    QStandardPaths::setTestModeEnabled(true);
    initDefines();
}

// Qt calls this after each test function and each data row, even a failed one, so the next one
// starts without groups and with an empty log. The frame loop, a local of the test, has already
// ended by then.
void TestGlobalKeyboardInstrument::cleanup()
{
    g_configManager.deleteInstrumentGroups();
    log.clear();
}

// The manager takes the group over, and cleanup deletes it from there. The order of these calls is
// the preset order that a key follows when it presses its members.
KeyGroup* TestGlobalKeyboardInstrument::addGroup(const QStringList& classNames)
{
    auto* group = new KeyGroup(classNames);
    g_configManager.addInstrumentGroup(group);
    return group;
}

// One action per binding, named "<class>.<position>", bound to that key name.
StubInstrument* TestGlobalKeyboardInstrument::addMeter(KeyGroup* group,
                                                       const QString& className, const QStringList& bindings)
{
    auto* meter = new StubInstrument(className, group);
    for (const QString& binding : bindings) {
        // The position is the number of actions the meter has before this one is added, so it
        // counts from zero: {"STOP", "START"} on LoudnessA gives LoudnessA.0 for STOP and
        // LoudnessA.1 for START.
        const QString name = QStringLiteral("%1.%2").arg(className).arg(meter->actions.size());
        meter->addTestAction(name)->setGlobalActionName(binding);
    }
    group->addInstrument(meter);
    return meter;
}

// The group owns the keyboard; a test that wants to delete it has to take it out of the group
// first.
GlobalKeyboardInstrument* TestGlobalKeyboardInstrument::addKeyboard(KeyGroup* group)
{
    auto* keyboard = new GlobalKeyboardInstrument(group);
    group->addInstrument(keyboard);
    return keyboard;
}

void TestGlobalKeyboardInstrument::bindAll()
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        for (Instrument* instrument : group->getInstrumentList()) {
            // Old callbacks go before new ones are added, so binding again does not make an action
            // answer twice.
            instrument->removeActionCallbacks();
            instrument->initActionCallbacks();
            // The keyboard's own keys are left out of the log, so an entry proves that a press
            // arrived at a bound action, not merely that a key was pressed.
            if (dynamic_cast<GlobalKeyboardInstrument*>(instrument))
                continue;
            for (const std::shared_ptr<Action>& action : instrument->getAllActions())
                logPresses(action);
        }
    }
}

// Adds a logging event for the press and another for the release, so the log tells the two apart
// by their ending.
void TestGlobalKeyboardInstrument::logPresses(const std::shared_ptr<Action>& action)
{
    action->addMousePressedCallback(std::make_shared<LogEvent>(&log, action->getName() + QStringLiteral(" pressed")));
    action->addMouseReleasedCallback(
        std::make_shared<LogEvent>(&log, action->getName() + QStringLiteral(" released")));
}

void TestGlobalKeyboardInstrument::newKeyboardHasTheDefaultKeys()
{
    // The first five keys drive instruments and have consecutive pins, but only three of them are
    // visible as global buttons. The other five are spare: function and pin are off.
    const KeyRow rows[] = {
        {"START", KeyFunctionInstrument, RemotePin2, true},
        {"STOP", KeyFunctionInstrument, RemotePin3, true},
        {"RESET", KeyFunctionInstrument, RemotePin4, true},
        {"PAUSE", KeyFunctionInstrument, RemotePin5, false},
        {"Start+R\n(envel)", KeyFunctionInstrument, RemotePin6, false},
        {"KEY 6", KeyFunctionOff, RemotePinOff, false},
        {"KEY 7", KeyFunctionOff, RemotePinOff, false},
        {"KEY 8", KeyFunctionOff, RemotePinOff, false},
        {"KEY 9", KeyFunctionOff, RemotePinOff, false},
        {"KEY 10", KeyFunctionOff, RemotePinOff, false},
    };
    // Built without a group, which shows that the default keys do not depend on one.
    GlobalKeyboardInstrument keyboard;
    const std::vector<std::shared_ptr<Action>> keys = keyboard.getAllActions();
    QCOMPARE(int(keys.size()), 10);
    for (int index = 0; index < 10; ++index) {
        const std::shared_ptr<Action>& key = keys[size_t(index)];
        QVERIFY(std::dynamic_pointer_cast<GlobalAction>(key));
        QCOMPARE(key->getName(), rows[index].name);
        QCOMPARE(int(key->getKeyFunction()), rows[index].function);
        QCOMPARE(int(key->getRemotePin()), rows[index].pin);
        QCOMPARE(key->isGlobalButtonVisible(), rows[index].visible);
        // The stored label is empty, so the texts expected from the control bar further down are
        // the key names.
        QCOMPARE(key->getLabelAttribute()->getValue(), QString());
        QVERIFY(!key->isButtonEnabled());
        QVERIFY(key->isControlbarEnabled());
        QCOMPARE(key->getPreset(), QString());
        QCOMPARE(key->getGlobalActionName(), QString());
        QCOMPARE(key->getInstrument(), &keyboard);
        // The default name counts from one and applies to any position, even where a new key is
        // called otherwise: index 0 gives "KEY 1" although that key is named START.
        QCOMPARE(GlobalKeyboardInstrument::getDefaultKeyName(index), QStringLiteral("KEY %1").arg(index + 1));
    }
    // The control bar takes the five keys that have a function. PAUSE and Start+R are among them
    // although they are not visible as global buttons, so the two settings are independent.
    QCOMPARE(labels(keyboard.getCurrentControlbarActions()),
             (QStringList{"START", "STOP", "RESET", "PAUSE", "Start+R\n(envel)"}));
    QCOMPARE(keyboard.getButtonsOrientation(), ButtonsOrientationVertical);
}

void TestGlobalKeyboardInstrument::factoryAndFixedAnswers()
{
    NonAudioGroup group;
    QVERIFY(GlobalKeyboardInstrument::isAllowed(&group));
    QVERIFY(group.getInstrumentClassNames().contains(QStringLiteral("GlobalKeyboardInstrument")));
    // The caller owns what createInstrument returns. It is declared after the group and so
    // destroyed before it, while the group it refers to still exists.
    const std::unique_ptr<Instrument> made(group.createInstrument(QStringLiteral("GlobalKeyboardInstrument")));
    auto* keyboard = dynamic_cast<GlobalKeyboardInstrument*>(made.get());
    QVERIFY(keyboard);
    QCOMPARE(keyboard->getInstrumentGroup(), &group);
    QCOMPARE(keyboard->getLabel(), QStringLiteral("Global Keyboard"));
    QCOMPARE(keyboard->className(), QStringLiteral("GlobalKeyboardInstrument"));
    QCOMPARE(QSize(keyboard->getMinPixelWidth(), keyboard->getMinPixelHeight()), QSize(30, 30));
    const std::unique_ptr<MenuScreen> page(keyboard->createMenu());
    QVERIFY(dynamic_cast<GlobalKeyboardMenu*>(page.get()));
    // Valid positions run from 0 to 9; the neighbours on both sides give null instead of reading
    // outside the keys.
    QCOMPARE(keyboard->getKey(-1), nullptr);
    QCOMPARE(keyboard->getKey(10), nullptr);
}

void TestGlobalKeyboardInstrument::rotationFollowsTheOrientation_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("readBack");
    QTest::addColumn<QString>("icon");
    const QString vertical = QStringLiteral("../icons/GlobalKeyboardInstrumentButton_ver.png");
    const QString horizontal = QStringLiteral("../icons/GlobalKeyboardInstrumentButton_hor.png");
    // The rotation is not stored as such but derived from the orientation: 0 sets vertical, and
    // vertical reads back as 2, so the value returned differs from the value set.
    QTest::newRow("none gives vertical") << 0 << 0 << 2 << vertical;
    QTest::newRow("horizontal") << 1 << 1 << 1 << horizontal;
    QTest::newRow("vertical") << 2 << 0 << 2 << vertical;
    // A number outside the enum is treated like no rotation: vertical, read back as 2.
    QTest::newRow("a value no rotation has") << 7 << 0 << 2 << vertical;
}

void TestGlobalKeyboardInstrument::rotationFollowsTheOrientation()
{
    QFETCH(int, rotation);
    QFETCH(int, orientation);
    QFETCH(int, readBack);
    QFETCH(QString, icon);
    GlobalKeyboardInstrument keyboard;
    // Starts from horizontal because a new keyboard is vertical already; the rows that expect
    // vertical would otherwise pass even if the call did nothing.
    keyboard.setButtonsOrientation(ButtonsOrientationHorizontal);
    keyboard.setInstrumentRotation(InstrumentRotation(rotation));
    QCOMPARE(int(keyboard.getButtonsOrientation()), orientation);
    QCOMPARE(int(keyboard.getInstrumentRotation()), readBack);
    QCOMPARE(keyboard.getIconFilename(), icon);
    QVERIFY(keyboard.isInstrumentRotatable());
}

// Renamed keys, changed pins, functions and presets, through a group as a preset holds it.
void TestGlobalKeyboardInstrument::keysComeBackAsSavedByPosition()
{
    NonAudioGroup saved;
    saved.setObjectName(QStringLiteral("KEYS"));
    auto* keyboard = new GlobalKeyboardInstrument(&saved);
    saved.addInstrument(keyboard);
    // The changes are spread over several positions and kinds of setting, so a key loaded into the
    // wrong place or a setting that is dropped shows up in the state lines.
    keyboard->getKey(0)->setName(QStringLiteral("GO"));
    keyboard->getKey(0)->setRemotePin(RemotePin6);
    keyboard->getKey(1)->setName(QStringLiteral("HALT"));
    keyboard->getKey(1)->setKeyFunction(KeyFunctionPreset);
    keyboard->getKey(1)->getPresetAttribute()->setValue(QStringLiteral("NEWS"));
    keyboard->getKey(3)->setGlobalButtonVisible(true);
    keyboard->getKey(4)->setKeyFunction(KeyFunctionOff);
    keyboard->getKey(4)->setRemotePin(RemotePinOff);
    // A very long name must survive the round trip without being cut.
    keyboard->getKey(7)->setName(QString(10000, QLatin1Char('K')));
    keyboard->getKey(7)->setKeyFunction(KeyFunctionPreset);
    keyboard->getKey(7)->setControlbarEnabled(false);
    keyboard->getKey(9)->setRemotePin(RemotePin2);
    keyboard->setButtonsOrientation(ButtonsOrientationHorizontal);
    // Taken before saving, so the loaded keyboard is compared with the state that was set up and
    // not with something save() might have altered.
    const QStringList states = keyStates(*keyboard);
    const QString text = TestSupport::saveToText(saved, QStringLiteral("NonAudioGroup"));

    NonAudioGroup loaded;
    TestSupport::loadFromText(loaded, text);
    // Loading the group creates its instruments anew, so the keyboard has to be looked up in the
    // loaded group; the pointer above still refers to the saved one.
    auto* back = dynamic_cast<GlobalKeyboardInstrument*>(
        loaded.getInstrumentByClassName(QStringLiteral("GlobalKeyboardInstrument")));
    QVERIFY(back);
    QCOMPARE(keyStates(*back), states);
    QCOMPARE(back->getButtonsOrientation(), ButtonsOrientationHorizontal);
    // Saving the loaded group must give the same text again, which also covers settings that the
    // state lines leave out.
    QCOMPARE(TestSupport::saveToText(loaded, QStringLiteral("NonAudioGroup")), text);
}

// Stored names do not choose the key; elements beyond the tenth and text are skipped,
// and keys without a stored element keep their defaults.
void TestGlobalKeyboardInstrument::loadingTakesKeysByPositionWhateverTheirStoredName()
{
    QString actions;
    // Eleven names for ten keys, with default names in the wrong places and an empty one, so that
    // matching by name would give a different result from matching by position.
    const char* names[] = {"STOP", "", "GO", "START", "A", "B", "C", "D", "E", "F", "ELEVEN"};
    for (const char* name : names)
        actions += QStringLiteral("<Action><Name>%1</Name><RemotePin>0</RemotePin></Action>").arg(QLatin1String(name));
    GlobalKeyboardInstrument keyboard;
    // The loose text stands before the first element; if it counted as a key, each name would move
    // by one position.
    TestSupport::loadFromText(keyboard, QStringLiteral("<Root><Actions>text") + actions +
                                            QStringLiteral("</Actions></Root>"));
    // The empty name is taken as stored and does not bring back the default, and ELEVEN finds no
    // key.
    QCOMPARE(TestSupport::actionNames(keyboard.getAllActions()),
             (QStringList{"STOP", "", "GO", "START", "A", "B", "C", "D", "E", "F"}));
    // The stored 0 replaces the pins of the first five keys, which are set on a new keyboard, so
    // this shows that the elements were read in full.
    for (const std::shared_ptr<Action>& key : keyboard.getAllActions())
        QCOMPARE(key->getRemotePin(), RemotePinOff);

    GlobalKeyboardInstrument partly;
    TestSupport::loadFromText(partly, QStringLiteral("<Root><Actions><Action><Name>GO</Name></Action></Actions></Root>"));
    // The one stored element renames key 0; keys 1 and 2 had no element and are still STOP and
    // RESET, key 1 with its pin as well.
    QCOMPARE(TestSupport::actionNames(partly.getAllActions()).mid(0, 3), (QStringList{"GO", "STOP", "RESET"}));
    QCOMPARE(partly.getKey(1)->getRemotePin(), RemotePin3);
}

// START with two meters bound to it: both press in preset order when the queue runs,
// and the release releases both; STOP drives only its own member.
void TestGlobalKeyboardInstrument::instrumentKeyPressesItsMembersInPresetOrder()
{
    KeyGroup* first = addGroup({"LoudnessA", "GlobalKeyboardInstrument"});
    KeyGroup* second = addGroup({"LoudnessB"});
    // The second group's meter is added before the first group's. The expected order is still
    // LoudnessA before LoudnessB, so it follows the groups' places in the preset and not the time
    // at which the meters were made.
    addMeter(second, QStringLiteral("LoudnessB"), {"START", "RESET"});
    GlobalKeyboardInstrument* keyboard = addKeyboard(first);
    addMeter(first, QStringLiteral("LoudnessA"), {"STOP", "START"});
    FrameLoop loop;
    // Comes after all instruments are in their groups, because it visits the ones that are there
    // at that moment.
    bindAll();
    // LoudnessA bound START as its second action and LoudnessB as its first, hence the positions 1
    // and 0.
    QCOMPARE(TestSupport::actionNames(keyboard->getKey(0)->getActionsForGlobalAction()),
             (QStringList{"LoudnessA.1", "LoudnessB.0"}));

    keyboard->getKey(0)->onMousePressed();
    loop.runFrame();
    loop.runFrame();
    QCOMPARE(log, (QStringList{"LoudnessA.1 pressed", "LoudnessB.0 pressed"}));
    // Cleared between the steps, so each comparison sees the entries of one action alone.
    log.clear();
    keyboard->getKey(0)->onMouseReleased();
    loop.runFrame();
    loop.runFrame();
    QCOMPARE(log, (QStringList{"LoudnessA.1 released", "LoudnessB.0 released"}));
    log.clear();
    // LoudnessA.0 is the single action bound to STOP; the RESET action of LoudnessB stays silent
    // throughout the test.
    keyboard->getKey(1)->onMousePressed();
    loop.runFrame();
    loop.runFrame();
    QCOMPARE(log, QStringList{"LoudnessA.0 pressed"});
}

void TestGlobalKeyboardInstrument::remoteInputZeroPressesStart_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QStringList>("pressed");
    // Inputs count from zero and START has the first pin in use, so input 0 belongs to START and
    // input 4, four pins further, to Start+R.
    QTest::newRow("input 0 is START's pin") << 0 << QStringList{"Meter.0 pressed"};
    QTest::newRow("input 4 is Start+R's pin") << 4 << QStringList{"Meter.2 pressed"};
    // A key without a pin stores 0. Input -1 must not be taken for that value, or the keys that
    // are switched off would answer to it.
    QTest::newRow("input -1: pin 0 never matches") << -1 << QStringList{};
    // One past the input of the last key that has a pin by default.
    QTest::newRow("input 5") << 5 << QStringList{};
}

void TestGlobalKeyboardInstrument::remoteInputZeroPressesStart()
{
    QFETCH(int, input);
    QFETCH(QStringList, pressed);
    KeyGroup* group = addGroup({"GlobalKeyboardInstrument", "Meter"});
    addKeyboard(group);
    // The action bound to KEY 6, a key without a pin, is there to be caught: it would appear as
    // Meter.1 if an unassigned pin ever matched.
    addMeter(group, QStringLiteral("Meter"), {"START", "KEY 6", QStringLiteral("Start+R\n(envel)")});
    FrameLoop loop;
    bindAll();
    // The input is handed straight to the manager, since the frame's own polling is kept out by
    // the shown menu. A falling edge counts as a press, and no release is expected in the log.
    g_configManager.onGpioFallingEdge(input);
    loop.runFrame();
    loop.runFrame();
    QCOMPARE(log, pressed);
}

void TestGlobalKeyboardInstrument::keysThatDoNothing_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("name");
    // The function is valid here and the name is not, while the next two rows have it the other
    // way round, so each condition is shown to be enough by itself.
    QTest::newRow("instrument key of a name no action carries") << int(KeyFunctionInstrument) << "NOBODY";
    QTest::newRow("key function off") << int(KeyFunctionOff) << "START";
    QTest::newRow("a stored function no item has") << 9 << "START";
    QTest::newRow("10,000-character name") << int(KeyFunctionInstrument) << QString(10000, QLatin1Char('S'));
}

void TestGlobalKeyboardInstrument::keysThatDoNothing()
{
    QFETCH(int, function);
    QFETCH(QString, name);
    KeyGroup* group = addGroup({"GlobalKeyboardInstrument", "Meter"});
    GlobalKeyboardInstrument* keyboard = addKeyboard(group);
    // Changed before bindAll, so the binding step sees the key with its new name and function.
    TestSupport::setUpGlobalKey(keyboard, 0, name, KeyFunction(function));
    // Both actions are bound to START, so the rows that keep this name would log entries if the
    // key's function were not respected.
    addMeter(group, QStringLiteral("Meter"), {"START", "START"});
    FrameLoop loop;
    bindAll();
    keyboard->getKey(0)->onMousePressed();
    keyboard->getKey(0)->onMouseReleased();
    loop.runFrame();
    loop.runFrame();
    QCOMPARE(log, QStringList());
    // The key must report no members either, even in the rows where its name matches the bound
    // actions.
    QVERIFY(keyboard->getKey(0)->getActionsForGlobalAction().empty());

    TestSupport::clearGlobalKeys(keyboard);
    QVERIFY(keyboard->getCurrentControlbarActions().empty());
    // Covers the inputs of all five keys that have a pin by default; after the keys are cleared,
    // none of them may reach the meter.
    for (int input = 0; input < 5; ++input)
        g_configManager.onGpioFallingEdge(input);
    loop.runFrame();
    QCOMPARE(log, QStringList());
}

// Keys held elsewhere (a control bar, say) outlive the keyboard: their presses, queued
// before or made after it went, reach nothing of it.
void TestGlobalKeyboardInstrument::pressesAfterTheKeyboardWentAreHarmless()
{
    KeyGroup* group = addGroup({"GlobalKeyboardInstrument", "Meter"});
    GlobalKeyboardInstrument* keyboard = addKeyboard(group);
    addMeter(group, QStringLiteral("Meter"), {"START"});
    FrameLoop loop;
    bindAll();
    // These shared pointers keep two keys alive past the keyboard, in the way another holder of a
    // key would.
    const std::shared_ptr<GlobalAction> start = keyboard->getKey(0);
    const std::shared_ptr<GlobalAction> preset = keyboard->getKey(5);
    // This position is off by default; as a preset key it takes a different path on a press from
    // the instrument key beside it.
    preset->setKeyFunction(KeyFunctionPreset);
    // Queued but not yet run: the keyboard is gone before the first frame gets to this press.
    start->onMousePressed();
    // Taken out of the group before it is deleted, because cleanup deletes the group together with
    // the instruments still in it.
    group->removeInstrument(keyboard);
    delete keyboard;
    start->onMouseReleased();
    preset->onMousePressed();
    loop.runFrame();
    loop.runFrame();
    // The meter and its bound action are still there, so an empty log means that neither the press
    // queued earlier nor the later calls reached it through the orphaned keys.
    QCOMPARE(log, QStringList());
    // The key has lost its callbacks, its members and its link to the keyboard, so a holder finds
    // null and not a pointer to a deleted object.
    QCOMPARE(start->getPressedCallbackCount(), 0);
    QVERIFY(start->getActionsForGlobalAction().empty());
    QCOMPARE(start->getInstrument(), nullptr);
}

// Stands inside the namespace here, so the class needs no using declaration.
QUILLON_TEST(TestGlobalKeyboardInstrument)

} // namespace GlobalKeyboardInstrumentTest

#include "tst_globalkeyboardinstrument.moc"
