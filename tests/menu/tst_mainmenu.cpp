/*
 * Tests the main menu page over a fixture preset, a scripted device and a simulated USB stick
 * folder. A test first arranges settings and stick files, then opens the page, since the entries
 * are chosen when the page is built; a later change to the stick shows only after another build.
 * Taps then lead to other pages or to message pages, and the results are read back as page text,
 * history count, settings file text and recorded device calls. The global settings object and the
 * page registry are shared by the whole process, so they are reset around each test.
 */
#include "germanmisses.h"
#include "installeddevice.h"
#include "loudnesspagetest.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "client/ovlibmode.h"
#include "config/globalconfig.h"
#include "datamodel/attribute.h"
#include "hardware/hardwaresimulated.h"
#include "menu/debugmenu.h"
#include "menu/infomenu.h"
#include "menu/mainmenu.h"
#include "menu/menupageregistry.h"
#include "menu/presetmenu.h"
#include "menu/presetsmenu.h"
#include "menu/systemmenu.h"
#include "menu/viewmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuwindow.h"
#include "menubase/messagemenu.h"
#include "menubase/questionmenu.h"
#include "utility/writablepath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace MainMenuTest {

using Harness = TestSupport::MenuTestHarness;
using LoudnessPageTest::lines;
using TestSupport::MenuPageFixture;

// The button line that ends the expected page text of the main menu in entriesFollowTheState.
const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");

// The values of every global setting, put back when it goes: the tests edit the
// process's settings object.
class SettingsSnapshot
{
public:
    // Values are kept by position and without names, so restoring relies on getAttributes() giving
    // the same attributes in the same order both times.
    SettingsSnapshot()
    {
        for (Attribute* attribute : g_globalConfig->getAttributes())
            values << attribute->getAsString();
    }
    ~SettingsSnapshot()
    {
        const QList<Attribute*> attributes = g_globalConfig->getAttributes();
        // The double bound keeps both lists in range should their lengths differ; attributes
        // beyond the shorter one are then left as they are.
        for (qsizetype i = 0; i < attributes.size() && i < values.size(); ++i)
            attributes.at(i)->initByString(values.at(i));
    }
    // A copy would write the old values back a second time, at whatever moment it went out of
    // scope.
    SettingsSnapshot(const SettingsSnapshot&) = delete;
    SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;

private:
    QStringList values;
};

// The menu over a fixture preset and a scripted device, with the real pages
// registered. The frame shows the main menu unbuilt, as the meter's does not: the
// scene builds it by calling show() itself after every showing.
struct Scene
{
    // The comma expression initialises the frame before the fixture is constructed and then passes
    // on the menu itself. It works because menu is declared before fixture, and members are
    // initialised in the order of their declaration.
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , fixture((menu.frame()->init(), menu), QStringLiteral("references"))
    {
        registerMenuPages();
    }
    MainMenu* open()
    {
        // The pointer is kept because the tests go on using this page after another one has
        // covered it, and backToMainMenu() compares the active screen with it.
        page = new MainMenu;
        menu.frame()->showMenuWithMenuLock(page, false);
        menu.step(3);
        // The frame has only put the page up so far; without this call there would be no entries
        // to read or tap.
        build();
        return page;
    }
    void build()
    {
        // Besides building the entries, this call is where a pending reboot is carried out, so a
        // test that counts reboots must count before and after it.
        page->show();
        menu.step(2);
    }
    bool tapped(const QString& caption) { return LoudnessPageTest::tapped(menu, caption); }
    // Back from the page above, and the main menu built again. The preset editor asks
    // whether to save first.
    bool backToMainMenu()
    {
        // False means that a tap failed or that another page came up, so callers wrap this in
        // QVERIFY. The question is answered only if one is showing, which lets the same path serve
        // pages that close at once.
        if (!tapped(QStringLiteral("Back")))
            return false;
        if (dynamic_cast<QuestionMenu*>(menu.frame()->getActiveMenuScreen()) && !tapped(QStringLiteral("Yes")))
            return false;
        // Compares with the very page that open() made; a second main menu would not pass.
        if (menu.frame()->getActiveMenuScreen() != page)
            return false;
        build();
        return true;
    }
    // Counts whole entries of the call log that read exactly "reboot()"; a "restart()" is a
    // different entry and is not counted.
    int reboots() const { return int(installed.device.calls().count(QStringLiteral("reboot()"))); }
    QString messageText() const
    {
        // With no message page on top the placeholder is returned, so a failed comparison says
        // what was wrong instead of dereferencing null.
        auto* message = dynamic_cast<MessageMenu*>(menu.frame()->getActiveMenuScreen());
        return message ? message->getText() : QStringLiteral("(no message)");
    }

