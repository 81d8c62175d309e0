/*
 * Checks how the menu frame stacks, builds, answers and frees its pages, driving it frame by frame
 * through a harness. A test opens a scope that sets up a frame, pushes pages onto the history,
 * presses buttons by call or by touch, and then steps the harness so that the queued events run.
 * Pushing changes the history at once, while building waits for a step, so where a check stands
 * relative to a step is part of what it proves. Configuration, page makers and the host pointer
 * are global, so tests put back what they change, often before the first check that could return
 * early.
 */
#include "listedgroup.h"
#include "menubasetest.h"
#include "menupagetest.h"
#include "menutestharness.h"
#include "recordinghost.h"
#include "stubinstrument.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "menubase/disabledemoquestionevent.h"
#include "menubase/menupages.h"
#include "menubase/menutoolbar.h"
#include "menubase/menuwindow.h"
#include "menubase/messagemenu.h"
#include "menubase/questionmenu.h"
#include "menubase/verticalline.h"
#include "view/touchcalibration.h"

#include <QTest>
#include <QTranslator>

using MenuPageTest::TestPage;
using Harness = TestSupport::MenuTestHarness;

namespace {

// A harness with an initialised frame and no page makers, which it forgets again.
struct FrameScope
{
    // Leaves the frame initialised with its first step already done, so a test starts with an
    // empty history and no start-up events waiting.
    explicit FrameScope(Harness::Orientation orientation = Harness::Landscape)
        : menu(orientation)
    {
        // The makers are global and outlast a harness, so they are cleared before the frame
        // starts; a maker left over here would change what the lock and help tests see.
        MenuPages::clear();
        menu.frame()->init();
        menu.step();
    }
    ~FrameScope()
    {
        // This body runs before the member menu is destroyed but after the locals a test declared
        // below its scope are gone. Makers that captured such locals by reference, and a host
        // pointer to a local RecordingHost, must therefore be dropped here, before the harness
        // tears down.
        MenuPages::clear();
        g_pHost = nullptr;
    }
    MenuFrame* frame() const { return menu.frame(); }
    // Pushes the page and runs the frame that shows it.
    TestPage* open(TestPage* page)
    {
        frame()->showMenuScreenAndAddToHistory(page);
        menu.step();
        return page;
    }
    bool visible(MenuButton* button) const { return button->isVisible(); }
    Harness menu;
};

// A page with one switch of a setting it does not own; counts the pages alive.
class FieldTestPage : public MenuScreen
{
public:
    // Keeps only the pointer, so the setting has to outlive the page. The preset test relies on
    // this: a page that survived the load would point into a deleted instrument.
    explicit FieldTestPage(BoolAttribute* setting)
        : setting(setting)
    {
        ++liveCount();
    }
    ~FieldTestPage() override { --liveCount(); }
    // Returns a reference to a function-local static, so the constructor, the destructor and the
    // tests share one counter without a definition outside the class.
    static int& liveCount()
    {
        static int count = 0;
        return count;
    }
    void show() override
    {
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        // The two captions are the texts the preset test looks up, once the field has been opened,
        // to find where the choices lie.
        addField(setting, QStringLiteral("shown"), QStringLiteral("hidden"));
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Stub"); }
    QString getHelpName() override { return QStringLiteral("Stub"); }

private:
    BoolAttribute* setting;
};

// Counts the widgets of type T in a tree, the root included, by adding up the counts of the
// subtrees. The dynamic_cast also accepts classes derived from T. The root must not be null,
// because its children are read without a check. A panel that is no T, with one T among its
// children, gives 0 + 1 = 1.
template <class T>
int countWidgets(Widget* root)
{
    int count = dynamic_cast<T*>(root) ? 1 : 0;
    for (int i = 0; i < root->getChildCount(); ++i)
        count += countWidgets<T>(root->getChild(i));
    return count;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data fills the
// table for the slot of the same name without that ending, which then runs once per row, so the
// two names must be changed together.
class TestMenuFrame : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. Setting the counter to zero
    // keeps a page left over by a failed test from shifting the counts of the next one.
    void init() { TestPage::liveCount() = 0; }
    void stackCountsAtOnceAndShowsWhenTheQueueRuns();
    void showThisRebuildsInTheSamePass();
    void removeMenuScreensKeepsTheFirstAndDropsQueuedShows();
    void saveTouchClosesTwoFramesLater();
    void backOnSecondPageRebuildsTheFirstWithItsField();
    void backOnFirstPageSavesUnlessRefused_data();
    void backOnFirstPageSavesUnlessRefused();
    void rebootQuestionAsksWithSaveAndCancel();
    void requestedCalibrationStartsAfterClosing();
    void lockPageShowsFirst();
    void lockedMenuWithoutLockPageOpensNothing();
    void helpOpensFieldFileElsePageFile_data();
    void helpOpensFieldFileElsePageFile();
    void mainButtonsFollowPageValidity();
    void focusDeselectableButtonClearsFocus();
    void detailContentWithTwoChildrenAsksForPageRight();
    void mainMenuIsNotBuiltAndReportsNoBack();
    void messagePageShowsBackOnly_data();
    void messagePageShowsBackOnly();
    void questionPageAnswersInThePressPass_data();
    void questionPageAnswersInThePressPass();
    void demoQuestionReturnsBelowOrCloses_data();
    void demoQuestionReturnsBelowOrCloses();
    void titleTabAndSeparatorFollowOrientation_data();
    void titleTabAndSeparatorFollowOrientation();
    void textsComeFromTheCatalogue_data();
    void textsComeFromTheCatalogue();
    void removedPagesAreFreedAfterManyCycles();
    void presetLoadClosesPagesBoundToIt_data();
    void presetLoadClosesPagesBoundToIt();
    void badInputIsHarmless();
    void pagesScreenshots_data();
    void pagesScreenshots();
};

// Separates the two halves of a push. The history count and the active page change inside the
// call, while the builds counter stays at 0 until a step runs the queued show; only then do the
// title and the widgets exist.
void TestMenuFrame::stackCountsAtOnceAndShowsWhenTheQueueRuns()
{
    FrameScope scope;
    auto* page = new TestPage(QStringLiteral("First"));
    scope.frame()->showMenuScreenAndAddToHistory(page);
    QCOMPARE(scope.frame()->getHistoryCount(), 1);
    QCOMPARE(scope.frame()->getActiveMenuScreen(), page);
    QCOMPARE(page->builds, 0);
    scope.menu.step();
    QCOMPARE(page->builds, 1);
    QCOMPARE(scope.frame()->getMenuWindow()->getTitle(), QStringLiteral("First"));
    QVERIFY(scope.menu.find(QStringLiteral("First")));
}

void TestMenuFrame::showThisRebuildsInTheSamePass()
{
    FrameScope scope;
    TestPage* page = scope.open(new TestPage(QStringLiteral("Page")));
    // Asking for a show only queues an event: the counter stays at 1 with one event waiting, and
    // the next step brings it to 2 and empties the queue.
    page->showThis();
    QCOMPARE(page->builds, 1);
    QCOMPARE(scope.menu.queuedEventCount(), 1);
    scope.menu.step();
    QCOMPARE(page->builds, 2);
    QCOMPARE(scope.menu.queuedEventCount(), 0);
}

void TestMenuFrame::removeMenuScreensKeepsTheFirstAndDropsQueuedShows()
{
    FrameScope scope;
    TestPage* first = scope.open(new TestPage(QStringLiteral("One")));
    TestPage* second = scope.open(new TestPage(QStringLiteral("Two")));
    auto* third = new TestPage(QStringLiteral("Three"));
    // This page is pushed without a step, so its show is still queued and it has no widgets when
    // the history is cut down.
    scope.frame()->showMenuScreenAndAddToHistory(third);
    // Adds a queued show for a page that is already built. The queue then holds events for both
    // pages about to be removed, and the later count of 0 proves that neither is left to run on a
    // removed page.
    second->showThis();
    QCOMPARE(TestPage::liveCount(), 3);
    scope.frame()->removeMenuScreens();
    QCOMPARE(scope.frame()->getHistoryCount(), 1);
    QCOMPARE(scope.frame()->getActiveMenuScreen(), first);
    // The third page had neither widgets nor a show left; the second's widgets remain.
    QCOMPARE(TestPage::liveCount(), 2);
    QCOMPARE(scope.menu.queuedEventCount(), 0);
    scope.menu.step();
    // Rebuilding the first page replaces the widgets that still belonged to the second, and that
    // lets the second page go: the live count falls from 2 to 1.
    first->showThis();
    scope.menu.step();
    QCOMPARE(first->builds, 2);
    QCOMPARE(TestPage::liveCount(), 1);
}

// Follows a real touch instead of calling the handler. After two steps the page is still in the
// history and the menu visible; the third step runs the whole chain from press to close, so a
// change in event timing shows up here as a step too early or too late.
void TestMenuFrame::saveTouchClosesTwoFramesLater()
{
    FrameScope scope;
    scope.open(new TestPage(QStringLiteral("Page")));
    MenuButton* save = scope.frame()->getSaveButton();
    const QPoint centre = Harness::centreOf(save);
    scope.menu.press(centre.x(), centre.y());
    scope.menu.step(); // frame N handles the touch
    scope.menu.release(centre.x(), centre.y());
    scope.menu.step(); // N + 1
    QCOMPARE(scope.frame()->getHistoryCount(), 1);
    QVERIFY(scope.menu.instruments()->isMenuVisible());
    scope.menu.step(); // N + 2: press, onSaveButton, SaveMenuEvent, CloseMenuEvent
    QCOMPARE(scope.frame()->getHistoryCount(), 0);
    QVERIFY(!scope.menu.instruments()->isMenuVisible());
    QCOMPARE(TestPage::liveCount(), 0);
    // Closing must also empty the content panel; a page removed from the history alone would leave
    // its widgets on the screen.
    QCOMPARE(scope.frame()->getMenuWindow()->getContentPanel()->getChildCount(), 0);
}

void TestMenuFrame::backOnSecondPageRebuildsTheFirstWithItsField()
{
    FrameScope scope;
    auto* first = new TestPage(QStringLiteral("One"));
    // The focus is set before the page is opened, so already the first build contains the opened
    // field. The check after going back then shows that the focus survived the page being covered
    // and rebuilt.
    first->setFocus(g_globalConfig->getTouchAttribute());
    scope.open(first);
    scope.open(new TestPage(QStringLiteral("Two")));
    // Showing the second page takes the first one's widgets away, although the first page itself
    // stays in the history.
    QVERIFY(!scope.menu.find(QStringLiteral("One")));
    scope.frame()->onBackButton();
    scope.menu.step();
    QCOMPARE(scope.frame()->getHistoryCount(), 1);
    QCOMPARE(first->builds, 2);
    QVERIFY(scope.menu.find(QStringLiteral("open: ") + g_globalConfig->getTouchAttribute()->getName()));
    QCOMPARE(TestPage::liveCount(), 1);
}

void TestMenuFrame::backOnFirstPageSavesUnlessRefused_data()
{
    QTest::addColumn<bool>("saveAllowed");
    QTest::newRow("page agrees") << true;
    QTest::newRow("page refuses") << false;
}

// With a single page, Back has nothing to return to, so it acts as save and close. If the page
// refuses, the history stays at 1 and the menu stays visible; if it agrees, both go.
void TestMenuFrame::backOnFirstPageSavesUnlessRefused()
{
    QFETCH(bool, saveAllowed);
    FrameScope scope;
    auto* page = new TestPage(QStringLiteral("Only"));
    page->saveAllowed = saveAllowed;
    scope.open(page);
    scope.frame()->onBackButton();
    scope.menu.step();
    QCOMPARE(scope.frame()->getHistoryCount(), saveAllowed ? 0 : 1);
    QCOMPARE(scope.menu.instruments()->isMenuVisible(), !saveAllowed);
}

void TestMenuFrame::rebootQuestionAsksWithSaveAndCancel()
{
    // Both answers run in one function, each with a fresh scope. Each branch therefore has to
    // restore the touch setting and save it, or the second round would start from a changed
    // configuration.
    for (bool answerSave : {true, false}) {
        FrameScope scope;
        // Saves first, so that the stored settings match those in memory and the edit below is the
        // only difference that can raise the reboot question.
        QVERIFY(g_globalConfig->save(false));
        BoolAttribute* attribute = g_globalConfig->getTouchAttribute();
        const bool stored = attribute->isValue();
        scope.open(new TestPage(QStringLiteral("Page")));
        // After the frame pass, which stores changed settings as the host's refresh does.
        attribute->setValue(!stored);
        scope.frame()->onSaveButton();
        scope.menu.step();
        QCOMPARE(scope.frame()->getHistoryCount(), 2);
        QVERIFY(dynamic_cast<QuestionMenu*>(scope.frame()->getActiveMenuScreen()));
        QVERIFY(scope.frame()->getSaveButton()->isVisible());
        QVERIFY(scope.frame()->getCancelButton()->isVisible());
        QVERIFY(!scope.frame()->getHelpButton()->isVisible());
        QVERIFY(!scope.frame()->getBackButton()->isVisible());
        QCOMPARE(scope.frame()->getSaveButton()->getText(), QStringLiteral("Save"));
        QCOMPARE(scope.frame()->getCancelButton()->getText(), QStringLiteral("Cancel"));
        QVERIFY(scope.menu.find(QStringLiteral(
            "Your configuration changes require a system reboot.\nPress \"Save\" to continue or \"Cancel\" to abort changes")));
        if (answerSave) {
            // The same handler now answers the question, because the question is the active page;
            // the first call was the one that raised it.
            scope.frame()->onSaveButton();
            scope.menu.step();
            // Saved; the desktop does not reboot, so the question stays.
            QCOMPARE(scope.frame()->getHistoryCount(), 2);
            g_globalConfig->testRestartReboot();
            QVERIFY(!g_globalConfig->isNeedsRestart());
            QVERIFY(scope.menu.instruments()->isMenuVisible());
            attribute->setValue(stored);
            QVERIFY(g_globalConfig->save(false));
        } else {
            // The frame pass stored the settings again; an edit after it is discarded.
            const bool inFile = attribute->isValue();
            // Makes memory differ from the stored value so that cancelling has something to
            // discard. With stored = true, the edit makes it false and the frame pass stores
            // false, so inFile is false; this line sets true, and Cancel must bring back false.
            // The original value is restored by hand afterwards.
            attribute->setValue(!inFile);
            scope.frame()->onCancelButton();
            scope.menu.step();
            QCOMPARE(scope.frame()->getHistoryCount(), 0);
            QCOMPARE(attribute->isValue(), inFile);
            attribute->setValue(stored);
            QVERIFY(g_globalConfig->save(false));
            QVERIFY(!scope.menu.instruments()->isMenuVisible());
        }
    }
    // Both scopes are gone here. In the Save round two pages were still in the history, so a count
    // of 0 also shows that tearing down the frame frees the pages it holds.
    QCOMPARE(TestPage::liveCount(), 0);
}

void TestMenuFrame::requestedCalibrationStartsAfterClosing()
{
    FrameScope scope;
    scope.open(new TestPage(QStringLiteral("Page")));
    g_calibrationRequested = true;
    scope.frame()->onSaveButton();
    scope.menu.step();
    // The flags are copied and reset before anything is checked, because a failing QVERIFY returns
    // at once and would leave calibration switched on for the tests that follow.
    const bool calibration = g_calibration;
    const bool requested = g_calibrationRequested;
    g_calibration = false;
    g_calibrationRequested = false;
    QVERIFY(calibration);
    QVERIFY(!requested);
    QVERIFY(!scope.menu.instruments()->isMenuVisible());
}

void TestMenuFrame::lockPageShowsFirst()
{
    FrameScope scope;
    TestPage* lockPage = nullptr;
    // The maker hands its page to the frame and keeps the pointer through the captured reference,
    // so the test can inspect a page it did not push itself.
    MenuPages::setMenuLockMenuMaker([&lockPage] {
        lockPage = new TestPage(QStringLiteral("Code"));
        // An invalid page hides Back and Save, which is why the lock page cannot be left by those
        // buttons; the test calls the handler directly to stand for an accepted code.
        lockPage->valid = false;
        return lockPage;
    });
    EnumAttribute<MenuLockPin>* pin = g_globalConfig->getMenuLockPinAttribute();
    const MenuLockPin saved = pin->getValue();
    pin->setValue(MenuLockPin(1));
    auto* page = new TestPage(QStringLiteral("Wanted"));
    scope.frame()->showMenuWithMenuLock(page, true);
    scope.menu.step();
    // The lock setting is global, so it is put back before the first check that could end the test
    // early.
    pin->setValue(saved);
    QVERIFY(lockPage);
    // Both pages are built in the same step: the wanted one first, then the lock page over it.
    // That is why the wanted page counts one build although its text is not on the screen.
    QCOMPARE(page->builds, 1);
    QCOMPARE(lockPage->builds, 1);
    QVERIFY(scope.menu.find(QStringLiteral("Code")));
    QVERIFY(!scope.menu.find(QStringLiteral("Wanted")));
    QVERIFY(!scope.frame()->getBackButton()->isVisible());
    QVERIFY(!scope.frame()->getSaveButton()->isVisible());
    // The accepted code goes back by itself.
    scope.frame()->onBackButton();
    scope.menu.step();
    QCOMPARE(scope.frame()->getActiveMenuScreen(), page);
    QVERIFY(scope.menu.find(QStringLiteral("Wanted")));
    QVERIFY(scope.frame()->getSaveButton()->isVisible());
    QCOMPARE(TestPage::liveCount(), 1);
}

void TestMenuFrame::lockedMenuWithoutLockPageOpensNothing()
{
    FrameScope scope;
    EnumAttribute<MenuLockPin>* pin = g_globalConfig->getMenuLockPinAttribute();
    const MenuLockPin saved = pin->getValue();
    pin->setValue(MenuLockPin(1));
    // No lock page maker is set, since the scope cleared them. The frame then opens nothing but
    // still takes over the page it was given: the live count of 0 shows that it was freed without
    // ever being in the history.
    scope.frame()->showMenuWithMenuLock(new TestPage(QStringLiteral("Wanted")), true);
    scope.menu.step();
    pin->setValue(saved);
    QCOMPARE(scope.frame()->getHistoryCount(), 0);
    QCOMPARE(TestPage::liveCount(), 0);
    // Without the lock the page opens.
    scope.frame()->showMenuWithMenuLock(new TestPage(QStringLiteral("Wanted")), true);
    scope.menu.step();
    QVERIFY(scope.menu.find(QStringLiteral("Wanted")));
}

void TestMenuFrame::helpOpensFieldFileElsePageFile_data()
{
    QTest::addColumn<QString>("fieldFileText");
    QTest::addColumn<bool>("helpDebug");
    QTest::addColumn<bool>("opensFieldFile");
    QTest::newRow("field file") << QStringLiteral("<p>help</p>") << false << true;
    QTest::newRow("field file empty") << QString() << false << false;
    // A dash as the text stands for a file that is not created at all; the test compares against
    // it before writing.
    QTest::newRow("field file missing") << QStringLiteral("-") << false << false;
    QTest::newRow("missing, help debug") << QStringLiteral("-") << true << true;
}

void TestMenuFrame::helpOpensFieldFileElsePageFile()
{
    QFETCH(QString, fieldFileText);
    QFETCH(bool, helpDebug);
    QFETCH(bool, opensFieldFile);
    FrameScope scope;
    QStringList opened;
    // Stands in for the help page and records what it was asked for as file, hash sign and anchor.
    // It must return a page here, because the history is expected to grow to 2.
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString& anchor) {
        opened << file + QLatin1Char('#') + anchor;
        return new TestPage(QStringLiteral("Help"));
    });
    Attribute* field = g_globalConfig->getTouchAttribute();
    const QString fieldFile = QStringLiteral("TestPage/") + field->getName() + QStringLiteral(".html");
    const QString fieldPath = MenuPages::getHelpPath(fieldFile);
    // QFile does not create missing folders, so the path is made first; otherwise opening the file
    // for writing would fail.
    QDir().mkpath(QFileInfo(fieldPath).absolutePath());
    if (fieldFileText != QStringLiteral("-")) {
        QFile file(fieldPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fieldFileText.toUtf8());
    }
    const bool savedDebug = g_globalConfig->isHelpDebug();
    auto* page = new TestPage(QStringLiteral("Page"));
    page->setFocus(field);
    scope.open(page);
    BoolAttribute* debug = nullptr;
    // The setting is looked up by its name in the list of attributes. The pointer stays null if
    // the name is missing or the type is another one, and the check after the loop catches both.
    for (Attribute* attribute : g_globalConfig->getAttributes()) {
        if (attribute->getName() == QStringLiteral("HelpDebug"))
            debug = dynamic_cast<BoolAttribute*>(attribute);
    }
    QVERIFY(debug);
    // Set only after the page was opened and put back right after the help call, so no frame pass
    // runs while the changed value is in place.
    debug->setValue(helpDebug);
    QCOMPARE(g_globalConfig->isHelpDebug(), helpDebug);
    scope.frame()->onHelpButton();
    debug->setValue(savedDebug);
    // The hash sign is always there because the recorder adds it; with nothing after it, the
    // anchor was empty. The page file is expected although it does not exist: it is the last
    // resort and is not checked for.
    QCOMPARE(opened, QStringList{(opensFieldFile ? fieldFile : QStringLiteral("TestPage/TestPage.html")) + '#'});
    QCOMPARE(scope.frame()->getHistoryCount(), 2);
    // Looking never creates a file.
    QCOMPARE(QFileInfo::exists(fieldPath), fieldFileText != QStringLiteral("-"));
    QVERIFY(!QFileInfo::exists(MenuPages::getHelpPath(QStringLiteral("TestPage/TestPage.html"))));
}

