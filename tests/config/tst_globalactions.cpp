/*
 * Checks how the global config manager connects the keys of global keyboards with the actions of
 * ordinary instruments, and how GPIO edges press and release those keys. Each case builds a small
 * preset of groups, stub meters and keyboards through the add helpers and then calls the manager.
 * Where presses matter, callbacks queue events that write into m_log once a frame has run, so a
 * log is compared after runFrame. The manager is a global shared by the cases, and cleanup empties
 * it after each of them.
 */
#include "globalconfigtest.h"
#include "globalkeys.h"
#include "listedgroup.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/globalkeyboardinstrument.h"
#include "menubase/action.h"
#include "menubase/event.h"
#include "menubase/globalaction.h"

#include <QHash>
#include <QStandardPaths>
#include <QTest>

#include <climits>
#include <memory>
#include <vector>

namespace {

using KeyTestGroup = ListedGroup<NonAudioGroup>;

// Writes its text into the test's log when the frame loop runs it.
class RecordEvent : public Event
{
public:
    RecordEvent(QStringList* log, const QString& text)
        : m_log(log)
        , m_text(text)
    {
    }
    void process() override { m_log->append(m_text); }

private:
    // The log is not owned and must outlive the event. Since it is the test's own m_log, clearing
    // that list between two edges starts a new record for callbacks that are already registered.
    QStringList* m_log;
    QString m_text;
};

// The frame loop's queues. A shown menu keeps the frame's own remote-input polling
// out, so only the edges a test gives reach the keys; as under a modal dialog, a
// drained queue saves no preset.
class FrameLoop
{
public:
    FrameLoop()
    {
        // The menu has to be shown before the first frame runs, as the frame would otherwise poll
        // the remote inputs itself.
        instruments.showNewMenu(true);
        g_isModalDialog = true;
    }
    // The flag is global, so leaving it set would carry the modal state into later cases. It is
    // set to false whatever it was before, which means that two loops must not overlap.
    ~FrameLoop() { g_isModalDialog = false; }
    void runFrame() { instruments.onVSync(); }

private:
    // Members are built in this order and destroyed in reverse, so the work folder exists before
    // instruments is constructed and until after it is gone.
    TestSupport::TemporaryWorkFolder folder;
    Instruments instruments;
};

// An empty list stays empty, so rows without keys compare the log with nothing at all.
QStringList withSuffix(const QStringList& names, const QString& suffix)
{
    QStringList texts;
    for (const QString& name : names)
        texts.append(name + suffix);
    return texts;
}

// The result has one entry per action, with an empty string for an unbound one, so positions match
// those in the list passed in. The pointers must not be null.
QStringList boundNames(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList names;
    for (const std::shared_ptr<Action>& action : actions)
        names.append(action->getGlobalActionName());
    return names;
}

} // namespace

// Qt Test calls initTestCase once before the first case and cleanup after each row of each case,
// so every row starts with an empty preset, an empty log and no key counts.
class TestGlobalActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void gpioEdgesPressAndReleaseKeysOfTheirInput_data();
    void gpioEdgesPressAndReleaseKeysOfTheirInput();
    void usedKeysBecomeInstrumentKeys_data();
    void usedKeysBecomeInstrumentKeys();
    void bindingsToMissingKeysAreCleared_data();
    void bindingsToMissingKeysAreCleared();
    void keyNamesListInstrumentKeysByLabel();
    void queriesWalkThePresetInOrder();
    void dynamicTypeDecidesWhatIsAKeyboard();
    void unnamedKeyDrivesNoUnboundAction();
    void badInputIsHarmless_data();
    void badInputIsHarmless();

