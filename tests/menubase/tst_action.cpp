/*
 * Checks how a menu action keeps its settings, names itself, runs its callbacks and stays tied to
 * its instrument and to the global keys that press it. Triggering an action only posts its events;
 * they run when the frame loop is stepped, and each logging event then appends its name to a run
 * log shared by the whole process. So most behaviour tests follow one path: build the loop, build
 * the action, attach logging callbacks, trigger, run a frame, compare the log. The settings tests
 * need no loop and compare attributes or the saved XML instead.
 */
#include "actiontest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "config/defines.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <memory>

using ActionTest::ActionInstrument;
using ActionTest::logging;
using ActionTest::runLog;

namespace {

// The element names and texts directly below the root, read with Qt's own reader.
QList<QPair<QString, QString>> savedChildren(const QString& xml)
{
    // The first readNextStartElement steps into the root; each later one finds the next direct
    // child. readElementText reads through the child's end tag, so the reader is back at the
    // root's level on every turn, and the loop stops at the root's own end tag. A child that held
    // further elements would be a read error and end the list early.
    QList<QPair<QString, QString>> children;
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        children.append({name, reader.readElementText()});
    }
    return children;
}

// The frame loop's queues with a temporary work folder for the settings it saves.
class FrameLoop
{
public:
    FrameLoop()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The log is a static that outlives each test, so entries of an earlier test would
        // otherwise show up in this one's comparison.
        runLog().clear();
    }
    void runFrame() { instruments.onVSync(); }
    int holdoff() const { return instruments.getControlbarHoldoff(); }
    // Runs frames until the control bar's hold-off has run out.
    void waitForHoldoffEnd()
    {
        // Bounded at ten frames, so a hold-off that never falls ends in a failed comparison in the
        // caller and not in an endless loop.
        for (int frame = 0; frame < 10 && instruments.getControlbarHoldoff() != 0; ++frame)
            runFrame();
    }

private:
    // Declared before the Instruments object, so the folder exists when that object is built and
    // is removed only after it has been destroyed.
    TestSupport::TemporaryWorkFolder folder;
    Instruments instruments;
};

} // namespace

// Qt Test runs the private slots in the order declared; a slot ending in _data fills the rows for
// the slot of the same name. Q_OBJECT stands in a .cpp file here, so the generated moc file has to
// be included after the class, at the end.
class TestAction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedElementHoldsTheSettingsInOrder();
    void choicesRoundTrip_data();
    void choicesRoundTrip();
    void itemTablesHoldTheListedItems_data();
    void itemTablesHoldTheListedItems();
    void labelsAreOneLine_data();
    void labelsAreOneLine();
    void checkboxTogglesOnPressOnly();
    void processRunsPressedBeforeReleased();
    void twoPressesPostTwice();
    void triggersRestartControlbarHoldoff_data();
    void triggersRestartControlbarHoldoff();
    void globalKeyForwardsInBindingOrder();
    void globalKeyDimming_data();
    void globalKeyDimming();
    void bindingIsTakenWhenCallbacksAreAttached();
    void registrationNeverDangles();
    void instrumentOffersItsActions();
};

void TestAction::initTestCase()
{
    // Qt Test calls this slot once, ahead of all the others, so the setup is shared and not
    // repeated per row.
    initDefines();
}

// The elements come from the action's own attribute list; the label is never saved.
void TestAction::savedElementHoldsTheSettingsInOrder()
{
    Action action(nullptr, QStringLiteral("ResetLoudness"), QStringLiteral("Reset\nLoudness"));
    const auto children = savedChildren(TestSupport::saveToText(action, QStringLiteral("Action")));
    // The comparison is by position as well as content. choicesRoundTrip picks the pin and the key
    // function by the indexes 6 and 7, so a setting added or moved here shifts those too.
    const QList<QPair<QString, QString>> expected{
        {"ButtonEnabled", "0"}, {"GlobalButtonVisible", "1"}, {"ControlbarEnabled", "1"},
        {"Name", "ResetLoudness"}, {"GlobalActionName", ""}, {"Preset", ""},
        {"RemotePin", "RemotePinOff"}, {"KeyFunction", "KeyFunctionOff"},
    };
    QCOMPARE(children, expected);
}

