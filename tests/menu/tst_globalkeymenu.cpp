/*
 * Drives the settings page of a single global key through taps and typing, and checks the result
 * in the page text, in the GlobalAction behind it and in the saved preset. The usual path is
 * openKey(), which goes through the keyboard page, then openName() and rename() for the name, then
 * Back or Save, then savedKey() on the preset text. Other instruments bind to a key by its name,
 * so renaming a bound key leads to a warning; bindMemoryToStart() sets up such a binding.
 * menu.step() lets the menu proceed after a tap, so page changes are checked after it. Two tests
 * load a preset while holding a PresetLocker.
 */
#include "germanmisses.h"
#include "globalkeyspagetest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "client/presetlocker.h"
#include "config/configmanager.h"
#include "menu/buttonsmenu.h"
#include "menu/globalkeyboardmenu.h"
#include "menu/globalkeymenu.h"
#include "menubase/menupages.h"
#include "menubase/menuwindow.h"
#include "menubase/messagemenu.h"
#include "utility/fastxml.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace GlobalKeysPageTest {

// The last line expected in the key page's text, shared by the comparisons below.
const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");

// The saved settings of the keyboard's key of that index in the preset text, one
// "key=text" each; empty when there is no such key.
QStringList savedKey(const QString& preset, int index)
{
    // The raw node pointers below come out of the tree that root holds, so the settings are copied
    // into strings before root goes out of scope.
    const std::unique_ptr<XmlNode> root = TestSupport::parse(preset);
    const XmlNode* actions = xmlGetNode(
        root.get(), QStringLiteral("InstrumentGroups/NonAudioGroup/Instruments/GlobalKeyboardInstrument/Actions"));
    const QList<XmlNode*> keys = xmlGetNodes(actions, QStringLiteral("Action"));
    // Callers use at(0) or at(2) on the result, or compare the whole list, so they need an
    // existing index.
    if (index < 0 || index >= keys.size())
        return {};
    QStringList settings;
    // The order is part of the result: callers take the name with at(0) and the key function with
    // at(2).
    for (const char* key : {"Name", "RemotePin", "KeyFunction", "Preset", "GlobalButtonVisible"})
        settings << QString::fromLatin1(key) + QLatin1Char('=') + xmlGetText(keys[index], QString::fromLatin1(key));
    return settings;
}

QString activeTitle(Harness& menu)
{
    // With no page open the title is empty, so a comparison with a real title fails without a null
    // access.
    MenuScreen* page = menu.frame()->getActiveMenuScreen();
    return page ? page->getTitle() : QString();
}

// The pages of one key of the global keyboard, and the warning on leaving a renamed key
// that another instrument uses.
class TestGlobalKeyMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void keyWithoutFunctionTakesItsDefaults();
    void presetRowFollowsTheKeyFunction();
    void emptyPresetFolderOffersDefault();
    void nameTakesFifteenLatinCharacters();
    void renamedKeySurvivesAReload();
    void renamingAUsedKeyWarnsOnce_data();
    void renamingAUsedKeyWarnsOnce();
    void leavingWithoutWarning_data();
    void leavingWithoutWarning();
    void badTokensBuildThePage();
    void presetLoadClosesThePages();
    void everyTextIsInTheGermanCatalogue();
    void keyPageLaysOutCleanly_data();
    void keyPageLaysOutCleanly();

private:
    // Opens the keyboard page and from it the page of the key with that caption.
    static bool openKey(Scene& scene, const QString& caption);
    // Binds the programme meter's "Memory" to the key START on the meter's keys page.
    static bool bindMemoryToStart(Scene& scene);
    // Opens the key page's name field, whose keyboard then stays open.
    static bool openName(Scene& scene) { return scene.tappedRow(QStringLiteral("Name")); }
    // Types the name into the open name field, after erasing the old one.
    static void rename(Scene& scene, const QString& name);
};

bool TestGlobalKeyMenu::openKey(Scene& scene, const QString& caption)
{
    // The keyboard page is opened anew on each call, so this also works while another page is
    // showing. The title check makes sure that the tap reached a key page.
    scene.openKeyboard();
    return scene.tapped(caption) && activeTitle(scene.menu) == QLatin1String("Global Key");
}

bool TestGlobalKeyMenu::bindMemoryToStart(Scene& scene)
{
    scene.open(new ButtonsMenu(Scene::meter(), nullptr));
    // The first "Memory" field is the button switch; once on, the key choice is the one
    // left with "off".
    return scene.tapped(QStringLiteral("Memory\noff")) && scene.tapped(QStringLiteral("on"))
           && scene.tapped(QStringLiteral("Memory\noff")) && scene.tapped(QStringLiteral("START"));
}