private:
    KeyTestGroup* addGroup(const QStringList& classNames);
    StubInstrument* addMeter(KeyTestGroup* group, const QString& className, const QStringList& bindings);
    GlobalKeyboardInstrument* addKeyboard(KeyTestGroup* group);
    std::shared_ptr<GlobalAction> addKey(GlobalKeyboardInstrument* keyboard, const QString& name,
                                         KeyFunction function, RemotePin pin = RemotePinOff);
    // Logs "<name> pressed" and "<name> released" when the action's callbacks run.
    void recordPresses(const std::shared_ptr<Action>& action, const QString& name);

    QStringList m_log;
    // The keys each keyboard has set up so far; the rest stay off.
    QHash<GlobalKeyboardInstrument*, int> m_keyCounts;
};

void TestGlobalActions::initTestCase()
{
    // Test mode sends QStandardPaths to separate test locations, so the user's real settings
    // folders are not used.
    QStandardPaths::setTestModeEnabled(true);
    GlobalConfigTest::buildDefinesOnce();
}

void TestGlobalActions::cleanup()
{
    // Locals of the test, such as a FrameLoop, are already destroyed when this runs. The counts
    // have to go together with the groups: they are looked up by keyboard pointer, and a later
    // keyboard at the same address would otherwise begin past its first key.
    g_configManager.deleteInstrumentGroups();
    m_log.clear();
    m_keyCounts.clear();
}

KeyTestGroup* TestGlobalActions::addGroup(const QStringList& classNames)
{
    auto* group = new KeyTestGroup(classNames);
    g_configManager.addInstrumentGroup(group);
    return group;
}

// One action per binding, named "<class>.<position>", bound to that key name.
StubInstrument* TestGlobalActions::addMeter(KeyTestGroup* group, const QString& className,
                                            const QStringList& bindings)
{
    auto* meter = new StubInstrument(className, group);
    for (const QString& binding : bindings) {
        // The number of actions is read before the new one is added, so the first is number 0. The
        // bindings "START", "", "STOP" give MeterA.0, MeterA.1 and MeterA.2, the middle one
        // unbound.
        const QString name = QStringLiteral("%1.%2").arg(className).arg(meter->actions.size());
        meter->addTestAction(name)->setGlobalActionName(binding);
    }
    group->addInstrument(meter);
    return meter;
}

GlobalKeyboardInstrument* TestGlobalActions::addKeyboard(KeyTestGroup* group)
{
    auto* keyboard = new GlobalKeyboardInstrument(group);
    // A new keyboard is cleared first, so the only keys that take part in a case are those it sets
    // up with addKey.
    TestSupport::clearGlobalKeys(keyboard);
    group->addInstrument(keyboard);
    return keyboard;
}

std::shared_ptr<GlobalAction> TestGlobalActions::addKey(GlobalKeyboardInstrument* keyboard, const QString& name,
                                                        KeyFunction function, RemotePin pin)
{
    // The hash creates a missing count as 0 and the increment takes effect after the read, so the
    // first call sets up key 0, the next key 1. Keys therefore stand in the order of the addKey
    // calls, which several expected lists rely on.
    return TestSupport::setUpGlobalKey(keyboard, m_keyCounts[keyboard]++, name, function, pin);
}

void TestGlobalActions::recordPresses(const std::shared_ptr<Action>& action, const QString& name)
{
    action->addMousePressedCallback(std::make_shared<RecordEvent>(&m_log, name + QStringLiteral(" pressed")));
    action->addMouseReleasedCallback(std::make_shared<RecordEvent>(&m_log, name + QStringLiteral(" released")));
}

void TestGlobalActions::gpioEdgesPressAndReleaseKeysOfTheirInput_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QStringList>("keys");
    // Inputs 0 to 4 answer Pin 2 to Pin 6. The expected keys come in preset order, first group
    // before second and, within a keyboard, in the order of setup, hence START, STOP, B-START.
    QTest::newRow("input 0 answers Pin 2") << 0 << QStringList{"START", "STOP", "B-START"};
    QTest::newRow("input 1 answers Pin 3") << 1 << QStringList{"RESET"};
    QTest::newRow("input 2 answers Pin 4") << 2 << QStringList{};
    QTest::newRow("input 3 answers Pin 5") << 3 << QStringList{"B-PAUSE"};
    QTest::newRow("input 4 answers Pin 6") << 4 << QStringList{"ENVEL", "B-ENVEL"};
    // Input -1 lies just below the input of Pin 2, and must not be taken for the "Off" setting
    // that the keys OFF and B-OFF carry.
    QTest::newRow("input -1 presses no Off key") << -1 << QStringList{};
    QTest::newRow("input 5") << 5 << QStringList{};
    // Adding one to the input gives 1001, the pin stored with the key STORED. No press is
    // expected, because an input above 4 stands for no pin.
    QTest::newRow("input 1000 presses no key of stored pin 1001") << 1000 << QStringList{};
    QTest::newRow("lowest int") << INT_MIN << QStringList{};
}

