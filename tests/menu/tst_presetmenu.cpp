#include "germanmisses.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "scriptedhardwaredevice.h"
#include "standinpage.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"
#include "treecopy.h"

#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/schemecolor.h"
#include "hardware/hardwaredevice.h"
#include "instrument/instrument.h"
#include "instrumentview/instrumentview.h"
#include "menu/audiogroupmenu.h"
#include "menu/groupimagebutton.h"
#include "menu/marker.h"
#include "menu/nonaudiogroupmenu.h"
#include "menu/presetmenu.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/messagemenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextStream>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace PresetMenuTest {

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;

namespace {

const QString Title = QStringLiteral("Preset");
// The captions hold real line breaks, because the same constants are used to tap a button and to
// build the expected toolbar line.
const QString NewAudio = QStringLiteral("New\nAudio");
const QString NewNonAudio = QStringLiteral("New\nNon Audio");
const QString Edit = QStringLiteral("Edit\nGroup");
const QString Duplicate = QStringLiteral("Duplicate\nGroup");
const QString Delete = QStringLiteral("Delete\nGroup");
const QString View = QStringLiteral("View");
const QString Warning = QStringLiteral("Invalid or existing preset name! (disabled)");
const QString ResourceMessage = QStringLiteral("Resource limit reached - operation cannot be performed");

// The widgets of that type under the root, in painting order.
template <class T>
std::vector<T*> widgetsOf(Widget* root)
{
    // Walks depth first with each parent ahead of its children. A null root gives an empty result:
    // the cast yields null and the loop condition stops before the child count is asked.
    std::vector<T*> found;
    if (auto* widget = dynamic_cast<T*>(root))
        found.push_back(widget);
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        const std::vector<T*> below = widgetsOf<T>(root->getChild(i));
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

QString lineStartingWith(const QString& start)
{
    // Gives the first match, or an empty string when no line starts that way, so a page without a
    // toolbar compares equal to tabs() of an empty list.
    const QStringList lines = Harness::pageText().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(start))
            return line;
    }
    return QString();
}

// The local toolbar line, with line breaks in captions as the real ones.
QString tabsLine()
{
    // The page text writes a line break inside a caption as a backslash and an n. Turning it back
    // lets the line be compared with the caption constants.
    return lineStartingWith(QStringLiteral("tabs: ")).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QString buttonsLine()
{
    return lineStartingWith(QStringLiteral("buttons: "));
}

QString tabs(const QStringList& captions)
{
    // With no captions there is no "tabs: " prefix either, matching what tabsLine() returns for an
    // absent toolbar.
    return captions.isEmpty() ? QString() : QStringLiteral("tabs: ") + captions.join(QStringLiteral(" | "));
}

MenuScreen* activePage()
{
    return g_menuFrame->getActiveMenuScreen();
}

InstrumentGroup* groupNamed(const QString& name)
{
    // The first group of that name wins, and null means there is none; the failed write test uses
    // the null to prove that a group is gone.
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (group->getObjectName() == name)
            return group;
    }
    return nullptr;
}

int positionOf(const QString& name)
{
    // The index is the number onGroup() takes. It holds only until the list changes: once a group
    // is deleted, those behind it move up by one, so look it up again for every press. An unknown
    // name gives -1.
    const QList<InstrumentGroup*> groups = g_configManager.getInstrumentGroups();
    for (int i = 0; i < groups.size(); ++i) {
        if (groups[i]->getObjectName() == name)
            return i;
    }
    return -1;
}

QStringList groupNames()
{
    QStringList names;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups())
        names << group->getObjectName();
    return names;
}

// The serialisation a save writes for the current preset.
QByteArray freshSave()
{
    QString text;
    QTextStream stream(&text);
    g_configManager.save(&stream);
    stream.flush();
    // UTF-8 bytes, so that the result can be compared directly with the content of a preset file.
    return text.toUtf8();
}

// A preset page that counts its builds.
class CountingPresetMenu : public PresetMenu
{
public:
    void show() override
    {
        // Counts before building, so the number includes the first build as well as every rebuild.
        // Tests take a baseline and compare differences.
        ++builds;
        PresetMenu::show();
    }
    int builds = 0;
};

// A group whose page is a stand-in, as the group pages will open from their tiles.
class PagedGroup : public AudioGroup
{
public:
    // Replaces the audio group's own page with one recognisable by its text, which proves that the
    // editor opens a group through this virtual call and not by the group's type.
    MenuScreen* createMenu() override { return newStandInPage(QStringLiteral("Group Page")); }
};

// The larger model or not, as a smart device or not; put back afterwards.
class ModelScope
{
public:
    // Build it after the Scene and before open(): the page then sees the model while it is built,
    // and the scope ends before the Scene does.
    ModelScope(bool larger, bool smart)
    {
        device.setOv68(larger);
        // install() returns the device that was active, which the destructor needs to put back.
        previous = HardwareDevice::install(&device);
        g_globalConfig->getIsSmartDeviceAttribute()->setValue(smart);
    }
    ~ModelScope()
    {
        // Sets the attribute to false whatever it was before. The earlier device is installed
        // again here in the body, before the member device is destroyed, so the global never
        // points at a dead object.
        g_globalConfig->getIsSmartDeviceAttribute()->setValue(false);
        HardwareDevice::install(previous);
    }
    // A copy would restore the global device a second time and would hold a device that was never
    // installed.
    ModelScope(const ModelScope&) = delete;
    ModelScope& operator=(const ModelScope&) = delete;

private:
    ScriptedHardwareDevice device;
    HardwareDevice* previous = nullptr;
};

