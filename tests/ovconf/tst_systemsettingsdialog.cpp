/*
 * Tests how the system settings dialog shares the menu view of the plug-in in slot 1, which tabs
 * it offers, and what Ok and Cancel leave behind. init() prepares a temporary home, a bundle with
 * fake plug-ins and the settings; a test then builds the main window with makeWindow() and reads
 * the calls that the fakes recorded. Some tests build the dialog directly, others let the main
 * window open it modally and act on it through a DialogDriver made beforehand. Window, slots and
 * globals are shared state, so cleanup() puts them back after each test. The last test starts a
 * separate program for its pictures.
 */
#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/cmenuwidget.h"
#include "ovconf/configuratorsettings.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/multicontrolwidget.h"
#include "ovconf/mycombobox.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"
#include "ovconf/sysparentwidget.h"
#include "ovconf/systemsettingsdialog.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Picks the recorded calls of the fake in slot 1 whose text starts with the operation and an
// opening parenthesis, in their recorded order. "ShowMenu" finds "ShowMenu(3, -1, null)" but no
// longer name that merely begins the same way. The operation goes into the pattern unescaped, so
// pass a plain name.
QStringList menuCalls(const QString& operation)
{
    return OvConfTest::fakeInSlot(1)->calls().filter(QRegularExpression(QStringLiteral("^") + operation + QStringLiteral("\\(")));
}

// Needs the exact title and gives -1 when no tab has it.
int tabIndex(const QTabWidget* tabs, const QString& title)
{
    return OvConfTest::tabTitles(tabs).indexOf(title);
}

// Runs a step on the system settings dialog once it runs modally, then lets it go on.
class DialogDriver
{
public:
    // Make the driver before the call that opens the dialog: that call returns only after the
    // dialog has closed, and the timer fires inside its event loop. The step must therefore close
    // the dialog, or the test hangs.
    explicit DialogDriver(std::function<void(SystemSettingsDialog*)> step)
        : m_step(std::move(step))
    {
        m_timer.setInterval(0);
        // The timer is both the sender and a member, so the connection ends with the driver and
        // the captured this can't dangle.
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            auto* dialog = qobject_cast<SystemSettingsDialog*>(QApplication::activeModalWidget());
            // With no modal window yet, or with another kind of window in front, the timer simply
            // tries again on its next turn.
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before the step, so the step runs once even if it enters an event loop of
            // its own, as a message box does.
            m_timer.stop();
            m_step(dialog);
        });
        m_timer.start();
    }

private:
    // The steps capture the test's local variables by reference, so the driver has to stay in the
    // same scope as they do.
    std::function<void(SystemSettingsDialog*)> m_step;
    QTimer m_timer;
};

} // namespace

// The system settings dialog over the main window with fake plug-ins in both slots.
class TestSystemSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabTable_data();
    void tabTable();
    void tabsMoveTheMenuPicture();
    void hiddenTabChangesLeaveThePageAlone();
    void backAsksForTheGeneralPage();
    void backButtonFollowsThePlugin();
    void closingReturnsTheMenuView_data();
    void closingReturnsTheMenuView();
    void helpFollowsTheTab();
    void emptyMenuSlot();
    void configurationRootChangesOnlyOnOk_data();
    void configurationRootChangesOnlyOnOk();
    void screenshotsOnX11();

private:
    void makeWindow();

    // Made in this order, home and bundle by init() and the window by makeWindow(), and released
    // by cleanup() in the opposite order.
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<MainOvConfWindow> m_window;
};

// Runs before every test function and every data row. If a QVERIFY fails here, Qt skips the test
// itself but still runs cleanup(). Qt forgets the failOnWarning() pattern after each test, which
// is why it is set here and not once for the class.
void TestSystemSettingsDialog::init()
{
    // The dialog connects only signals that exist: a warning fails the test.
    QTest::failOnWarning(OvConfTest::anyWarningButThePlatforms());
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    g_bFullScreenMode = false;
    OvConfTest::startSettings();
    g_Settings->setFullScreen(false);
    // The tab titles and the help folder that the tests expect are the English ones.
    g_Settings->setLanguage(QStringLiteral("en"));
}