// Two keyboards in two groups beside ordinary instruments whose actions have remote
// pins of their own; keys with pin "Off" and with stored pins no item has.
void TestGlobalActions::gpioEdgesPressAndReleaseKeysOfTheirInput()
{
    QFETCH(int, input);
    QFETCH(QStringList, keys);
    FrameLoop loop;
    const struct
    {
        int group;
        const char* name;
        RemotePin pin;
    } keyRows[] = {
        {0, "START", RemotePin2},
        {0, "OFF", RemotePinOff},
        {0, "RESET", RemotePin3},
        {0, "STOP", RemotePin2},
        {0, "ENVEL", RemotePin6},
        {0, "STORED", RemotePin(1001)},
        {0, "NEGATIVE", RemotePin(INT_MIN)},
        {1, "B-START", RemotePin2},
        {1, "B-OFF", RemotePinOff},
        {1, "B-PAUSE", RemotePin5},
        {1, "B-ENVEL", RemotePin6},
    };
    KeyTestGroup* groups[] = {addGroup({"MeterA", "GlobalKeyboardInstrument"}),
                              addGroup({"GlobalKeyboardInstrument", "MeterB"})};
    // These actions are bound to names of keys that get pressed below, yet the expected logs hold
    // the keys alone: an edge runs the callbacks of the key, not those of the bound actions.
    StubInstrument* meterA = addMeter(groups[0], QStringLiteral("MeterA"), {"START", "", "STOP"});
    GlobalKeyboardInstrument* keyboards[] = {addKeyboard(groups[0]), addKeyboard(groups[1])};
    StubInstrument* meterB = addMeter(groups[1], QStringLiteral("MeterB"), {"B-START", ""});
    for (const auto& row : keyRows)
        recordPresses(addKey(keyboards[row.group], QString::fromLatin1(row.name), KeyFunctionInstrument, row.pin),
                      QString::fromLatin1(row.name));
    for (StubInstrument* meter : {meterA, meterB}) {
        // The meter actions get pins starting at Pin 2 and callbacks of their own. If an edge
        // reached anything but a keyboard's keys, their names would show up in the log and fail
        // the comparison.
        for (int i = 0; i < int(meter->actions.size()); ++i) {
            meter->actions[i]->setRemotePin(RemotePin(RemotePin2 + i));
            recordPresses(meter->actions[i], meter->actions[i]->getName());
        }
    }

    // A falling edge is a press and a rising edge a release. The callbacks run in the frame that
    // follows, and the log is cleared after each comparison so that the next one sees a single
    // edge.
    g_configManager.onGpioFallingEdge(input);
    loop.runFrame();
    QCOMPARE(m_log, withSuffix(keys, QStringLiteral(" pressed")));
    m_log.clear();
    g_configManager.onGpioRisingEdge(input);
    loop.runFrame();
    QCOMPARE(m_log, withSuffix(keys, QStringLiteral(" released")));
    m_log.clear();
    // With true, the combined call has to act like the falling edge above.
    g_configManager.onGpioEdge(input, true);
    loop.runFrame();
    QCOMPARE(m_log, withSuffix(keys, QStringLiteral(" pressed")));
}

