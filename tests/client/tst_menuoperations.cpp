/*
 * Exercises the menu operations of the plug-in object, ShowMenu(), ShowInstrumentEdit() and
 * GetCurrentHelpPage(), over a real menu frame. Most tests start a RunningClient for the menu
 * view, fill the history with numbered HelpPage objects, make one call and then compare the page
 * titles, the modal flag, the preset file and the calls recorded by the host. Page changes are
 * queued, so runFrame() usually has to follow a call before its effect is checked. Page makers and
 * the menu lock are process-wide; the scope structs are declared before the client so that they
 * reset them after it is gone.
 */
#include "audiogroupfixture.h"
#include "runningclient.h"
#include "simulatedstick.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "updatestub.h"

#include "client/presetlocker.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "datamodel/boolattribute.h"
#include "instrument/buttonsconfig.h"
#include "instrument/ituchartrecorderinstrument.h"
#include "menu/systemmenu.h"
#include "menu/updatemenu.h"
#include "menu/updatethread.h"
#include "menubase/menuframe.h"
#include "menubase/menuwindow.h"
#include "menubase/menutoolbar.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace MenuOperationsTest {

using namespace NSInstruments;

namespace {

// A page with a help name, a help folder and a field that may have the focus.
class HelpPage : public MenuScreen
{
public:
    explicit HelpPage(const QString& name, const QString& fieldName = QStringLiteral("Field"))
        : name(name)
    {
        // The second argument becomes the help name of the field: "Gain" on page "2" leads to
        // "pages/2/Gain.html" in helpPage().
        field.init(nullptr, fieldName, QStringLiteral("Field"), false);
    }

    void show() override
    {
        createMainAndDetailContent(true);
        setMainSubtitle(name);
        startLocalToolbarAdd();
        finishContent();
    }
    // Title, help name and help folder all come from the same name, so page "2" has the help file
    // "pages/2/2.html".
    QString getTitle() override { return name; }
    QString getHelpName() override { return name; }
    QString getHelpPath() override { return QStringLiteral("pages/") + name; }

    QString name;
    // Public so that helpPage() can give it the focus.
    BoolAttribute field;
};

// An instrument the non-audio group offers, with a settings page of its own.
class PagedInstrument : public StubInstrument
{
public:
    // The fixed object name is the one instrumentEdit() selects by, alone or followed by
    // "#Button".
    explicit PagedInstrument(InstrumentGroup* group)
        : StubInstrument(QStringLiteral("TimecodeReaderInstrument"), group)
    {
    }
    MenuScreen* createMenu() override { return new HelpPage(QStringLiteral("Timecode")); }
};

// A non-audio group with a settings page.
class PagedGroup : public NonAudioGroup
{
public:
    // The object name is read when the page is made, so a name set after construction counts:
    // "PAGED" gives the title "Group PAGED".
    MenuScreen* createMenu() override { return new HelpPage(QStringLiteral("Group ") + getObjectName()); }
};

// Gives an empty string both without a frame and without an active page, so it can be called in
// either state.
QString activeTitle()
{
    MenuScreen* page = g_menuFrame ? g_menuFrame->getActiveMenuScreen() : nullptr;
    return page ? page->getTitle() : QString();
}

// Oldest page first, the active one last. Unlike activeTitle() it needs an existing g_menuFrame.
QStringList historyTitles()
{
    QStringList titles;
    for (int i = 0; i < g_menuFrame->getHistoryCount(); ++i)
        titles << g_menuFrame->getHistoryPage(i)->getTitle();
    return titles;
}

void clearHistory()
{
    // Ends only because each call takes one page off the history.
    while (g_menuFrame->getHistoryCount() > 0)
        g_menuFrame->deleteLastMenu();
}

// Replaces the history by pages "1" ... "count".
void openPages(int count)
{
    // Removes pages the start may have opened, so that the history holds exactly the numbered
    // ones.
    clearHistory();
    // Hands each page to the frame and leaves page "count" active. Nothing is drawn yet: the pages
    // wait for runFrame(), which audioGroupPage() relies on.
    for (int i = 1; i <= count; ++i)
        g_menuFrame->showMenuScreenAndAddToHistory(new HelpPage(QString::number(i)));
}

// One frame: the queued page changes run.
void runFrame(RunningClient& running)
{
    running.screen()->onIdle();
}

PagedInstrument* addPagedInstrument()
{
    // Held until the function returns, covering both the search for the group and the change to
    // it.
    const PresetLocker locker;
    InstrumentGroup* status = groupNamed(QStringLiteral("STATUS"));
    auto* instrument = new PagedInstrument(status);
    instrument->addTestAction(QStringLiteral("Reset"));
    status->addInstrument(instrument);
    return instrument;
}

// Forgets the page makers and the menu lock the tests registered.
struct PageMakersScope
{
    ~PageMakersScope()
    {
        // The makers are global and one tab opener refers to a local list of its test; left
        // registered, it would point to a list that no longer exists.
        MenuPages::clear();
        // A lock left on would put the PIN page in front of pages opened by later tests.
        g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPinOff);
    }
};