void TestAction::choicesRoundTrip_data()
{
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("pinText");
    QTest::addColumn<QString>("functionText");
    // The value is one less than the number in the name: value 1 is saved as "RemotePin2" and
    // value 5 as "RemotePin6". A value with no item, such as 7 for the pin or 3 for the function,
    // is saved as its plain decimal number.
    QTest::newRow("pin 2, instrument") << 1 << 1 << "RemotePin2" << "KeyFunctionInstrument";
    QTest::newRow("pin 6, preset") << 5 << 2 << "RemotePin6" << "KeyFunctionPreset";
    QTest::newRow("outside the tables") << 7 << 3 << "7" << "3";
    QTest::newRow("negative") << -1 << -20 << "-1" << "-20";
}

// Values outside the tables are kept as they are, in memory and through a file.
void TestAction::choicesRoundTrip()
{
    QFETCH(int, pin);
    QFETCH(int, function);
    QFETCH(QString, pinText);
    QFETCH(QString, functionText);
    Action action(nullptr, QStringLiteral("Key"), QString());
    action.setRemotePin(RemotePin(pin));
    action.setKeyFunction(KeyFunction(function));
    QCOMPARE(int(action.getRemotePin()), pin);
    QCOMPARE(int(action.getKeyFunction()), function);

    const QString xml = TestSupport::saveToText(action, QStringLiteral("Action"));
    const auto children = savedChildren(xml);
    QCOMPARE(children.at(6), qMakePair(QStringLiteral("RemotePin"), pinText));
    QCOMPARE(children.at(7), qMakePair(QStringLiteral("KeyFunction"), functionText));

    // Starts with a different name and default choices, so the matches below can only come from
    // the loaded text.
    Action loaded(nullptr, QStringLiteral("Other"), QString());
    TestSupport::loadFromText(loaded, xml);
    QCOMPARE(int(loaded.getRemotePin()), pin);
    QCOMPARE(int(loaded.getKeyFunction()), function);
    QCOMPARE(loaded.getName(), QStringLiteral("Key"));
}

void TestAction::itemTablesHoldTheListedItems_data()
{
    QTest::addColumn<bool>("translated");
    QTest::newRow("English") << false;
    QTest::newRow("test catalogue") << true;
}

// Value, name and label of every item in table order; the catalogue's translations
// exist only in the contexts "SettingsRemotePin" and "SettingsKeyFunction".
void TestAction::itemTablesHoldTheListedItems()
{
    QFETCH(bool, translated);
    // Lives on this function's stack. If a check below fails and returns early, the translator's
    // destructor still takes it out of the application.
    QTranslator translator;
    if (translated) {
        QVERIFY(translator.load(TestSupport::buildPath(MENUBASE_TEST_QM)));
        // Installed before any label is read. Both rows read the same global tables, so the labels
        // have to follow the translator in force when they are asked for.
        QVERIFY(QCoreApplication::installTranslator(&translator));
    }
    struct Row
    {
        int value;
        const char* name;
        const char* label;
        const char* catalogueLabel;
    };
    const Row pins[] = {
        {0, "RemotePinOff", "Off", "Aus (Kontakt)"},
        {1, "RemotePin2", "Pin 2", "Kontakt 2"},
        {2, "RemotePin3", "Pin 3", "Kontakt 3"},
        {3, "RemotePin4", "Pin 4", "Kontakt 4"},
        {4, "RemotePin5", "Pin 5", "Kontakt 5"},
        {5, "RemotePin6", "Pin 6", "Kontakt 6"},
    };
    // "Off" occurs in both tables but is translated as "Aus (Kontakt)" for the pin and "Aus
    // (Taste)" for the key, so a label looked up in the wrong context fails the comparison.
    const Row functions[] = {
        {0, "KeyFunctionOff", "Off", "Aus (Taste)"},
        {1, "KeyFunctionInstrument", "Instrument", "Instrument (Taste)"},
        {2, "KeyFunctionPreset", "Preset", "Voreinstellung"},
    };
    // Turns an item into one text, for example "1 RemotePin2 [Pin 2]", so that a failed list
    // comparison prints a readable difference.
    auto line = [](int value, const QString& name, const QString& label) {
        return QStringLiteral("%1 %2 [%3]").arg(value).arg(name, label);
    };
    QStringList expectedPins;
    for (const Row& row : pins)
        expectedPins << line(row.value, row.name, translated ? row.catalogueLabel : row.label);
    QStringList expectedFunctions;
    for (const Row& row : functions)
        expectedFunctions << line(row.value, row.name, translated ? row.catalogueLabel : row.label);
    QStringList actualPins;
    // The name is found through the table by the item's value, so this checks the lookup along
    // with the item itself.
    for (const auto& item : g_remotePins)
        actualPins << line(item->getValue(), EnumItem<RemotePin>::getName(g_remotePins, item->getValue()),
                           item->getLabel());
    QStringList actualFunctions;
    for (const auto& item : g_keyFunctions)
        actualFunctions << line(item->getValue(), EnumItem<KeyFunction>::getName(g_keyFunctions, item->getValue()),
                                item->getLabel());
    QCOMPARE(actualPins, expectedPins);
    QCOMPARE(actualFunctions, expectedFunctions);

    // Made after the translator is installed, so its setting labels come out right even if they
    // are fixed at construction.
    Action action(nullptr, QStringLiteral("Key"), QString());
    QCOMPARE(action.getRemotePinAttribute()->getLabel(), translated ? "Fernkontakt" : "Remote Pin");
    QCOMPARE(action.getKeyFunctionAttribute()->getLabel(), translated ? "Tastenfunktion" : "Key Function");
    QCOMPARE(action.getRemotePinAttribute()->getEnumItemList().size(), size_t(6));
    // Later tests expect the English labels again.
    if (translated)
        QCoreApplication::removeTranslator(&translator);
}