void TestGlobalActions::usedKeysBecomeInstrumentKeys_data()
{
    QTest::addColumn<QString>("keyName");
    // The function is an int so that a row can carry a value no item has, such as 7.
    QTest::addColumn<int>("function");
    QTest::addColumn<QStringList>("bindings");
    QTest::addColumn<int>("expected");
    const int off = KeyFunctionOff;
    const int instrument = KeyFunctionInstrument;
    const int preset = KeyFunctionPreset;
    // A key becomes an instrument key when an action is bound to exactly its name, whatever
    // function it had before. Without such a binding, or when just the case differs, the stored
    // function stays.
    QTest::newRow("bound preset key") << "STOP" << preset << QStringList{"START", "STOP"} << instrument;
    QTest::newRow("bound off key") << "STOP" << off << QStringList{"STOP"} << instrument;
    QTest::newRow("bound instrument key") << "STOP" << instrument << QStringList{"STOP"} << instrument;
    QTest::newRow("unbound preset key") << "PAUSE" << preset << QStringList{"STOP"} << preset;
    QTest::newRow("unbound off key") << "KEY 6" << off << QStringList{"STOP", ""} << off;
    QTest::newRow("case differs") << "stop" << preset << QStringList{"STOP"} << preset;
    QTest::newRow("no instrument action") << "STOP" << preset << QStringList{} << preset;
    QTest::newRow("stored function no item has") << "STOP" << 7 << QStringList{"STOP"} << instrument;
}

void TestGlobalActions::usedKeysBecomeInstrumentKeys()
{
    QFETCH(QString, keyName);
    QFETCH(int, function);
    QFETCH(QStringList, bindings);
    QFETCH(int, expected);
    KeyTestGroup* group = addGroup({"GlobalKeyboardInstrument", "Meter"});
    GlobalKeyboardInstrument* keyboard = addKeyboard(group);
    const std::shared_ptr<GlobalAction> key = addKey(keyboard, keyName, KeyFunction(function));
    const std::shared_ptr<GlobalAction> other = addKey(keyboard, QStringLiteral("OTHER"), KeyFunctionPreset);
    // This key carries the tested name as its own global action name. If keys counted as users,
    // the rows without a matching meter binding would turn the tested key into an instrument key.
    other->setGlobalActionName(keyName);
    addMeter(group, QStringLiteral("Meter"), bindings);

    g_configManager.setInstrumentForGlobalActions();
    QCOMPARE(int(key->getKeyFunction()), expected);
    // A key's own global action name binds nothing.
    QCOMPARE(other->getKeyFunction(), KeyFunctionPreset);
    QCOMPARE(other->getGlobalActionName(), keyName);
}

void TestGlobalActions::bindingsToMissingKeysAreCleared_data()
{
    QTest::addColumn<QStringList>("keyNames");
    QTest::addColumn<QString>("binding");
    QTest::addColumn<QString>("expected");
    // A binding survives on an exact match alone: case counts, blanks are not trimmed, and an
    // empty binding stays empty.
    QTest::newRow("key present") << QStringList{"START", "STOP"} << "STOP" << "STOP";
    QTest::newRow("no such key") << QStringList{"START", "STOP"} << "GO" << "";
    QTest::newRow("case differs") << QStringList{"STOP"} << "Stop" << "";
    QTest::newRow("trailing blank") << QStringList{"STOP"} << "STOP " << "";
    QTest::newRow("no keyboard") << QStringList{} << "STOP" << "";
    QTest::newRow("unbound stays unbound") << QStringList{"STOP"} << "" << "";
    QTest::newRow("control characters") << QStringList{"STOP"} << QString::fromUtf8("ST\tOP\x01\n") << "";
    // A long name gets no special treatment. It is cleared when no key has it, and in the next row
    // it is kept in full when a key does, so it is neither cut nor refused.
    QTest::newRow("10,000 characters") << QStringList{"STOP"} << QString(10000, QLatin1Char('S')) << "";
    QTest::newRow("long name of a key") << QStringList{QString(10000, QLatin1Char('S'))}
                                        << QString(10000, QLatin1Char('S')) << QString(10000, QLatin1Char('S'));
}