void TestGlobalKeyMenu::rename(Scene& scene, const QString& name)
{
    // A name holds at most 15 characters, so 16 erasures empty whatever was there, and those
    // beyond the start of the name do no harm.
    scene.erase(16);
    scene.typeText(name);
}

// Whatever was stored, a key without a function is "KEY n" on no pin.
void TestGlobalKeyMenu::keyWithoutFunctionTakesItsDefaults()
{
    Scene scene;
    QVERIFY(scene.isLoaded());
    // Index 6 is the key with the default name "KEY 7". It gets a name and a pin but no function.
    const std::shared_ptr<GlobalAction> key = Scene::keyboard()->getKey(6);
    key->setName(QStringLiteral("LOOSE"));
    key->setRemotePin(RemotePin4);
    // The tap finds "LOOSE", so the keyboard page still shows the stored name. The defaults appear
    // on the key page opened by that tap.
    QVERIFY(openKey(scene, QStringLiteral("LOOSE")));
    MenuScreen* page = scene.menu.frame()->getActiveMenuScreen();
    QCOMPARE(page->getHelpName(), QStringLiteral("GlobalKeyMenu"));
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Global Key", "# Configure Key 7", "Name = KEY 7", "Remote Pin = Off",
                                                     "Key Function = Off", "Visible in view = off", Buttons}));
    QVERIFY(scene.fixture.save());
    // The defaults are not just displayed: name and pin are also replaced in the key, so the save
    // writes "KEY 7" and RemotePinOff instead of "LOOSE" and pin 4.
    QCOMPARE(savedKey(scene.fixture.presetText(), 6),
             (QStringList{"Name=KEY 7", "RemotePin=RemotePinOff", "KeyFunction=KeyFunctionOff", "Preset=",
                          "GlobalButtonVisible=0"}));
}

void TestGlobalKeyMenu::presetRowFollowsTheKeyFunction()
{
    Scene scene;
    QVERIFY(scene.isLoaded());
    // Copied before the page is opened, so the preset folder holds two presets, KEYS and LIVE, for
    // the choice below. The choice shows the names without ".XML".
    QVERIFY(QFile::copy(scene.fixture.presetPath(), QFileInfo(scene.fixture.presetPath()).path() + "/LIVE.XML"));
    QVERIFY(openKey(scene, QStringLiteral("KEY 8")));
    QVERIFY(scene.tappedRow(QStringLiteral("Key Function")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), lines({"# Selection: Key Function", "[Off] | Instrument", "Preset | (empty)"}));
    QVERIFY(scene.tapped(QStringLiteral("Preset")));
    // Choosing Preset adds the Preset row at once, already filled with KEYS although nobody picked
    // a preset yet.
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Global Key", "# Configure Key 8", "Name = KEY 8", "Remote Pin = Off",
                                         "Key Function = [Preset]", "Preset = KEYS", "Visible in view = off", Buttons}));
    QVERIFY(scene.tappedRow(QStringLiteral("Preset")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), lines({"# Selection: Preset", "[KEYS] | LIVE | (empty) | (empty)"}));
    QVERIFY(scene.tapped(QStringLiteral("LIVE")));
    QVERIFY(scene.tappedRow(QStringLiteral("Visible in view")));
    QVERIFY(scene.tapped(QStringLiteral("on")));
    QVERIFY(scene.tappedRow(QStringLiteral("Remote Pin")));
    QVERIFY(scene.tapped(QStringLiteral("Pin 6")));
    QVERIFY(scene.fixture.save());
    // Key 8 is index 7. The four changed settings end up in one saved Action, while the name stays
    // as it was.
    QCOMPARE(savedKey(scene.fixture.presetText(), 7),
             (QStringList{"Name=KEY 8", "RemotePin=RemotePin6", "KeyFunction=KeyFunctionPreset", "Preset=LIVE",
                          "GlobalButtonVisible=1"}));

    QVERIFY(openKey(scene, QStringLiteral("KEY 8")));
    QVERIFY(scene.tappedRow(QStringLiteral("Key Function")));
    QVERIFY(scene.tapped(QStringLiteral("Instrument")));
    // The leading line break matches just a row that begins with "Preset", so a mention of that
    // word elsewhere in a line does not count.
    QVERIFY(!Harness::pageText().contains(QStringLiteral("\nPreset")));
    QVERIFY(scene.fixture.save());
    QCOMPARE(savedKey(scene.fixture.presetText(), 7).at(2), QStringLiteral("KeyFunction=KeyFunctionInstrument"));
}