// A fixture preset of the menu's meter folder loaded, the editor opened on it above a
// stand-in of the page that opens it.
struct Scene
{
    explicit Scene(const QString& preset, Harness::Orientation orientation = Harness::Landscape,
                   Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , fixture((menu.frame()->init(), menu), preset)
    {
        // The settings as the meter stores them, its screen's resolution included: only
        // the preset's own edits count as changes.
        g_globalConfig->getScreenResolutionAttribute()->setValue(GlobalConfig::readScreenResolutionFromEnvironment());
        // Saved after the resolution is set, so that the stored settings and the ones in memory
        // agree before a test asks whether anything changed.
        g_globalConfig->save(false);
    }
    ~Scene()
    {
        // The body runs before the members are destroyed, so the resolution and the modal flag are
        // back to their old values while the fixture and then the harness are torn down.
        g_globalConfig->getScreenResolutionAttribute()->setValue(resolution);
        g_isModalDialog = wasModal;
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The page type can be replaced by a derived one, such as the page that counts its builds; the
    // caller gets the pointer back in that type.
    template <class Page = PresetMenu>
    Page* open()
    {
        below = newStandInPage(QStringLiteral("Presets"));
        menu.frame()->showMenuWithMenuLock(below, false);
        menu.step(3);
        auto* opened = new Page;
        menu.frame()->showMenuScreenAndAddToHistory(opened);
        menu.step(3);
        page = opened;
        return opened;
    }
    bool tapped(const QString& caption)
    {
        // False means that no such caption is on the screen, and then no frames run. Tests use a
        // direct tap on the harness when a button has to be absent.
        if (!menu.tap(caption))
            return false;
        menu.step(3);
        return true;
    }
    // Runs frames until the presses and their rebuilds are through.
    void settle() { menu.step(4); }
    // Another stored preset in the folder, a copy of a fixture under that file name.
    bool store(const QString& fixtureName, const QString& fileName) const
    {
        // Copies the bytes unchanged under the new file name. The loaded preset stays as it is;
        // the file serves as a name already taken or as a preset to load later.
        const QByteArray bytes = MenuPageFixture::fixtureBytes(MenuPageFixture::presetFixture(fixtureName));
        return TestSupport::writeFile(g_configManager.getPresetPath(-1) + fileName, bytes);
    }
    QString folder() const { return g_configManager.getPresetPath(-1); }

    // Modal as in the configurator: nothing but the page's own answers writes the preset.
    bool wasModal = std::exchange(g_isModalDialog, true);
    Harness menu;
    // Members are initialised in declaration order, so this reads the value before the constructor
    // body overwrites it, and the destructor can put it back.
    ScreenResolution resolution = g_globalConfig->getScreenResolutionAttribute()->getValue();
    MenuPageFixture fixture;
    PresetMenu* page = nullptr;
    // Plain pointers to pages the frame shows. After the editor has been left, page should no
    // longer be followed, while below is the page expected to be active.
    MenuScreen* below = nullptr;
};

} // namespace

// The preset editor: the name rule with its toolbar, the group tiles with their
// operations, the pages it opens, and leaving with Back.
class TestPresetMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toolbarFollowsThePreset_data();
    void toolbarFollowsThePreset();
    void outputRoutingOnlyOnTheLargerModels_data();
    void outputRoutingOnlyOnTheLargerModels();
    void nameRule_data();
    void nameRule();
    void typingRebuildsOnlyWhenTheAnswerChanges();
    void nameSetElsewhereReplacesTheField();
    void typedNameNeverTakesAnotherPresetsFile_data();
    void typedNameNeverTakesAnotherPresetsFile();
    void hostKeysOutsideTheKeyboardChangeNothing();
    void backOnAnUnchangedPresetLeavesAtOnce();
    void backAsksAndWritesOrForgets_data();
    void backAsksAndWritesOrForgets();
    void failedWriteKeepsTheEditorUnderAMessage();
    void answerGivenTwiceLeavesOnlyOnce_data();
    void answerGivenTwiceLeavesOnlyOnce();
    void deleteAsksNothingAndReturnsToEdit();
    void duplicate_data();
    void duplicate();
    void possibleCopyIsHiddenAndListedForTheLayout();
    void stalePressesDoNothing();
    void editOpensTheGroupsOwnPage();
    void newGroupsTakeTheLowestFreeColour_data();
    void newGroupsTakeTheLowestFreeColour();
    void viewAndOutputRoutingOpenTheirPages();
    void tilesShowTheFirstTenWithTheirColours();
    void everyTextIsInTheGermanCatalogue();
    void presetPageLaysOutCleanly_data();
    void presetPageLaysOutCleanly();
};

void TestPresetMenu::init()
{
    // Qt Test calls init() and cleanup() around every data row, not just around every test
    // function, so the rows do not share pages.
    MenuPages::clear();
}

void TestPresetMenu::cleanup()
{
    MenuPages::clear();
}

void TestPresetMenu::toolbarFollowsThePreset_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("audioFits");
    QTest::addColumn<QString>("toolbar");
    QTest::newRow("no groups") << "EDITEMPTY" << true << tabs({NewAudio, NewNonAudio});
    // The brackets mark the chosen operation. Edit is the one a newly opened editor starts with.
    QTest::newRow("groups") << "EDITGROUPS" << true
                            << tabs({NewAudio, NewNonAudio, "[" + Edit + "]", Duplicate, Delete, View});
    QTest::newRow("12 audio groups") << "EDITTWELVE" << false
                                     << tabs({NewNonAudio, "[" + Edit + "]", Duplicate, Delete, View});
    // This row and the next have the same number of audio groups and different answers, so the
    // count alone does not decide whether another one fits.
    QTest::newRow("11 audio groups, one more fits")
        << "EDITELEVEN" << true << tabs({NewAudio, NewNonAudio, "[" + Edit + "]", Duplicate, Delete, View});
    QTest::newRow("11 audio groups, the program is full")
        << "EDITFULL" << false << tabs({NewNonAudio, "[" + Edit + "]", Duplicate, Delete, View});
    // New Non Audio disappears once the preset has a non-audio group, while New Audio stays.
    QTest::newRow("a non-audio group") << "EDITNONAUDIO" << true
                                       << tabs({NewAudio, "[" + Edit + "]", Duplicate, Delete, View});
}

// The controller's own answer first, then the toolbar that follows from it.
void TestPresetMenu::toolbarFollowsThePreset()
{
    QFETCH(QString, preset);
    QFETCH(bool, audioFits);
    QFETCH(QString, toolbar);
    Scene scene(preset);
    QVERIFY(scene.fixture.isLoaded());
    QCOMPARE(isNewAudioGroupAllowed(), audioFits);
    scene.open();
    QCOMPARE(tabsLine(), toolbar);
    const QString text = Harness::pageText();
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), Title);
    QCOMPARE(text.section(QLatin1Char('\n'), 2, 2), QStringLiteral("# Preset attributes"));
    QVERIFY2(text.contains(QStringLiteral("\nPreset Name = ") + preset + QStringLiteral("\n#\n")), qPrintable(text));
    const bool empty = g_configManager.getInstrumentGroups().isEmpty();
    // The hint and the heading above the tiles exclude each other, and both are checked in every
    // row, so a page showing both or neither fails.
    QCOMPARE(text.contains(QStringLiteral("\nno group defined, click the 'New' buttons below\n")), empty);
    QCOMPARE(text.contains(QStringLiteral("\n# Select Group\n")), !empty);
    QCOMPARE(buttonsLine(), QStringLiteral("buttons: Save | Back | Cancel | Help"));
}