// Back and Save follow different rules. Back depends on the page on top, while Save also needs the
// pages below to be valid. With One valid, Two invalid and Three valid, Back is shown again on
// Three, but Save stays hidden until Two becomes valid.
void TestMenuFrame::mainButtonsFollowPageValidity()
{
    FrameScope scope;
    scope.open(new TestPage(QStringLiteral("One")));
    MenuFrame* frame = scope.frame();
    for (MenuButton* button : {frame->getSaveButton(), frame->getBackButton(), frame->getCancelButton(), frame->getHelpButton()})
        QVERIFY(button->isVisible());
    auto* invalid = new TestPage(QStringLiteral("Two"));
    invalid->valid = false;
    scope.open(invalid);
    QVERIFY(!frame->getBackButton()->isVisible());
    QVERIFY(!frame->getSaveButton()->isVisible());
    QVERIFY(frame->getCancelButton()->isVisible());
    scope.open(new TestPage(QStringLiteral("Three")));
    QVERIFY(frame->getBackButton()->isVisible());
    QVERIFY(!frame->getSaveButton()->isVisible());
    // The frame loop follows a page that becomes valid.
    invalid->valid = true;
    scope.frame()->getActiveMenuScreen()->showThis();
    scope.menu.step();
    QVERIFY(frame->getSaveButton()->isVisible());
}