// A main menu for the start's preset load to end the menu view on, so that the screen's
// instruments are not shown there.
struct MainMenuScope : PageMakersScope
{
    // Needed during the start, so an object of this type has to be declared before the
    // RunningClient.
    MainMenuScope() { MenuPages::setMainMenuMaker([] { return new HelpPage(QStringLiteral("Main")); }); }
};

} // namespace

// The menu operations of the plug-in object in the menu view, over its real menu frame.
class TestMenuOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closeAndBack_data();
    void closeAndBack();
    void systemPagesAreModal_data();
    void systemPagesAreModal();
    void systemMenusOpenTheirTab_data();
    void systemMenusOpenTheirTab();
    void audioGroupPage_data();
    void audioGroupPage();
    void instrumentEdit_data();
    void instrumentEdit();
    void instrumentEditWithoutFrame();
    void instrumentEditWithoutPage();
    void helpPage_data();
    void helpPage();
    void nothingWithoutApplication();
    void systemMenuTakesARunningUpdatePage();
};

void TestMenuOperations::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestMenuOperations::closeAndBack_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("closeId");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("pagesAfter");
    QTest::addColumn<bool>("modalAfter");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("calls");
    const QStringList none;
    // The host is told to refresh 0 when changes are dropped and 1 when they were saved, as the
    // rows below show.
    const QStringList reloadOwn{"ForceInstrumentRefresh(0)"};
    const QStringList reportSaved{"ForceInstrumentRefresh(1)"};
    // Going back from an open menu stops at two pages: 3 becomes 2, and 2 stays 2.
    QTest::newRow("open menu, back with two pages") << -1 << 2 << 2 << true << 2 << true << false << none;
    QTest::newRow("open menu, back with three pages") << -1 << 2 << 3 << true << 2 << true << false << none;
    // For the audio group the limit is one page: 2 becomes 1, and 1 stays 1. The call returns true
    // even when there is nothing to take off.
    QTest::newRow("audio group, back with two pages") << 2 << 2 << 2 << true << 1 << true << false << none;
    QTest::newRow("audio group, back with one page") << 2 << 2 << 1 << true << 1 << true << false << none;
    // Saving empties the history, ends the modal state and writes the preset.
    QTest::newRow("open menu, save") << -1 << 0 << 3 << true << 0 << false << true << reportSaved;
    QTest::newRow("open menu, discard") << -1 << 1 << 3 << true << 2 << false << false << reloadOwn;
    // With an open menu a missing close id acts exactly like discard, leaving two pages and saving
    // nothing.
    QTest::newRow("open menu, no close id") << -1 << -1 << 3 << true << 2 << false << false << reloadOwn;
    // Discarding in the audio group empties the history, whereas the same close id leaves two
    // pages with an open menu.
    QTest::newRow("audio group, discard") << 2 << 1 << 3 << true << 0 << false << false << reloadOwn;
    // From here on the menu or close id is refused: all three pages stay, the modal flag stays set
    // and the host hears nothing.
    QTest::newRow("menu 0") << 0 << -1 << 3 << false << 3 << true << false << none;
    QTest::newRow("menu 7") << 7 << -1 << 3 << false << 3 << true << false << none;
    QTest::newRow("menu 9") << 9 << 0 << 3 << false << 3 << true << false << none;
    QTest::newRow("close id 3") << -1 << 3 << 3 << false << 3 << true << false << none;
    QTest::newRow("close id -2") << 2 << -2 << 3 << false << 3 << true << false << none;
}