void TestPresetMenu::outputRoutingOnlyOnTheLargerModels_data()
{
    QTest::addColumn<bool>("larger");
    QTest::addColumn<bool>("smart");
    QTest::addColumn<bool>("offered");
    QTest::newRow("standard model") << false << false << false;
    QTest::newRow("standard smart model") << false << true << false;
    QTest::newRow("larger model") << true << false << true;
    // Offered means larger and not smart; the other three combinations go without the button.
    QTest::newRow("larger smart model") << true << true << false;
}

void TestPresetMenu::outputRoutingOnlyOnTheLargerModels()
{
    QFETCH(bool, larger);
    QFETCH(bool, smart);
    QFETCH(bool, offered);
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    // Created after the preset is loaded and before the page is built, so only the page sees the
    // model.
    ModelScope model(larger, smart);
    scene.open();
    const QString text = Harness::pageText();
    // Both layouts are compared in full, with the button and with the heading directly after the
    // separator. A page that changed in some other way therefore fails in either case instead of
    // passing as "not offered".
    QVERIFY2(text.contains(QStringLiteral("\n#\nOutput Routing\n# Select Group\n")) == offered, qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\n#\n# Select Group\n")) == !offered, qPrintable(text));
}

void TestPresetMenu::nameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("emptyFolder");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("own load name") << "EDITGROUPS" << false << true;
    // The preset's own stored name is allowed in any case, while the name of another file is
    // refused in any case.
    QTest::newRow("own load name, lower case") << "editgroups" << false << true;
    QTest::newRow("another stored name") << "OTHER" << false << false;
    QTest::newRow("another stored name, lower case") << "other" << false << false;
    QTest::newRow("another stored name, mixed case") << "Other" << false << false;
    QTest::newRow("DEFAULT, presets stored") << "DEFAULT" << false << false;
    QTest::newRow("default, presets stored") << "default" << false << false;
    // DEFAULT is refused even when no file is stored, so the refusal does not come from a clash
    // with an existing file.
    QTest::newRow("DEFAULT, empty folder") << "DEFAULT" << true << false;
    QTest::newRow("default, empty folder") << "default" << true << false;
    QTest::newRow("slash") << "A/B" << false << false;
    QTest::newRow("backslash") << "A\\B" << false << false;
    QTest::newRow("parent folder") << ".." << false << false;
    QTest::newRow("control character") << QStringLiteral("P\x01") << false << false;
    // Put together from a QChar because a plain string literal would end at the NUL and leave an
    // empty name, which the first row already covers.
    QTest::newRow("NUL") << QString(QChar(0)) + QStringLiteral("P") << false << false;
    QTest::newRow("free name") << "P-07" << false << true;
    QTest::newRow("free name, 20 characters") << "ABCDEFGHIJKLMNOPQRST" << false << true;
    QTest::newRow("free name, empty folder") << "P-07" << true << true;
}

// An invalid name leaves only the red warning and hides Back and Save; nothing is
// written while it stands.
void TestPresetMenu::nameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, emptyFolder);
    QFETCH(bool, valid);
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    // Removing the file empties the folder while the preset stays loaded in memory. The other rows
    // get a second file, OTHER.XML, to clash with.
    if (emptyFolder)
        QVERIFY(QFile::remove(scene.fixture.presetPath()));
    else
        QVERIFY(scene.store(QStringLiteral("EDITNINE"), QStringLiteral("OTHER.XML")));
    PresetMenu* page = scene.open();
    // Set directly on the manager, past the keyboard, so that names with characters the keyboard
    // refuses can reach the rule too.
    g_configManager.setPresetName(name);
    // The page learns of a name set from outside through this call, and the frames that follow
    // rebuild it.
    g_menuFrame->updateMainButtons();
    scene.settle();
    // The page's validity and the name rule are asked separately and have to agree, since the
    // first one governs the main buttons.
    QCOMPARE(page->isPageValidImpl(), valid);
    QCOMPARE(page->isNameValid(), valid);
    if (valid) {
        QVERIFY(tabsLine().contains(Edit));
        QCOMPARE(buttonsLine(), QStringLiteral("buttons: Save | Back | Cancel | Help"));
        return;
    }
    QCOMPARE(tabsLine(), tabs({Warning}));
    QCOMPARE(buttonsLine(), QStringLiteral("buttons: Cancel | Help"));
    const QStringList before = QDir(scene.folder()).entryList(QDir::Files, QDir::Name);
    // The tap has to find nothing, because Back is hidden. Saving directly must be refused as
    // well, and the folder listing then shows that no file was added, removed or renamed.
    QVERIFY(!scene.menu.tap(QStringLiteral("Back")));
    scene.settle();
    QVERIFY(!scene.fixture.save());
    QCOMPARE(activePage(), page);
    QCOMPARE(QDir(scene.folder()).entryList(QDir::Files, QDir::Name), before);
}

