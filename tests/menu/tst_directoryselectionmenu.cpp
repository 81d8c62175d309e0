/*
 * Opens the folder chooser from the preset list and checks which folders it offers, which one is
 * selected and what a choice changes. A Scene sets up the menu with an emptied preset folder; a
 * test then makes folders on disk, opens the list, taps "Directory" and compares entries() with
 * the expected lines. Folders have to exist before the chooser is opened, because it is compared
 * as first shown. The modal flag, the settings and the stick's folder outlive a test, so the
 * Scene's destructor puts them back.
 */
#include "menupagefixture.h"
#include "menutestharness.h"
#include "standinpage.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/hardwaresimulated.h"
#include "menu/directoryselectionmenu.h"
#include "menu/menupageregistry.h"
#include "menu/presetsmenu.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuwindow.h"
#include "view/widget.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <vector>

namespace DirectorySelectionMenuTest {

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;

namespace {

// Walks the widget tree depth first, a parent before its children, so the result is in tree order,
// not in number order. A null root gives an empty list, as the cast yields null and the loop does
// not start.
std::vector<LabeledButton*> numberedButtons(Widget* root)
{
    std::vector<LabeledButton*> found;
    if (auto* button = dynamic_cast<LabeledButton*>(root))
        found.push_back(button);
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        const std::vector<LabeledButton*> below = numberedButtons(root->getChild(i));
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// The numbered buttons in number order, "number name" each, a selected one in brackets.
QStringList entries()
{
    std::vector<LabeledButton*> buttons = numberedButtons(g_menuFrame->getMenuWindow()->getContentPanel());
    // Compares the numbers as integers: as text "10" would come before "2", which matters for the
    // page with 34 folders.
    std::sort(buttons.begin(), buttons.end(), [](LabeledButton* a, LabeledButton* b) {
        return a->getText().toInt() < b->getText().toInt();
    });
    QStringList lines;
    for (LabeledButton* button : buttons) {
        // The labelled button's own text is the number; the name and the selected state belong to
        // the button inside it.
        const QString name = button->getButton()->getText();
        lines << button->getText() + QLatin1Char(' ') + (button->getButton()->isSelected() ? "[" + name + "]" : name);
    }
    return lines;
}

MenuScreen* activePage()
{
    return g_menuFrame->getActiveMenuScreen();
}

// The menu over an empty preset folder, debug on so that the list offers "Directory";
// the preset list opens over a stand-in of the main menu.
struct Scene
{
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , fixture((menu.frame()->init(), menu), QStringLiteral("EDITEMPTY"))
    {
        // The old value is already in wasModal here, since members are initialised before the
        // constructor's body runs.
        g_isModalDialog = true;
        registerMenuPages();
        // The preset file goes before the default preset is loaded, so the tests start from a
        // folder without presets.
        QFile::remove(fixture.presetPath());
        g_configManager.loadDefaultPreset();
        g_globalConfig->getDebugAttribute()->setValue(true);
    }
    // Undoes what the tests change: the store after "External", the folder after a choice, debug,
    // and the folders made on the stick. It runs while menu and fixture still exist, as members
    // are destroyed after this body.
    ~Scene()
    {
        g_isModalDialog = wasModal;
        MenuPages::clear();
        g_globalConfig->setInternalPreset(true);
        g_globalConfig->getDebugAttribute()->setValue(false);
        g_globalConfig->setPresetPathEnding(QStringLiteral("preset"));
        QDir(getUsbStickMountPath()).removeRecursively();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    PresetsMenu* openList()
    {
        menu.frame()->showMenuWithMenuLock(newStandInPage(QStringLiteral("Main")), false);
        menu.step(3);
        auto* list = new PresetsMenu(PresetsMenu::ModeManage);
        menu.frame()->showMenuScreenAndAddToHistory(list);
        settle();
        // The pointer lets a test check later that the very same list is active again, not a new
        // one.
        return list;
    }
    void settle() { menu.step(4); }
    // Returns false without stepping if the caption cannot be tapped; otherwise the page change
    // has settled when it returns.
    bool tapped(const QString& caption)
    {
        if (!menu.tap(caption))
            return false;
        settle();
        return true;
    }
    bool makeFolders(const QString& root, const QStringList& names) const
    {
        for (const QString& name : names) {
            // Root and name are simply joined, so the root has to end in a separator. mkpath()
            // also creates missing parents and succeeds for a folder that already exists.
            if (!QDir().mkpath(root + name))
                return false;
        }
        return true;
    }
    // The store's path without the folder in use. That folder's name is the path ending kept in
    // the settings, "preset" at the start.
    QString storeRoot() const { return g_configManager.getPresetPathWithoutEnding(); }

    bool wasModal = g_isModalDialog;
    Harness menu;
    MenuPageFixture fixture;
};

} // namespace

// The folder chooser of the preset list: the selected store's sub-folders, the one in
// use selected, and a choice that is written at once.
class TestDirectorySelectionMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void foldersSortedWithTheCurrentOneSelected();
    void choiceIsWrittenAndTheListFollows_data();
    void choiceIsWrittenAndTheListFollows();
    void storeSwitchChangesTheFolders();
    void storeWithoutFolders();
    void directoryPageLaysOutCleanly_data();
    void directoryPageLaysOutCleanly();
};

// Scene registers the menu pages itself, so each test has to start with an empty registry.
void TestDirectorySelectionMenu::init()
{
    MenuPages::clear();
}

void TestDirectorySelectionMenu::cleanup()
{
    MenuPages::clear();
}

// Only folders, sorted by character code; a folder differing in case is not selected.
void TestDirectorySelectionMenu::foldersSortedWithTheCurrentOneSelected()
{
    Scene scene;
    QVERIFY(scene.makeFolders(scene.storeRoot(), {"preset", "b-side", "PRESET", "Alpha", "Preset2"}));
    // A plain file next to the folders, which must not turn up in the list.
    QVERIFY(TestSupport::writeFile(scene.storeRoot() + "notes.txt", "not a folder"));
    scene.openList();
    QVERIFY(scene.tapped(QStringLiteral("Directory")));
    auto* page = dynamic_cast<DirectorySelectionMenu*>(activePage());
    QVERIFY(page);
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Directory Selection Menu"));
    QCOMPARE(page->getHelpName(), QStringLiteral("DirectorySelectionMenu"));
    QVERIFY(scene.menu.find(QStringLiteral("Select Directory")));
    // Capitals sort before small letters: A, P, b, p. "PRESET" comes before "Preset2" because R is
    // less than r. The test needs a file system that keeps "preset" and "PRESET" apart.
    QCOMPARE(entries(), (QStringList{"1 Alpha", "2 PRESET", "3 Preset2", "4 b-side", "5 [preset]"}));
}

void TestDirectorySelectionMenu::choiceIsWrittenAndTheListFollows_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("folder with presets") << "live" << QStringList{"1 SHOW", "2 TALK"};
    QTest::newRow("empty folder") << "empty" << QStringList{"1 DEFAULT"};
}

void TestDirectorySelectionMenu::choiceIsWrittenAndTheListFollows()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, listed);
    Scene scene;
    QVERIFY(scene.makeFolders(scene.storeRoot(), {"live", "empty"}));
    const QByteArray bytes = MenuPageFixture::fixtureBytes(MenuPageFixture::presetFixture("EDITEMPTY"));
    // TALK is written before SHOW, but the list has to show SHOW first, so the order cannot come
    // from the order of writing.
    QVERIFY(TestSupport::writeFile(scene.storeRoot() + "live/TALK.XML", bytes));
    QVERIFY(TestSupport::writeFile(scene.storeRoot() + "live/SHOW.XML", bytes));
    PresetsMenu* list = scene.openList();
    QVERIFY(scene.tapped(QStringLiteral("Directory")));
    QVERIFY(scene.tapped(folder));
    QCOMPARE(g_globalConfig->getPresetPathEnding(), folder);
    // The test does not save anything itself: the tap on the folder alone has to bring the new
    // ending into global.xml.
    QVERIFY2(scene.fixture.globalText().contains("<PresetPathEnding>" + folder + "</PresetPathEnding>"),
             qPrintable(scene.fixture.globalText()));
    QCOMPARE(activePage(), list);
    // Taken in tree order and without brackets, unlike entries(), so this also checks that the
    // buttons stand in the order of their numbers.
    QStringList shown;
    for (LabeledButton* button : numberedButtons(g_menuFrame->getMenuWindow()->getContentPanel()))
        shown << button->getText() + QLatin1Char(' ') + button->getButton()->getText();
    QCOMPARE(shown, listed);
}