// The key functions take no part: a key that exists keeps its bindings whatever it does.
void TestGlobalActions::bindingsToMissingKeysAreCleared()
{
    QFETCH(QStringList, keyNames);
    QFETCH(QString, binding);
    QFETCH(QString, expected);
    // Meter and keyboard sit in different groups, so a binding has to be looked up across the
    // whole preset. The meter holds the same binding twice to show that clearing does not stop at
    // the first action.
    KeyTestGroup* first = addGroup({"Meter"});
    KeyTestGroup* second = addGroup({"GlobalKeyboardInstrument"});
    StubInstrument* meter = addMeter(first, QStringLiteral("Meter"), {binding, binding});
    // With no key names there is no keyboard at all, which differs from a keyboard that lacks the
    // name.
    if (!keyNames.isEmpty()) {
        GlobalKeyboardInstrument* keyboard = addKeyboard(second);
        for (const QString& name : keyNames)
            addKey(keyboard, name, KeyFunctionOff)->setGlobalActionName(QStringLiteral("GONE"));
    }

    g_configManager.deleteNotConnectedActions();
    QCOMPARE(boundNames(meter->actions), (QStringList{expected, expected}));
    // Keys are never unbound: their global action name is no binding.
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        for (Instrument* instrument : group->getInstrumentList()) {
            if (dynamic_cast<GlobalKeyboardInstrument*>(instrument))
            {
                const QStringList names = boundNames(instrument->getAllActions());
                // The keys set up above come first and keep "GONE", although no key has that name;
                // the rest of the keyboard stays unbound. With START and STOP the first two
                // entries are "GONE" and those after them are empty.
                QCOMPARE(names.mid(0, keyNames.size()), QStringList(keyNames.size(), QStringLiteral("GONE")));
                QCOMPARE(names.mid(keyNames.size()), QStringList(names.size() - keyNames.size(), QString()));
            }
        }
    }
}

void TestGlobalActions::keyNamesListInstrumentKeysByLabel()
{
    QVERIFY(g_configManager.getAllGlobalKeyNames().isEmpty());
    KeyTestGroup* first = addGroup({"Meter", "GlobalKeyboardInstrument"});
    KeyTestGroup* second = addGroup({"GlobalKeyboardInstrument"});
    StubInstrument* meter = addMeter(first, QStringLiteral("Meter"), {"START"});
    // The action gets the instrument function to show that the function alone does not put it on
    // the list; it has to belong to a keyboard.
    meter->actions[0]->setKeyFunction(KeyFunctionInstrument);
    QVERIFY2(g_configManager.getAllGlobalKeyNames().isEmpty(), "an instrument action is no key");

    GlobalKeyboardInstrument* keyboard = addKeyboard(first);
    addKey(keyboard, QStringLiteral("START"), KeyFunctionInstrument)->setLabel(QStringLiteral("Start\nLoudness"));
    addKey(keyboard, QStringLiteral("STOP"), KeyFunctionPreset);
    addKey(keyboard, QStringLiteral("RESET"), KeyFunctionInstrument);
    addKey(keyboard, QStringLiteral("KEY 6"), KeyFunctionOff);
    // A stored function that no item has is not the instrument function, so ODD is missing from
    // the list below.
    addKey(keyboard, QStringLiteral("ODD"), KeyFunction(5));
    GlobalKeyboardInstrument* secondKeyboard = addKeyboard(second);
    addKey(secondKeyboard, QStringLiteral("PAUSE"), KeyFunctionInstrument);
    addKey(secondKeyboard, QStringLiteral("START"), KeyFunctionInstrument);

    // A label replaces the key's name in the list, line break included, and a key without one
    // appears by name. PAUSE before START shows that the order is that of setup and not
    // alphabetical.
    QCOMPARE(g_configManager.getAllGlobalKeyNames(), (QStringList{"Start\nLoudness", "RESET", "PAUSE", "START"}));
}