    // The order of these members matters: the fixture is built from the menu, and destruction runs
    // the other way round, so the menu outlives the fixture.
    Harness menu;
    MenuPageFixture fixture;
    InstalledDevice installed;
    // Null until open() has run; build() dereferences it, so open() must come first.
    MainMenu* page = nullptr;
};

bool makeStick()
{
    // mkpath also succeeds if the folder is already there, so calling this twice does no harm. It
    // fails if a plain file has taken the path.
    return QDir().mkpath(getUsbStickMountPath());
}

bool writeStickFile(const QString& relative, const QByteArray& bytes)
{
    const QString path = getUsbStickMountPath() + QLatin1Char('/') + relative;
    // The parent folders are made first, which creates the stick folder too if makeStick() was not
    // called.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && TestSupport::writeFile(path, bytes);
}

// Empty preset files until the internal folder of the orientation holds that many.
bool fillInternalPresets(int count)
{
    const QString folder = g_configManager.getInternalPresetPath(-1);
    // Numbering starts at the count already present: with 1 preset and a target of 32, i runs from
    // 1 to 31 and writes FILL001.XML to FILL031.XML, 31 files that bring the folder to 32.
    for (int i = g_configManager.getInternalPresetNames(-1).size(); i < count; ++i) {
        if (!TestSupport::writeFile(folder + QStringLiteral("FILL%1.XML").arg(i, 3, 10, QLatin1Char('0')), {}))
            return false;
    }
    // Counting again catches a folder that held more than the target from the start, in which case
    // the loop writes nothing and the result is false.
    return g_configManager.getInternalPresetNames(-1).size() == count;
}

// What kind of page that is, and the mode of a preset list.
QString kindOf(MenuScreen* page)
{
    // The mode goes into the text as its number, so that the rows can tell apart entries that open
    // the same class: "PresetsMenu 2" for import, "PresetsMenu 3" for export. A null page fails
    // every cast and ends as "none".
    if (auto* list = dynamic_cast<PresetsMenu*>(page))
        return QStringLiteral("PresetsMenu %1").arg(int(list->getMode()));
    if (dynamic_cast<MainMenu*>(page))
        return QStringLiteral("MainMenu");
    if (dynamic_cast<SystemMenu*>(page))
        return QStringLiteral("SystemMenu");
    if (dynamic_cast<PresetMenu*>(page))
        return QStringLiteral("PresetMenu");
    if (dynamic_cast<ViewMenu*>(page))
        return QStringLiteral("ViewMenu");
    if (dynamic_cast<InfoMenu*>(page))
        return QStringLiteral("InfoMenu");
    if (dynamic_cast<DebugMenu*>(page))
        return QStringLiteral("DebugMenu");
    return page ? QStringLiteral("other") : QStringLiteral("none");
}

// Qt Test runs the private slots as tests, feeding a slot from the one of the same name with
// _data, and calls init() and cleanup() around every data row. The snapshot therefore lives for
// one row, longer than the Scene that is local to the test.
class TestMainMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsSnapshot> settings;