void TestMenuFrame::focusDeselectableButtonClearsFocus()
{
    FrameScope scope;
    auto* page = new TestPage(QStringLiteral("Page"));
    page->focusButton = true;
    page->setFocus(g_globalConfig->getTouchAttribute());
    scope.open(page);
    scope.menu.layOut();
    // The touch goes to the button's place on the screen, so the layout has to be done first. The
    // tap clears the focus and queues a rebuild, which makes the second build, now without the
    // opened field.
    QVERIFY(scope.menu.tap(QStringLiteral("Field")));
    scope.menu.step();
    QVERIFY(!page->getFocus());
    QCOMPARE(page->builds, 2);
    QVERIFY(!scope.menu.find(QStringLiteral("open: ") + g_globalConfig->getTouchAttribute()->getName()));
}

void TestMenuFrame::detailContentWithTwoChildrenAsksForPageRight()
{
    FrameScope scope;
    RecordingHost host;
    g_pHost = &host;
    auto* page = new TestPage(QStringLiteral("Page"));
    page->setFocus(g_globalConfig->getTouchAttribute());
    page->detailChildren = 1;
    scope.open(page);
    // One child and the closing spacer: two.
    QVERIFY(!host.callsOf(QStringLiteral("MenuPageUpdate")).isEmpty());
    QCOMPARE(host.callsOf(QStringLiteral("MenuPageUpdate")).first(), QStringLiteral("MenuPageUpdate(2)"));
    // Forgets the calls of the build, so that the empty list below speaks only for the repaint
    // with a single child.
    host.calls.clear();
    page->getDetailContent()->removeAllChildren();
    // The new label belongs to the detail content it is given as parent, so the test does not
    // delete it.
    new Label(page->getDetailContent(), QStringLiteral("only"), Qt::AlignLeft);
    page->getDetailContent()->repaint();
    QVERIFY(host.callsOf(QStringLiteral("MenuPageUpdate")).isEmpty());
    // Pointers to the widgets of a build go with them.
    scope.open(new TestPage(QStringLiteral("Other")));
    // The old page is still alive in the history, but its widgets went with the build of the next
    // one. Its pointers must be cleared by then, or code that asks the covered page for them would
    // reach deleted widgets.
    QVERIFY(!page->getDetailContent());
    QVERIFY(!page->getLocalToolbarList());
}