// The preset file is removed first: only a save writes it again.
void TestMenuOperations::closeAndBack()
{
    QFETCH(int, menu);
    QFETCH(int, closeId);
    QFETCH(int, pages);
    QFETCH(bool, result);
    QFETCH(int, pagesAfter);
    QFETCH(bool, modalAfter);
    QFETCH(bool, saved);
    QFETCH(QStringList, calls);
    RunningClient running(1);
    QVERIFY(running.isRunning());
    openPages(pages);
    runFrame(running);
    // Set by hand, so that a row expecting false proves that the call cleared it.
    g_isModalDialog = true;
    QVERIFY(QFile::remove(running.preset()));
    // Forgets the calls of the start, which would otherwise be counted with those of ShowMenu().
    running.host.calls.clear();

    // The casts let a row pass numbers that ShowMenu() has to turn down, such as menu 9 or close
    // id -2.
    QCOMPARE(running.client.ShowMenu(enMenu(menu), enCloseId(closeId), nullptr), result);
    runFrame(running);
    QCOMPARE(g_menuFrame->getHistoryCount(), pagesAfter);
    QCOMPARE(g_isModalDialog, modalAfter);
    QCOMPARE(QFile::exists(running.preset()), saved);
    QCOMPARE(running.host.callsOf(QStringLiteral("ForceInstrumentRefresh")), calls);
}

void TestMenuOperations::systemPagesAreModal_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<bool>("makers");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("general") << 3 << true << false << QStringList{"System"} << QStringList{"General"};
    QTest::newRow("audio") << 4 << true << false << QStringList{"System"} << QStringList{"Audio"};
    QTest::newRow("monitoring") << 5 << true << false << QStringList{"System"} << QStringList{"Monitoring"};
    QTest::newRow("special") << 6 << true << false << QStringList{"System"} << QStringList{"Special"};
    QTest::newRow("info") << 8 << true << false << QStringList{"Info"} << QStringList{};
    // With the lock on, the information page is in the history but the PIN page lies above it.
    QTest::newRow("info behind the menu lock") << 8 << true << true << QStringList{"Info", "Lock"} << QStringList{};
    // The start registers the real system page, whose tab the host cannot see here.
    QTest::newRow("system page of the start") << 4 << false << false << QStringList{"System"} << QStringList{};
    // The start registers the real information page.
    QTest::newRow("info page of the start") << 8 << false << false << QStringList{"Info"} << QStringList{};
}

// The pages shown before are deleted, and the modal flag holds back the host's update.
void TestMenuOperations::systemPagesAreModal()
{
    QFETCH(int, menu);
    QFETCH(bool, makers);
    QFETCH(bool, locked);
    QFETCH(QStringList, history);
    QFETCH(QStringList, tabs);
    // Declared before the client, hence destroyed after it: the makers stay registered as long as
    // the application runs.
    const PageMakersScope scope;
    RunningClient running(1);
    QVERIFY(running.isRunning());
    QStringList opened;
    // Replaced after the start because the start registers makers of its own. Without this step
    // the real pages open.
    if (makers) {
        MenuPages::setSystemMenuMaker([](bool) { return new HelpPage(QStringLiteral("System")); });
        MenuPages::setSystemTabOpener([&opened](MenuScreen* page, MenuPages::SystemTab tab) {
            // Indexed by the tab's numeric value, so the order must follow the enumeration and the
            // value must lie between 0 and 3.
            static const char* const names[] = {"General", "Audio", "Monitoring", "Special"};
            // The page must already be the active one when its tab is opened. On failure only the
            // lambda returns, so the tab is not recorded either.
            QCOMPARE(page, g_menuFrame->getActiveMenuScreen());
            opened << QString::fromLatin1(names[tab]);
        });
        MenuPages::setInfoMenuMaker([] { return new HelpPage(QStringLiteral("Info")); });
        MenuPages::setMenuLockMenuMaker([] { return new HelpPage(QStringLiteral("Lock")); });
    }
    g_globalConfig->getMenuLockPinAttribute()->setValue(locked ? MenuLockPin6087 : MenuLockPinOff);
    // Two pages that must disappear; the expected histories contain neither "1" nor "2".
    openPages(2);
    runFrame(running);

    QVERIFY(running.client.ShowMenu(enMenu(menu), CloseNone, nullptr));
    runFrame(running);
    QCOMPARE(historyTitles(), history);
    QCOMPARE(opened, tabs);
    QVERIFY(g_isModalDialog);

    // Also proves that a preset file existed, so the check after the update can tell a held-back
    // save from one that never had a target.
    QVERIFY(QFile::remove(running.preset()));
    running.host.calls.clear();
    OvLibMode::emitUpdate();
    QVERIFY(!QFile::exists(running.preset()));
    QCOMPARE(running.host.calls, QStringList());
}

