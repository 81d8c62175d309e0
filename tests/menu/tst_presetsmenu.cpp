/*
 * Drives the preset list through a running menu frame and checks both what the page shows and
 * which files change on disk. A typical test builds a Scene, stores files in the internal folder
 * or on a stick that is a plain directory, opens a PresetsMenu in one of its modes, then taps
 * captions and answers questions. Results are read back from the active page, the page text, the
 * configuration globals and the stored bytes. Those globals are shared between tests, so Scene and
 * ModelScope reset settings in their destructors, and the page registry is cleared around each
 * test. Files are stored before the list is opened or shown again, and frames must be stepped
 * before looking.
 */
#include "germanmisses.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "scriptedhardwaredevice.h"
#include "standinpage.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/hardwaredevice.h"
#include "hardware/hardwaresimulated.h"
#include "menu/directoryselectionmenu.h"
#include "menu/menupageregistry.h"
#include "menu/numberedbuttoncolumns.h"
#include "menu/presetmenu.h"
#include "menu/presetsmenu.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuwindow.h"
#include "menubase/messagemenu.h"
#include "menubase/questionmenu.h"
#include "utility/writablepath.h"
#include "view/widget.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace PresetsMenuTest {

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;

namespace {

// The entry offered when a store holds no preset. It has no file behind it, so the tests expect it
// in the manage and load modes but not where files are copied.
const QString Default = QStringLiteral("DEFAULT");

// Walks the widget tree depth first, a parent before its children, and keeps the widgets that
// dynamic_cast accepts as T. The pointers are borrowed from the tree, so they should be fetched
// again once a page has been rebuilt.
template <class T>
std::vector<T*> widgetsOf(Widget* root)
{
    std::vector<T*> found;
    if (auto* widget = dynamic_cast<T*>(root))
        found.push_back(widget);
    // A null root is allowed: the cast above yields null for it, and this condition tests root
    // before calling it, so the result is an empty list.
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        const std::vector<T*> below = widgetsOf<T>(root->getChild(i));
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Looked up through the frame at each call instead of being kept, so the helpers below search what
// the window holds at that moment.
Widget* contentPanel()
{
    return g_menuFrame->getMenuWindow()->getContentPanel();
}

// Every LabeledButton in the content panel is taken for a preset entry. The helpers that count,
// sort and search entries rest on this, so another LabeledButton on the page would upset them.
std::vector<LabeledButton*> numberedButtons()
{
    return widgetsOf<LabeledButton>(contentPanel());
}

// The numbered buttons in number order, "number name" each.
QStringList entries()
{
    std::vector<LabeledButton*> buttons = numberedButtons();
    // Compared as integers, because as text "10" would sort before "2". The order in the widget
    // tree is not relied on.
    std::sort(buttons.begin(), buttons.end(), [](LabeledButton* a, LabeledButton* b) {
        return a->getText().toInt() < b->getText().toInt();
    });
    QStringList lines;
    for (LabeledButton* button : buttons)
        lines << button->getText() + QLatin1Char(' ') + button->getButton()->getText();
    return lines;
}

// The caption has to match in full and in case, so "p-01.xml" and "P-01.XML" are different
// entries. Returns null when the list has no such entry, which callers also use to check that the
// list is gone.
LabeledButton* buttonNamed(const QString& name)
{
    for (LabeledButton* button : numberedButtons()) {
        if (button->getButton()->getText() == name)
            return button;
    }
    return nullptr;
}

// The number of buttons in each column, left to right.
std::vector<int> columnHeights()
{
    // Buttons that share a left edge form a column, and the map keeps its keys ascending, which
    // gives the order from left to right. Six buttons of which the fifth and sixth stand under the
    // first and second give 2, 2, 1, 1.
    std::map<int, int> byX;
    for (LabeledButton* button : numberedButtons())
        ++byX[button->getScreenX0()];
    std::vector<int> heights;
    for (const auto& column : byX)
        heights.push_back(column.second);
    return heights;
}

// Gives the first matching line, or a null QString when there is none. QString treats null and
// empty as equal, so a test can compare the result with "" to say that the line is absent.
QString lineStartingWith(const QString& start)
{
    for (const QString& line : Harness::pageText().split(QLatin1Char('\n'))) {
        if (line.startsWith(start))
            return line;
    }
    return QString();
}

// The page text carries a line break inside a caption as the two characters backslash and n. They
// become a space here, so that the expected lines can be written plainly. Brackets in such a line
// mark the armed action.
QString tabsLine()
{
    return lineStartingWith(QStringLiteral("tabs: ")).replace(QStringLiteral("\\n"), QStringLiteral(" "));
}

MenuScreen* activePage()
{
    return g_menuFrame->getActiveMenuScreen();
}

// Empty when the page on top is no message, so comparing with an empty text checks that no message
// is up. The tests read questions through it as well as plain notices.
QString activeMessage()
{
    auto* message = dynamic_cast<MessageMenu*>(activePage());
    return message ? message->getText() : QString();
}

// Pads the number to two digits, giving P-01, P-02 and so on, so that sorting by name agrees with
// counting up to 99.
QStringList presetNames(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("P-%1").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

// Sorted by name, so a comparison does not depend on the order in which files were written. A
// folder that does not exist gives an empty list.
QStringList filesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The larger model or not, as a smart device or not; put back afterwards.
class ModelScope
{
public:
    // The device gets its model before it is installed, so no caller sees it half set up. Scopes
    // may be nested: each remembers the device it displaced, and they unwind in reverse order.
    ModelScope(bool larger, bool smart)
    {
        device.setOv68(larger);
        previous = HardwareDevice::install(&device);
        g_globalConfig->getIsSmartDeviceAttribute()->setValue(smart);
    }
    ~ModelScope()
    {
        g_globalConfig->getIsSmartDeviceAttribute()->setValue(false);
        // Done while the member device still exists, since members are destroyed after this body.
        // The installed pointer therefore does not dangle at any moment.
        HardwareDevice::install(previous);
    }
    // A copy would install the previous device a second time when it ended, so copying is ruled
    // out.
    ModelScope(const ModelScope&) = delete;
    ModelScope& operator=(const ModelScope&) = delete;

private:
    ScriptedHardwareDevice device;
    HardwareDevice* previous = nullptr;
};

// The menu with an empty fixture preset loaded from the internal folder, which the
// test then fills; the list opens over a stand-in of the main menu, in load mode as
// the first page as the control bar opens it.
struct Scene
{
    // The comma expression that builds the fixture runs the frame's init() first and then yields
    // menu, so the frame is ready before the fixture uses it. This depends on menu being declared
    // before fixture below.
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , fixture((menu.frame()->init(), menu), QStringLiteral("EDITEMPTY"))
    {
        // Modal as in the configurator: the frame pass writes no preset of its own.
        g_isModalDialog = true;
        // init() has emptied the registry, so the page makers are registered again before a page
        // is opened.
        registerMenuPages();
        // The tests compare exact lists of entries and files, so the fixture's own preset has to
        // go or it would appear among them. The default preset is then loaded, so that the current
        // preset is not the one just removed.
        QVERIFY(QFile::remove(fixture.presetPath()));
        g_configManager.loadDefaultPreset();
    }
    ~Scene()
    {
        // This body runs before the members are destroyed, so the frame and the fixture still
        // exist while the shared settings are reset.
        g_isModalDialog = wasModal;
        MenuPages::clear();
        g_globalConfig->setInternalPreset(true);
        g_globalConfig->getDebugAttribute()->setValue(false);
        g_globalConfig->setPresetPathEnding(QStringLiteral("preset"));
        // The stick is a directory, and removing it lets the next test begin with no stick until
        // it calls mountStick().
        QDir(getUsbStickMountPath()).removeRecursively();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    PresetsMenu* open(PresetsMenu::Mode mode)
    {
        auto* page = new PresetsMenu(mode);
        if (mode == PresetsMenu::ModeLoad) {
            menu.frame()->showMenuWithMenuLock(page, false);
        } else {
            below = newStandInPage(QStringLiteral("Main"));
            menu.frame()->showMenuWithMenuLock(below, false);
            menu.step(3);
            menu.frame()->showMenuScreenAndAddToHistory(page);
        }
        settle();
        return page;
    }
    // A press is carried out in a later frame and its result may need another to be drawn, so
    // tests look at the page after settling. Where a state between two frames matters, they step
    // singly instead.
    void settle() { menu.step(4); }
    // Returns false without stepping when the tap fails, so that a QVERIFY around it stops the
    // test at the press and not at some later comparison.
    bool tapped(const QString& caption)
    {
        if (!menu.tap(caption))
            return false;
        settle();
        return true;
    }
    // Answers the question on top as its Save (yes) or Cancel (no) would.
    void answer(bool yes)
    {
        // The answer goes to the frame and not to a particular page, so it reaches whatever is on
        // top. That lets a test answer again after the question has gone.
        if (yes)
            g_menuFrame->onSaveButton();
        else
            g_menuFrame->onCancelButton();
        settle();
    }

    // The preset that store() writes when it is given no bytes. It has to suit the scene's
    // orientation: the fixture path names the landscape folder ov5h, which is swapped for ov5v in
    // a portrait scene.
    QByteArray presetBytes() const
    {
        QString path = MenuPageFixture::presetFixture(QStringLiteral("EDITEMPTY"));
        if (menu.orientation() == Harness::Portrait)
            path.replace(QStringLiteral("/ov5h/"), QStringLiteral("/ov5v/"));
        return MenuPageFixture::fixtureBytes(path);
    }
    // Both store paths end in a separator: file names are appended to them directly, and
    // badFolders() chops one character to get the folder's own name.
    QString internal() const { return g_configManager.getInternalPresetPath(-1); }
    QString stick() const { return g_configManager.getExternalPresetPath(-1); }
    // Makes the stick and the preset folder on it in one go. It can be called when they already
    // exist, since mkpath then succeeds too.
    void mountStick() const { QVERIFY(QDir().mkpath(stick())); }
    // Creates the folder if needed and writes the same content under each name. Empty bytes mean
    // the fixture preset, so an empty file cannot be asked for here. It stops at the first write
    // that fails and leaves the earlier files in place.
    bool store(const QString& folder, const QStringList& fileNames, const QByteArray& bytes = QByteArray()) const
    {
        if (!QDir().mkpath(folder))
            return false;
        for (const QString& fileName : fileNames) {
            if (!TestSupport::writeFile(folder + fileName, bytes.isEmpty() ? presetBytes() : bytes))
                return false;
        }
        return true;
    }
    // Adds the upper-case extension to bare preset names. Tests about lower-case files or unusual
    // names call store() with full file names instead.
    bool storePresets(const QString& folder, const QStringList& names) const
    {
        QStringList fileNames;
        for (const QString& name : names)
            fileNames << name + QStringLiteral(".XML");
        return store(folder, fileNames);
    }

    // The order of these members matters. wasModal is read before the constructor body sets the
    // flag, and menu comes before fixture, so the fixture is built on a living menu and destroyed
    // before it.
    bool wasModal = g_isModalDialog;
    Harness menu;
    MenuPageFixture fixture;
    MenuScreen* below = nullptr;
};

} // namespace

// The preset list in its four modes: the numbered columns, the toolbar, and what a
// press does with the files of both stores.
class TestPresetsMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registeredMakerOpensTheMode_data();
    void registeredMakerOpensTheMode();
    void columnPlacement_data();
    void columnPlacement();
    void buttonsFillTheColumnsInNameOrder_data();
    void buttonsFillTheColumnsInNameOrder();
    void smallerLimitOfTheLargerSmartModels();
    void loadedPresetIsGreen();
    void titlesAndToolbarByMode_data();
    void titlesAndToolbarByMode();
    void emptyFolderOffersDefault_data();
    void emptyFolderOffersDefault();
    void fullFolderDropsNewAndDuplicate();
    void editOpensThePresetEditor();
    void newBeginsAnEmptyPresetUnderTheNextName();
    void duplicateStoresACopyUnderANewName();
    void deleteAsks_data();
    void deleteAsks();
    void deletingTheLoadedPresetLoadsAnother_data();
    void deletingTheLoadedPresetLoadsAnother();
    void loadShowsTheNoticeThenCloses_data();
    void loadShowsTheNoticeThenCloses();
    void incompatiblePresetIsRefused_data();
    void incompatiblePresetIsRefused();
    void copyAsksBeforeOverwriting_data();
    void copyAsksBeforeOverwriting();
    void failedCopyKeepsTheTarget_data();
    void failedCopyKeepsTheTarget();
    void lowerCaseFileOnTheStick();
    void filesDifferingOnlyInCaseEachImportTheirOwn();
    void exportWritesOnlyOntoTheStick_data();
    void exportWritesOnlyOntoTheStick();
    void storeButtonSwitchesTheFolder();
    void badFolders();
    void namesThatCannotBeFilesAreNotOffered();
    void everyTextIsInTheGermanCatalogue();
    void presetsPageLaysOutCleanly_data();
    void presetsPageLaysOutCleanly();
};

// Page makers are registered globally, so each test function and each data row starts from an
// empty registry and registers what it needs.
void TestPresetsMenu::init()
{
    MenuPages::clear();
}

// Qt Test calls this after a failed check as well, so makers do not leak into the next test even
// when one stops early.
void TestPresetsMenu::cleanup()
{
    MenuPages::clear();
}

// The numbers 0 to 3 select the mode of the same number. Anything else, here 7 and -1, falls back
// to 1, the load mode.
void TestPresetsMenu::registeredMakerOpensTheMode_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("mode");
    QTest::newRow("manage") << 0 << 0;
    QTest::newRow("load") << 1 << 1;
    QTest::newRow("import") << 2 << 2;
    QTest::newRow("export") << 3 << 3;
    QTest::newRow("unknown") << 7 << 1;
    QTest::newRow("negative") << -1 << 1;
}

void TestPresetsMenu::registeredMakerOpensTheMode()
{
    QFETCH(int, asked);
    QFETCH(int, mode);
    registerMenuPages();
    // The page is not handed to a frame in this test, so the unique_ptr has to delete it.
    std::unique_ptr<MenuScreen> page(MenuPages::createPresetsMenu(asked));
    auto* presets = dynamic_cast<PresetsMenu*>(page.get());
    QVERIFY(presets);
    QCOMPARE(int(presets->getMode()), mode);
    // Edit is the armed action from the start in each mode, even in those whose toolbar does not
    // offer it.
    QCOMPARE(presets->getAction(), int(PresetsMenu::ActionEdit));
}

// The expected values follow one rule. Landscape has four columns and portrait two, and each
// column first takes limit / columns buttons from top to bottom. With a limit of 32 in landscape
// that is 8, so index 31 lands in column 31 / 8 = 3. What is left over goes one to a column from
// the left.
void TestPresetsMenu::columnPlacement_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<int>("column");
    QTest::newRow("32 landscape, first") << 0 << 32 << 32 << false << 0;
    QTest::newRow("32 landscape, 8th") << 7 << 32 << 32 << false << 0;
    QTest::newRow("32 landscape, 9th") << 8 << 32 << 32 << false << 1;
    QTest::newRow("32 landscape, last") << 31 << 32 << 32 << false << 3;
    QTest::newRow("32 portrait, 16th") << 15 << 32 << 32 << true << 0;
    QTest::newRow("32 portrait, 17th") << 16 << 32 << 32 << true << 1;
    QTest::newRow("32 portrait, last") << 31 << 32 << 32 << true << 1;
    // Six over four columns leaves one full row: indices 0 to 3 take columns 0 to 3, then 4 and 5
    // go back to columns 0 and 1. In portrait 6 / 2 = 3 rows leave no remainder, so index 2 is in
    // column 0 and index 3 in column 1.
    QTest::newRow("6 landscape, 4th") << 3 << 6 << 6 << false << 3;
    QTest::newRow("6 landscape, 5th") << 4 << 6 << 6 << false << 0;
    QTest::newRow("6 landscape, 6th") << 5 << 6 << 6 << false << 1;
    QTest::newRow("6 portrait, 3rd") << 2 << 6 << 6 << true << 0;
    QTest::newRow("6 portrait, 4th") << 3 << 6 << 6 << true << 1;
    QTest::newRow("6 portrait, 6th") << 5 << 6 << 6 << true << 1;
    // More entries than the limit are allowed here. 4 columns of 8 hold indices 0 to 31, so 32 and
    // 33 count as leftovers 0 and 1 and get those columns.
    QTest::newRow("33rd folder") << 32 << 34 << 32 << false << 0;
    QTest::newRow("34th folder") << 33 << 34 << 32 << false << 1;
    // An index equal to the count is already outside the list. Both this and a negative index give
    // -1 instead of a column.
    QTest::newRow("past the count") << 5 << 5 << 32 << false << -1;
    QTest::newRow("negative") << -1 << 5 << 32 << false << -1;
}