private slots:
    void init();
    void cleanup();
    void entriesFollowTheState_data();
    void entriesFollowTheState();
    void entriesOpenTheirPages_data();
    void entriesOpenTheirPages();
    void exportWritesTheFileAndOffersItsImport();
    void importSavesAndRebootsAtTheNextShow();
    void importOfABadFileChangesNothing_data();
    void importOfABadFileChangesNothing();
    void exportThatCannotWriteSaysSo_data();
    void exportThatCannotWriteSaysSo();
    void exportOverALinkLeavesTheLinkedFileAlone();
    void frameShowsTheMainMenuUnbuilt();
    void everyTextOfThePageIsInTheGermanCatalogue();
    void mainMenuLaysOutCleanly_data();
    void mainMenuLaysOutCleanly();
};

void TestMainMenu::init()
{
    // Scene registers the real pages in its constructor, so the registry is emptied beforehand.
    MenuPages::clear();
    settings = std::make_unique<SettingsSnapshot>();
}

void TestMainMenu::cleanup()
{
    MenuPages::clear();
    // Destroying the snapshot puts the settings back. By now the test's Scene is gone, so no page
    // or fixture of that test sees the values change.
    settings.reset();
}

// Each row gives the state to arrange and then the entries expected in the two columns; an empty
// second list means that the stick column has no text at all.
void TestMainMenu::entriesFollowTheState_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("stick");
    QTest::addColumn<int>("presets");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<QString>("debug");
    QTest::addColumn<bool>("boardSetup");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    const QStringList plain{"System", "Preset Management", "Info"};
    const QStringList editable{"System", "Preset Management", "Edit Current Preset", "Edit Current View", "Info"};
    const QStringList withDebug{"System", "Preset Management", "Edit Current Preset", "Edit Current View", "Info",
                                "Debug Menu"};
    const QStringList stick{"Export Preset", "Import Preset", "Export System Settings"};
    const QStringList none;
    QTest::newRow("loaded, no stick") << "loaded" << false << 1 << false << "" << false << editable << none;
    QTest::newRow("DEFAULT") << "DEFAULT" << false << 1 << false << "" << false << plain << none;
    QTest::newRow("preset state 0") << "unreadable" << false << 1 << false << "" << false << plain << none;
    QTest::newRow("new preset") << "new" << false << 1 << false << "" << false << editable << none;
    QTest::newRow("stick") << "loaded" << true << 1 << false << "" << false << editable << stick;
    // The pair 31 and 32 brackets the limit: with 31 internal presets "Import Preset" is still
    // offered, with 32 it is gone while both export entries stay.
    QTest::newRow("31 presets") << "loaded" << true << 31 << false << "" << false << editable << stick;
    QTest::newRow("32 presets") << "loaded" << true << 32 << false << "" << false << editable
                                << QStringList{"Export Preset", "Export System Settings"};
    QTest::newRow("500 presets") << "loaded" << true << 500 << false << "" << false << editable
                                 << QStringList{"Export Preset", "Export System Settings"};
    QTest::newRow("export file") << "loaded" << true << 1 << true << "" << false << editable
                                 << stick + QStringList{"Import System Settings"};
    QTest::newRow("debug setting") << "loaded" << false << 1 << false << "setting" << false << withDebug << none;
    QTest::newRow("debug file in the working folder")
        << "loaded" << false << 1 << false << "work" << false << withDebug << none;
    QTest::newRow("debug file on the stick") << "loaded" << true << 1 << false << "stick" << false << withDebug << stick;
    // A folder with the marker's name brings up the debug entry just as a file does: what counts
    // is that the name exists.
    QTest::newRow("debug marker a folder") << "loaded" << true << 1 << false << "stick folder" << false << withDebug
                                           << stick;
    QTest::newRow("board set-up file") << "loaded" << true << 1 << false << "" << true
                                       << editable + QStringList{"Board Setup"} << stick;
    // The stick column appears although a plain file sits at the mount path. Here the stick flag
    // is false, since makeStick() would claim that path for a folder. What the export then says is
    // tested in exportThatCannotWriteSaysSo.
    QTest::newRow("stick folder a file") << "loaded" << false << 1 << false << "stick is a file" << false << editable
                                         << stick;
    QTest::newRow("export file a folder") << "loaded" << true << 1 << false << "export folder" << false << editable
                                          << stick + QStringList{"Import System Settings"};
}