void TestMenuOperations::systemMenusOpenTheirTab_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("tab");
    // The left number is the host's menu id, the right one the tab of the real page; the two
    // counts are independent, hence the explicit table.
    QTest::newRow("general") << 3 << int(SystemMenu::TabGeneral);
    QTest::newRow("audio") << 4 << int(SystemMenu::TabAudio);
    QTest::newRow("monitoring") << 5 << int(SystemMenu::TabMonitoring);
    QTest::newRow("special") << 6 << int(SystemMenu::TabSpecial);
}

// The real system page on the host's tab, alone in the history and with no PIN asked
// although a menu lock is set.
void TestMenuOperations::systemMenusOpenTheirTab()
{
    QFETCH(int, menu);
    QFETCH(int, tab);
    const PageMakersScope scope;
    RunningClient running(1);
    QVERIFY(running.isRunning());
    // Set after the start and before the call, so a PIN page would appear if these menus asked for
    // one.
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPin6087);
    openPages(2);
    runFrame(running);

    QVERIFY(running.client.ShowMenu(enMenu(menu), CloseNone, nullptr));
    for (int frame = 0; frame < 3; ++frame)
        runFrame(running);
    // The cast gives null if any other page, such as the PIN page, is in front.
    auto* page = dynamic_cast<SystemMenu*>(g_menuFrame->getActiveMenuScreen());
    QVERIFY(page);
    QCOMPARE(page->getCurrentTab(), tab);
    QCOMPARE(g_menuFrame->getHistoryCount(), 1);
    // Finds the selected button by walking the toolbar; hidden buttons and children of other types
    // are skipped.
    MenuButton* selected = nullptr;
    for (int i = 0; i < g_menuFrame->getLocalToolbar()->getChildCount(); ++i) {
        auto* button = dynamic_cast<MenuButton*>(g_menuFrame->getLocalToolbar()->getChild(i));
        if (button && button->isVisible() && button->isSelected())
            selected = button;
    }
    QVERIFY(selected);
    // The help name follows the selected button: a text of "General" would have to give
    // "SystemGeneralMenu".
    QCOMPARE(page->getHelpName(), QStringLiteral("System") + selected->getText() + QStringLiteral("Menu"));
}

void TestMenuOperations::audioGroupPage_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("shown");
    QTest::newRow("group with a page") << "PAGED" << true << "Group PAGED";
    QTest::newRow("audio group") << "MAIN" << true << "Audio Group";
    // An unknown or null group still counts as handled: ShowMenu() returns true and the old pages
    // go, but no page takes their place.
    QTest::newRow("unknown group") << "NONE" << true << "";
    QTest::newRow("null name") << "" << false << "";
}