void TestPresetsMenu::columnPlacement()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(int, limit);
    QFETCH(bool, portrait);
    QFETCH(int, column);
    QCOMPARE(NumberedButtonColumns::columnOf(index, count, limit, portrait), column);
}

void TestPresetsMenu::buttonsFillTheColumnsInNameOrder_data()
{
    // The enum travels as an int, which the data table accepts without a metatype declaration, and
    // the test casts it back.
    QTest::addColumn<int>("orientation");
    QTest::addColumn<std::vector<int>>("heights");
    QTest::newRow("landscape") << int(Harness::Landscape) << std::vector<int>{8, 8, 8, 8};
    QTest::newRow("portrait") << int(Harness::Portrait) << std::vector<int>{16, 16};
}

// 33 presets written out of order: the first 32 by name, numbered from 1.
void TestPresetsMenu::buttonsFillTheColumnsInNameOrder()
{
    QFETCH(int, orientation);
    QFETCH(std::vector<int>, heights);
    Scene scene{Harness::Orientation(orientation)};
    QStringList names = presetNames(33);
    // Writing in reverse keeps a list in order of creation from passing by chance.
    std::reverse(names.begin(), names.end());
    QVERIFY(scene.storePresets(scene.internal(), names));
    PresetsMenu* page = scene.open(PresetsMenu::ModeManage);
    // The page knows all 33 names; the limit cuts the buttons and not the list of names.
    QCOMPARE(page->getNames().size(), 33);
    QStringList expected;
    // The number is not padded but the name is, so the first line reads "1 P-01" and the last "32
    // P-32".
    for (int i = 1; i <= 32; ++i)
        expected << QStringLiteral("%1 P-%2").arg(i).arg(i, 2, 10, QLatin1Char('0'));
    QCOMPARE(entries(), expected);
    QCOMPARE(columnHeights(), heights);
    LabeledButton* first = buttonNamed(QStringLiteral("P-01"));
    LabeledButton* second = buttonNamed(QStringLiteral("P-02"));
    QVERIFY(first && second);
    // The same left edge and a smaller top edge show that numbering runs down a column and not
    // across a row.
    QCOMPARE(first->getScreenX0(), second->getScreenX0());
    QVERIFY(first->getScreenY0() < second->getScreenY0());
}