void TestMenuFrame::mainMenuIsNotBuiltAndReportsNoBack()
{
    FrameScope scope;
    RecordingHost host;
    g_pHost = &host;
    // Tells the frame which page counts as the main menu. Other kinds of page can be passed in, so
    // the cast may give null, and the caption is read only after that has been ruled out.
    MenuPages::setMainMenuTest([](MenuScreen* page) {
        auto* test = dynamic_cast<TestPage*>(page);
        return test && test->caption == QStringLiteral("Main");
    });
    auto* main = scope.open(new TestPage(QStringLiteral("Main")));
    QCOMPARE(main->builds, 0);
    QCOMPARE(scope.frame()->getMenuWindow()->getTitle(), QString());
    QVERIFY(host.callsOf(QStringLiteral("ShowBackButton")).isEmpty());
    // Back from the second page would only reach the unbuilt main menu.
    scope.open(new TestPage(QStringLiteral("Other")));
    // The last argument says whether Back leads anywhere. Directly above the main menu it is
    // false; with one more page in between it is true.
    QVERIFY(host.callsOf(QStringLiteral("ShowBackButton")).last().endsWith(QStringLiteral(", false)")));
    scope.open(new TestPage(QStringLiteral("Third")));
    QVERIFY(host.callsOf(QStringLiteral("ShowBackButton")).last().endsWith(QStringLiteral(", true)")));
}