void TestSystemSettingsDialog::cleanup()
{
    // The application lets go of the window before it is deleted, otherwise it would keep a
    // pointer to a dead object.
    g_App->setMainWindow(nullptr);
    m_window.reset();
    OvConfTest::emptyPluginSlots();
    // These globals outlive a test, and a failed check leaves a test early. Resetting them here
    // keeps one failure from spreading to the next test; -1 is the value the tests expect when no
    // settings page is on show.
    g_bFullScreenMode = false;
    g_MenuPageIsVisible = false;
    g_SystemSettingsPage = -1;
    m_bundle.reset();
    m_home.reset();
}

// Called first in the tests that need a main window here; screenshotsOnX11() does without. It
// relies on the settings made by init().
void TestSystemSettingsDialog::makeWindow()
{
    g_Settings->setHorizontalScreen(true);
    m_window = std::make_unique<MainOvConfWindow>();
    g_App->setMainWindow(m_window.get());
    m_window->setPresetTab();
    // Building the window and choosing the preset tab may already have reached the plug-in. Those
    // calls are dropped, so a test sees only what follows.
    OvConfTest::fakeInSlot(1)->clearCalls();
}

void TestSystemSettingsDialog::tabTable_data()
{
    QTest::addColumn<QString>("sdiAnswer");
    QTest::addColumn<bool>("metersConfiguration");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("ids");
    // The ids are not tab positions: without "Monitoring" (2) and "Info" (4), "Special" sits at
    // index 2 but keeps id 3, and "Settings" sits at index 3 with id 6.
    QTest::newRow("plain") << "0" << false << QStringList{"General", "Audio", "Special", "Settings"}
                           << QList<int>{0, 1, 3, 6};
    QTest::newRow("SDI model") << "1" << false << QStringList{"General", "Audio", "Monitoring", "Special", "Settings"}
                               << QList<int>{0, 1, 2, 3, 6};
    QTest::newRow("meter's configuration") << "0" << true << QStringList{"General", "Audio", "Special", "Info", "Settings"}
                                           << QList<int>{0, 1, 3, 4, 6};
    QTest::newRow("both") << "1" << true
                          << QStringList{"General", "Audio", "Monitoring", "Special", "Info", "Settings"}
                          << QList<int>{0, 1, 2, 3, 4, 6};
    // Only the text "1" adds the "Monitoring" tab; "true" gives the same tabs as the plain row.
    QTest::newRow("model answer not 1") << "true" << false << QStringList{"General", "Audio", "Special", "Settings"}
                                        << QList<int>{0, 1, 3, 6};
}

// Tabs missing keep the others' page ids; the last tab is always the configurator's page.
void TestSystemSettingsDialog::tabTable()
{
    QFETCH(QString, sdiAnswer);
    QFETCH(bool, metersConfiguration);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, ids);
    makeWindow();
    // The flag and the plug-in's answer are set before the dialog is made, because the tabs are
    // compared straight after construction.
    g_Settings->setLastConfigPath(QStringLiteral("/somewhere"), metersConfiguration);
    OvConfTest::fakeInSlot(0)->setAnswers(QStringLiteral("GetGlobalConfigInfo"), {sdiAnswer});
    SystemSettingsDialog dialog(m_window.get());
    QCOMPARE(OvConfTest::tabTitles(dialog.tabWidget()), titles);
    // Copied into a QList because QCOMPARE wants both sides in the same type.
    QCOMPARE(QList<int>(dialog.pageIds().begin(), dialog.pageIds().end()), ids);
    QVERIFY(qobject_cast<ConfiguratorSettings*>(dialog.tabWidget()->widget(dialog.tabWidget()->count() - 1)));
    QCOMPARE(dialog.size(), QSize(840, 506));
    // Minimum and maximum equal the size itself, so the user can't resize the dialog.
    QCOMPARE(dialog.minimumSize(), QSize(840, 506));
    QCOMPARE(dialog.maximumSize(), QSize(840, 506));
    QCOMPARE(dialog.tabWidget()->size(), QSize(830, 420));
    QCOMPARE(dialog.menuHost()->geometry(), QRect(0, 25, 840, 420));
    QCOMPARE(dialog.menuPage()->geometry(), QRect(0, 0, 840, 420));
    QVERIFY(dialog.backButton()->isHidden());
    // Built on the general page, in the left end of the picture.
    QCOMPARE(menuCalls(QStringLiteral("ShowMenu")), QStringList{"ShowMenu(3, -1, null)"});
    QCOMPARE(menuCalls(QStringLiteral("SetStretchProperty")), QStringList{"SetStretchProperty(1)"});
    QCOMPARE(g_SystemSettingsPage, -1);
}