// Four columns of one row, then the first two again.
void TestPresetsMenu::smallerLimitOfTheLargerSmartModels()
{
    Scene scene;
    // Both flags are needed for the limit of 6. The scope is set up before the page is made, so
    // that the page meets the scripted device from the start.
    ModelScope model(true, true);
    QVERIFY(scene.storePresets(scene.internal(), presetNames(7)));
    PresetsMenu* page = scene.open(PresetsMenu::ModeManage);
    QCOMPARE(page->getLimit(), 6);
    QCOMPARE(entries().size(), 6);
    // Seven presets are stored and six shown. P-01 to P-04 take one column each, then P-05 and
    // P-06 go under the first two, which gives 2, 2, 1, 1.
    QCOMPARE(columnHeights(), (std::vector<int>{2, 2, 1, 1}));
    QCOMPARE(buttonNamed(QStringLiteral("P-05"))->getScreenX0(), buttonNamed(QStringLiteral("P-01"))->getScreenX0());
    QCOMPARE(buttonNamed(QStringLiteral("P-06"))->getScreenX0(), buttonNamed(QStringLiteral("P-02"))->getScreenX0());
    // With seven files the folder is already past the limit of 6, so neither button that would add
    // a preset is offered.
    QVERIFY(!tabsLine().contains(QStringLiteral("New")));
    QVERIFY(!tabsLine().contains(QStringLiteral("Duplicate")));
    // Laid over the first scope: the model is still the larger one but not smart, and the limit is
    // back at 32. The page is a temporary that is asked and never shown.
    ModelScope notSmart(true, false);
    QCOMPARE(PresetsMenu(PresetsMenu::ModeManage).getLimit(), 32);
}

// The label of the loaded preset is drawn green, the others are not.
void TestPresetsMenu::loadedPresetIsGreen()
{
    Scene scene;
    QVERIFY(scene.storePresets(scene.internal(), presetNames(3)));
    // Loaded before the list is opened, since the list marks the preset that is current when it is
    // built or shown.
    g_configManager.load(QStringLiteral("P-02"), false);
    scene.open(PresetsMenu::ModeManage);
    scene.menu.step(2);
    const QImage screen = scene.menu.screen();
    scene.menu.saveScreenshot();
    const auto labelColour = [&screen](const QString& name) {
        // An absent button gives an invalid colour, which is not green, so the check on P-02 fails
        // cleanly instead of following a null pointer.
        LabeledButton* button = buttonNamed(name);
        // Inside the label's upper half, left of its number.
        return button ? screen.pixelColor(button->getScreenX0() + 3, button->getScreenY0() + 3) : QColor();
    };
    QCOMPARE(labelColour(QStringLiteral("P-02")), QColor(0, 255, 0));
    QVERIFY(labelColour(QStringLiteral("P-01")) != QColor(0, 255, 0));
    QVERIFY(labelColour(QStringLiteral("P-03")) != QColor(0, 255, 0));
}