void TestMenuOperations::audioGroupPage()
{
    QFETCH(QString, group);
    QFETCH(bool, named);
    QFETCH(QString, shown);
    RunningClient running(1);
    QVERIFY(running.isRunning());
    {
        // The block releases the lock before the client is called below.
        const PresetLocker locker;
        auto* paged = new PagedGroup;
        paged->setObjectName(QStringLiteral("PAGED"));
        g_configManager.addInstrumentGroup(paged);
    }
    openPages(2);
    // Starts from false, so the later check shows that the call itself set the flag.
    g_isModalDialog = false;

    // The null row passes no string at all instead of an empty one.
    QVERIFY(running.client.ShowMenu(MenuAudioGroup, CloseNone, named ? &group : nullptr));
    runFrame(running);
    QVERIFY(g_isModalDialog);
    QCOMPARE(g_menuFrame->getHistoryCount(), shown.isEmpty() ? 0 : 1);
    QCOMPARE(activeTitle(), shown);
    // The pages taken off were still waiting to be shown: none of them is drawn later.
    const QString drawn = g_menuFrame->getMenuWindow()->getTitle();
    QVERIFY2(drawn != QLatin1String("1") && drawn != QLatin1String("2"), qPrintable(drawn));
}

void TestMenuOperations::instrumentEdit_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("buttonsShown");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("history");
    // History of a refused edit: all three pages remain.
    const QStringList untouched{"1", "2", "3"};
    // Pages "2" and "3" make way for the instrument's own page; page "1" stays underneath.
    QTest::newRow("instrument") << "TimecodeReaderInstrument" << "STATUS" << false << true
                                << QStringList{"1", "Timecode"};
    QTest::newRow("its button part") << "TimecodeReaderInstrument#Button" << "STATUS" << true << true
                                     << QStringList{"1", "Timecode"};
    // The button part can be edited only while the buttons are shown, although the instrument
    // itself exists.
    QTest::newRow("hidden button part") << "TimecodeReaderInstrument#Button" << "STATUS" << false << false
                                        << untouched;
    QTest::newRow("programme meter") << "ProgramMeterInstrument" << "MAIN" << false << true
                                     << QStringList{"1", "PPM"};
    // Name and group must both match: the instrument exists, but in STATUS and not in MAIN.
    QTest::newRow("other group") << "TimecodeReaderInstrument" << "MAIN" << false << false << untouched;
    QTest::newRow("no such instrument") << "ChartInstrument" << "STATUS" << false << false << untouched;
}

// The menu view keeps the selection while the menu is shown; the first page stays.
void TestMenuOperations::instrumentEdit()
{
    QFETCH(QString, selected);
    QFETCH(QString, group);
    QFETCH(bool, buttonsShown);
    QFETCH(bool, result);
    QFETCH(QStringList, history);
    const MainMenuScope mainMenu;
    RunningClient running(1);
    QVERIFY(running.isRunning());
    PagedInstrument* instrument = addPagedInstrument();
    {
        const PresetLocker locker;
        // Buttons are enabled in every row, so visibility is the only difference between the two
        // button rows.
        instrument->enableAllButtons();
        instrument->getButtonsConfig()->setVisible(buttonsShown);
    }
    // The menu view has no main widget here, yet the selection must still be accepted and kept.
    QCOMPARE(g_mainWidget, nullptr);
    QVERIFY(running.client.SetSelectedInstrument(&selected, &group));
    openPages(3);
    // Set beforehand because the flag must be false at the end of every row, including those that
    // open nothing.
    g_isModalDialog = true;

    QCOMPARE(running.client.ShowMenu(MenuInstrumentEdit, CloseNone, nullptr), result);
    runFrame(running);
    QVERIFY(!g_isModalDialog);
    QCOMPARE(historyTitles(), history);
}

void TestMenuOperations::instrumentEditWithoutFrame()
{
    const MainMenuScope mainMenu;
    RunningClient running(1);
    QVERIFY(running.isRunning());
    addPagedInstrument();
    QString selected = QStringLiteral("TimecodeReaderInstrument");
    QString group = QStringLiteral("STATUS");
    QVERIFY(running.client.SetSelectedInstrument(&selected, &group));
    MenuFrame* frame = g_menuFrame;
    // Read while the frame is still in place, since historyTitles() uses g_menuFrame without a
    // check.
    const QStringList before = historyTitles();
    g_menuFrame = nullptr;
    // The result is kept in a variable and checked only after the frame is back: a failing QVERIFY
    // returns at once and would leave g_menuFrame null for the tests that follow.
    const bool shown = running.client.ShowInstrumentEdit();
    g_menuFrame = frame;
    QVERIFY(!shown);
    QCOMPARE(historyTitles(), before);
}