// A first column of the page's own, a second one of the stick's; "debug" also names
// the odd things the stick may hold.
void TestMainMenu::entriesFollowTheState()
{
    QFETCH(QString, preset);
    QFETCH(bool, stick);
    QFETCH(int, presets);
    QFETCH(bool, exported);
    QFETCH(QString, debug);
    QFETCH(bool, boardSetup);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    if (preset == QLatin1String("DEFAULT"))
        g_configManager.load(preset, false);
    // The file has to exist only while it is being loaded. It is removed again so that the folder
    // is back at the one preset that fillInternalPresets(1) expects; with BROKEN.XML left there
    // the count would be off.
    if (preset == QLatin1String("unreadable")) {
        const QString broken = g_configManager.getInternalPresetPath(-1) + QStringLiteral("BROKEN.XML");
        QVERIFY(TestSupport::writeFile(broken, "\x01\x02 no preset"));
        g_configManager.load(QStringLiteral("BROKEN"), false);
        QVERIFY(QFile::remove(broken));
        QCOMPARE(g_configManager.getPresetState(), 0);
    }
    if (preset == QLatin1String("new"))
        g_configManager.createNewPresetName();
    // Comes after the preset cases above, because the count includes whatever those have left in
    // the internal folder.
    QVERIFY(fillInternalPresets(presets));
    if (stick)
        QVERIFY(makeStick());
    if (exported)
        QVERIFY(writeStickFile(QStringLiteral("qor/global-preset.xml"), "<GlobalConfig/>"));
    if (debug == QLatin1String("setting"))
        g_globalConfig->setDebug(true);
    if (debug == QLatin1String("work"))
        QVERIFY(TestSupport::writeFile(QDir::current().absoluteFilePath(QStringLiteral("qor-debug.txt")), {}));
    if (debug == QLatin1String("stick"))
        QVERIFY(writeStickFile(QStringLiteral("qor-debug.txt"), {}));
    if (debug == QLatin1String("stick folder"))
        QVERIFY(QDir().mkpath(getUsbStickMountPath() + QStringLiteral("/qor-debug.txt")));
    if (debug == QLatin1String("stick is a file"))
        QVERIFY(TestSupport::writeFile(getUsbStickMountPath(), "not a folder"));
    if (debug == QLatin1String("export folder"))
        QVERIFY(QDir().mkpath(getGlobalExportFilename()));
    if (boardSetup)
        QVERIFY(writeStickFile(QStringLiteral("qor-board-setup.txt"), {}));
    // Opened last: the entries are fixed when the page is built, so anything arranged later would
    // not show.
    scene.open();
    // The expected text starts with an empty line, then come the first column's entries and the
    // buttons. Whole texts are compared, so an extra entry or a changed order fails as well.
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines(QStringList{QString()} + first + QStringList{Buttons}));
    QUILLON_COMPARE_TEXT(Harness::detailText(), second.isEmpty() ? QString() : lines(second));
    QVERIFY(Harness::layoutFaults().isEmpty());
}

// The second column is what kindOf() returns after the tap. "Board Setup" expects "MainMenu"
// because it opens no page of its own in this test.
void TestMainMenu::entriesOpenTheirPages_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("opened");
    QTest::newRow("System") << "System" << "SystemMenu";
    QTest::newRow("Preset Management") << "Preset Management" << "PresetsMenu 0";
    QTest::newRow("Edit Current Preset") << "Edit Current Preset" << "PresetMenu";
    QTest::newRow("Edit Current View") << "Edit Current View" << "ViewMenu";
    QTest::newRow("Info") << "Info" << "InfoMenu";
    QTest::newRow("Debug Menu") << "Debug Menu" << "DebugMenu";
    QTest::newRow("Board Setup") << "Board Setup" << "MainMenu";
    QTest::newRow("Export Preset") << "Export Preset" << "PresetsMenu 3";
    QTest::newRow("Import Preset") << "Import Preset" << "PresetsMenu 2";
}