// The keyboard writes the field at every key, and the preset takes the text only while
// the rule allows it; the page rebuilds only when the rule's answer turns. The keyboard
// takes 15 characters.
void TestPresetMenu::typingRebuildsOnlyWhenTheAnswerChanges()
{
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(scene.store(QStringLiteral("EDITNINE"), QStringLiteral("OTHER.XML")));
    auto* page = scene.open<CountingPresetMenu>();
    QVERIFY(scene.tapped(QStringLiteral("EDITGROUPS")));
    // Taken after the tap that opened the keyboard, so the builds caused by opening the page and
    // the field are left out of the count.
    const int opened = page->builds;
    struct Step
    {
        int key;
        const char* typed;
        const char* preset;
        int rebuilds;
    };
    // Erasing the last letter leaves the field empty while the preset keeps "E": the answer turns
    // and the page rebuilds once. "O" is allowed again, which makes the second rebuild. "OTHER"
    // belongs to a stored file, so the preset stays at "OTHE", and "OTHERS" is free again, for
    // four rebuilds in sixteen keys.
    static const Step steps[] = {
        {Qt::Key_Backspace, "EDITGROUP", "EDITGROUP", 0}, {Qt::Key_Backspace, "EDITGROU", "EDITGROU", 0},
        {Qt::Key_Backspace, "EDITGRO", "EDITGRO", 0},     {Qt::Key_Backspace, "EDITGR", "EDITGR", 0},
        {Qt::Key_Backspace, "EDITG", "EDITG", 0},         {Qt::Key_Backspace, "EDIT", "EDIT", 0},
        {Qt::Key_Backspace, "EDI", "EDI", 0},             {Qt::Key_Backspace, "ED", "ED", 0},
        {Qt::Key_Backspace, "E", "E", 0},                 {Qt::Key_Backspace, "", "E", 1},
        {Qt::Key_O, "O", "O", 1},                         {Qt::Key_T, "OT", "OT", 0},
        {Qt::Key_H, "OTH", "OTH", 0},                     {Qt::Key_E, "OTHE", "OTHE", 0},
        {Qt::Key_R, "OTHER", "OTHE", 1},                  {Qt::Key_S, "OTHERS", "OTHERS", 1},
    };
    int expected = opened;
    for (const Step& step : steps) {
        scene.menu.key(step.key);
        scene.settle();
        // The total is carried along, so one rebuild too many fails at the very key that caused
        // it.
        expected += step.rebuilds;
        QCOMPARE(page->getTypedName(), QString::fromLatin1(step.typed));
        QCOMPARE(g_configManager.getPresetName(), QString::fromLatin1(step.preset));
        QCOMPARE(page->builds, expected);
        // The name is valid exactly when the field and the preset hold the same text. The
        // QByteArray makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        QCOMPARE(page->isNameValid(), step.typed == QByteArray(step.preset));
        QVERIFY(Harness::pageText().contains(QStringLiteral("\nPreset Name = [") + step.typed + QStringLiteral("]\n")));
    }
    QVERIFY2(Harness::detailText().contains(QStringLiteral("Backspace")) || !Harness::detailText().isEmpty(),
             "the keyboard stays open through the rebuilds");
    // "OTHERS" has six characters and the keyboard stops at 15, so nine of the twelve presses
    // count and the last three change nothing.
    for (int i = 0; i < 12; ++i) {
        scene.menu.key(Qt::Key_X);
        scene.settle();
    }
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("OTHERSXXXXXXXXX"));
    QVERIFY(page->isNameValid());
}

void TestPresetMenu::nameSetElsewhereReplacesTheField()
{
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    PresetMenu* page = scene.open();
    QVERIFY(scene.tapped(QStringLiteral("EDITGROUPS")));
    scene.menu.key(Qt::Key_Backspace);
    scene.settle();
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("EDITGROUP"));
    // The name changes behind the open keyboard. The field must take it over, or the next key
    // would bring the old text back.
    g_configManager.setPresetName(QStringLiteral("P-07"));
    g_menuFrame->updateMainButtons();
    scene.settle();
    QCOMPARE(page->getTypedName(), QStringLiteral("P-07"));
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nPreset Name = [P-07]\n")), qPrintable(Harness::pageText()));
    // The key continues from the new text, giving "P-07X" and not "EDITGROUPX".
    scene.menu.key(Qt::Key_X);
    scene.settle();
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("P-07X"));
}

void TestPresetMenu::typedNameNeverTakesAnotherPresetsFile_data()
{
    QTest::addColumn<bool>("modal");
    // Without the modal flag the preset is saved during the frames, so each accepted name passes
    // through the folder; with it, the one write comes at the answer to the question.
    QTest::newRow("every change saved by the frame pass") << false;
    QTest::newRow("modal, saved at the question") << true;
}

// The fixture configuration's whole preset folder, EDITTWELVE loaded: its name erased
// and KEYS typed. The preset takes every name the rule allows on the way, KEY the last
// of them; KEYS stays in the field under the red warning and is never written. Leaving
// with Back saves what is left to save: KEY holds the twelve groups, every other file is
// byte for byte the fixture's.
void TestPresetMenu::typedNameNeverTakesAnotherPresetsFile()
{
    QFETCH(bool, modal);
    Scene scene(QStringLiteral("EDITTWELVE"));
    QVERIFY(scene.fixture.isLoaded());
    const QString fixtures = MenuPageFixture::dataFolder() + QStringLiteral("/config/ov5h/preset/");
    const QStringList names = QDir(fixtures).entryList(QDir::Files, QDir::Name);
    // The test rests on this file being among the fixtures, since the typed name has to run into
    // it.
    QVERIFY(names.contains(QStringLiteral("KEYS.XML")));
    for (const QString& name : names) {
        QVERIFY(TestSupport::writeFile(scene.folder() + name, TestSupport::readFile(fixtures + name)));
    }
    // Replaces the flag the Scene has set, before the page opens. The Scene's destructor still
    // restores the value from before the test.
    g_isModalDialog = modal;
    PresetMenu* page = scene.open();
    QVERIFY(scene.tapped(QStringLiteral("EDITTWELVE")));
    // "EDITTWELVE" has ten letters. The tenth backspace leaves the field empty and the preset at
    // "E", until K is accepted.
    for (int i = 0; i < 10; ++i) {
        scene.menu.key(Qt::Key_Backspace);
        scene.settle();
    }
    for (int key : {Qt::Key_K, Qt::Key_E, Qt::Key_Y, Qt::Key_S}) {
        scene.menu.key(key);
        scene.settle();
    }
    QCOMPARE(page->getTypedName(), QStringLiteral("KEYS"));
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("KEY"));
    QCOMPARE(tabsLine(), tabs({Warning}));
    // Checked before leaving as well as at the end, so that a write during typing is told apart
    // from one made by Back.
    QCOMPARE(TestSupport::readFile(scene.folder() + QStringLiteral("KEYS.XML")),
             TestSupport::readFile(fixtures + QStringLiteral("KEYS.XML")));
    QVERIFY(!scene.menu.saveScreenshot(QStringLiteral("keys-refused")).isEmpty());
    // Back is hidden under the warning; the frame still leaves by it when asked.
    g_menuFrame->onBackButton();
    scene.settle();
    // Only the modal row is asked. In the other one the frames have already saved the preset, and
    // Back leaves at once.
    if (modal) {
        QCOMPARE(dynamic_cast<MessageMenu*>(activePage())->getText(), QStringLiteral("Save preset?"));
        QVERIFY(scene.tapped(QStringLiteral("Yes")));
        scene.settle();
    }
    QCOMPARE(activePage(), scene.below);
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("KEY"));
    // The load name follows the save, so KEY now counts as the preset's own stored name.
    QCOMPARE(g_configManager.getPresetLoadName(), QStringLiteral("KEY"));

    QMap<QString, QByteArray> expected;
    for (const QString& name : names) {
        // The preset moved from EDITTWELVE to KEY, so the old file has to be gone. Short-lived
        // names such as "EDITT" or "KE" must not leave files behind either.
        if (name != QLatin1String("EDITTWELVE.XML"))
            expected.insert(scene.folder() + name, TestSupport::readFile(fixtures + name));
    }
    expected.insert(scene.folder() + QStringLiteral("KEY.XML"), freshSave());
    const QMap<QString, QByteArray> files = filesBelow(scene.folder());
    // The file names are compared first: a stray file shows up here, and the loop below can then
    // look up each content by its path.
    QCOMPARE(files.keys(), expected.keys());
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        QVERIFY2(file.value() == expected.value(file.key()), qPrintable(file.key()));
    QCOMPARE(groupNames().size(), 12);
}