// The configurator's tab hides the menu view; a menu tab shows it again on its page.
void TestSystemSettingsDialog::tabsMoveTheMenuPicture()
{
    makeWindow();
    // Gives the dialog its "Monitoring" tab, which the list of menu tabs below needs.
    OvConfTest::fakeInSlot(0)->setAnswers(QStringLiteral("GetGlobalConfigInfo"), {QStringLiteral("1")});
    SystemSettingsDialog dialog(m_window.get());
    // The test builds the dialog itself here, so it also makes the connections to the menu widget,
    // before show().
    connect(&dialog, &SystemSettingsDialog::ShowSystemSettingsMenu, m_window->menuWidget(),
            &CMenuWidget::ShowSystemSettingsMenu);
    connect(&dialog, &SystemSettingsDialog::changeParentWidget, m_window->menuWidget(),
            &CMenuWidget::changeParentWidget);
    dialog.setMenuWidget(m_window->menuWidget());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget* view = g_pInstruments[1]->GetWidget();
    QCOMPARE(view->parentWidget(), dialog.menuPage());
    QVERIFY(view->isVisible());
    // Drops the calls made while opening, so that the empty list checked below speaks for the tab
    // change alone.
    OvConfTest::fakeInSlot(1)->clearCalls();

    QTabWidget* tabs = dialog.tabWidget();
    tabs->setCurrentIndex(tabIndex(tabs, QStringLiteral("Settings")));
    QVERIFY(dialog.menuHost()->isHidden() && dialog.menuPage()->isHidden());
    QVERIFY(!view->isVisible());
    QVERIFY(tabs->currentWidget()->isVisible());
    // The global holds the page id, not the tab's index: six tabs at most give a last index of 5,
    // yet the configurator's page is 6.
    QCOMPARE(g_SystemSettingsPage, 6);
    QVERIFY(menuCalls(QStringLiteral("ShowMenu")).isEmpty());

    // The plug-in's page number is the page id plus 3: "Monitoring" has id 2 and gives 5,
    // "General" has 0 and gives 3. "Monitoring" comes first so that the view has to return from
    // the configurator's tab.
    const QList<QPair<QString, QString>> menuTabs{{"Monitoring", "ShowMenu(5, -1, null)"},
                                                  {"General", "ShowMenu(3, -1, null)"},
                                                  {"Special", "ShowMenu(6, -1, null)"}};
    for (const auto& [title, call] : menuTabs) {
        OvConfTest::fakeInSlot(1)->clearCalls();
        tabs->setCurrentIndex(tabIndex(tabs, title));
        QVERIFY(view->isVisible());
        QCOMPARE(menuCalls(QStringLiteral("ShowMenu")), QStringList{call});
        QCOMPARE(g_SystemSettingsPage, dialog.pageIds()[size_t(tabs->currentIndex())]);
    }
}

// The dialog is never shown here. Moving to the configurator's tab and then to a menu tab must
// neither set the global page nor reach the plug-in.
void TestSystemSettingsDialog::hiddenTabChangesLeaveThePageAlone()
{
    makeWindow();
    SystemSettingsDialog dialog(m_window.get());
    OvConfTest::fakeInSlot(1)->clearCalls();
    dialog.tabWidget()->setCurrentIndex(dialog.tabWidget()->count() - 1);
    dialog.tabWidget()->setCurrentIndex(1);
    QCOMPARE(g_SystemSettingsPage, -1);
    QVERIFY(menuCalls(QStringLiteral("ShowMenu")).isEmpty());
}