// With a stick present the manage and load modes gain the button for the other store, while import
// and export do not. Directory follows the debug setting in each mode. Back is absent in load
// mode, where the list is the first page.
void TestPresetsMenu::titlesAndToolbarByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("stick");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<bool>("back");
    const QString manage = QStringLiteral("tabs: New | [Edit] | Duplicate | Delete");
    QTest::newRow("manage") << 0 << false << false << "Internal Presets" << manage << true;
    QTest::newRow("manage, stick") << 0 << true << false << "Internal Presets" << manage + " | External" << true;
    QTest::newRow("manage, stick, debug")
        << 0 << true << true << "Internal Presets" << manage + " | External | Directory" << true;
    QTest::newRow("load") << 1 << false << false << "Internal Presets" << "" << false;
    QTest::newRow("load, stick") << 1 << true << false << "Internal Presets" << "tabs: External" << false;
    QTest::newRow("load, debug") << 1 << false << true << "Internal Presets" << "tabs: Directory" << false;
    QTest::newRow("import, stick") << 2 << true << false << "Import Preset" << "" << true;
    QTest::newRow("import, stick, debug") << 2 << true << true << "Import Preset" << "tabs: Directory" << true;
    QTest::newRow("export, stick") << 3 << true << false << "Export Preset" << "" << true;
    QTest::newRow("export, debug") << 3 << false << true << "Export Preset" << "tabs: Directory" << true;
}

// Save stands only in the manage mode, and there only while the preset or the
// settings differ from their files.
void TestPresetsMenu::titlesAndToolbarByMode()
{
    QFETCH(int, mode);
    QFETCH(bool, stick);
    QFETCH(bool, debug);
    QFETCH(QString, title);
    QFETCH(QString, tabs);
    QFETCH(bool, back);
    Scene scene;
    if (stick)
        scene.mountStick();
    g_globalConfig->getDebugAttribute()->setValue(debug);
    scene.open(PresetsMenu::Mode(mode));
    // The title is the first line of the page text, and section 0 to 0 cuts out that line.
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 0, 0), title);
    QCOMPARE(tabsLine(), tabs);
    QCOMPARE(g_menuFrame->getBackButton()->isVisible(), back);
    // Compared with the manager's own answer at this moment and not with a fixed value, since it
    // depends on what was loaded and changed before.
    QCOMPARE(g_menuFrame->getSaveButton()->isVisible(), mode == 0 && g_configManager.isChanged());
    QVERIFY(g_menuFrame->getCancelButton()->isVisible());
    QVERIFY(g_menuFrame->getHelpButton()->isVisible());
    QCOMPARE(activePage()->getHelpName(), QStringLiteral("PresetsMenu"));
}

// Manage and load offer DEFAULT, which can be loaded without a file. Import and export list
// nothing, because there is no file to copy.
void TestPresetsMenu::emptyFolderOffersDefault_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("manage") << 0 << QStringList{"1 DEFAULT"};
    QTest::newRow("load") << 1 << QStringList{"1 DEFAULT"};
    QTest::newRow("import") << 2 << QStringList{};
    QTest::newRow("export") << 3 << QStringList{};
}

void TestPresetsMenu::emptyFolderOffersDefault()
{
    QFETCH(int, mode);
    QFETCH(QStringList, shown);
    Scene scene;
    // Both preset folders exist and are empty, so each mode meets an empty folder and not an
    // absent one.
    scene.mountStick();
    QVERIFY(QDir().mkpath(scene.internal()));
    scene.open(PresetsMenu::Mode(mode));
    QCOMPARE(entries(), shown);
    QVERIFY(scene.menu.find(QStringLiteral("Select Preset")));
}

// At the limit New and Duplicate go, and an armed Duplicate falls back to Edit.
void TestPresetsMenu::fullFolderDropsNewAndDuplicate()
{
    Scene scene;
    // One below the limit of 32, so Duplicate is still there to be armed. The file Z stored later
    // is the 32nd and fills the folder behind the open page.
    QVERIFY(scene.storePresets(scene.internal(), presetNames(31)));
    PresetsMenu* page = scene.open(PresetsMenu::ModeManage);
    QVERIFY(scene.tapped(QStringLiteral("Duplicate")));
    QCOMPARE(page->getAction(), int(PresetsMenu::ActionDuplicate));
    QCOMPARE(tabsLine(), QStringLiteral("tabs: New | Edit | [Duplicate] | Delete"));
    QVERIFY(scene.storePresets(scene.internal(), {QStringLiteral("Z")}));
    // Showing the page again makes it read the folder anew, which is when it notices that the
    // limit is reached.
    page->showThis();
    scene.settle();
    QCOMPARE(tabsLine(), QStringLiteral("tabs: [Edit] | Delete"));
    QCOMPARE(page->getAction(), int(PresetsMenu::ActionEdit));
    QCOMPARE(entries().size(), 32);
}

// Edit opens the preset page on the pressed preset; DEFAULT does nothing.
void TestPresetsMenu::editOpensThePresetEditor()
{
    Scene scene;
    QVERIFY(scene.storePresets(scene.internal(), presetNames(2)));
    PresetsMenu* page = scene.open(PresetsMenu::ModeManage);
    QVERIFY(scene.tapped(QStringLiteral("P-02")));
    QVERIFY(dynamic_cast<PresetMenu*>(activePage()));
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("P-02"));
    QCOMPARE(g_configManager.getPresetLoadName(), QStringLiteral("P-02"));

    // With both files gone the next list has DEFAULT alone, the entry whose press must open
    // nothing.
    QVERIFY(QFile::remove(scene.internal() + "P-01.XML"));
    QVERIFY(QFile::remove(scene.internal() + "P-02.XML"));
    g_menuFrame->showMenuScreenAndAddToHistory(page = new PresetsMenu(PresetsMenu::ModeManage));
    scene.settle();
    QCOMPARE(entries(), QStringList{"1 DEFAULT"});
    // Taken before the press: an unchanged count afterwards shows that no page was opened, even
    // one closed over the same list.
    const int history = g_menuFrame->getHistoryCount();
    QVERIFY(scene.tapped(Default));
    QCOMPARE(activePage(), page);
    QCOMPARE(g_menuFrame->getHistoryCount(), history);
}

void TestPresetsMenu::newBeginsAnEmptyPresetUnderTheNextName()
{
    Scene scene;
    // A preset with instrument groups is loaded first, because with the empty fixture an empty
    // group list afterwards would prove nothing. The check before opening the list makes sure that
    // the groups really arrived.
    const QByteArray groups = MenuPageFixture::fixtureBytes(MenuPageFixture::presetFixture("EDITGROUPS"));
    QVERIFY(scene.store(scene.internal(), {QStringLiteral("P-01.XML"), QStringLiteral("P-02.XML")}, groups));
    g_configManager.load(QStringLiteral("P-01"), false);
    QVERIFY(!g_configManager.getInstrumentGroups().isEmpty());
    scene.open(PresetsMenu::ModeManage);
    QVERIFY(scene.tapped(QStringLiteral("New")));
    QVERIFY(dynamic_cast<PresetMenu*>(activePage()));
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("P-03"));
    QCOMPARE(g_configManager.getPresetState(), 2);
    QVERIFY(g_configManager.getInstrumentGroups().isEmpty());
    // New works in memory: the name P-03 is taken, but no file of that name is on disk yet.
    QCOMPARE(filesOf(scene.internal()), (QStringList{"P-01.XML", "P-02.XML"}));
}