void TestAction::labelsAreOneLine_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("settingLabel");
    QTest::addColumn<QString>("buttonText");
    QTest::newRow("two lines") << "Reset\nLoudness" << "Reset Loudness" << "Reset\nLoudness";
    // Runs of blanks, tabs and line breaks shrink to one space and the ends are trimmed: "  Peak
    // \t\n Hold " gives "Peak Hold". The button text keeps every character.
    QTest::newRow("blanks") << "  Peak \t\n Hold " << "Peak Hold" << "  Peak \t\n Hold ";
    QTest::newRow("braces") << "{L/R}\nM/S" << "{L/R} M/S" << "{L/R}\nM/S";
    // Only the button falls back to the name; the settings' labels stay empty.
    QTest::newRow("empty") << "" << "" << "Name of it";
}

// The settings that name the action show its label on one line; the button keeps
// the label's lines, or shows the name when the label is empty.
void TestAction::labelsAreOneLine()
{
    QFETCH(QString, label);
    QFETCH(QString, settingLabel);
    QFETCH(QString, buttonText);
    Action action(nullptr, QStringLiteral("Name of it"), label);
    QCOMPARE(action.getButtonEnabledAttribute()->getLabel(), settingLabel);
    QCOMPARE(action.getControlbarEnabledAttribute()->getLabel(), settingLabel);
    QCOMPARE(action.getGlobalActionNameAttribute()->getLabel(), settingLabel);
    QCOMPARE(action.getLabel(), buttonText);
    // The label does have an attribute object, but it stays out of the list that saving walks
    // through.
    QVERIFY(!action.getAttributes().contains(action.getLabelAttribute()));
}

void TestAction::checkboxTogglesOnPressOnly()
{
    // Pressing and releasing restart a hold-off in the Instruments object, which the action
    // reaches without being handed it, so the loop is made first and outlives the action.
    FrameLoop loop;
    Action action(nullptr, QStringLiteral("Hold"), QString());
    action.setCheckbox(true);
    action.onMousePressed();
    QVERIFY(action.isSelected());
    action.onMouseReleased();
    QVERIFY(action.isSelected());
    action.onMousePressed();
    QVERIFY(!action.isSelected());

    // Without setCheckbox an action is no checkbox, and a full press and release leaves it
    // unselected.
    Action plain(nullptr, QStringLiteral("Plain"), QString());
    plain.process();
    QVERIFY(!plain.isSelected());
}

void TestAction::processRunsPressedBeforeReleased()
{
    FrameLoop loop;
    Action action(nullptr, QStringLiteral("Reset"), QString());
    // The released callback is added first on purpose: the expected order depends on the kind of
    // callback, and only within one kind on the order of adding. addCallback adds to the pressed
    // ones.
    action.addMouseReleasedCallback(logging(QStringLiteral("released")));
    action.addMousePressedCallback(logging(QStringLiteral("pressed")));
    action.addCallback(logging(QStringLiteral("pressed too")));
    action.process();
    // process() has only posted the events; none may run before the frame does.
    QVERIFY(runLog().isEmpty());
    loop.runFrame();
    QCOMPARE(runLog(), QStringList({"pressed", "pressed too", "released"}));

    runLog().clear();
    action.removeAllCallbacks();
    action.process();
    loop.runFrame();
    QVERIFY(runLog().isEmpty());
}