// Back opens the general page afresh, whichever tab is on show.
void TestSystemSettingsDialog::backAsksForTheGeneralPage()
{
    makeWindow();
    SystemSettingsDialog dialog(m_window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Read after show(), which also shows the children that were not hidden explicitly, so a
    // button still hidden was hidden on purpose.
    QVERIFY(dialog.backButton()->isHidden());
    // The fake has no callback set in this test, so the button is brought up directly.
    dialog.showBackButton(true);
    for (int tab = 0; tab < dialog.tabWidget()->count(); ++tab) {
        dialog.tabWidget()->setCurrentIndex(tab);
        // Cleared after the tab change, whose own ShowMenu would otherwise count along with the
        // one from the click.
        OvConfTest::fakeInSlot(1)->clearCalls();
        dialog.backButton()->click();
        // The second argument tells the requests apart: 2 for Back, -1 for a tab change, 0 and 1
        // for closing with Ok and Cancel.
        QCOMPARE(menuCalls(QStringLiteral("ShowMenu")), QStringList{"ShowMenu(3, 2, null)"});
    }
}

// The plug-in shows and hides "Back" through the host as its page history grows and
// shrinks.
void TestSystemSettingsDialog::backButtonFollowsThePlugin()
{
    makeWindow();
    SystemSettingsDialog dialog(m_window.get());
    connect(&dialog, &SystemSettingsDialog::ShowSystemSettingsMenu, m_window->menuWidget(),
            &CMenuWidget::ShowSystemSettingsMenu);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    FakeInstrumentsControl* menu = OvConfTest::fakeInSlot(1);
    // From now on a ShowMenu call makes the fake call ShowBackButton on its host, so the tab
    // change below is enough to bring the button up.
    menu->setCallbacks(QStringLiteral("ShowMenu"), {{QStringLiteral("ShowBackButton"), 1, true}});
    dialog.tabWidget()->setCurrentIndex(1);
    QVERIFY(dialog.backButton()->isVisible());
    // Replaced before the click, because the click itself sends the ShowMenu whose callback hides
    // the button again.
    menu->setCallbacks(QStringLiteral("ShowMenu"), {{QStringLiteral("ShowBackButton"), 1, false}});
    dialog.backButton()->click();
    QVERIFY(dialog.backButton()->isHidden());
}

void TestSystemSettingsDialog::closingReturnsTheMenuView_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("editScene");
    QTest::addColumn<QString>("closeCall");
    // Closing sends page -1, with 0 for Ok and 1 for Cancel; the edit scene makes no difference to
    // this call.
    QTest::newRow("Ok") << true << false << "ShowMenu(-1, 0, null)";
    QTest::newRow("Cancel") << false << false << "ShowMenu(-1, 1, null)";
    QTest::newRow("Ok in the edit scene") << true << true << "ShowMenu(-1, 0, null)";
    QTest::newRow("Cancel in the edit scene") << false << true << "ShowMenu(-1, 1, null)";
}

// Ok keeps the plug-in's changes, Cancel drops them; afterwards the menu view is back in
// the menu widget and an open edit scene shows its page again.
void TestSystemSettingsDialog::closingReturnsTheMenuView()
{
    QFETCH(bool, accept);
    QFETCH(bool, editScene);
    QFETCH(QString, closeCall);
    makeWindow();
    // isVisible() on the menu widget, checked at the end, can be true only while its window is
    // shown.
    m_window->show();
    FakeInstrumentsControl* menu = OvConfTest::fakeInSlot(1);
    menu->setAnswers(QStringLiteral("ShowMenu"), {true});
    // Opened before the calls are cleared, so the page the edit scene asks for now is not mixed up
    // with the one it asks for after the dialog.
    if (editScene)
        m_window->setInstrumentEditTab();
    menu->clearCalls();
    QWidget* view = g_pInstruments[1]->GetWidget();
    // The step only notes what it sees, and the checks follow once the dialog is closed. A failed
    // check inside the step would return from it before a button is clicked.
    QWidget* borrowedBy = nullptr;
    bool menuPageVisible = false;
    DialogDriver driver([&](SystemSettingsDialog* dialog) {
        borrowedBy = view->parentWidget() == dialog->menuPage() ? dialog : nullptr;
        menuPageVisible = g_MenuPageIsVisible;
        dialog->tabWidget()->setCurrentIndex(1);
        if (accept)
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        else
            dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    });
    // Qt fails a test when an announced message does not arrive, so these two lines also check
    // that btnSettings() logs the start and the end of the dialog.
    QTest::ignoreMessage(QtDebugMsg, "ShowSystemSettingsDialog");
    QTest::ignoreMessage(QtDebugMsg, "ShowSystemSettingsDialog done");
    // Returns only after the driver's step has closed the dialog.
    m_window->btnSettings();
    QVERIFY(borrowedBy);
    QVERIFY(menuPageVisible);
    QVERIFY(!g_MenuPageIsVisible);
    QCOMPARE(g_SystemSettingsPage, -1);
    QCOMPARE(view->parentWidget(), m_window->menuWidget());
    // Opening on "General" gives 3, the step's change to "Audio" gives 4, then comes the closing
    // call. With an edit scene a fourth call follows, for page 1.
    QStringList expected{"ShowMenu(3, -1, null)", "ShowMenu(4, -1, null)", closeCall};
    if (editScene)
        expected.append(QStringLiteral("ShowMenu(1, -1, null)"));
    QCOMPARE(menuCalls(QStringLiteral("ShowMenu")), expected);
    QCOMPARE(m_window->menuWidget()->isVisible(), editScene);
    // The view is drawn at the menu widget's size again.
    const QSize menuSize = m_window->menuWidget()->size();
    QVERIFY(menuCalls(QStringLiteral("ChangeDestinationWidgetSize"))
                .contains(QStringLiteral("ChangeDestinationWidgetSize(%1, %2)").arg(menuSize.width()).arg(menuSize.height())));
}