// The copy takes the first free name and a new configuration id, becomes the current
// preset and is marked green in the rebuilt list; the action returns to Edit.
void TestPresetsMenu::duplicateStoresACopyUnderANewName()
{
    Scene scene;
    // The gap between the two names tells the first free name, P-02, from the one after the
    // highest, which would be P-04.
    QVERIFY(scene.storePresets(scene.internal(), {QStringLiteral("P-01"), QStringLiteral("P-03")}));
    g_configManager.load(QStringLiteral("P-03"), false);
    const QUuid before = g_configManager.getConfigId();
    scene.open(PresetsMenu::ModeManage);
    QVERIFY(scene.tapped(QStringLiteral("Duplicate")));
    QVERIFY(scene.tapped(QStringLiteral("P-03")));
    QCOMPARE(filesOf(scene.internal()), (QStringList{"P-01.XML", "P-02.XML", "P-03.XML"}));
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("P-02"));
    QVERIFY(g_configManager.getConfigId() != before);
    // Fetched from the frame again and not taken from open(), since duplicating rebuilds the list
    // and the earlier page need not be the one on top.
    auto* page = dynamic_cast<PresetsMenu*>(activePage());
    QVERIFY(page);
    QCOMPARE(page->getAction(), int(PresetsMenu::ActionEdit));
    QCOMPARE(entries(), (QStringList{"1 P-01", "2 P-02", "3 P-03"}));
    QCOMPARE(tabsLine(), QStringLiteral("tabs: New | [Edit] | Duplicate | Delete"));

    // DEFAULT can be duplicated too: an empty preset under the next name.
    QVERIFY(QFile::remove(scene.internal() + "P-01.XML"));
    QVERIFY(QFile::remove(scene.internal() + "P-02.XML"));
    QVERIFY(QFile::remove(scene.internal() + "P-03.XML"));
    page->showThis();
    scene.settle();
    QVERIFY(scene.tapped(QStringLiteral("Duplicate")));
    QVERIFY(scene.tapped(Default));
    // In an empty folder the first free name is P-01.
    QCOMPARE(filesOf(scene.internal()), QStringList{"P-01.XML"});
}

void TestPresetsMenu::deleteAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestPresetsMenu::deleteAsks()
{
    QFETCH(bool, yes);
    Scene scene;
    QVERIFY(scene.storePresets(scene.internal(), presetNames(3)));
    PresetsMenu* page = scene.open(PresetsMenu::ModeManage);
    QVERIFY(scene.tapped(QStringLiteral("Delete")));
    QCOMPARE(page->getAction(), int(PresetsMenu::ActionDelete));
    QVERIFY(scene.tapped(QStringLiteral("P-02")));
    QCOMPARE(activeMessage(), QStringLiteral("Delete preset?"));
    // The action is back at Edit as soon as the question is up, before it is answered. A No
    // therefore does not leave Delete armed for the next press.
    QCOMPARE(page->getAction(), int(PresetsMenu::ActionEdit));
    scene.answer(yes);
    QCOMPARE(activePage(), page);
    QCOMPARE(QFileInfo::exists(scene.internal() + "P-02.XML"), !yes);
    // Yes leaves two of the three entries, so the list has been read again after the file went.
    QCOMPARE(entries().size(), yes ? 2 : 3);
    QCOMPARE(tabsLine(), QStringLiteral("tabs: New | [Edit] | Duplicate | Delete"));
    // A second answer finds the question gone and does nothing.
    scene.answer(true);
    QCOMPARE(QFileInfo::exists(scene.internal() + "P-01.XML"), true);
}

// The preset loaded next is the first of those left, so removing P-02 leads to P-01. With no file
// left it is DEFAULT.
void TestPresetsMenu::deletingTheLoadedPresetLoadsAnother_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("next");
    QTest::newRow("others left") << QStringList{"P-01", "P-02", "P-03"} << "P-02" << "P-01";
    QTest::newRow("the last one") << QStringList{"P-05"} << "P-05" << "DEFAULT";
}

// The list comes back on top of the main menu with the new current preset green.
void TestPresetsMenu::deletingTheLoadedPresetLoadsAnother()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, loaded);
    QFETCH(QString, next);
    Scene scene;
    QVERIFY(scene.storePresets(scene.internal(), stored));
    g_configManager.load(loaded, false);
    scene.open(PresetsMenu::ModeManage);
    QVERIFY(scene.tapped(QStringLiteral("Delete")));
    QVERIFY(scene.tapped(loaded));
    scene.answer(true);
    QVERIFY(!QFileInfo::exists(scene.internal() + loaded + ".XML"));
    QCOMPARE(g_configManager.getPresetName(), next);
    QVERIFY(dynamic_cast<PresetsMenu*>(activePage()));
    QCOMPARE(g_menuFrame->getHistoryCount(), 2);
    scene.menu.step(2);
    LabeledButton* green = buttonNamed(next);
    QVERIFY(green);
    // Sampled at the same spot inside the label as in loadedPresetIsGreen().
    QCOMPARE(scene.menu.screen().pixelColor(green->getScreenX0() + 3, green->getScreenY0() + 3), QColor(0, 255, 0));
}

void TestPresetsMenu::loadShowsTheNoticeThenCloses_data()
{
    QTest::addColumn<bool>("powerOff");
    QTest::newRow("power-off preset kept") << true;
    QTest::newRow("power-off preset not used") << false;
}

void TestPresetsMenu::loadShowsTheNoticeThenCloses()
{
    QFETCH(bool, powerOff);
    Scene scene;
    QVERIFY(scene.storePresets(scene.internal(), presetNames(2)));
    g_globalConfig->setUsePowerOffPreset(powerOff);
    // The startup name is cleared and saved first, so that a P-02 found in the settings file later
    // can come from this load alone.
    g_globalConfig->setStartupPresetName(QString());
    g_globalConfig->save(false);
    scene.open(PresetsMenu::ModeLoad);
    // Tapped directly, because tapped() would settle and run past the frame that shows the notice.
    QVERIFY(scene.menu.tap(QStringLiteral("P-02")));
    // The press runs in the next frame, which draws the notice; the load follows.
    scene.menu.step();
    QVERIFY(scene.menu.find(QStringLiteral("Loading Preset...")));
    // The list has already given way to the notice, so its buttons cannot be pressed while the
    // load is pending.
    QVERIFY(!buttonNamed(QStringLiteral("P-01")));
    scene.menu.saveScreenshot();
    scene.settle();
    QVERIFY(!scene.menu.instruments()->isMenuVisible());
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("P-02"));
    QCOMPARE(g_configManager.getPresetLoadName(), QStringLiteral("P-02"));
    // The preset is written as the startup preset in the row that uses the power-off preset, and
    // must be absent in the other.
    QCOMPARE(scene.fixture.globalText().contains(QStringLiteral("<StartupPreset>P-02</StartupPreset>")), powerOff);
    // Scene's destructor does not touch this setting, so it is set back here for the tests that
    // follow.
    g_globalConfig->setUsePowerOffPreset(true);
}

void TestPresetsMenu::incompatiblePresetIsRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("load") << 1;
    QTest::newRow("edit") << 0;
    QTest::newRow("import") << 2;
}