// The ITU chart recorder has no page: the match clears the pages down to the first, which
// the menu view keeps, and opens nothing.
void TestMenuOperations::instrumentEditWithoutPage()
{
    const MainMenuScope mainMenu;
    RunningClient running(1);
    QVERIFY(running.isRunning());
    {
        const PresetLocker locker;
        AudioGroup* itu = AudioGroupFixture::addListedGroup(AudioGroupFixture::GroupSetup(
            {QStringLiteral("ItuChartrecorderInstrument")}, QStringLiteral("stereo"), QStringLiteral("digital"),
            QStringLiteral("EBU"), -1, QStringLiteral("ITU")));
        itu->addInstrument(new ItuChartrecorderInstrument(itu));
    }
    QString selected = QStringLiteral("ItuChartrecorderInstrument");
    QString group = QStringLiteral("ITU");
    QVERIFY(running.client.SetSelectedInstrument(&selected, &group));
    openPages(3);
    // Returns false as for a refused selection, but the history tells them apart: a match without
    // a page leaves only "1", a refusal leaves all three.
    QVERIFY(!running.client.ShowMenu(MenuInstrumentEdit, CloseNone, nullptr));
    runFrame(running);
    QCOMPARE(historyTitles(), QStringList{"1"});
}

void TestMenuOperations::helpPage_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<bool>("pageOnly");
    QTest::addColumn<QString>("help");
    // The focused field wins: the folder "pages/2", the field's name "Gain" and ".html" make up
    // the result.
    QTest::newRow("focused field") << 2 << "Gain" << true << false << "pages/2/Gain.html";
    // Asking for the page alone passes over the focus and uses the page's help name in the same
    // folder.
    QTest::newRow("page only") << 2 << "Gain" << true << true << "pages/2/2.html";
    // A focused field with no help name falls back to the page, giving the same result as the row
    // above.
    QTest::newRow("field without help name") << 2 << "" << true << false << "pages/2/2.html";
    QTest::newRow("no focus") << 1 << "Gain" << false << false << "pages/1/1.html";
    QTest::newRow("no page") << 0 << "Gain" << false << false << "";
}

void TestMenuOperations::helpPage()
{
    QFETCH(int, pages);
    QFETCH(QString, fieldName);
    QFETCH(bool, focus);
    QFETCH(bool, pageOnly);
    QFETCH(QString, help);
    RunningClient running(1);
    QVERIFY(running.isRunning());
    clearHistory();
    // Builds its own pages instead of using openPages(), because they need a field name and
    // perhaps a focus. The last one is active and decides the result.
    for (int i = 1; i <= pages; ++i) {
        auto* page = new HelpPage(QString::number(i), fieldName);
        if (focus)
            page->setFocus(&page->field);
        g_menuFrame->showMenuScreenAndAddToHistory(page);
    }
    // No frame is run first: the answer depends on the active page, not on its having been drawn.
    QCOMPARE(running.client.GetCurrentHelpPage(pageOnly), help);
}

// Before the start and after the host deleted its widget nothing opens, closes or
// reports, and the help page is empty.
void TestMenuOperations::nothingWithoutApplication()
{
    {
        // Never loaded. The block destroys it before the RunningClient starts, as both would work
        // on the same globals.
        CInstrumentsClient client;
        QString group = QStringLiteral("MAIN");
        for (int menu : {-1, 1, 2, 3, 8})
            QVERIFY(!client.ShowMenu(enMenu(menu), CloseSave, &group));
        QVERIFY(!client.ShowInstrumentEdit());
        QCOMPARE(client.GetCurrentHelpPage(false), QString());
        QVERIFY(!g_isModalDialog);
    }
    RunningClient running(1);
    QVERIFY(running.isRunning());
    openPages(3);
    // Deletes only the root widget, not the host widget around it; the check below confirms that
    // the client no longer returns it.
    delete running.widgets[1].findChild<Instruments*>();
    QCOMPARE(running.client.GetWidget(), nullptr);
    running.host.calls.clear();
    QString group = QStringLiteral("MAIN");
    // Combines each close id, including save and back, with five menu values, so 20 calls have to
    // be refused.
    for (int closeId : {-1, 0, 1, 2}) {
        for (int menu : {-1, 1, 2, 3, 8})
            QVERIFY(!running.client.ShowMenu(enMenu(menu), enCloseId(closeId), &group));
    }
    // The menu frame outlives the root widget, so the history can still be read and must hold all
    // three pages.
    QCOMPARE(g_menuFrame->getHistoryCount(), 3);
    QVERIFY(!g_isModalDialog);
    QCOMPARE(running.host.calls, QStringList());
    QCOMPARE(running.client.GetCurrentHelpPage(true), QString());
}