// Each page goes onto the history, and Back comes back to the main menu.
void TestMainMenu::entriesOpenTheirPages()
{
    QFETCH(QString, entry);
    QFETCH(QString, opened);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // The stick and its two marker files are there for every row, so that each entry named in the
    // rows is on the page to be tapped.
    QVERIFY(makeStick());
    QVERIFY(writeStickFile(QStringLiteral("qor-board-setup.txt"), {}));
    QVERIFY(writeStickFile(QStringLiteral("qor-debug.txt"), {}));
    scene.open();
    QVERIFY(scene.tapped(entry));
    QCOMPARE(kindOf(scene.menu.frame()->getActiveMenuScreen()), opened);
    // No page was pushed, so the history still holds just the main menu and there is nothing to go
    // back from.
    if (opened == QLatin1String("MainMenu")) {
        QCOMPARE(scene.menu.frame()->getHistoryCount(), 1);
        return;
    }
    // Two pages: the main menu and the one opened over it.
    QCOMPARE(scene.menu.frame()->getHistoryCount(), 2);
    QVERIFY2(scene.backToMainMenu(), qPrintable(Harness::pageText()));
    QCOMPARE(scene.menu.frame()->getHistoryCount(), 1);
    // The entry may be in either column, so both texts are searched; finding it shows that the
    // main menu was built again after Back.
    QVERIFY((Harness::pageText() + Harness::detailText()).contains(entry));
}

void TestMainMenu::exportWritesTheFileAndOffersItsImport()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(makeStick());
    scene.open();
    // Checked before the export, so that the entry found at the end can only come from the file
    // written in between.
    QVERIFY(!Harness::detailText().contains(QStringLiteral("Import System Settings")));
    QVERIFY(scene.tapped(QStringLiteral("Export System Settings")));
    QCOMPARE(scene.messageText(), QStringLiteral("System Preset Export successful"));
    const QString file = getGlobalExportFilename();
    // Pins the export path to the simulated stick under the working folder, so a test run does not
    // write to a real stick.
    QCOMPARE(QFileInfo(file).absoluteFilePath(),
             QDir::current().absoluteFilePath(QStringLiteral("usb-stick-simulated/qor/global-preset.xml")));
    QVERIFY(TestSupport::readFile(file).contains("<GlobalConfig>"));
    QProcess lint;
    // An outside check that the file is well-formed XML. Where xmllint is not installed the
    // process does not start, and this part is skipped without failing the test.
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
    if (lint.waitForStarted()) {
        QVERIFY(lint.waitForFinished());
        QCOMPARE(lint.exitCode(), 0);
    }
    QVERIFY(scene.backToMainMenu());
    QUILLON_COMPARE_TEXT(Harness::detailText(), lines({"Export Preset", "Import Preset", "Export System Settings",
                                                       "Import System Settings"}));
    // Neither the export nor the second build of the page may have asked for a reboot.
    QCOMPARE(scene.reboots(), 0);
}