void TestGlobalKeyMenu::emptyPresetFolderOffersDefault()
{
    Scene scene;
    QVERIFY(scene.isLoaded());
    // Index 8 is KEY 9. The function is set directly, so the key page shows its Preset row as soon
    // as it opens.
    Scene::keyboard()->getKey(8)->setKeyFunction(KeyFunctionPreset);
    scene.openKeyboard();
    // Modal as the instrument editor: no live update writes the preset again.
    g_isModalDialog = true;
    QVERIFY(QFile::remove(scene.fixture.presetPath()));
    // The result is kept and checked after the flag is reset: a failing QVERIFY returns at once
    // and would leave the global flag set for the tests that follow.
    const bool opened = scene.tapped(QStringLiteral("KEY 9"));
    g_isModalDialog = false;
    QVERIFY(opened);
    // A choice of one value is shown disabled.
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nPreset = DEFAULT (disabled)\n")));
}

// The 16th character and keys beyond Latin-1 are ignored; Backspace erases.
void TestGlobalKeyMenu::nameTakesFifteenLatinCharacters()
{
    Scene scene;
    QVERIFY(scene.isLoaded());
    QVERIFY(openKey(scene, QStringLiteral("STOP")));
    QVERIFY(openName(scene));
    // Sixteen letters are typed; the "P" is dropped and the name ends with "O".
    rename(scene, QStringLiteral("ABCDEFGHIJKLMNOP"));
    const std::shared_ptr<GlobalAction> key = Scene::keyboard()->getKey(1);
    QCOMPARE(key->getName(), QStringLiteral("ABCDEFGHIJKLMNO"));
    // Three erasures take "M", "N" and "O" away and leave 12 characters, so there is room for
    // three more. What is missing afterwards was refused for its code, not for the length.
    scene.erase(3);
    // 0x20ac and 0x4e2d lie above 0xff and are ignored, while 0xe9 is within Latin-1 and is taken,
    // which gives 13 characters.
    scene.type({0x20ac, 0x4e2d, 0xe9});
    QCOMPARE(key->getName(), QStringLiteral("ABCDEFGHIJKL\u00e9"));
    // Exactly the 13 characters of the name, the accented one counting as one.
    scene.erase(13);
    QCOMPARE(key->getName(), QString());
    // An emptied name binds nothing and leaves without a warning.
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    scene.menu.step(3);
    QCOMPARE(activeTitle(scene.menu), QStringLiteral("Global Keyboard"));
    QVERIFY(Scene::keyboard()->getKey(1)->getActionsForGlobalAction().empty());
}

// The keys load by position, so a renamed key keeps its new name over a new load.
void TestGlobalKeyMenu::renamedKeySurvivesAReload()
{
    Scene scene;
    QVERIFY(scene.isLoaded());
    QVERIFY(openKey(scene, QStringLiteral("RESET")));
    QVERIFY(openName(scene));
    rename(scene, QStringLiteral("GO"));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    scene.menu.step(3);
    QCOMPARE(activeTitle(scene.menu), QStringLiteral("Global Keyboard"));
    QVERIFY(scene.menu.find(QStringLiteral("GO")));
    QVERIFY(scene.fixture.save());
    QCOMPARE(savedKey(scene.fixture.presetText(), 2).at(0), QStringLiteral("Name=GO"));

    {
        // The locker lives just for this block, so the lock is held over the load and the rebuild
        // of the view and released before the menu is stepped again.
        const PresetLocker locker;
        g_configManager.load(QStringLiteral("KEYS"), false);
        g_instruments->initInstrumentView(false, false, true);
    }
    // The keyboard is looked up again after the load instead of using a pointer from before it.
    QVERIFY(Scene::keyboard());
    QCOMPARE(Scene::keyboard()->getKey(2)->getName(), QStringLiteral("GO"));
    scene.openKeyboard();
    QVERIFY2(scene.menu.find(QStringLiteral("GO")), qPrintable(Harness::pageText()));
    QVERIFY(scene.tapped(QStringLiteral("GO")));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nName = GO\n")), qPrintable(Harness::pageText()));
    // The function also survives the reload; the key has not fallen back to the defaults of a key
    // without a function.
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nKey Function = Instrument\n")));
}