void TestAction::twoPressesPostTwice()
{
    FrameLoop loop;
    Action action(nullptr, QStringLiteral("Reset"), QString());
    action.addCallback(logging(QStringLiteral("reset")));
    // Both presses post the same shared event object. The queue must not merge them, so one frame
    // runs it twice.
    action.onMousePressed();
    action.onMousePressed();
    loop.runFrame();
    QCOMPARE(runLog(), QStringList({"reset", "reset"}));
}

void TestAction::triggersRestartControlbarHoldoff_data()
{
    // The number selects the call in the test's switch; 3 takes the default branch.
    QTest::addColumn<int>("trigger");
    QTest::newRow("press") << 0;
    QTest::newRow("release") << 1;
    QTest::newRow("repaint") << 2;
    QTest::newRow("process") << 3;
}

void TestAction::triggersRestartControlbarHoldoff()
{
    QFETCH(int, trigger);
    FrameLoop loop;
    Action action(nullptr, QStringLiteral("Reset"), QString());
    action.repaint();
    QCOMPARE(loop.holdoff(), 5);
    // The hold-off must be seen at 0 first; otherwise the 5 checked at the end could be left over
    // from the repaint above. The action has no callbacks, so the restart does not depend on any
    // being attached.
    loop.waitForHoldoffEnd();
    QCOMPARE(loop.holdoff(), 0);
    switch (trigger) {
    case 0: action.onMousePressed(); break;
    case 1: action.onMouseReleased(); break;
    case 2: action.repaint(); break;
    default: action.process(); break;
    }
    QCOMPARE(loop.holdoff(), 5);
}

// The key's own events run first; the actions it presses post theirs into the same
// pass, in binding order.
void TestAction::globalKeyForwardsInBindingOrder()
{
    FrameLoop loop;
    ActionInstrument instrument;
    for (const char* name : {"first", "second", "third"}) {
        auto action = instrument.add(QString::fromLatin1(name), QString());
        action->addCallback(logging(QString::fromLatin1(name)));
    }
    GlobalAction key(nullptr, QStringLiteral("Key 1"), QString());
    key.setKeyFunction(KeyFunctionInstrument);
    key.addMousePressedCallback(logging(QStringLiteral("key function")));
    // The event keeps a plain pointer to the key that owns it, so the key has to be alive when the
    // frame runs the event.
    key.addMousePressedCallback(std::make_shared<ActionTest::KeyPressEvent>(&key));
    // The binding order differs from the order of creation and holds a null entry, which is
    // skipped: indexes 2, 0, null, 1 give "third", "first", "second".
    key.setActionsForGlobalAction({instrument.actions[2], instrument.actions[0], nullptr, instrument.actions[1]});

    key.onMousePressed();
    loop.runFrame();
    QCOMPARE(runLog(), QStringList({"key function", "key pressed", "third", "first", "second"}));
}

void TestAction::globalKeyDimming_data()
{
    QTest::addColumn<QList<bool>>("bound");
    QTest::addColumn<bool>("ownFlag");
    QTest::addColumn<bool>("dimmed");
    // A key is dimmed when its own flag is set or at least one bound action is dimmed. With bound
    // flags {false, true} and its own flag off the answer is true; with no bound actions its own
    // flag decides alone.
    QTest::newRow("none bound, own off") << QList<bool>() << false << false;
    QTest::newRow("none bound, own on") << QList<bool>() << true << true;
    QTest::newRow("one of two dimmed") << QList<bool>({false, true}) << false << true;
    QTest::newRow("none dimmed, own on") << QList<bool>({false, false}) << true << true;
    QTest::newRow("none dimmed, own off") << QList<bool>({false, false}) << false << false;
}

void TestAction::globalKeyDimming()
{
    QFETCH(QList<bool>, bound);
    QFETCH(bool, ownFlag);
    QFETCH(bool, dimmed);
    std::vector<std::shared_ptr<Action>> actions;
    for (bool flag : bound) {
        actions.push_back(std::make_shared<Action>(nullptr, QStringLiteral("Bound"), QString()));
        actions.back()->setDimmed(flag);
    }
    GlobalAction key(nullptr, QStringLiteral("Key"), QString());
    key.setDimmed(ownFlag);
    key.setActionsForGlobalAction(actions);
    QCOMPARE(key.isDimmed(), dimmed);
    // Asked through the base class, the key must still give the combined answer, so isDimmed has
    // to stay virtual. The row "one of two dimmed" would tell the difference, as the key's own
    // flag is off there.
    const Action& asAction = key;
    QCOMPARE(asAction.isDimmed(), dimmed);
}