// The running settings take the file's values and the settings file has them before the
// reboot, which waits for the page's next showing; the save itself never reboots.
void TestMainMenu::importSavesAndRebootsAtTheNextShow()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(makeStick());
    scene.open();
    QVERIFY(scene.tapped(QStringLiteral("Export System Settings")));
    QVERIFY(scene.backToMainMenu());
    // The file was exported while the routing was OutputRoutingLoopThrough. Changing it now makes
    // the running value differ from the file, so finding the old value later proves that the
    // import applied it.
    g_globalConfig->getOutputRoutingAttribute()->setValue(OutputRoutingIndividual);
    // The settings file must hold the changed value too; otherwise it could still contain
    // OutputRoutingLoopThrough from earlier, and the check of its text would pass without the
    // import saving anything.
    QVERIFY(g_globalConfig->save(false));
    // Modal, so that only the import saves.
    g_isModalDialog = true;
    // The result is kept and verified only after the flag is cleared. QVERIFY returns from the
    // function on failure, which would leave the modal flag set for the tests that follow.
    const bool tapped = scene.tapped(QStringLiteral("Import System Settings"));
    g_isModalDialog = false;
    QVERIFY(tapped);
    QCOMPARE(scene.messageText(), QStringLiteral("System Preset Import successful\nPress Back to reboot"));
    QCOMPARE(g_globalConfig->getOutputRouting(), OutputRoutingLoopThrough);
    QVERIFY(scene.fixture.globalText().contains(QStringLiteral("<OutputRouting>OutputRoutingLoopThrough<")));
    // At this point the import is done and saved, but the reboot is only noted; the count stays 0
    // while the message is showing.
    QVERIFY(scene.page->isRebootPending());
    QCOMPARE(scene.reboots(), 0);
    QVERIFY(!scene.installed.device.calls().contains(QStringLiteral("restart()")));
    // Going back calls the page's show() again, and that carries out the one pending reboot.
    QVERIFY(scene.backToMainMenu());
    QCOMPARE(scene.reboots(), 1);
}

void TestMainMenu::importOfABadFileChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("corrupt") << "corrupt";
    QTest::newRow("binary") << "binary";
    QTest::newRow("10 MiB") << "large";
    QTest::newRow("folder") << "folder";
}

void TestMainMenu::importOfABadFileChangesNothing()
{
    QFETCH(QString, kind);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(makeStick());
    scene.open();
    // A real export supplies the good bytes from which the damaged files are made. The file is
    // then removed, and that alone is the "missing" case.
    QVERIFY(scene.tapped(QStringLiteral("Export System Settings")));
    QVERIFY(scene.backToMainMenu());
    const QString file = getGlobalExportFilename();
    const QByteArray good = TestSupport::readFile(file);
    QVERIFY(QFile::remove(file));
    if (kind == QLatin1String("corrupt"))
        QVERIFY(TestSupport::writeFile(file, good.left(good.size() / 2)));
    if (kind == QLatin1String("binary")) {
        // The bytes differ from run to run, so a failure of this row may not repeat with the same
        // content.
        QByteArray noise(4096, '\0');
        for (char& byte : noise)
            byte = char(QRandomGenerator::global()->bounded(256));
        QVERIFY(TestSupport::writeFile(file, noise));
    }
    if (kind == QLatin1String("large"))
        QVERIFY(TestSupport::writeFile(file, good.left(good.indexOf("</GlobalConfig>")) + QByteArray(10 << 20, 'x')));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(file));
    // The file holds another value than the running settings and the settings file.
    g_globalConfig->getOutputRoutingAttribute()->setValue(OutputRoutingIndividual);
    QVERIFY(g_globalConfig->save(false));
    // Taken after the save and compared at the end, so a single changed byte in the settings file
    // fails the test.
    const QByteArray before = scene.fixture.globalText().toUtf8();
    // Calls the handler directly, so the import runs whether or not the page would offer its entry
    // for this state.
    scene.page->onImportSystemPreset();
    scene.menu.step(3);
    QCOMPARE(scene.messageText(), QStringLiteral("System Preset Import failed"));
    QCOMPARE(g_globalConfig->getOutputRouting(), OutputRoutingIndividual);
    QVERIFY(!scene.page->isRebootPending());
    // The page is built again before reboots are counted, because a wrongly pending reboot would
    // only be carried out then.
    QVERIFY(scene.backToMainMenu());
    QCOMPARE(scene.fixture.globalText().toUtf8(), before);
    QCOMPARE(scene.reboots(), 0);
}