// A 5 MiB file of random bytes: the reason is shown under the message, nothing else.
void TestPresetsMenu::incompatiblePresetIsRefused()
{
    QFETCH(int, mode);
    Scene scene;
    scene.mountStick();
    QByteArray noise(5 * 1024 * 1024, '\0');
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator generator(25);
    for (char& byte : noise)
        byte = char(generator.bounded(256));
    // Import lists the stick, the other two modes the internal folder, so the bad file goes where
    // the list will show it.
    const QString folder = mode == 2 ? scene.stick() : scene.internal();
    QVERIFY(scene.store(folder, {QStringLiteral("X.XML")}, noise));
    QVERIFY(scene.storePresets(scene.internal(), {QStringLiteral("P-01")}));
    g_configManager.load(QStringLiteral("P-01"), false);
    scene.open(PresetsMenu::Mode(mode));
    const int history = g_menuFrame->getHistoryCount();
    QVERIFY(scene.tapped(QStringLiteral("X")));
    // The same check is asked again for its reason, so the test can compare the whole message
    // without fixing the wording of the reason.
    const QString reason = g_configManager.isCompatible(folder + "X.XML", false);
    QVERIFY(!reason.isEmpty());
    QCOMPARE(activeMessage(), QStringLiteral("Incompatible or invalid preset\n") + reason);
    QCOMPARE(g_menuFrame->getHistoryCount(), history + 1);
    // A preset accepted in load mode would have closed the menu, so a visible menu is part of the
    // refusal.
    QVERIFY(scene.menu.instruments()->isMenuVisible());
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("P-01"));
    // In import mode the file must not have reached the internal folder. In the other modes it was
    // stored there by the test itself, so the second half of the condition lets them pass.
    QVERIFY(!QFileInfo::exists(scene.internal() + "X.XML") || mode != 2);
}

// The rows with a new target raise no question. Their "yes" is true because the copy goes ahead,
// which is what the checks after the press depend on.
void TestPresetsMenu::copyAsksBeforeOverwriting_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("yes");
    QTest::newRow("import, new") << 2 << false << true;
    QTest::newRow("import, overwrite no") << 2 << true << false;
    QTest::newRow("import, overwrite yes") << 2 << true << true;
    QTest::newRow("export, new") << 3 << false << true;
    QTest::newRow("export, overwrite no") << 3 << true << false;
    QTest::newRow("export, overwrite yes") << 3 << true << true;
}

void TestPresetsMenu::copyAsksBeforeOverwriting()
{
    QFETCH(int, mode);
    QFETCH(bool, targetExists);
    QFETCH(bool, yes);
    Scene scene;
    scene.mountStick();
    const bool import = mode == 2;
    const QString source = (import ? scene.stick() : scene.internal()) + "P-07.XML";
    const QString target = (import ? scene.internal() : scene.stick()) + "P-07.XML";
    QVERIFY(scene.storePresets(import ? scene.stick() : scene.internal(), {QStringLiteral("P-07")}));
    // The trailing XML comment makes the source differ from the old target, so the bytes tell
    // which of the two is in place. A comment after the root element keeps the file well-formed.
    const QByteArray sourceBytes = TestSupport::readFile(source) + "<!-- source -->\n";
    QVERIFY(TestSupport::writeFile(source, sourceBytes));
    const QByteArray oldTarget = scene.presetBytes();
    if (targetExists)
        QVERIFY(TestSupport::writeFile(target, oldTarget));
    PresetsMenu* page = scene.open(PresetsMenu::Mode(mode));
    QVERIFY(scene.tapped(QStringLiteral("P-07")));
    if (targetExists) {
        QCOMPARE(activeMessage(), QStringLiteral("Overwrite preset?"));
        scene.answer(yes);
    }
    const QString success = import ? QStringLiteral("Import successful") : QStringLiteral("Export successful");
    QCOMPARE(activeMessage(), yes ? success : QString());
    if (!yes)
        QCOMPARE(activePage(), page);
    QCOMPARE(TestSupport::readFile(source), sourceBytes);
    QCOMPARE(TestSupport::readFile(target), yes ? sourceBytes : oldTarget);
    // After a Yes the success message is the last page and the list the one before it, at count -
    // 2. After a No the list itself is last, at count - 1.
    QCOMPARE(g_menuFrame->getHistoryPage(g_menuFrame->getHistoryCount() - (yes ? 2 : 1)), page);
}

void TestPresetsMenu::failedCopyKeepsTheTarget_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("sourceGone");
    QTest::newRow("import, write fails") << 2 << false;
    QTest::newRow("export, write fails") << 3 << false;
    QTest::newRow("import, source gone") << 2 << true;
    QTest::newRow("export, source gone") << 3 << true;
}

// The question stands while the write is made to fail or the source goes.
void TestPresetsMenu::failedCopyKeepsTheTarget()
{
    QFETCH(int, mode);
    QFETCH(bool, sourceGone);
    Scene scene;
    scene.mountStick();
    const bool import = mode == 2;
    const QString source = (import ? scene.stick() : scene.internal()) + "P-01.XML";
    const QString target = (import ? scene.internal() : scene.stick()) + "P-01.XML";
    QVERIFY(scene.storePresets(import ? scene.stick() : scene.internal(), {QStringLiteral("P-01")}));
    const QByteArray oldTarget = "<Config>old</Config>\n";
    QVERIFY(TestSupport::writeFile(target, oldTarget));
    scene.open(PresetsMenu::Mode(mode));
    QVERIFY(scene.tapped(QStringLiteral("P-01")));
    QCOMPARE(activeMessage(), QStringLiteral("Overwrite preset?"));
    // Both failures are brought about after the question is up, so the source was readable and the
    // target present when the copy was asked for.
    if (sourceGone) {
        QVERIFY(QFile::remove(source));
        scene.answer(true);
    } else {
        // The preset is longer than 16 bytes, so the write breaks off with EFBIG. The limit is set
        // within this process because the menu frame lives here, and it covers the answer alone.
        QVERIFY(TestSupport::runWithFileSizeLimitInProcess(16, [&scene]() {
            scene.answer(true);
            return true;
        }));
    }
    const QString failed = import ? QStringLiteral("Import failed") : QStringLiteral("Export failed");
    // A vanished source gives the bare message. A failed write adds the system's text for the
    // error on a second line, decoded from the locale's encoding that strerror uses.
    QCOMPARE(activeMessage(), sourceGone ? failed : failed + QLatin1Char('\n') + QString::fromLocal8Bit(strerror(EFBIG)));
    QCOMPARE(TestSupport::readFile(target), oldTarget);
    // A partly written copy left under another visible name would show up here.
    QCOMPARE(filesOf(QFileInfo(target).path()), QStringList{"P-01.XML"});
}

// A file stored in lower case is listed, copied both ways onto itself and deleted.
void TestPresetsMenu::lowerCaseFileOnTheStick()
{
    Scene scene;
    scene.mountStick();
    QVERIFY(scene.store(scene.stick(), {QStringLiteral("p-01.xml")}));
    // Marked with a comment, so that the bytes found after the import can be traced to the stick's
    // file.
    const QByteArray stickBytes = TestSupport::readFile(scene.stick() + "p-01.xml") + "<!-- stick -->\n";
    QVERIFY(TestSupport::writeFile(scene.stick() + "p-01.xml", stickBytes));
    scene.open(PresetsMenu::ModeImport);
    // Listed in upper case and without extension, although the file is p-01.xml. The import below
    // also writes the upper-case name.
    QCOMPARE(entries(), QStringList{"1 P-01"});
    QVERIFY(scene.tapped(QStringLiteral("P-01")));
    QCOMPARE(activeMessage(), QStringLiteral("Import successful"));
    QCOMPARE(TestSupport::readFile(scene.internal() + "P-01.XML"), stickBytes);

    // Back on the stick: the same lower-case file is asked about and replaced.
    const QByteArray internalBytes = stickBytes + "<!-- internal -->\n";
    // The internal copy gets a further mark, or the export would write the bytes that are already
    // on the stick and prove nothing.
    QVERIFY(TestSupport::writeFile(scene.internal() + "P-01.XML", internalBytes));
    g_menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::ModeExport));
    scene.settle();
    QVERIFY(scene.tapped(QStringLiteral("P-01")));
    QCOMPARE(activeMessage(), QStringLiteral("Overwrite preset?"));
    scene.answer(true);
    QCOMPARE(activeMessage(), QStringLiteral("Export successful"));
    // The export keeps the name found on the stick. A second file P-01.XML beside p-01.xml would
    // give the stick two files of one preset name.
    QCOMPARE(filesOf(scene.stick()), QStringList{"p-01.xml"});
    QCOMPARE(TestSupport::readFile(scene.stick() + "p-01.xml"), internalBytes);

    // Loaded and deleted from the stick's store.
    g_globalConfig->setInternalPreset(false);
    g_menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::ModeManage));
    scene.settle();
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("External Presets"));
    QVERIFY(scene.tapped(QStringLiteral("P-01")));
    QVERIFY(dynamic_cast<PresetMenu*>(activePage()));
    QCOMPARE(g_configManager.getPresetLoadName(), QStringLiteral("P-01"));
    g_menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::ModeManage));
    scene.settle();
    QVERIFY(scene.tapped(QStringLiteral("Delete")));
    QVERIFY(scene.tapped(QStringLiteral("P-01")));
    scene.answer(true);
    QCOMPARE(filesOf(scene.stick()), QStringList{});
    // The internal file of the same preset name is left alone when the stick's file is deleted.
    QCOMPARE(filesOf(scene.internal()), QStringList{"P-01.XML"});
}