void TestMenuFrame::messagePageShowsBackOnly_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("back");
    QTest::newRow("back") << 0 << QStringLiteral("Back");
    QTest::newRow("done") << 1 << QStringLiteral("Done");
    QTest::newRow("ok") << 2 << QStringLiteral("OK");
    // A value outside the three handled ones falls back to the plain Back caption.
    QTest::newRow("other") << 7 << QStringLiteral("Back");
}

void TestMenuFrame::messagePageShowsBackOnly()
{
    QFETCH(int, type);
    QFETCH(QString, back);
    FrameScope scope;
    scope.open(new TestPage(QStringLiteral("Below")));
    auto* message = new MessageMenu(QStringLiteral("Import successful"));
    message->setButtonType(MessageMenuButtonType(type));
    scope.frame()->showMenuScreenAndAddToHistory(message);
    scope.menu.step();
    MenuFrame* frame = scope.frame();
    QVERIFY(frame->getBackButton()->isVisible());
    QVERIFY(!frame->getSaveButton()->isVisible());
    QVERIFY(!frame->getCancelButton()->isVisible());
    QVERIFY(!frame->getHelpButton()->isVisible());
    QCOMPARE(frame->getBackButton()->getText(), back);
    QCOMPARE(frame->getMenuWindow()->getTitle(), QString());
    QVERIFY(scope.menu.find(QStringLiteral("Import successful")));
    scope.frame()->onBackButton();
    scope.menu.step();
    QVERIFY(scope.menu.find(QStringLiteral("Below")));
    // The caption of the message page must not stick: after a message with Done or OK, the page
    // below shows Back again.
    QCOMPARE(frame->getBackButton()->getText(), QStringLiteral("Back"));
}