// The help button opens the configurator's page on its tab and the plug-in's page on a
// menu tab. The offscreen desktop refuses every address, so the page shows in a box.
void TestSystemSettingsDialog::helpFollowsTheTab()
{
    makeWindow();
    m_window->show();
    OvConfTest::fakeInSlot(1)->setAnswers(QStringLiteral("GetCurrentHelpPage"), {QStringLiteral("Pravik/presets.html")});
    const QString help = m_bundle->resourceFolder() + QStringLiteral("/vantrelfs/language/en/help/");
    // Has to exist before the first help click, since it answers the boxes with Ok and keeps their
    // texts for the comparison below.
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    DialogDriver driver([](SystemSettingsDialog* dialog) {
        QPushButton* helpButton = dialog->buttonBox()->button(QDialogButtonBox::Help);
        dialog->tabWidget()->setCurrentIndex(dialog->tabWidget()->count() - 1);
        helpButton->click();
        dialog->tabWidget()->setCurrentIndex(1);
        helpButton->click();
        dialog->accept();
    });
    m_window->showSystemSettingsDialog();
    const QString title = QStringLiteral("Can't find helpfile.|");
    // The boxes come in the order of the clicks, the configurator's page first.
    // canonicalFilePath() is empty for a file that doesn't exist, so the comparison also depends
    // on both pages being in the bundle.
    QCOMPARE(answers.boxes(), (QStringList{title + QFileInfo(help + "Pravik/settings.html").canonicalFilePath(),
                                           title + QFileInfo(help + "Pravik/presets.html").canonicalFilePath()}));
}

// Without the menu plug-in the menu tabs stay blank and the configurator's page works.
void TestSystemSettingsDialog::emptyMenuSlot()
{
    makeWindow();
    g_App->RemoveInstruments(g_pInstruments[1]);
    // Set to null right after the plug-in is removed, so that the dialog meets an empty slot and
    // not a stale pointer.
    g_pInstruments[1] = nullptr;
    const QString root = m_home->path() + QStringLiteral("/root");
    QVERIFY(QDir().mkpath(root));
    DialogDriver driver([&root](SystemSettingsDialog* dialog) {
        QTabWidget* tabs = dialog->tabWidget();
        // Visits each tab, and Back is clicked afterwards, because these are the actions that
        // otherwise call the plug-in.
        for (int tab = 0; tab < tabs->count(); ++tab)
            tabs->setCurrentIndex(tab);
        dialog->showBackButton(true);
        dialog->backButton()->click();
        QVERIFY(ConfiguratorSettings::takeConfigRoot(root));
        dialog->reject();
    });
    m_window->showSystemSettingsDialog();
    // The root is changed although the dialog was rejected: the step called takeConfigRoot()
    // directly instead of going through the Ok button.
    QCOMPARE(g_App->getConfigRootPath(), root);
    QCOMPARE(g_SystemSettingsPage, -1);
}

void TestSystemSettingsDialog::configurationRootChangesOnlyOnOk_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("ok");
    QTest::newRow("Cancel") << true << false;
    QTest::newRow("Ok") << true << true;
    // Here the typed path is a file, so Ok is refused and the step has to close the dialog itself.
    QTest::newRow("Ok on a file, then Cancel") << false << true;
}