void TestGlobalKeyMenu::renamingAUsedKeyWarnsOnce_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("back") << "Back";
    QTest::newRow("save") << "Save";
}

// The warning holds the Back or Save back; leaving the warning rebuilds the key page,
// which then leaves by itself. The meter's binding to the old name is lost.
void TestGlobalKeyMenu::renamingAUsedKeyWarnsOnce()
{
    // "leave" is the caption of the button to tap, so one test body covers both ways out.
    QFETCH(QString, leave);
    Scene scene;
    QVERIFY(scene.isLoaded());
    QVERIFY(bindMemoryToStart(scene));
    // Proves that the binding exists, because the warning depends on it; without this check a
    // failed setup would look like a missing warning.
    QVERIFY(g_configManager.isGlobalKeyboardActionUsedInInstrument(QStringLiteral("START")));
    QVERIFY(openKey(scene, QStringLiteral("START")));
    QVERIFY(openName(scene));
    rename(scene, QStringLiteral("GO"));
    QVERIFY(scene.tapped(leave));
    scene.menu.step(3);
    // The cast gives null when another page, or none, is showing, so this also tests that the key
    // page did not simply close.
    auto* warning = dynamic_cast<MessageMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(warning);
    QCOMPARE(warning->getText(), GlobalKeyMenu::getWarningText());
    // The caption is taken from the warning itself, so the test does not depend on how that button
    // is named.
    QVERIFY(scene.tapped(warning->getBackButtonName()));
    // More steps than elsewhere, since two things happen in turn here: the key page comes back and
    // then leaves by itself.
    scene.menu.step(6);
    // Back returns to the keyboard page and the preset is saved by hand. After Save no page is
    // left, and the new name must already be in the preset, as this branch does not save it.
    if (leave == QLatin1String("Back")) {
        QCOMPARE(activeTitle(scene.menu), QStringLiteral("Global Keyboard"));
        QVERIFY(scene.menu.find(QStringLiteral("GO")));
        QVERIFY(scene.fixture.save());
    } else {
        QVERIFY(!scene.menu.frame()->getActiveMenuScreen());
    }
    QCOMPARE(savedKey(scene.fixture.presetText(), 0).at(0), QStringLiteral("Name=GO"));

    scene.open(new ButtonsMenu(Scene::meter(), nullptr));
    QVERIFY(Harness::pageText().contains(QStringLiteral("Memory = off")));
    // The button switch was turned on during the setup, so the field still reading "off" is the
    // key choice and the tap opens the list of keys.
    QVERIFY(scene.tapped(QStringLiteral("Memory\noff")));
    const QString choices = Harness::detailText();
    // The list offers the key under its new name; the old name must be gone from it.
    QVERIFY2(choices.contains(QStringLiteral("GO")) && !choices.contains(QStringLiteral("START")), qPrintable(choices));
}

void TestGlobalKeyMenu::leavingWithoutWarning_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("unused key renamed") << false << "START" << QStringList{"GO"};
    // Typed as "GO" and then as "START" again: what counts is the name on leaving, not the ones
    // passed through while typing.
    QTest::newRow("used key renamed and back") << true << "START" << QStringList{"GO", "START"};
    // An empty text makes rename() erase the old name and type nothing.
    QTest::newRow("unused key emptied") << false << "STOP" << QStringList{""};
}

void TestGlobalKeyMenu::leavingWithoutWarning()
{
    QFETCH(bool, bound);
    QFETCH(QString, key);
    QFETCH(QStringList, names);
    Scene scene;
    QVERIFY(scene.isLoaded());
    if (bound)
        QVERIFY(bindMemoryToStart(scene));
    QVERIFY(openKey(scene, key));
    // Opened once before the loop, because rename() types into the field that is already open and
    // does not open one.
    QVERIFY(openName(scene));
    for (const QString& name : names)
        rename(scene, name);
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    scene.menu.step(3);
    QCOMPARE(activeTitle(scene.menu), QStringLiteral("Global Keyboard"));
}