// NUL, 0x01, the folder separators and Escape from the host keyboard leave the name as
// it is and the page open.
void TestPresetMenu::hostKeysOutsideTheKeyboardChangeNothing()
{
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    PresetMenu* page = scene.open();
    QVERIFY(scene.tapped(QStringLiteral("EDITGROUPS")));
    // The keys go through one at a time, with name and page checked after each, so a failure
    // cannot be hidden by a later key.
    for (int key : {0, 1, 0x1f, int('/'), int('\\'), int(Qt::Key_Escape)}) {
        scene.menu.key(key);
        scene.settle();
        QCOMPARE(g_configManager.getPresetName(), QStringLiteral("EDITGROUPS"));
        QCOMPARE(activePage(), page);
    }
    QVERIFY(page->isNameValid());
}

void TestPresetMenu::backOnAnUnchangedPresetLeavesAtOnce()
{
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    // The fixture file as the preset manager itself writes it.
    QVERIFY(TestSupport::writeFile(scene.fixture.presetPath(), freshSave()));
    // Rewriting the file with a fresh save makes it equal to what the manager would write, which
    // is what "unchanged" depends on here; otherwise Back would ask.
    QVERIFY(!g_configManager.isChanged());
    scene.open();
    const QByteArray before = TestSupport::readFile(scene.fixture.presetPath());
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    scene.settle();
    QCOMPARE(activePage(), scene.below);
    QCOMPARE(g_menuFrame->getHistoryCount(), 1);
    QCOMPARE(TestSupport::readFile(scene.fixture.presetPath()), before);
}

void TestPresetMenu::backAsksAndWritesOrForgets_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

// A deleted group changes the preset: Back asks; Yes writes what a fresh save writes,
// No leaves the file as it was and the preset without a name. Both show the page below.
void TestPresetMenu::backAsksAndWritesOrForgets()
{
    QFETCH(bool, yes);
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    scene.open();
    const QByteArray before = TestSupport::readFile(scene.fixture.presetPath());
    // Delete first chooses the operation; the tap on the group's tile then carries it out.
    QVERIFY(scene.tapped(Delete));
    QVERIFY(scene.tapped(QStringLiteral("BARE")));
    QVERIFY(g_configManager.isChanged());
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    auto* question = dynamic_cast<MessageMenu*>(activePage());
    QVERIFY(question);
    QCOMPARE(question->getText(), QStringLiteral("Save preset?"));
    QCOMPARE(buttonsLine(), QStringLiteral("buttons: Yes | No | Help"));
    // Taken while the question is still open, after the deletion. It has to come before the
    // answer, because No leaves the preset without its name.
    const QByteArray expected = freshSave();
    // Yes and No take the place of the usual main buttons, so they are tapped by caption like any
    // other button.
    QVERIFY(scene.tapped(yes ? QStringLiteral("Yes") : QStringLiteral("No")));
    scene.settle();
    QCOMPARE(activePage(), scene.below);
    QCOMPARE(g_menuFrame->getHistoryCount(), 1);
    const QByteArray after = TestSupport::readFile(scene.fixture.presetPath());
    if (yes) {
        QCOMPARE(after, expected);
        // Guards against an expected text that is itself wrong: the deleted group must really be
        // absent from the file.
        QVERIFY(!after.contains("<ObjectName>BARE</ObjectName>"));
        QCOMPARE(g_configManager.getPresetName(), QStringLiteral("EDITGROUPS"));
        QCOMPARE(g_configManager.getPresetLoadName(), QStringLiteral("EDITGROUPS"));
    } else {
        QCOMPARE(after, before);
        QCOMPARE(g_configManager.getPresetName(), QString());
    }
}