void TestGlobalActions::queriesWalkThePresetInOrder()
{
    KeyTestGroup* first = addGroup({"MeterA", "GlobalKeyboardInstrument", "MeterB"});
    KeyTestGroup* second = addGroup({"MeterC"});
    StubInstrument* meterA = addMeter(first, QStringLiteral("MeterA"), {"STOP", "START", "STOP"});
    StubInstrument* meterB = addMeter(first, QStringLiteral("MeterB"), {"STOP"});
    StubInstrument* meterC = addMeter(second, QStringLiteral("MeterC"), {"START", "STOP"});
    QVERIFY2(!g_configManager.isActionInGlobalKeyboardInstrument(QStringLiteral("STOP")), "no keyboard");
    // Each meter action has a binding at this point, so the empty name finds no user.
    QVERIFY(!g_configManager.isGlobalKeyboardActionUsedInInstrument(QString()));

    GlobalKeyboardInstrument* keyboard = addKeyboard(first);
    const std::shared_ptr<GlobalAction> key = addKey(keyboard, QStringLiteral("STOP"), KeyFunctionInstrument);
    // The key is bound to its own name, so the list of STOP actions below would contain it if keys
    // were collected along with meter actions.
    key->setGlobalActionName(QStringLiteral("STOP"));
    QVERIFY(g_configManager.isActionInGlobalKeyboardInstrument(QStringLiteral("STOP")));
    // The two queries look at different sides: START is bound by meters but no key has that name,
    // so it is used without being on a keyboard.
    QVERIFY(!g_configManager.isActionInGlobalKeyboardInstrument(QStringLiteral("START")));
    QVERIFY(g_configManager.isGlobalKeyboardActionUsedInInstrument(QStringLiteral("START")));
    QVERIFY(!g_configManager.isGlobalKeyboardActionUsedInInstrument(QStringLiteral("RESET")));
    QVERIFY2(!g_configManager.isGlobalKeyboardActionUsedInInstrument(QString()), "the key is unbound, no meter");

    // The expected order is by group, then instrument, then action: both STOP actions of MeterA,
    // the one of MeterB, then the second action of MeterC. Comparing shared pointers requires the
    // very same action objects, not merely equal names.
    const std::vector<std::shared_ptr<Action>> expected{meterA->actions[0], meterA->actions[2], meterB->actions[0],
                                                        meterC->actions[1]};
    QVERIFY(g_configManager.getGlobalInstrumentActionsByName(QStringLiteral("STOP")) == expected);
    QVERIFY(g_configManager.getGlobalInstrumentActionsByName(QStringLiteral("stop")).empty());

    // Unbinding one meter action is enough to turn the answer for the empty name around. The unset
    // keys of the keyboard have an empty binding as well but did not count.
    meterC->actions[0]->setGlobalActionName(QString());
    QVERIFY2(g_configManager.isGlobalKeyboardActionUsedInInstrument(QString()), "one unbound meter action");
}

// An instrument that only calls itself a global keyboard is an ordinary instrument.
void TestGlobalActions::dynamicTypeDecidesWhatIsAKeyboard()
{
    KeyTestGroup* group = addGroup({"GlobalKeyboardInstrument"});
    StubInstrument* impostor = addMeter(group, QStringLiteral("GlobalKeyboardInstrument"), {"STOP"});
    // The action gets everything a real key would have, a name, the instrument function and Pin 2,
    // so only the type of its instrument can keep it from being treated as one.
    impostor->actions[0]->setName(QStringLiteral("STOP"));
    impostor->actions[0]->setKeyFunction(KeyFunctionInstrument);
    impostor->actions[0]->setRemotePin(RemotePin2);
    recordPresses(impostor->actions[0], QStringLiteral("STOP"));
    FrameLoop loop;

    QVERIFY(!g_configManager.isActionInGlobalKeyboardInstrument(QStringLiteral("STOP")));
    QVERIFY(g_configManager.isGlobalKeyboardActionUsedInInstrument(QStringLiteral("STOP")));
    QVERIFY(g_configManager.getAllGlobalKeyNames().isEmpty());
    QCOMPARE(g_configManager.getGlobalInstrumentActionsByName(QStringLiteral("STOP")).size(), size_t(1));
    // Input 0 answers Pin 2, the pin of this action, and still nothing is logged.
    g_configManager.onGpioFallingEdge(0);
    loop.runFrame();
    QVERIFY(m_log.isEmpty());
    g_configManager.deleteNotConnectedActions();
    // No real keyboard offers STOP, so the binding is cleared as on any ordinary instrument.
    QCOMPARE(impostor->actions[0]->getGlobalActionName(), QString());
}