// The folder field of the configurator's tab changes the configuration root only when Ok
// closes the dialog; a root that cannot hold configurations keeps the dialog open on
// that tab. The selector then lists the new root's folders and still shows the working
// folder's configuration, where an upload writes it.
void TestSystemSettingsDialog::configurationRootChangesOnlyOnOk()
{
    QFETCH(bool, folder);
    QFETCH(bool, ok);
    makeWindow();
    const QString root = g_App->getConfigRootPath();
    const QString shown = m_window->selectorText();
    QCOMPARE(shown, QStringLiteral("Config: QOR-Default"));
    const QString home = m_home->path() + QStringLiteral("/Home");
    // This subfolder is what shows up as "Config: Documents" in the selector once the new root is
    // taken.
    QVERIFY(QDir().mkpath(home + QStringLiteral("/Documents")));
    QVERIFY(TestSupport::writeFile(home + QStringLiteral("/notes"), "not a folder"));
    const QString typed = folder ? home : home + QStringLiteral("/notes");
    bool keptOpen = false;
    int pageAfterRefusal = -1;
    QString rootWhileOpen;
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    DialogDriver driver([&](SystemSettingsDialog* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("lineEditConfRoot"));
        field->setText(typed);
        // QLineEdit::setText() does not emit editingFinished(), so the test emits it, as if the
        // user had left the field.
        emit field->editingFinished();
        // Read between the edit and the button, to show that editing alone changes nothing.
        rootWhileOpen = g_App->getConfigRootPath();
        dialog->buttonBox()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        keptOpen = dialog->isVisible();
        // Read while the dialog may still be open, because closing it sets the page back to -1.
        pageAfterRefusal = g_SystemSettingsPage;
        // A refused Ok leaves the dialog running, and btnSettings() would not return without this.
        if (keptOpen)
            dialog->reject();
    });
    m_window->btnSettings();

    QCOMPARE(rootWhileOpen, root);
    // Cancel on a folder: not taken, closed, no box. Ok on a folder: taken, closed, no box. Ok on
    // the file: not taken, kept open, one box.
    const bool taken = folder && ok;
    QCOMPARE(g_App->getConfigRootPath(), taken ? home : root);
    QCOMPARE(keptOpen, ok && !taken);
    QCOMPARE(answers.boxes().size(), keptOpen ? 1 : 0);
    if (keptOpen)
        QCOMPARE(pageAfterRefusal, int(SystemSettingsDialog::SettingsPageId));
    const MyComboBox* list = m_window->configurationSelector()->getComboBox();
    QCOMPARE(list->findText(QStringLiteral("Config: Documents")) >= 0, taken);
    // The list may have changed, but the entry on show must be the one from before the dialog in
    // all three rows.
    QCOMPARE(m_window->configurationSelector()->getComboBoxString(), shown);
    QCOMPARE(m_window->selectorText(), shown);
}

// On a virtual X display: a menu tab and the configurator's tab, each at the dialog's size.
void TestSystemSettingsDialog::screenshotsOnX11()
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty())
        QSKIP("xvfb-run is not installed");
    const QString folder = OvConfTest::artifactFolder("systemSettingsDialog");
    // Pictures left from an earlier run would let the size check pass even if the program drew
    // nothing.
    for (const char* name : {"/menuTab.png", "/settingsTab.png"})
        QFile::remove(folder + QLatin1String(name));
    // Qt picks its platform plug-in when the application object is made, so drawing on X11 takes a
    // process of its own with QT_QPA_PLATFORM set to xcb.
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(environment);
    // Both output channels go into one text, which becomes the failure message below.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    // With -a, xvfb-run looks for a free display number, so runs side by side don't collide. The
    // 1280x1024 screen leaves room for the 840x506 dialog.
    probe.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                          TestSupport::buildPath(OVCONF_SETTINGS_PROBE), folder, OvConfTest::fakePluginFile(), m_home->path()});
    QVERIFY(probe.waitForStarted());
    // Waits up to two minutes, as Qt's default of 30 seconds may be short for starting a display
    // server as well.
    QVERIFY(probe.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(probe.readAll());
    // The exit code means nothing after a crash, so the exit status is checked first.
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, qPrintable(output));
    for (const char* name : {"/menuTab.png", "/settingsTab.png"}) {
        const QImage shot(folder + QLatin1String(name));
        // A missing or unreadable picture loads as a null image of size 0x0 and fails here too.
        QCOMPARE(shot.size(), QSize(840, 506));
    }
}

QUILLON_TEST(TestSystemSettingsDialog)
#include "tst_systemsettingsdialog.moc"