// Two files of one preset name on the stick are each listed under their file names,
// and each imports its own bytes.
void TestPresetsMenu::filesDifferingOnlyInCaseEachImportTheirOwn()
{
    Scene scene;
    scene.mountStick();
    const QByteArray upper = scene.presetBytes() + "<!-- upper -->\n";
    const QByteArray lower = scene.presetBytes() + "<!-- lower -->\n";
    QVERIFY(scene.store(scene.stick(), {QStringLiteral("P-01.XML")}, upper));
    QVERIFY(scene.store(scene.stick(), {QStringLiteral("p-01.xml")}, lower));
    QVERIFY(scene.store(scene.stick(), {QStringLiteral("P-02.XML")}));
    scene.open(PresetsMenu::ModeImport);
    // The two files that share a preset name are shown with their extension to tell them apart.
    // P-02 has no rival and keeps the short form.
    QCOMPARE(entries(), (QStringList{"1 P-01.XML", "2 p-01.xml", "3 P-02"}));
    QVERIFY(scene.tapped(QStringLiteral("p-01.xml")));
    QCOMPARE(activeMessage(), QStringLiteral("Import successful"));
    // Both files import into the same internal name P-01.XML, so the second import below has to
    // ask before overwriting.
    QCOMPARE(TestSupport::readFile(scene.internal() + "P-01.XML"), lower);

    g_menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::ModeImport));
    scene.settle();
    QVERIFY(scene.tapped(QStringLiteral("P-01.XML")));
    QCOMPARE(activeMessage(), QStringLiteral("Overwrite preset?"));
    scene.answer(true);
    QCOMPARE(activeMessage(), QStringLiteral("Import successful"));
    QCOMPARE(TestSupport::readFile(scene.internal() + "P-01.XML"), upper);
    QCOMPARE(filesOf(scene.internal()), QStringList{"P-01.XML"});
    QCOMPARE(TestSupport::readFile(scene.stick() + "p-01.xml"), lower);
}

void TestPresetsMenu::exportWritesOnlyOntoTheStick_data()
{
    QTest::addColumn<QString>("stickState");
    QTest::addColumn<QString>("message");
    QTest::newRow("stick preset a link to a file off the stick") << "link" << "Export successful";
    QTest::newRow("stick pulled") << "pulled" << "Export failed\nNo USB stick present.";
    QTest::newRow("stick pulled while asked") << "pulled while asked" << "Export failed\nNo USB stick present.";
    QTest::newRow("read-only stick") << "read-only" << "Export failed\nUSB stick is read-only";
}

// The export says it succeeded only with its file on the stick: a link there is
// replaced, the file it named kept; a pulled stick is not made anew; nothing lands in
// the user's state folder that stands in for an unwritable working folder.
void TestPresetsMenu::exportWritesOnlyOntoTheStick()
{
    QFETCH(QString, stickState);
    QFETCH(QString, message);
    Scene scene;
    scene.mountStick();
    const QString stick = getUsbStickMountPath();
    const QString fallback = userStateFolder() + QStringLiteral("/usb-stick-simulated");
    // Checked beforehand, or finding no such folder at the end would say nothing about the export.
    QVERIFY(!QFileInfo::exists(fallback));
    QVERIFY(scene.storePresets(scene.internal(), {QStringLiteral("P-01")}));
    const QString target = scene.stick() + QStringLiteral("P-01.XML");
    // An absolute path, because a relative link target would be resolved from the folder that
    // holds the link.
    const QString users = QDir::current().absoluteFilePath(QStringLiteral("users-own.xml"));
    const QByteArray usersBytes("<mine>not to be touched</mine>\n");
    QVERIFY(TestSupport::writeFile(users, usersBytes));
    if (stickState == QLatin1String("link"))
        QVERIFY(QFile::link(users, target));
    // An existing target makes the export ask, and the stick is then pulled while that question is
    // open.
    if (stickState == QLatin1String("pulled while asked"))
        QVERIFY(TestSupport::writeFile(target, "<Config>old</Config>\n"));
    if (stickState == QLatin1String("read-only"))
        QCOMPARE(::chmod(QFile::encodeName(stick).constData(), 0555), 0);
    // Restores write access however the test ends. Declared after scene, it runs before Scene's
    // destructor, which has to remove this folder. On a pulled stick the chmod finds nothing and
    // changes nothing.
    const auto writable = qScopeGuard([&stick] { ::chmod(QFile::encodeName(stick).constData(), 0755); });
    scene.open(PresetsMenu::ModeExport);
    // Pulled after the list was opened. The list shows the internal store, so the entry can still
    // be pressed.
    if (stickState == QLatin1String("pulled"))
        QVERIFY(QDir(stick).removeRecursively());
    QVERIFY(scene.tapped(QStringLiteral("P-01")));
    if (stickState == QLatin1String("link") || stickState == QLatin1String("pulled while asked")) {
        QCOMPARE(activeMessage(), QStringLiteral("Overwrite preset?"));
        if (stickState == QLatin1String("pulled while asked"))
            QVERIFY(QDir(stick).removeRecursively());
        scene.answer(true);
    }
    QCOMPARE(activeMessage(), message);
    QCOMPARE(TestSupport::readFile(users), usersBytes);
    // The prefix covers both rows in which the stick is pulled. In those the export must not
    // create the folder again.
    QCOMPARE(QFileInfo::exists(stick), !stickState.startsWith(QLatin1String("pulled")));
    QVERIFY(!QFileInfo::exists(fallback));
    // Built after the export, so that it describes the file as it is now. isFile() follows links,
    // hence the separate check that the target is no link.
    const QFileInfo written(target);
    QVERIFY(!written.isSymLink());
    QCOMPARE(written.isFile(), stickState == QLatin1String("link"));
    if (written.isFile())
        QCOMPARE(TestSupport::readFile(target), TestSupport::readFile(scene.internal() + "P-01.XML"));
}