void TestMenuFrame::questionPageAnswersInThePressPass_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestMenuFrame::questionPageAnswersInThePressPass()
{
    QFETCH(bool, yes);
    FrameScope scope;
    int frameNumber = 0;
    // The event keeps a pointer to the counter and notes its value with each answer, which is how
    // the test learns in which frame the answer arrived.
    auto event = std::make_shared<MenuPageTest::RecordingQuestionEvent>(&frameNumber);
    scope.open(new TestPage(QStringLiteral("Below")));
    scope.frame()->showMenuScreenAndAddToHistory(new QuestionMenu(event, QStringLiteral("Delete it?")));
    scope.menu.step();
    MenuFrame* frame = scope.frame();
    QCOMPARE(frame->getSaveButton()->getText(), QStringLiteral("Yes"));
    QCOMPARE(frame->getCancelButton()->getText(), QStringLiteral("No"));
    QVERIFY(frame->getHelpButton()->isVisible());
    QVERIFY(!frame->getBackButton()->isVisible());
    scope.menu.layOut();
    QVERIFY(scope.menu.tap(yes ? QStringLiteral("Yes") : QStringLiteral("No")));
    // tap ran the press frame and one more; the press's events run one frame later.
    frameNumber = 1;
    scope.menu.step();
    frameNumber = 2;
    scope.menu.step();
    // The further step after the answer is deliberate: an event that fired twice would make the
    // size 2. The recorded frame is 1, so the answer came in the step after the tap, neither
    // during it nor later.
    QCOMPARE(event->answers.size(), 1);
    QCOMPARE(event->answers.first().yes, yes);
    QCOMPARE(event->answers.first().frame, 1);
    // Neither the frame's saving nor its cancelling started.
    QCOMPARE(frame->getHistoryCount(), 2);
    QVERIFY(scope.menu.instruments()->isMenuVisible());
    // Help looks in the question's own folder.
    QStringList opened;
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened << file;
        // A maker may return null. The frame then adds nothing, and the history stays at 2, the
        // page below and the question.
        return nullptr;
    });
    frame->onHelpButton();
    QCOMPARE(opened, QStringList{QStringLiteral("QuestionMenu/QuestionMenu.html")});
    QCOMPARE(frame->getHistoryCount(), 2);
}

void TestMenuFrame::demoQuestionReturnsBelowOrCloses_data()
{
    QTest::addColumn<bool>("helpBelow");
    QTest::newRow("help below") << true;
    QTest::newRow("nothing below") << false;
}

// Either answer takes the question away; an empty menu is never left standing.
void TestMenuFrame::demoQuestionReturnsBelowOrCloses()
{
    QFETCH(bool, helpBelow);
    FrameScope scope;
    if (helpBelow)
        scope.open(new TestPage(QStringLiteral("Help")));
    scope.frame()->showMenuScreenAndAddToHistory(
        new QuestionMenu(std::make_shared<DisableDemoQuestionEvent>(), QStringLiteral("Disable demo?")));
    scope.menu.step();
    scope.menu.layOut();
    QVERIFY(scope.menu.tap(QStringLiteral("No")));
    scope.menu.step(2);
    // With a page below, the history goes from 2 to 1 and the menu stays open; with the question
    // alone it goes from 1 to 0 and the menu closes.
    QCOMPARE(scope.frame()->getHistoryCount(), helpBelow ? 1 : 0);
    QCOMPARE(scope.menu.instruments()->isMenuVisible(), helpBelow);
    if (helpBelow)
        QVERIFY(scope.menu.find(QStringLiteral("Help")));
}

void TestMenuFrame::titleTabAndSeparatorFollowOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("landscape") << int(Harness::Landscape);
    QTest::newRow("portrait") << int(Harness::Portrait);
}

void TestMenuFrame::titleTabAndSeparatorFollowOrientation()
{
    QFETCH(int, orientation);
    // The braces matter: with parentheses, C++ would read this line as the declaration of a
    // function with a parameter named orientation.
    FrameScope scope{Harness::Orientation(orientation)};
    scope.open(new TestPage(QStringLiteral("Page")));
    MenuWindow* window = scope.frame()->getMenuWindow();
    const bool portrait = orientation == Harness::Portrait;
    // The tab takes two thirds of the width in portrait and one third in landscape, in whole
    // pixels. The multiplication comes first, so a width of 101 gives 202 / 3 = 67 in portrait and
    // 101 / 3 = 33 in landscape; dividing first would give 66.
    QCOMPARE(window->getTitleTabWidth(), portrait ? window->getWidth() * 2 / 3 : window->getWidth() / 3);
    if (!portrait)
        QCOMPARE(scope.frame()->getTitleHeight(), 17);
    QCOMPARE(countWidgets<VerticalLine>(window->getContentPanel()), portrait ? 0 : 1);
    MenuToolbar* tabs = scope.frame()->getLocalToolbar();
    // A page without a tab of its own still leaves one hidden placeholder in the toolbar, which
    // gives the bar its height.
    QCOMPARE(tabs->getChildCount(), 1);
    QVERIFY(!tabs->getChild(0)->isVisible());
    QVERIFY(window->getHeight() > 0 && tabs->getHeight() > 0);
}