// A write that fails at Yes leaves a message over the editor, the old file whole and
// nothing else in the folder; the preset keeps its name and its edits.
void TestPresetMenu::failedWriteKeepsTheEditorUnderAMessage()
{
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    PresetMenu* page = scene.open();
    const QByteArray before = TestSupport::readFile(scene.fixture.presetPath());
    // Hidden files are listed too, so that a temporary file left by the failed write would be
    // noticed.
    const QStringList files = QDir(scene.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QVERIFY(scene.tapped(Delete));
    QVERIFY(scene.tapped(QStringLiteral("BARE")));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    // The limit covers the tap and the frames after it, so a write in any of them hits it. The
    // result of the tap is passed out of the lambda, since a caption that was not found would
    // otherwise look like a failed save.
    QVERIFY(TestSupport::runWithFileSizeLimitInProcess(64, [&scene]() {
        const bool found = scene.tapped(QStringLiteral("Yes"));
        scene.settle();
        return found;
    }));
    auto* message = dynamic_cast<MessageMenu*>(activePage());
    QVERIFY(message);
    QCOMPARE(message->getText(), QStringLiteral("Preset could not be saved"));
    QCOMPARE(g_menuFrame->getHistoryCount(), 3);
    QCOMPARE(TestSupport::readFile(scene.fixture.presetPath()), before);
    QCOMPARE(QDir(scene.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QCOMPARE(activePage(), page);
    // The file still holds the group, but the preset in memory does not: a failed save does not
    // undo the edit.
    QVERIFY(!groupNamed(QStringLiteral("BARE")));
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nPreset Name = EDITGROUPS\n")));
}

void TestPresetMenu::answerGivenTwiceLeavesOnlyOnce_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

// Both answers of a double press reach the queue before the question goes: the second
// finds nothing to leave, and the page below the editor stays.
void TestPresetMenu::answerGivenTwiceLeavesOnlyOnce()
{
    QFETCH(bool, yes);
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    scene.open();
    QVERIFY(scene.tapped(Delete));
    QVERIFY(scene.tapped(QStringLiteral("BARE")));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QVERIFY(dynamic_cast<MessageMenu*>(activePage()));
    // No frame runs between the two presses, so both are made while the question is still the
    // active page. The frame's Save stands for Yes and its Cancel for No.
    for (int press = 0; press < 2; ++press) {
        if (yes)
            g_menuFrame->onSaveButton();
        else
            g_menuFrame->onCancelButton();
    }
    // Settled twice so that an effect of the second press has time to show before the history is
    // checked.
    scene.settle();
    scene.settle();
    QCOMPARE(activePage(), scene.below);
    QCOMPARE(g_menuFrame->getHistoryCount(), 1);
    QVERIFY(scene.menu.instruments()->isMenuVisible());
}

void TestPresetMenu::deleteAsksNothingAndReturnsToEdit()
{
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    PresetMenu* page = scene.open();
    QVERIFY(scene.tapped(Delete));
    QCOMPARE(page->getGroupOperation(), int(PresetMenu::GroupOperationDelete));
    QVERIFY(tabsLine().contains(QLatin1Char('[') + Delete + QLatin1Char(']')));
    QVERIFY(scene.tapped(QStringLiteral("MONO")));
    // The deletion happens at the tap, with no question in between, and the editor stays the
    // active page.
    QCOMPARE(activePage(), page);
    QCOMPARE(groupNames(), (QStringList{"MAIN", "BARE", "TC"}));
    // The operation falls back to edit after one deletion, so a second tap on a tile opens a group
    // instead of deleting it.
    QCOMPARE(page->getGroupOperation(), int(PresetMenu::GroupOperationEdit));
    QVERIFY(tabsLine().contains(QLatin1Char('[') + Edit + QLatin1Char(']')));
    QVERIFY(!Harness::pageText().contains(QStringLiteral("MONO")));
}

void TestPresetMenu::duplicate_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("outcome");
    // "nothing" means that the press has no effect, "message" that the resource message opens, and
    // "copy" that a group is added. Nine groups are refused silently, eight with the message.
    QTest::newRow("9 groups") << "EDITNINE" << "M01" << "nothing";
    QTest::newRow("non-audio group") << "EDITNONAUDIO" << "INFO" << "nothing";
    QTest::newRow("8 audio groups") << "EDITEIGHT" << "M01" << "message";
    QTest::newRow("timecode group") << "EDITGROUPS" << "TC" << "message";
    QTest::newRow("group without instruments") << "EDITGROUPS" << "BARE" << "message";
    QTest::newRow("stereo group with a meter") << "EDITGROUPS" << "MAIN" << "copy";
    QTest::newRow("mono group with a meter") << "EDITGROUPS" << "MONO" << "copy";
}

// The message stays above the page, which keeps the duplicate operation; its Back
// returns. A copy returns the operation to edit.
void TestPresetMenu::duplicate()
{
    QFETCH(QString, preset);
    QFETCH(QString, group);
    QFETCH(QString, outcome);
    Scene scene(preset);
    QVERIFY(scene.fixture.isLoaded());
    // Holds for all the rows, so a refusal below does not come from the rule for new audio groups
    // but from the one for duplicates.
    QVERIFY(isNewAudioGroupAllowed());
    PresetMenu* page = scene.open();
    const QStringList before = groupNames();
    QVERIFY(scene.tapped(Duplicate));
    QVERIFY(scene.tapped(group));
    scene.settle();
    if (outcome == QLatin1String("copy")) {
        QCOMPARE(activePage(), page);
        QCOMPARE(groupNames().size(), before.size() + 1);
        // The copy goes to the end, and the groups before it keep their names and their order.
        QCOMPARE(groupNames().mid(0, before.size()), before);
        QCOMPARE(page->getGroupOperation(), int(PresetMenu::GroupOperationEdit));
        return;
    }
    QCOMPARE(groupNames(), before);
    if (outcome == QLatin1String("nothing")) {
        QCOMPARE(activePage(), page);
        // A refused duplicate leaves the operation chosen, unlike a successful one, so the user
        // can pick another group straight away.
        QCOMPARE(page->getGroupOperation(), int(PresetMenu::GroupOperationDuplicate));
        return;
    }
    auto* message = dynamic_cast<MessageMenu*>(activePage());
    QVERIFY(message);
    QCOMPARE(message->getText(), ResourceMessage);
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QCOMPARE(activePage(), page);
    QCOMPARE(page->getGroupOperation(), int(PresetMenu::GroupOperationDuplicate));
    QVERIFY(tabsLine().contains(QLatin1Char('[') + Duplicate + QLatin1Char(']')));
}

// The copy holds the source's instruments, every one hidden, under the lowest free
// colour; the layout page lists them for adding.
void TestPresetMenu::possibleCopyIsHiddenAndListedForTheLayout()
{
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    // Moves BARE away from colour 2. Colours 0 and 1 are still in use, so 2 becomes the lowest
    // free one, a gap in the middle and not the next after the highest.
    groupNamed(QStringLiteral("BARE"))->getIdentifierColorIndexAttribute()->setValue(5);
    // Asked before the page opens: if the duplicate were impossible, the taps below would lead to
    // the message instead of a copy.
    QVERIFY(isDuplicatePossible(dynamic_cast<AudioGroup*>(groupNamed(QStringLiteral("MAIN")))));
    scene.open();
    QVERIFY(scene.tapped(Duplicate));
    QVERIFY(scene.tapped(QStringLiteral("MAIN")));
    const QList<InstrumentGroup*> groups = g_configManager.getInstrumentGroups();
    QCOMPARE(groups.size(), 5);
    InstrumentGroup* copy = groups.last();
    // The copy gets a name of its own, which the page text is searched for further down.
    QVERIFY(copy->getObjectName() != QLatin1String("MAIN"));
    QCOMPARE(copy->getIdentifierColorIndex(), 2);
    QCOMPARE(copy->getInstrumentsCount(), 1);
    QCOMPARE(copy->getInstrumentList().first()->className(), QStringLiteral("ProgramMeterInstrument"));
    QVERIFY(!copy->getInstrumentList().first()->isVisible());
    // Hiding the copy's instrument must not touch the source's, which would happen if the two
    // groups shared it.
    QVERIFY(groupNamed(QStringLiteral("MAIN"))->getInstrumentList().first()->isVisible());
    QVERIFY(Harness::pageText().contains(copy->getObjectName()));
    QVERIFY(scene.tapped(View));
    QCOMPARE(activePage()->getHelpName(), QStringLiteral("ViewMenu"));
    QVERIFY2(Harness::pageText().contains(copy->getObjectName()), qPrintable(Harness::pageText()));
}

// Presses from an older build: two deletes in one frame, indices outside the list, and
// tiles of a preset loaded meanwhile.
void TestPresetMenu::stalePressesDoNothing()
{
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    // The first page, as a preset load keeps it.
    auto* page = new PresetMenu;
    scene.menu.frame()->showMenuWithMenuLock(page, false);
    scene.menu.step(3);
    QVERIFY(scene.tapped(Delete));
    // The three presses come without a frame between them, so the tiles are those of the old
    // build. The first deletes MONO; the second must not delete BARE, and the third must not open
    // MAIN.
    page->onGroup(positionOf(QStringLiteral("MONO")));
    page->onGroup(positionOf(QStringLiteral("BARE")));
    page->onGroup(0);
    QCOMPARE(groupNames(), (QStringList{"MAIN", "BARE", "TC"}));
    scene.settle();
    // Three groups are left, so 0 to 2 are valid and 3 is the first index past the end. 10 is the
    // first one past the ten tiles.
    for (int n : {-1, 3, 10, 1000}) {
        page->onGroup(n);
        scene.settle();
        QCOMPARE(groupNames(), (QStringList{"MAIN", "BARE", "TC"}));
        QCOMPARE(activePage(), page);
    }
    QVERIFY(scene.store(QStringLiteral("EDITNINE"), QStringLiteral("NINE.XML")));
    g_configManager.load(QStringLiteral("NINE"), false);
    // The new preset is loaded but the page has not been rebuilt yet, so this press belongs to a
    // tile of the old preset and must neither open nor delete a group.
    page->onGroup(0);
    QCOMPARE(g_configManager.getInstrumentGroups().size(), 9);
    scene.settle();
    QCOMPARE(activePage(), page);
    QVERIFY2(Harness::pageText().contains(QStringLiteral("\nPreset Name = NINE\n")), qPrintable(Harness::pageText()));
    QVERIFY(scene.tapped(Delete));
    // After the rebuild the tiles are live again: the same page deletes one of the nine groups,
    // which shows that stale presses are ignored without blocking later ones.
    QVERIFY(scene.tapped(QStringLiteral("M01")));
    QCOMPARE(g_configManager.getInstrumentGroups().size(), 8);
}

// A group page comes through the group's own maker: an audio group's is the audio group
// page; Back returns to the editor.
void TestPresetMenu::editOpensTheGroupsOwnPage()
{
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    auto* paged = new PagedGroup;
    paged->setObjectName(QStringLiteral("PAGED"));
    // Added before the page opens, so that the first build already gives the group a tile.
    g_configManager.addInstrumentGroup(paged);
    PresetMenu* page = scene.open();
    QVERIFY(scene.tapped(QStringLiteral("MAIN")));
    QVERIFY(dynamic_cast<AudioGroupMenu*>(activePage()));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QCOMPARE(activePage(), page);
    QVERIFY(scene.tapped(QStringLiteral("PAGED")));
    auto* opened = dynamic_cast<MessageMenu*>(activePage());
    QVERIFY(opened);
    QCOMPARE(opened->getText(), QStringLiteral("Group Page"));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QCOMPARE(activePage(), page);
}

void TestPresetMenu::newGroupsTakeTheLowestFreeColour_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("audio");
    QTest::newRow("New Audio") << NewAudio << true;
    QTest::newRow("New Non Audio") << NewNonAudio << false;
}

// The group is appended with the lowest colour no group has, and its page opens on top.
void TestPresetMenu::newGroupsTakeTheLowestFreeColour()
{
    QFETCH(QString, button);
    QFETCH(bool, audio);
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    // Moving MONO to 7 frees colour 1 while 0 stays in use, so the new group must fill the gap at
    // 1.
    groupNamed(QStringLiteral("MONO"))->getIdentifierColorIndexAttribute()->setValue(7);
    PresetMenu* page = scene.open();
    QVERIFY(scene.tapped(button));
    scene.settle();
    const QList<InstrumentGroup*> groups = g_configManager.getInstrumentGroups();
    // The fixture has four groups and the new one is the fifth, appended at the end, which is why
    // last() is examined below.
    QCOMPARE(groups.size(), 5);
    QCOMPARE(groups.last()->isAudio(), audio);
    QCOMPARE(groups.last()->getIdentifierColorIndex(), 1);
    QVERIFY(activePage() != page);
    if (audio)
        QVERIFY(dynamic_cast<AudioGroupMenu*>(activePage()));
    else
        QVERIFY(dynamic_cast<NonAudioGroupMenu*>(activePage()));
}

void TestPresetMenu::viewAndOutputRoutingOpenTheirPages()
{
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    // The output routing button needs a larger model that is not a smart device.
    ModelScope model(true, false);
    PresetMenu* page = scene.open();
    // Delete is chosen first to show that opening the view page puts the operation back to edit;
    // otherwise a tap on a tile after returning would delete a group.
    QVERIFY(scene.tapped(Delete));
    QVERIFY(scene.tapped(View));
    QCOMPARE(activePage()->getHelpName(), QStringLiteral("ViewMenu"));
    QCOMPARE(page->getGroupOperation(), int(PresetMenu::GroupOperationEdit));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QCOMPARE(activePage(), page);
    QVERIFY(scene.tapped(QStringLiteral("Output Routing")));
    QCOMPARE(activePage()->getHelpName(), QStringLiteral("OutputRoutingMenu"));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QCOMPARE(activePage(), page);
}

// Ten tiles in two columns of five, numbered from 1, each marker in its group's
// identifier colour; groups after the tenth have none.
void TestPresetMenu::tilesShowTheFirstTenWithTheirColours()
{
    Scene scene(QStringLiteral("EDITTWELVE"));
    QVERIFY(scene.fixture.isLoaded());
    PresetMenu* page = scene.open();
    const std::vector<GroupImageButton*> tiles = widgetsOf<GroupImageButton>(page->getMainContent());
    QCOMPARE(int(tiles.size()), 10);
    // One picture is taken for all the tiles, after open() has run its frames, so the markers are
    // already painted.
    const QImage screen = scene.menu.screen();
    for (int n = 0; n < 10; ++n) {
        GroupImageButton* tile = tiles[n];
        // The number is padded to two digits, so n = 0 expects "M01" and n = 9 expects "M10".
        QCOMPARE(tile->getButton()->getText(), QStringLiteral("M%1").arg(n + 1, 2, 10, QLatin1Char('0')));
        QCOMPARE(Harness::captionOf(tile->getChild(0)), QString::number(n + 1));
        // The tiles fill the first column from top to bottom and then the second: n = 7, the
        // eighth tile, lies in column 1, row 2.
        const int column = n / 5;
        const int row = n % 5;
        // A tile starts to the right of the first one exactly when it is in the second column, and
        // its top lines up with the tile of the same row in the first.
        QCOMPARE(tile->getScreenX0() > tiles[0]->getScreenX0(), column == 1);
        QCOMPARE(tile->getScreenY0(), tiles[row]->getScreenY0());
        const std::vector<Marker*> markers = widgetsOf<Marker>(tile);
        QCOMPARE(int(markers.size()), 1);
        // The fixture's groups carry the colours 0 to 9 in order, so the tile's index is also its
        // colour's index.
        const QColor expected = getQtIdentifierColor(n);
        QCOMPARE(markers[0]->getColor(), expected);
        // Inside the marker's rounded corner the shape is opaque: the screen shows what
        // the marker painter draws there.
        QImage alone(markers[0]->getWidth(), markers[0]->getHeight(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it is cleared before the marker is painted on it.
        alone.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&alone);
            paintGroupMarker(&painter, expected);
        }
        const QPoint inside(6, 6);
        const QColor drawn = alone.pixelColor(inside);
        // The marker's screen position plus the same offset picks the matching pixel in the
        // screenshot.
        const QColor shown = screen.pixelColor(markers[0]->getScreenX0() + inside.x(),
                                               markers[0]->getScreenY0() + inside.y());
        const int difference = std::abs(drawn.red() - shown.red()) + std::abs(drawn.green() - shown.green())
                               + std::abs(drawn.blue() - shown.blue());
        QCOMPARE(drawn.alpha(), 255);
        // The differences of red, green and blue are added up and may reach 6, about two steps per
        // channel, which allows for rounding on the way to the screen.
        QVERIFY2(difference <= 6, qPrintable(QStringLiteral("tile %1 shows %2, not %3")
                                                  .arg(n + 1)
                                                  .arg(shown.name(), drawn.name())));
    }
    QVERIFY(!Harness::pageText().contains(QStringLiteral("M11")));
}

void TestPresetMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene(QStringLiteral("EDITGROUPS"));
    QVERIFY(scene.fixture.isLoaded());
    ModelScope model(true, false);
    // Installed before the page is built, so that each text it asks for goes through the catalogue
    // and a text not found there is recorded.
    QVERIFY(QCoreApplication::installTranslator(&german));
    // Driven through the page and the frame: the captions are German meanwhile.
    PresetMenu* page = scene.open();
    // The page's methods are called directly, because the taps of the other tests look for English
    // captions.
    page->onDuplicate();
    scene.settle();
    // BARE has no instruments, so duplicating it brings up the resource message; Back then returns
    // to the editor.
    page->onGroup(positionOf(QStringLiteral("BARE")));
    scene.settle();
    g_menuFrame->onBackButton();
    scene.settle();
    page->onDelete();
    scene.settle();
    // Deleting the group makes the preset count as changed, so the following Back opens the
    // question whose text is to be looked up.
    page->onGroup(positionOf(QStringLiteral("BARE")));
    scene.settle();
    g_menuFrame->onBackButton();
    scene.settle();
    // Yes under the file size limit makes the write fail, which brings up the message about the
    // failed save as well.
    QVERIFY(TestSupport::runWithFileSizeLimitInProcess(64, [&scene]() {
        g_menuFrame->onSaveButton();
        scene.settle();
        return true;
    }));
    g_menuFrame->onBackButton();
    scene.settle();
    QCOMPARE(activePage(), page);
    // An empty name brings up the red warning. A valid name and an empty group list then lead to
    // the hint shown when no group is defined.
    g_configManager.setPresetName(QString());
    g_menuFrame->updateMainButtons();
    scene.settle();
    g_configManager.setPresetName(QStringLiteral("EDITGROUPS"));
    g_configManager.deleteInstrumentGroups();
    page->showThis();
    scene.settle();
    // Removed before the check, so that a failure message and the tests that follow are not
    // translated.
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QStringLiteral(", "))));
}

void TestPresetMenu::presetPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// Twelve groups with the output routing button, the fullest page; and the red warning.
void TestPresetMenu::presetPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene(QStringLiteral("EDITTWELVE"), Harness::Orientation(orientation), Harness::Scheme(scheme));
    QVERIFY(scene.fixture.isLoaded());
    // The larger model adds the output routing button to the page with twelve groups.
    ModelScope model(true, false);
    scene.open();
    scene.menu.step(2);
    QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // DEFAULT is refused whatever is stored, so the warning appears without preparing a second
    // file.
    g_configManager.setPresetName(QStringLiteral("DEFAULT"));
    g_menuFrame->updateMainButtons();
    scene.settle();
    scene.menu.step(2);
    // The second picture gets a name of its own, which keeps it apart from the first one of the
    // same variant.
    wrong = scene.menu.checkPicture(QStringLiteral("invalid"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace PresetMenuTest

using PresetMenuTest::TestPresetMenu;
QUILLON_TEST(TestPresetMenu)
#include "tst_presetmenu.moc"