// External and Internal switch the listed store without saving the setting.
void TestPresetsMenu::storeButtonSwitchesTheFolder()
{
    Scene scene;
    scene.mountStick();
    QVERIFY(scene.storePresets(scene.internal(), {QStringLiteral("INSIDE")}));
    QVERIFY(scene.storePresets(scene.stick(), {QStringLiteral("OUTSIDE")}));
    scene.open(PresetsMenu::ModeLoad);
    QCOMPARE(entries(), QStringList{"1 INSIDE"});
    QVERIFY(scene.tapped(QStringLiteral("External")));
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("External Presets"));
    QCOMPARE(entries(), QStringList{"1 OUTSIDE"});
    // The button is captioned with the store it would switch to, not the one shown.
    QCOMPARE(tabsLine(), QStringLiteral("tabs: Internal"));
    QVERIFY(scene.tapped(QStringLiteral("Internal")));
    QCOMPARE(entries(), QStringList{"1 INSIDE"});
}

// 500 presets, a 251-character name, a preset folder that is a file, a stick pulled
// between listing and press: a message or the empty list, never a crash.
void TestPresetsMenu::badFolders()
{
    Scene scene;
    scene.mountStick();
    QStringList many;
    for (int i = 0; i < 500; ++i)
        many << QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0'));
    // 251 characters and ".XML" make 255, the longest file name that common Linux file systems
    // take.
    const QString longName = QString(251, QLatin1Char('L'));
    many << longName;
    QVERIFY(scene.storePresets(scene.internal(), many));
    scene.open(PresetsMenu::ModeExport);
    QCOMPARE(entries().size(), 32);
    QVERIFY(scene.tapped(QStringLiteral("M000")));
    QCOMPARE(activeMessage(), QStringLiteral("Export successful"));

    // The stick's preset folder is a file: nothing is listed, an export fails.
    QVERIFY(QDir(scene.stick()).removeRecursively());
    // Without its trailing separator the path names the folder itself, so an ordinary file can
    // take its place.
    QVERIFY(TestSupport::writeFile(scene.stick().chopped(1), "not a folder"));
    g_menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::ModeImport));
    scene.settle();
    QCOMPARE(entries(), QStringList{});
    g_menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::ModeExport));
    scene.settle();
    QVERIFY(scene.tapped(QStringLiteral("M001")));
    // The message names the folder relative to the stick, so the expected text is built from the
    // mount path too.
    QCOMPARE(activeMessage(), QStringLiteral("Export failed\nNo folder on the USB stick: ")
                                  + QDir(getUsbStickMountPath()).relativeFilePath(scene.stick().chopped(1)));
    QCOMPARE(TestSupport::readFile(scene.stick().chopped(1)), QByteArray("not a folder"));

    // The stick pulled after the import list was read.
    QVERIFY(QFile::remove(scene.stick().chopped(1)));
    QVERIFY(scene.storePresets(scene.stick(), {QStringLiteral("GONE")}));
    g_menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::ModeImport));
    scene.settle();
    QCOMPARE(entries(), QStringList{"1 GONE"});
    QVERIFY(QDir(getUsbStickMountPath()).removeRecursively());
    QVERIFY(scene.tapped(QStringLiteral("GONE")));
    // Just the opening is compared, as the reason after the line break is not what this case is
    // about.
    QVERIFY(activeMessage().startsWith(QStringLiteral("Incompatible or invalid preset\n")));
    QVERIFY(!QFileInfo::exists(scene.internal() + "GONE.XML"));

    // The internal preset folder is a file: DEFAULT alone.
    QVERIFY(QDir(scene.internal()).removeRecursively());
    QVERIFY(TestSupport::writeFile(scene.internal().chopped(1), "not a folder"));
    g_menuFrame->showMenuScreenAndAddToHistory(new PresetsMenu(PresetsMenu::ModeManage));
    scene.settle();
    QCOMPARE(entries(), QStringList{"1 DEFAULT"});
}

// "A..B.XML" would name no file inside the folder.
void TestPresetsMenu::namesThatCannotBeFilesAreNotOffered()
{
    Scene scene;
    QVERIFY(scene.store(scene.internal(), {QStringLiteral("A..B.XML"), QStringLiteral("P-01.XML")}));
    PresetsMenu* page = scene.open(PresetsMenu::ModeExport);
    // The name is already missing from the page's list of names, so no later step can build a path
    // from it.
    QCOMPARE(page->getNames(), QStringList{"P-01"});
    QCOMPARE(entries(), QStringList{"1 P-01"});
}

void TestPresetsMenu::everyTextIsInTheGermanCatalogue()
{
    // Declared before the scene, so that the translator outlives the pages that may look texts up
    // in it.
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    scene.mountStick();
    g_globalConfig->getDebugAttribute()->setValue(true);
    QVERIFY(scene.storePresets(scene.internal(), presetNames(2)));
    QVERIFY(scene.storePresets(scene.stick(), presetNames(1)));
    // Installed after the files are stored and before the first page is made, so the texts of the
    // pages are looked up through it.
    QVERIFY(QCoreApplication::installTranslator(&german));
    for (int mode = 0; mode < 4; ++mode) {
        auto* page = new PresetsMenu(PresetsMenu::Mode(mode));
        g_menuFrame->showMenuScreenAndAddToHistory(page);
        scene.settle();
        // Called for its lookup; the returned title is not needed.
        page->getTitle();
        // P-01 exists in both stores, so each copy brings up the overwrite question and, after the
        // Yes, the success message.
        if (mode >= 2) {
            page->onPreset(0);
            scene.settle();
            scene.answer(true);
        }
    }
    g_globalConfig->setInternalPreset(false);
    // The title for the external store is looked up by a temporary page that is not shown.
    PresetsMenu(PresetsMenu::ModeManage).getTitle();
    g_globalConfig->setInternalPreset(true);
    auto* page = new PresetsMenu(PresetsMenu::ModeManage);
    g_menuFrame->showMenuScreenAndAddToHistory(page);
    scene.settle();
    page->onDelete();
    scene.settle();
    page->onPreset(0);
    scene.settle();
    // Answered with No, so that a preset is left to be loaded further down.
    scene.answer(false);
    // Called directly, without a press, for messages that the steps above do not bring up, such as
    // the one about an incompatible preset.
    PresetsMenu::showIncompatiblePresetMessage(QStringLiteral("x"));
    PresetsMenu::importPreset(QString(), QString());
    PresetsMenu::exportPreset(QString(), QString());
    page->onDirectory();
    scene.settle();
    page = new PresetsMenu(PresetsMenu::ModeLoad);
    g_menuFrame->showMenuScreenAndAddToHistory(page);
    scene.settle();
    page->onPreset(0);
    // The press has looked up the notice by now. The translator goes before the frames in which
    // the load runs, so lookups made there are not counted.
    QCoreApplication::removeTranslator(&german);
    scene.settle();
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QStringLiteral("; "))));
}

// Supplies the orientation and the scheme that the test fetches, one row for each variant of the
// picture.
void TestPresetsMenu::presetsPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

// The fullest page: 32 buttons, the store and folder buttons, the loaded preset green.
// In load mode, whose main buttons do not hang on whether the preset differs from
// its file.
void TestPresetsMenu::presetsPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    scene.mountStick();
    g_globalConfig->getDebugAttribute()->setValue(true);
    // Exactly the limit of 32, so each place in the columns is filled. The stick and the debug
    // setting above add the External and Directory buttons.
    QVERIFY(scene.storePresets(scene.internal(), presetNames(32)));
    g_configManager.load(QStringLiteral("P-10"), false);
    scene.open(PresetsMenu::ModeLoad);
    scene.menu.step(2);
    // Empty when the picture is in order, otherwise a description that becomes the failure text.
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

}

} // namespace PresetsMenuTest

using PresetsMenuTest::TestPresetsMenu;
// The using declaration lets the macro take the class by its plain name. The moc file is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QUILLON_TEST(TestPresetsMenu)
#include "tst_presetsmenu.moc"