// A changed key name reaches the key only when the binding is taken again.
void TestAction::bindingIsTakenWhenCallbacksAreAttached()
{
    FrameLoop loop;
    ActionInstrument instrument;
    auto action = instrument.add(QStringLiteral("Reset"), QString());
    action->addCallback(logging(QStringLiteral("reset")));
    action->setGlobalActionName(QStringLiteral("Key 1"));
    // Collects the actions whose key name matches at the moment of the call. The result is a
    // snapshot: renaming an action afterwards does not change a list already handed to a key.
    auto actionsNamed = [&instrument](const QString& key) {
        std::vector<std::shared_ptr<Action>> named;
        for (const auto& candidate : instrument.getAllActions()) {
            if (candidate->getGlobalActionName() == key)
                named.push_back(candidate);
        }
        return named;
    };
    GlobalAction key(nullptr, QStringLiteral("Key 1"), QString());
    key.setActionsForGlobalAction(actionsNamed(key.getName()));

    // The key still holds the list taken under the old name, so the press below runs "reset"
    // although no action names "Key 1" any more.
    action->setGlobalActionName(QStringLiteral("Key 2"));
    key.onMousePressedActionsForGlobalAction();
    loop.runFrame();
    QCOMPARE(runLog(), QStringList({"reset"}));

    runLog().clear();
    // No action matches now, so the key is given an empty list. It must replace the old binding
    // and not be added to it.
    key.setActionsForGlobalAction(actionsNamed(key.getName()));
    key.processActionsForGlobalAction();
    loop.runFrame();
    QVERIFY(runLog().isEmpty());
}

// Whichever side goes first, the other keeps no pointer to it (the sanitizer sees
// any use of a freed one).
void TestAction::registrationNeverDangles()
{
    // Held by pointer so that the test can choose when the instrument goes: after the short-lived
    // action, but before the kept one.
    auto instrument = std::make_unique<ActionInstrument>();
    auto kept = std::make_shared<Action>(instrument.get(), QStringLiteral("Kept"), QString());
    {
        // Registers with the instrument through the constructor and leaves at the end of the
        // block. Were it still registered, removeActionCallbacks below would touch a destroyed
        // object.
        Action shortLived(instrument.get(), QStringLiteral("Gone"), QString());
        shortLived.addCallback(logging(QStringLiteral("gone")));
        QCOMPARE(shortLived.getInstrument(), instrument.get());
    }
    kept->addCallback(logging(QStringLiteral("kept")));
    instrument->removeActionCallbacks();
    // The count also shows that the instrument reaches an action that was only constructed with it
    // and not added by it.
    QCOMPARE(kept->getPressedCallbackCount(), 0);

    // Now the other order: the instrument goes first and must clear the pointer in the kept
    // action, whose own destruction afterwards may no longer call into it.
    instrument.reset();
    QCOMPARE(kept->getInstrument(), nullptr);
    kept.reset();
}

void TestAction::instrumentOffersItsActions()
{
    ActionInstrument instrument;
    QVERIFY(!instrument.isButtonEnabled());
    auto reset = instrument.add(QStringLiteral("Reset"), QString());
    auto hold = instrument.add(QStringLiteral("Hold"), QString());
    // Having actions is not enough, as each starts with its button setting off; a single enabled
    // one makes the instrument count as enabled.
    QVERIFY(!instrument.isButtonEnabled());
    hold->setButtonEnabled(true);
    QVERIFY(instrument.isButtonEnabled());
    // The lists hold shared pointers, so equality means the same action objects in the same order,
    // not just equal names.
    QCOMPARE(instrument.getCurrentControlbarActions(), instrument.actions);

    reset->addCallback(logging(QStringLiteral("reset")));
    hold->addMouseReleasedCallback(logging(QStringLiteral("hold")));
    instrument.removeActionCallbacks();
    // One action has a pressed callback and the other a released one, so a sum of zero means that
    // both kinds were removed, from both actions.
    QCOMPARE(reset->getPressedCallbackCount() + hold->getReleasedCallbackCount(), 0);

    QCOMPARE(instrument.getHelpName(), QStringLiteral("ActionInstrument"));
    QCOMPARE(instrument.createMenu(), nullptr);
    QVERIFY(!instrument.isInfoInstrument());
}

QUILLON_TEST(TestAction)
#include "tst_action.moc"