// The test's own catalogue, and the German one the build ships, which start-up installs
// when the language is "de".
void TestMenuFrame::textsComeFromTheCatalogue_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("test catalogue") << TestSupport::buildPath(MENUBASE_MENU_QM);
    QTest::newRow("shipped catalogue") << TestSupport::buildPath("Resources/vantrelfs/language/de/instruments.qm");
}

void TestMenuFrame::textsComeFromTheCatalogue()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    // Installed before the scope is created, because the Help caption is already translated when
    // the frame is initialised and is checked before any page opens. The inner block makes the
    // frame go before the catalogue does.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        FrameScope scope;
        MenuFrame* frame = scope.frame();
        QCOMPARE(frame->getHelpButton()->getText(), QStringLiteral("Hilfe"));
        scope.open(new TestPage(QStringLiteral("Page")));
        QCOMPARE(frame->getSaveButton()->getText(), QStringLiteral("Speichern"));
        QVERIFY(scope.menu.find(QStringLiteral("Speichern")));
        QVERIFY(!scope.menu.saveScreenshot(QStringLiteral("german")).isEmpty());
        QCOMPARE(frame->getBackButton()->getText(), QStringLiteral("Zurück"));
        QCOMPARE(frame->getCancelButton()->getText(), QStringLiteral("Abbrechen"));
        QCOMPARE(MenuScreen::getButtonsMenuName(), QStringLiteral("Tasten"));
        auto* message = new MessageMenu(QStringLiteral("x"));
        message->setButtonType(MessageMenuButtonTypeDone);
        frame->showMenuScreenAndAddToHistory(message);
        scope.menu.step();
        QCOMPARE(frame->getBackButton()->getText(), QStringLiteral("Fertig"));
        frame->showMenuScreenAndAddToHistory(new QuestionMenu(
            std::make_shared<MenuPageTest::RecordingQuestionEvent>(nullptr), QStringLiteral("?")));
        scope.menu.step();
        QCOMPARE(frame->getSaveButton()->getText(), QStringLiteral("Ja"));
        QCOMPARE(frame->getCancelButton()->getText(), QStringLiteral("Nein"));
    }
    QCoreApplication::removeTranslator(&translator);
}

void TestMenuFrame::removedPagesAreFreedAfterManyCycles()
{
    FrameScope scope;
    // Taken with the frame ready but no page opened, so it already counts the frame's own widgets;
    // the final comparison then finds widgets that the cycles left behind.
    const int widgetBaseline = scope.menu.widgetCount();
    // As while a page of the host's own is shown, a pass that ran events saves no
    // settings: storing them 30,000 times is what made the cycles slow, and the
    // pages' lives are what is counted here.
    struct ModalDialog
    {
        ModalDialog() { g_isModalDialog = true; }
        ~ModalDialog() { g_isModalDialog = false; }
    } modalDialog;
    // The frame passes without painting.
    const auto pass = [&scope] {
        // The mutex is held for the whole pass. It is recursive, so code inside the pass can lock
        // it again on the same thread without blocking.
        const std::lock_guard<std::recursive_mutex> locker(g_sm502Mutex);
        scope.menu.instruments()->onVSync();
    };
    // One cycle opens two pages, goes back and closes, with a pass after each stage. That makes
    // 20,000 pages and 30,000 passes, so even one page or widget lost per cycle is plain in the
    // counts.
    for (int cycle = 0; cycle < 10000; ++cycle) {
        scope.frame()->showMenuWithMenuLock(new TestPage(QStringLiteral("One"), 2), true);
        scope.frame()->showMenuScreenAndAddToHistory(new TestPage(QStringLiteral("Two"), 2));
        pass();
        scope.frame()->onBackButton();
        pass();
        scope.frame()->closeMenu();
        pass();
        // Closing hides the menu, so it is made visible again for the next cycle.
        scope.menu.instruments()->showNewMenu(true);
    }
    QCOMPARE(TestPage::liveCount(), 0);
    QCOMPARE(scope.frame()->getHistoryCount(), 0);
    QCOMPARE(scope.menu.queuedEventCount(), 0);
    // The placeholder tab of the last page went with the close.
    QCOMPARE(scope.menu.widgetCount(), widgetBaseline);
}

void TestMenuFrame::presetLoadClosesPagesBoundToIt_data()
{
    QTest::addColumn<bool>("unboundBelow");
    QTest::newRow("instrument page alone") << false;
    QTest::newRow("instrument page over the main page") << true;
}