// Tokens outside the tables load as the attributes take them; the page builds with
// the tables' texts and the key can be set again.
void TestGlobalKeyMenu::badTokensBuildThePage()
{
    Scene scene;
    QVERIFY(scene.isLoaded());
    const std::unique_ptr<XmlNode> node = TestSupport::parse(QStringLiteral(
        "<Action><Name>ODD</Name><RemotePin>RemotePin9</RemotePin><KeyFunction>KeyFunctionLoud</KeyFunction>"
        "<Preset>NOWHERE</Preset></Action>"));
    // Index 3 is the key PAUSE. The node is loaded straight into it, without loading a whole
    // preset.
    const std::shared_ptr<GlobalAction> key = Scene::keyboard()->getKey(3);
    // Set before the load, so the unknown function token meets a key whose function is not Off.
    key->setKeyFunction(KeyFunctionPreset);
    key->load(node.get());
    scene.openKeyboard();
    // Searches for the name the key has after the load, so the test does not rely on which text
    // the attribute made of the token.
    QVERIFY(scene.menu.find(key->getName()));
    QVERIFY(scene.tapped(key->getName()));
    QCOMPARE(activeTitle(scene.menu), QStringLiteral("Global Key"));
    const QString page = Harness::pageText();
    // Just the row's presence is checked; the pin text shown for an unknown token is left open.
    QVERIFY2(page.contains(QStringLiteral("\nRemote Pin = ")), qPrintable(page));
    QVERIFY(scene.tappedRow(QStringLiteral("Key Function")));
    QVERIFY(scene.tapped(QStringLiteral("Instrument")));
    QCOMPARE(key->getKeyFunction(), KeyFunctionInstrument);
    // Saving must also work while the key still holds whatever the other tokens loaded as.
    QVERIFY(scene.fixture.save());
}

// A preset loaded under the open key page, its name being typed, takes the keyboard and
// both pages away.
void TestGlobalKeyMenu::presetLoadClosesThePages()
{
    Scene scene;
    QVERIFY(scene.isLoaded());
    QVERIFY(openKey(scene, QStringLiteral("STOP")));
    QVERIFY(openName(scene));
    {
        const PresetLocker locker;
        g_configManager.load(QStringLiteral("KEYS"), false);
        g_instruments->initInstrumentView(false, false, true);
    }
    // Typed after the load but before the menu is stepped, the moment at which a key press could
    // still reach the old name field. The final name check shows that the "x" did not end up in
    // the key.
    scene.type({Qt::Key_X});
    scene.menu.step(5);
    QVERIFY(!scene.menu.frame()->getActiveMenuScreen());
    // Asked from the keyboard as it is after the load.
    QCOMPARE(Scene::keyboard()->getKey(1)->getName(), QStringLiteral("STOP"));
}

void TestGlobalKeyMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(scene.isLoaded());
    // Done before the translator is installed, because the taps look for English captions. Texts
    // looked up during this setup are therefore not among the misses.
    QVERIFY(bindMemoryToStart(scene));
    const std::shared_ptr<GlobalAction> key = Scene::keyboard()->getKey(0);
    // As a preset key it has the Preset row on its page, so that row's text is looked up as well.
    key->setKeyFunction(KeyFunctionPreset);
    QVERIFY(QCoreApplication::installTranslator(&german));
    scene.openKeyboard();
    QVERIFY(scene.tapped(QStringLiteral("START")));
    // The name is changed directly and the page left through the frame, so no English caption has
    // to be found once the translator is installed.
    key->setName(QStringLiteral("GO"));
    scene.menu.frame()->onBackButton();
    scene.menu.step(3);
    const bool warned = dynamic_cast<MessageMenu*>(scene.menu.frame()->getActiveMenuScreen()) != nullptr;
    // The outcome is kept in "warned" and the translator taken out before the checks, since a
    // failing one returns from the test.
    QCoreApplication::removeTranslator(&german);
    QVERIFY(warned);
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QLatin1Char('\n'))));
}

void TestGlobalKeyMenu::keyPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// A preset key, the longest page, with the list of six presets open.
void TestGlobalKeyMenu::keyPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.isLoaded());
    Scene::keyboard()->getKey(9)->setKeyFunction(KeyFunctionPreset);
    const QString folder = QFileInfo(scene.fixture.presetPath()).path() + QLatin1Char('/');
    // Five copies next to KEYS make the six presets. They are written before the page opens, so
    // the list includes them.
    for (const char* name : {"FILM", "LIVE", "MUSIC", "NEWS", "SPORT"})
        QVERIFY(QFile::copy(scene.fixture.presetPath(), folder + QLatin1String(name) + QStringLiteral(".XML")));
    QVERIFY(openKey(scene, QStringLiteral("KEY 10")));
    QVERIFY(scene.tappedRow(QStringLiteral("Preset")));
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace GlobalKeysPageTest

using GlobalKeysPageTest::TestGlobalKeyMenu;
QUILLON_TEST(TestGlobalKeyMenu)
#include "tst_globalkeymenu.moc"