// The stick's folders once the list has switched to the stick.
void TestDirectorySelectionMenu::storeSwitchChangesTheFolders()
{
    Scene scene;
    QVERIFY(scene.makeFolders(scene.storeRoot(), {"preset", "inside"}));
    // Both stores have a "preset" folder, which is therefore selected in both; "inside" and
    // "outside" tell which store is shown.
    QVERIFY(scene.makeFolders(getUsbStickPath(-1), {"preset", "outside"}));
    scene.openList();
    QVERIFY(scene.tapped(QStringLiteral("Directory")));
    QCOMPARE(entries(), (QStringList{"1 inside", "2 [preset]"}));
    // Leaves the chooser without a choice, so the setting still says "preset" when the stick's
    // folders are listed.
    g_menuFrame->onBackButton();
    scene.settle();
    QVERIFY(scene.tapped(QStringLiteral("External")));
    QVERIFY(scene.tapped(QStringLiteral("Directory")));
    QCOMPARE(entries(), (QStringList{"1 outside", "2 [preset]"}));
}

void TestDirectorySelectionMenu::storeWithoutFolders()
{
    Scene scene;
    // Removes the whole store, so the chooser has no folder to read at all. It still has to show
    // its caption, with no buttons.
    QDir(scene.storeRoot()).removeRecursively();
    g_menuFrame->showMenuWithMenuLock(new DirectorySelectionMenu, false);
    scene.settle();
    QCOMPARE(entries(), QStringList{});
    QVERIFY(scene.menu.find(QStringLiteral("Select Directory")));
    // A press from a build that no longer stands does nothing.
    auto* page = dynamic_cast<DirectorySelectionMenu*>(activePage());
    QVERIFY(page);
    // Index 0 would be the first folder, but the list is empty: the call must neither change the
    // setting nor close the page.
    page->onDirectory(0);
    scene.settle();
    QCOMPARE(g_globalConfig->getPresetPathEnding(), QStringLiteral("preset"));
    QCOMPARE(activePage(), page);
}

void TestDirectorySelectionMenu::directoryPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// 34 folders: the columns hold 32, the two more go round to the first two columns.
void TestDirectorySelectionMenu::directoryPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QStringList folders;
    for (int i = 1; i <= 33; ++i)
        folders << QStringLiteral("folder-%1").arg(i, 2, 10, QLatin1Char('0'));
    QVERIFY(scene.makeFolders(scene.storeRoot(), folders));
    g_menuFrame->showMenuWithMenuLock(new DirectorySelectionMenu, false);
    scene.settle();
    // 33 folders are made above, and one more is already in the store.
    QCOMPARE(entries().size(), 34);
    scene.menu.step(2);
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace DirectorySelectionMenuTest

using DirectorySelectionMenuTest::TestDirectorySelectionMenu;
// Registers the class by its bare name, which the using line above brings in.
QUILLON_TEST(TestDirectorySelectionMenu)
#include "tst_directoryselectionmenu.moc"