// The instrument's page, with its field open, edits a setting of the loaded preset. A
// load takes the page away before the setting goes: taps where its buttons were reach
// nothing of it (the address sanitizer watches), and the page below is shown again or
// the menu closes.
void TestMenuFrame::presetLoadClosesPagesBoundToIt()
{
    QFETCH(bool, unboundBelow);
    FrameScope scope;
    auto* group = new ListedGroup<NonAudioGroup>({QStringLiteral("StubInstrument")});
    group->setObjectName(QStringLiteral("Status"));
    g_configManager.addInstrumentGroup(group);
    auto* instrument = new StubInstrument(QStringLiteral("StubInstrument"), group);
    group->addInstrument(instrument);
    if (unboundBelow)
        scope.open(new TestPage(QStringLiteral("Main")));
    // The page gets the address of a member of the instrument, so it must be gone before the
    // instrument is.
    auto* page = new FieldTestPage(&instrument->shown);
    // Marks the page as belonging to the loaded preset and passes it on. The main page below is
    // pushed without the mark and therefore survives the load.
    scope.frame()->showMenuScreenAndAddToHistory(MenuScreen::boundToPreset(page));
    scope.menu.step();
    scope.menu.layOut();
    QVERIFY(scope.menu.tap(QStringLiteral("shown")));
    scope.menu.step(2);
    // The places are noted while the buttons exist. After the load there is nothing left to find
    // by caption, so the taps go to these coordinates.
    QList<QPoint> places;
    for (const QString& caption : {QStringLiteral("shown"), QStringLiteral("hidden")})
        places << Harness::centreOf(scope.menu.find(caption));
    QCOMPARE(places.size(), 2);

    // The file does not exist, and the load still takes the old preset and its pages away; no
    // valid preset is needed for the test.
    QFile missing(QStringLiteral("no-such-preset.xml"));
    g_configManager.loadFile(&missing);
    for (const QPoint& place : places)
        scope.menu.tap(place.x(), place.y());
    scope.menu.step(3);
    QCOMPARE(scope.frame()->getHistoryCount(), unboundBelow ? 1 : 0);
    QCOMPARE(scope.menu.instruments()->isMenuVisible(), unboundBelow);
    QCOMPARE(FieldTestPage::liveCount(), 0);
    if (unboundBelow)
        QVERIFY(scope.menu.find(QStringLiteral("Main")));
}

void TestMenuFrame::badInputIsHarmless()
{
    FrameScope scope;
    MenuFrame* frame = scope.frame();
    // The history is empty here, so each of these calls has to cope without an active page, and
    // the steps afterwards must find nothing harmful in the queue.
    frame->onSaveButton();
    frame->onBackButton();
    frame->onCancelButton();
    frame->onHelpButton();
    frame->onBackButtonImpl();
    frame->deleteLastMenu();
    frame->removeMenuScreens();
    frame->updateMainButtons();
    scope.menu.step(3);
    QCOMPARE(frame->getHistoryCount(), 0);

    // Back twice within one frame on two pages: back to the first, then save and close.
    scope.open(new TestPage(QStringLiteral("One")));
    scope.open(new TestPage(QStringLiteral("Two")));
    frame->onBackButton();
    // Both calls come before a step. The first leaves one page in the history, the second finds it
    // alone and saves and closes, so a single step ends with an empty history.
    frame->onBackButton();
    scope.menu.step();
    QCOMPARE(frame->getHistoryCount(), 0);
    QVERIFY(!scope.menu.instruments()->isMenuVisible());
    scope.menu.instruments()->showNewMenu(true);

    // The host between frames: pages taken off before their show ran, then shown again.
    auto* kept = new TestPage(QStringLiteral("Kept"));
    frame->showMenuScreenAndAddToHistory(kept);
    auto* dropped = new TestPage(QStringLiteral("Dropped"));
    frame->showMenuScreenAndAddToHistory(dropped);
    frame->deleteLastMenu();
    // Uses the page after it was taken off the history, so it must still be alive at this point:
    // its removal may not free it at once while its show was pending.
    dropped->showThis();
    frame->deleteLastMenu();
    scope.menu.step(2);
    frame->showMenuScreenAndAddToHistory(new TestPage(QStringLiteral("System")));
    scope.menu.step(2);
    QVERIFY(scope.menu.find(QStringLiteral("System")));
    // Only the last page may be left; the kept and the dropped one have to be freed even though
    // their shows never ran in the normal way.
    QCOMPARE(TestPage::liveCount(), 1);
}

void TestMenuFrame::pagesScreenshots_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("landscape") << int(Harness::Landscape);
    QTest::newRow("portrait") << int(Harness::Portrait);
}

void TestMenuFrame::pagesScreenshots()
{
    QFETCH(int, orientation);
    FrameScope scope{Harness::Orientation(orientation)};
    auto* page = new TestPage(QStringLiteral("Audio"), 3);
    page->tab = QStringLiteral("Inputs");
    page->setFocus(g_globalConfig->getTouchAttribute());
    scope.open(page);
    scope.menu.step(2);
    MENUBASE_COMPARE_SCREEN(scope.menu, QStringLiteral("page"));
    // The pages are stacked without going back, so each picture also shows that nothing of the
    // page underneath shines through.
    scope.frame()->showMenuScreenAndAddToHistory(new MessageMenu(QStringLiteral("Import successful")));
    scope.menu.step(3);
    MENUBASE_COMPARE_SCREEN(scope.menu, QStringLiteral("message"));
    scope.frame()->showMenuScreenAndAddToHistory(
        new QuestionMenu(std::make_shared<MenuPageTest::RecordingQuestionEvent>(nullptr), QStringLiteral("Delete preset?")));
    scope.menu.step(3);
    MENUBASE_COMPARE_SCREEN(scope.menu, QStringLiteral("question"));
}

// Registers the class with the test runner. The include after it is needed because a class with
// Q_OBJECT is defined in a source file: the code moc generates must be compiled where the class is
// visible.
QUILLON_TEST(TestMenuFrame)
#include "tst_menuframe.moc"