// The unbound actions are bound to no key: a key without a name neither collects
// them nor becomes an instrument key through them.
void TestGlobalActions::unnamedKeyDrivesNoUnboundAction()
{
    KeyTestGroup* group = addGroup({"GlobalKeyboardInstrument", "Meter"});
    const std::shared_ptr<GlobalAction> key = addKey(addKeyboard(group), QString(), KeyFunctionPreset);
    addMeter(group, QStringLiteral("Meter"), {"", ""});

    // The query does say that the empty name is in use, because the meter has two unbound actions.
    // The key must nevertheless keep its preset function, so an unnamed key cannot be decided by
    // this query alone.
    QVERIFY(g_configManager.isGlobalKeyboardActionUsedInInstrument(QString()));
    g_configManager.setInstrumentForGlobalActions();
    QCOMPARE(key->getKeyFunction(), KeyFunctionPreset);
    QVERIFY(g_configManager.getGlobalInstrumentActionsByName(QString()).empty());
}

void TestGlobalActions::badInputIsHarmless_data()
{
    QTest::addColumn<int>("shape");
    QTest::newRow("empty preset") << 0;
    QTest::newRow("groups without instruments") << 1;
    QTest::newRow("instruments without actions") << 2;
    QTest::newRow("null actions and a keyboard with every key off") << 3;
}

void TestGlobalActions::badInputIsHarmless()
{
    QFETCH(int, shape);
    KeyTestGroup* group = nullptr;
    // The shapes build on each other: 1 adds two groups, 2 a meter without actions, 3 a null
    // action and a keyboard without keys. Shape 0 leaves the preset empty.
    if (shape >= 1) {
        addGroup({});
        group = addGroup({"Meter", "GlobalKeyboardInstrument"});
    }
    if (shape >= 2) {
        StubInstrument* meter = addMeter(group, QStringLiteral("Meter"), {});
        if (shape >= 3) {
            // Code that walks the actions has to pass over a null entry. It also does not count as
            // an unbound action, since the empty name is expected to have no user.
            meter->actions.push_back(nullptr);
            addKeyboard(group);
        }
    }
    FrameLoop loop;
    const QString names[] = {QString(), QStringLiteral("\x01\t\n\x7f"), QString(10000, QLatin1Char('K'))};
    for (const QString& name : names) {
        QVERIFY(!g_configManager.isActionInGlobalKeyboardInstrument(name));
        QVERIFY(!g_configManager.isGlobalKeyboardActionUsedInInstrument(name));
        QVERIFY(g_configManager.getGlobalInstrumentActionsByName(name).empty());
    }
    QVERIFY(g_configManager.getAllGlobalKeyNames().isEmpty());
    g_configManager.setInstrumentForGlobalActions();
    g_configManager.deleteNotConnectedActions();
    // The values lie inside the range 0 to 4, just outside it and at the limits of int, where
    // adding or subtracting one would overflow.
    for (int input : {-1, 0, 4, 5, 1000, INT_MAX, INT_MIN}) {
        g_configManager.onGpioFallingEdge(input);
        g_configManager.onGpioRisingEdge(input);
    }
    loop.runFrame();
    QVERIFY(m_log.isEmpty());
}

QUILLON_TEST(TestGlobalActions)
#include "tst_globalactions.moc"