void TestMainMenu::exportThatCannotWriteSaysSo_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("reason");
    QTest::newRow("stick folder a file") << "stick" << "No USB stick present.";
    // Here the page is built with the stick present, so the export entry is still there to be
    // tapped after the folder has gone.
    QTest::newRow("stick pulled after the page was built") << "pulled" << "No USB stick present.";
    QTest::newRow("read-only stick") << "read-only" << "USB stick is read-only";
    QTest::newRow("qor folder a file") << "qor" << "No folder on the USB stick: qor";
    QTest::newRow("qor folder a link off the stick") << "qor link" << "No folder on the USB stick: qor";
    // The reason is the system's own error text, which depends on the platform and locale, so it
    // is asked for at run time and not written out.
    QTest::newRow("export file a folder") << "export" << QString::fromLocal8Bit(strerror(EISDIR));
}

// The failure and its reason are shown; nothing is written, neither on the stick nor in
// the user's state folder that stands in for an unwritable working folder, and a pulled
// stick is not made anew.
void TestMainMenu::exportThatCannotWriteSaysSo()
{
    QFETCH(QString, blocker);
    QFETCH(QString, reason);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    const QString stick = getUsbStickMountPath();
    const QString elsewhere = QDir::current().absoluteFilePath(QStringLiteral("elsewhere"));
    const QString fallback = userStateFolder() + QStringLiteral("/usb-stick-simulated");
    // The fallback must be absent beforehand, or its absence at the end would prove nothing about
    // this export.
    QVERIFY(!QFileInfo::exists(fallback));
    if (blocker == QLatin1String("stick"))
        QVERIFY(TestSupport::writeFile(stick, "not a folder"));
    else
        QVERIFY(makeStick());
    if (blocker == QLatin1String("read-only"))
        QCOMPARE(::chmod(QFile::encodeName(stick).constData(), 0555), 0);
    // Gives write permission back on every way out, including the early return of a failed check,
    // since files cannot be removed from a folder without it. In the "pulled" row the path is gone
    // and the call simply fails, which is ignored.
    const auto writable = qScopeGuard([&stick] { ::chmod(QFile::encodeName(stick).constData(), 0755); });
    if (blocker == QLatin1String("qor"))
        QVERIFY(writeStickFile(QStringLiteral("qor"), "not a folder"));
    if (blocker == QLatin1String("qor link")) {
        // The link leads to a folder outside the stick. An export that followed it would leave a
        // file in there, which the check of the folder's entries would show.
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::link(elsewhere, stick + QStringLiteral("/qor")));
    }
    if (blocker == QLatin1String("export"))
        QVERIFY(QDir().mkpath(getGlobalExportFilename()));
    scene.open();
    if (blocker == QLatin1String("pulled"))
        QVERIFY(QDir(stick).removeRecursively());
    QVERIFY(scene.tapped(QStringLiteral("Export System Settings")));
    QCOMPARE(scene.messageText(), QStringLiteral("System Preset Export failed\n") + reason);
    // isFile() and not exists(), because in the "export" row a folder of that name is there and
    // has to stay.
    QVERIFY(!QFileInfo(getGlobalExportFilename()).isFile());
    QCOMPARE(QFileInfo::exists(stick), blocker != QLatin1String("pulled"));
    QVERIFY(!QFileInfo::exists(fallback));
    // In the rows that never create this folder the list of a missing folder is empty as well, so
    // one check serves all of them.
    QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(scene.backToMainMenu());
}