QUILLON_TEST(TestMenuOperations)

// The host's tab switch deletes the firmware update page while its program still runs:
// the page goes at once, the program ends on its own and nothing reboots; its thread is
// freed afterwards.
void TestMenuOperations::systemMenuTakesARunningUpdatePage()
{
    // Applies to each wait separately, not to the test as a whole.
    constexpr int ProgramTimeoutMs = 60000;
    const PageMakersScope scope;
    RunningClient running(1);
    QVERIFY(running.isRunning());
    QTemporaryDir deviceRoot;
    running.device.setDeviceRoot(deviceRoot.path());
    UpdateStub stub(deviceRoot.path());
    // The installed program waits after starting until letGo(), which keeps it running across the
    // tab switch.
    QVERIFY(stub.installGated(0));
    QVERIFY(SimulatedStick::create({QStringLiteral("b-fw-1-10.bin")}));
    QVERIFY(running.client.ShowMenu(MenuSystemSpecial, CloseNone, nullptr));
    for (int frame = 0; frame < 3; ++frame)
        runFrame(running);
    auto* systemPage = dynamic_cast<SystemMenu*>(g_menuFrame->getActiveMenuScreen());
    QVERIFY(systemPage);
    systemPage->onFirmwareUpdate();
    for (int frame = 0; frame < 3; ++frame)
        runFrame(running);
    auto* updatePage = dynamic_cast<UpdateMenu*>(g_menuFrame->getActiveMenuScreen());
    QVERIFY(updatePage);
    // Becomes null when the thread object is deleted, which is how the test sees it being freed; a
    // plain pointer would dangle.
    const QPointer<UpdateThread> thread = updatePage->getUpdateThread();
    // The switch must meet a running program; without this wait the page could be deleted before
    // the program has begun.
    QTRY_VERIFY_WITH_TIMEOUT(stub.started(), ProgramTimeoutMs);

    // Deletes the update page, so updatePage must not be used from here on; only the guarded
    // thread pointer remains usable.
    QVERIFY(running.client.ShowMenu(MenuSystemGeneral, CloseNone, nullptr));
    for (int frame = 0; frame < 3; ++frame)
        runFrame(running);
    auto* generalPage = dynamic_cast<SystemMenu*>(g_menuFrame->getActiveMenuScreen());
    QVERIFY(generalPage);
    QCOMPARE(generalPage->getCurrentTab(), int(SystemMenu::TabGeneral));
    QCOMPARE(g_menuFrame->getHistoryCount(), 1);
    // Page gone, thread still there: it must not depend on the page that started it.
    QVERIFY(thread && thread->isRunning());

    QVERIFY(stub.letGo(ProgramTimeoutMs));
    // Events are processed while waiting, so a deletion of the thread that was put off to the
    // event loop can take place.
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), ProgramTimeoutMs);
    // Gives a late reaction to the program's end the chance to show up before the reboots are
    // counted.
    for (int frame = 0; frame < 3; ++frame)
        runFrame(running);
    QCOMPARE(running.device.callCount(QStringLiteral("reboot()")), 0);
    // value(0) returns an empty string if the program got no arguments, so the comparison fails
    // cleanly instead of reading past the list.
    QCOMPARE(stub.arguments().value(0), QStringLiteral("b-fw-1-10.bin"));
}

} // namespace MenuOperationsTest

#include "tst_menuoperations.moc"