// A link in the export file's place is replaced; the file it named keeps its bytes.
void TestMainMenu::exportOverALinkLeavesTheLinkedFileAlone()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // Only the folder that takes the export is made here; the export file's own name is left free
    // for the link.
    QVERIFY(QDir().mkpath(getUsbStickPathWithoutOvSuffix()));
    const QString users = QDir::current().absoluteFilePath(QStringLiteral("users-own-settings.xml"));
    const QByteArray usersBytes("<mine>not to be touched</mine>\n");
    QVERIFY(TestSupport::writeFile(users, usersBytes));
    QVERIFY(QFile::link(users, getGlobalExportFilename()));
    scene.open();
    QVERIFY(scene.tapped(QStringLiteral("Export System Settings")));
    QCOMPARE(scene.messageText(), QStringLiteral("System Preset Export successful"));
    QCOMPARE(TestSupport::readFile(users), usersBytes);
    const QFileInfo exported(getGlobalExportFilename());
    // isFile() looks through a link to its target, so it would be true for the old link as well;
    // isSymLink() is what shows that the link was replaced.
    QVERIFY(!exported.isSymLink() && exported.isFile());
    QVERIFY(TestSupport::readFile(exported.filePath()).contains("<GlobalConfig>"));
}

// The meter's own frame gives the main menu no title and does not build it.
void TestMainMenu::frameShowsTheMainMenuUnbuilt()
{
    Scene scene;
    // Does not use Scene::open(), which would build the page; scene.page stays null, so the Scene
    // helpers that need it cannot be used here.
    auto* page = new MainMenu;
    QVERIFY(MenuPages::isMainMenu(page));
    scene.menu.frame()->showMenuWithMenuLock(page, false);
    scene.menu.step(3);
    QCOMPARE(scene.menu.frame()->getMenuWindow()->getTitle(), QString());
    // No content and no "System" entry: the frame has shown the page but nothing has called its
    // show().
    QVERIFY(!page->getMainContent());
    QVERIFY(!scene.menu.find(QStringLiteral("System")));
    QCOMPARE(page->getTitle(), QStringLiteral("Main Menu"));
    QCOMPARE(page->getHelpName(), QStringLiteral("MainMenu"));
}

void TestMainMenu::everyTextOfThePageIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(makeStick());
    QVERIFY(writeStickFile(QStringLiteral("qor-board-setup.txt"), {}));
    g_globalConfig->setDebug(true);
    // Installed before the page is opened, so that the captions made while building pass through
    // the translator and misses are collected.
    QVERIFY(QCoreApplication::installTranslator(&german));
    MainMenu* page = scene.open();
    // Called only for its text: the frame gives the main menu no title, so nothing else in this
    // test is sure to look it up.
    page->getTitle();
    // The handlers run in an order that brings up the different messages: an export that writes
    // the file, an import with the file there, an import after its removal, and an export with a
    // plain file in the stick's place.
    page->onExportSystemPreset();
    page->onImportSystemPreset();
    // This succeeds only if the export above really wrote the file, so it also confirms that the
    // success path was taken.
    QVERIFY(QFile::remove(getGlobalExportFilename()));
    page->onImportSystemPreset();
    QVERIFY(QDir(getUsbStickMountPath()).removeRecursively());
    QVERIFY(TestSupport::writeFile(getUsbStickMountPath(), "not a folder"));
    page->onExportSystemPreset();
    scene.menu.step(3);
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QStringLiteral(", "))));
}

void TestMainMenu::mainMenuLaysOutCleanly_data()
{
    // The harness supplies the rows; they carry the orientation and the colour scheme as int,
    // which the test casts back to the enums.
    Harness::addVariantRows();
}

// Every entry of both columns.
void TestMainMenu::mainMenuLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.fixture.isLoaded());
    QVERIFY(makeStick());
    QVERIFY(writeStickFile(QStringLiteral("qor-board-setup.txt"), {}));
    // The mere presence of the file brings up "Import System Settings", the last entry of the
    // stick column; the debug setting and the board set-up file complete the first column.
    QVERIFY(writeStickFile(QStringLiteral("qor/global-preset.xml"), "<GlobalConfig/>"));
    g_globalConfig->setDebug(true);
    scene.open();
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace MainMenuTest

using MainMenuTest::TestMainMenu;
// Q_OBJECT is used in a class defined in a .cpp file, so the code that moc generates for it has to
// be included at the end, after the class definition.
QUILLON_TEST(TestMainMenu)
#include "tst_mainmenu.moc"
