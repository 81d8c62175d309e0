#include "modalscript.h"
#include "ovconftest.h"
#include "testregistry.h"

#include "ovconf/cinstrumentwidget.h"
#include "ovconf/cmenuwidget.h"
#include "ovconf/instrumentbutton.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/newpreset.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/pluginslots.h"
#include "ovconf/presettabwidget.h"
#include "ovconf/settings.h"
#include "ovconf/sysparentwidget.h"
#include "ovconf/systemsettingsdialog.h"

#include "client/interface/IInstruments"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace {

// How many pixels of a picture are black.
int blackPixels(const QImage& image)
{
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            black += (image.pixel(x, y) & 0xffffff) == 0 ? 1 : 0;
    }
    return black;
}

// The menu frame is light: hardly a black pixel, a few shades of grey and its lines.
bool isMenuFrameDrawn(const QImage& picture)
{
    return OvConfTest::colourCount(picture) >= 3 && blackPixels(picture) * 100 < picture.width() * picture.height();
}

// The meter's screen is black where nothing is drawn: the instruments add their colours.
bool isMeterDrawn(const QImage& picture)
{
    return OvConfTest::colourCount(picture) > 20 && blackPixels(picture) * 10 < picture.width() * picture.height() * 9;
}

// Visibility of the scroll buttons: left, right. Back is left out: every load opens the
// main menu, which reports no Back state, so Back shows as the last page left it.
QList<bool> shownPageButtons(const CMenuWidget* menu)
{
    return {menu->leftButton()->isVisible(), menu->rightButton()->isVisible()};
}

} // namespace

// The main window over the meter's own plug-in in both slots, started as the program
// starts it on a fresh desktop: both views draw in either orientation, the page buttons
// scroll the menu picture to its ends, the system settings dialog shows the menu view
// under its tabs with the system page, and the edit scene shows the selected programme
// meter's page. A load leaves the menu view on the main menu, which the frame shows
// unbuilt: the bare menu frame.
class TestMenusWithPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void bothViewsDrawInEitherOrientation_data();
    void bothViewsDrawInEitherOrientation();
    // Before the edit scene opens its page.
    void pageButtonsScrollTheMenuToItsEnds();
    // Before the system settings tests, which load other configurations.
    void editSceneShowsTheSelectedMetersPage();
    void backButtonOnlyWhereAPressGoesBack();
    // While the first start's configuration is loaded.
    void importAsksTheMeterModel_data();
    void importAsksTheMeterModel();
    void editOfALinkedPresetLeavesTheLinkedFileAlone();
    void systemSettingsTabsShowTheMenuView_data();
    void systemSettingsTabsShowTheMenuView();
    void fullDiskAtASwitchShowsTheStoredConfiguration();
    // Last: it takes the working folder away and chooses the configuration again.
    void removedWorkingFolderCostsNoSavedConfiguration_data();
    void removedWorkingFolderCostsNoSavedConfiguration();

private:
    // The menu plug-in's own widget, as large as the picture of its view; the view itself
    // is what moves between hosts.
    QSize menuPictureSize() const { return g_pInstruments[IOVHost::ParentMenuWidget]->GetWidget()->size(); }
    CMenuWidget* menu() const { return m_window->menuWidget(); }
    // Shows the menu host where the instrument edit scene puts it, drawing at its size,
    // with its page buttons over the picture and the picture at its left end.
    void showMenuHost();
    // The menu host's picture once the plug-in has drawn it twice alike.
    QImage settledMenuPicture() const;
    // The whole menu picture: the host as wide and high as the view, left end.
    QImage wholeMenuPicture();
    // The edit scene on the page of the vertical meter's programme meter.
    void openMeterPage();
    // The working copy of the current configuration made anew, its start-up preset on
    // show, nothing unsaved.
    void chooseTheConfigurationAgain();
    // The first preset, by name, of "ov5h" or "ov5v" in a configuration; empty for none.
    static QString firstPresetIn(const QString& orientationFolder);

    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<MainOvConfWindow> m_window;
    QRect m_menuPlace;
};

void TestMenusWithPlugin::initTestCase()
{
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addBuiltPlugins());
    g_bFullScreenMode = false;
    OvConfTest::startSettings();
    g_Settings->setFullScreen(false);
    g_Settings->setLanguage(QStringLiteral("en"));
    m_window = std::make_unique<MainOvConfWindow>();
    g_App->setMainWindow(m_window.get());
    m_window->setPresetTab();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    g_App->LoadPreset(g_App->getLastLoadedPreset());
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot)
        QVERIFY(g_pInstruments[slot] && !OvConfTest::fakeInSlot(slot));

    // The edit scene leaves the menu host's place behind, whether it shows the page of
    // the instrument selected at the start or ends in the instruments scene.
    m_window->setInstrumentTab();
    m_window->setInstrumentEditTab();
    m_menuPlace = menu()->geometry();
    QCOMPARE(m_menuPlace, QRect(23, 217, 397, 422));
    if (m_window->currentScene() != 1)
        m_window->setInstrumentTab();
    QCOMPARE(m_window->currentScene(), 1);
    QVERIFY(menu()->isHidden());
}

void TestMenusWithPlugin::cleanupTestCase()
{
    if (g_App)
        g_App->setMainWindow(nullptr);
    m_window.reset();
    OvConfTest::emptyPluginSlots();
    // Unloading stops each plug-in's meter application.
    if (g_App) {
        for (QPluginLoader* loader : g_App->getPluginLoaders())
            loader->unload();
    }
    QThreadPool::globalInstance()->waitForDone();
    g_bFullScreenMode = false;
    g_MenuPageIsVisible = false;
    g_SystemSettingsPage = -1;
    m_bundle.reset();
    m_home.reset();
}

void TestMenusWithPlugin::cleanup()
{
    menu()->hide();
    menu()->setGeometry(m_menuPlace);
    menu()->changeParentWidget(nullptr);
}

void TestMenusWithPlugin::showMenuHost()
{
    menu()->setGeometry(m_menuPlace);
    menu()->show();
    menu()->changeParentWidget(nullptr);
    // As the edit scene does once the plug-in has opened a page.
    for (QPushButton* button : {menu()->leftButton(), menu()->rightButton(), menu()->backButton()})
        button->raise();
    menu()->onLeftPage();
}

QImage TestMenusWithPlugin::settledMenuPicture() const
{
    QImage previous;
    QImage picture = menu()->grab().toImage();
    for (int attempt = 0; attempt < 100 && picture != previous; ++attempt) {
        QTest::qWait(20);
        previous = picture;
        picture = menu()->grab().toImage();
    }
    return picture;
}

QImage TestMenusWithPlugin::wholeMenuPicture()
{
    menu()->setGeometry(QRect(m_menuPlace.topLeft(), menuPictureSize()));
    menu()->changeParentWidget(nullptr);
    menu()->onLeftPage();
    const QImage whole = settledMenuPicture();
    menu()->setGeometry(m_menuPlace);
    menu()->changeParentWidget(nullptr);
    return whole;
}

void TestMenusWithPlugin::bothViewsDrawInEitherOrientation_data()
{
    QTest::addColumn<bool>("horizontal");
    // The shipped configuration starts upright.
    QTest::newRow("vertical") << false;
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical again") << false;
}

// The meter's screen shows its instruments in the instrument view, and the menu host
// draws, after each turn of the window.
void TestMenusWithPlugin::bothViewsDrawInEitherOrientation()
{
    QFETCH(bool, horizontal);
    // Turned where the operator turns it, on the preset page.
    m_window->setPresetTab();
    if (m_window->isHorizontal() != horizontal)
        m_window->screenRotation();
    QCOMPARE(m_window->isHorizontal(), horizontal);
    m_window->setInstrumentTab();
    QCOMPARE(m_window->currentScene(), 1);
    CInstrumentWidget* editor = m_window->instrumentWidget();
    QVERIFY(!editor->getFrames().empty());
    for (const InstrumentButton* frame : editor->getFrames())
        QVERIFY2(editor->rect().contains(frame->geometry()), qPrintable(frame->getInstrumentName()));
    showMenuHost();
    const QRect meterScreen = editor->geometry();
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT((shot = m_window->grab().toImage(), isMeterDrawn(shot.copy(meterScreen))), 20000);
    QVERIFY2(isMenuFrameDrawn(settledMenuPicture()), "the menu view does not show the menu");
    QVERIFY(m_window->grab().save(OvConfTest::artifactFolder("menusWithPlugin") + QLatin1Char('/')
                                  + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))
                                  + QStringLiteral(".png")));
}

// The picture is wider than its host: ">>" shows its right end and offers "<<", which
// shows its left end again; the buttons themselves are never scrolled.
void TestMenusWithPlugin::pageButtonsScrollTheMenuToItsEnds()
{
    showMenuHost();
    const QImage whole = wholeMenuPicture();
    QVERIFY(isMenuFrameDrawn(whole));
    const QSize shown = m_menuPlace.size();
    QVERIFY(whole.width() > shown.width());
    // Below the buttons, which stand over both ends.
    const QRect belowButtons(0, menu()->rightButton()->height(), shown.width(), shown.height() - menu()->rightButton()->height());
    const QImage leftEnd = whole.copy(belowButtons);
    const QImage rightEnd = whole.copy(belowButtons.translated(whole.width() - shown.width(), 0));
    QVERIFY(leftEnd != rightEnd);

    QTRY_COMPARE(settledMenuPicture().copy(belowButtons), leftEnd);
    QCOMPARE(shownPageButtons(menu()), (QList<bool>{false, true}));
    const QString folder = OvConfTest::artifactFolder("menusWithPlugin");
    QVERIFY(menu()->grab().save(folder + QStringLiteral("/leftEnd.png")));

    QTest::mouseClick(menu()->rightButton(), Qt::LeftButton);
    QTRY_COMPARE(settledMenuPicture().copy(belowButtons), rightEnd);
    QCOMPARE(shownPageButtons(menu()), (QList<bool>{true, false}));
    QVERIFY(menu()->grab().save(folder + QStringLiteral("/rightEnd.png")));

    QTest::mouseClick(menu()->leftButton(), Qt::LeftButton);
    QTRY_COMPARE(settledMenuPicture().copy(belowButtons), leftEnd);
    QCOMPARE(shownPageButtons(menu()), (QList<bool>{false, true}));
    for (QPushButton* button : {menu()->leftButton(), menu()->rightButton()})
        QVERIFY(button->isEnabled());
}

void TestMenusWithPlugin::importAsksTheMeterModel_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("box");
    const QString refusal = QStringLiteral("Preset not imported|%1 can't be loaded by this meter model and was not "
                                           "imported: Required input domain interface not found: sdi");
    QTest::newRow("SDI preset of a name the configuration holds") << "QOR-SDI/ov5h/preset/EBU STEREO.XML" << refusal;
    QTest::newRow("SDI preset of a new name") << "QOR-SDI/ov5v/preset/SPL MONITORING.XML" << refusal;
    QTest::newRow("preset of the same model, its name taken, kept")
        << "QOR-Default/ov5h/preset/SPL.XML" << "Replace preset?|Replace preset SPL?";
}

// The plug-in tells which presets the loaded configuration's meter model cannot load:
// the SDI model's presets are refused by the default configuration before anything is
// replaced; a preset of its own model is only asked about.
void TestMenusWithPlugin::importAsksTheMeterModel()
{
    QFETCH(QString, preset);
    QFETCH(QString, box);
    QCOMPARE(g_App->getCurrentConfigPath(false), QStringLiteral("QOR-Default"));
    QTemporaryDir picked;
    QVERIFY(picked.isValid());
    const QString configuration = preset.section(QLatin1Char('/'), 0, 0);
    QVERIFY(OvConfTest::copyTree(OvConfTest::shippedConfigurations() + QLatin1Char('/') + configuration,
                                 picked.path() + QLatin1Char('/') + configuration));
    const QString file = picked.path() + QLatin1Char('/') + preset;
    QVERIFY(QFileInfo(file).isFile());
    if (m_window->currentScene() != MainOvConfWindow::PresetsScene)
        m_window->setPresetTab();
    auto* page = m_window->tabParentWidget()->findChild<PresetTabWidget*>();
    QVERIFY(page);
    const QString working = g_App->getTempConfigPath();
    const QByteArray workingBefore = OvConfTest::treeHash(working);
    const QByteArray pickedBefore = OvConfTest::treeHash(picked.path());
    const bool unsavedBefore = g_Settings->getSaveState();

    OvConfTest::ModalScript script({[file](QWidget* window) {
                                        if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
                                            dialog->selectFile(file);
                                            static_cast<QDialog*>(dialog)->accept();
                                        }
                                    },
                                    [](QWidget* window) {
                                        // No to the question; the warning has only Ok.
                                        auto* box = qobject_cast<QMessageBox*>(window);
                                        QVERIFY(box);
                                        QAbstractButton* no = box->button(QMessageBox::No);
                                        (no ? no : box->button(QMessageBox::Ok))->click();
                                    }});
    page->loadPresetFile();
    QCOMPARE(script.seen().mid(1), QStringList{box.arg(QDir::toNativeSeparators(file))});
    QCOMPARE(OvConfTest::treeHash(working), workingBefore);
    QCOMPARE(OvConfTest::treeHash(picked.path()), pickedBefore);
    QCOMPARE(g_Settings->getSaveState(), unsavedBefore);
}

void TestMenusWithPlugin::systemSettingsTabsShowTheMenuView_data()
{
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<bool>("metersOwn");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("accept");
    QTest::newRow("QOR-Default, Ok") << "QOR-Default" << false << QStringList{"General", "Audio", "Special", "Settings"}
                                     << QList<int>{0, 1, 3, 6} << true;
    QTest::newRow("QOR-SDI as the meter's, Cancel")
        << "QOR-SDI" << true << QStringList{"General", "Audio", "Monitoring", "Special", "Info", "Settings"}
        << QList<int>{0, 1, 2, 3, 4, 6} << false;
}

// Each menu tab asks the menu host for its page and shows the menu view drawing the
// meter's system page; the settings tab hides it. "Back" stays hidden while the plug-in has no page
// to go back to, and pressed anyway it leaves the frame as it was. Closing, with Ok or
// Cancel, returns the view to the menu host.
void TestMenusWithPlugin::systemSettingsTabsShowTheMenuView()
{
    QFETCH(QString, configuration);
    QFETCH(bool, metersOwn);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, ids);
    QFETCH(bool, accept);
    const QString entry = g_ConfigurationPrefix + configuration;
    if (g_App->getCurrentConfigPath(false) != configuration) {
        OvConfTest::MessageBoxAnswers answers(QMessageBox::No);
        m_window->changeConfiguration(entry);
        QCOMPARE(g_App->getCurrentConfigPath(false), configuration);
    }
    g_Settings->setLastConfigPath(g_Settings->getLastConfigPath(), metersOwn);
    showMenuHost();
    const QImage frame = wholeMenuPicture();
    QVERIFY(isMenuFrameDrawn(frame));
    menu()->hide();

    const QString folder = OvConfTest::artifactFolder("menusWithPlugin");
    QStringList shownTitles;
    QList<int> asked;
    QList<int> shownIds;
    QStringList undrawn;
    bool backEverShown = false;
    QImage generalBefore;
    QImage generalAfterBack;
    OvConfTest::ModalScript script({[&](QWidget* window) {
        auto* dialog = qobject_cast<SystemSettingsDialog*>(window);
        if (!dialog)
            return;
        QTabWidget* tabs = dialog->tabWidget();
        shownTitles = OvConfTest::tabTitles(tabs);
        connect(dialog, &SystemSettingsDialog::ShowSystemSettingsMenu, dialog, [&asked](int id) { asked.append(id); });
        // The frame's width, below the height of the buttons over the picture in the menu host.
        const QRect shownFrame(0, 30, frame.width(), dialog->menuPage()->height() - 30);
        const auto menuArea = [dialog, shownFrame]() { return dialog->menuPage()->grab().toImage().copy(shownFrame); };
        // The area once two pictures in a row are alike.
        const auto settledArea = [&menuArea]() {
            QImage previous;
            QImage area = menuArea();
            for (int attempt = 0; attempt < 50 && area != previous; ++attempt) {
                QTest::qWait(40);
                previous = area;
                area = menuArea();
            }
            return area;
        };
        // Each menu tab's page: drawn, and no longer what the tab before it showed.
        QImage shownBefore = frame.copy(shownFrame);
        const auto isSystemPageDrawn = [&shownBefore](const QImage& area) {
            return isMenuFrameDrawn(area) && area != shownBefore;
        };
        // The last tab first, so that every menu tab is a change.
        for (int tab = tabs->count() - 1; tab >= 0; --tab) {
            tabs->setCurrentIndex(tab);
            shownIds.append(g_SystemSettingsPage);
            backEverShown = backEverShown || dialog->backButton()->isVisible();
            const bool menuTab = g_SystemSettingsPage <= 4;
            if (dialog->menuPage()->isVisible() != menuTab || dialog->menuHost()->isVisible() != menuTab)
                undrawn.append(tabs->tabText(tab) + QStringLiteral(": menu page shown wrongly"));
            else if (menuTab && !QTest::qWaitFor([&]() { return isSystemPageDrawn(settledArea()); }, 5000))
                undrawn.append(tabs->tabText(tab) + QStringLiteral(": not the system page"));
            if (menuTab)
                shownBefore = settledArea();
            dialog->grab().save(folder + QLatin1Char('/') + configuration + QLatin1Char('-') + tabs->tabText(tab)
                                + QStringLiteral(".png"));
        }
        generalBefore = menuArea();
        dialog->showBackButton(true);
        dialog->backButton()->click();
        QTest::qWait(200);
        generalAfterBack = menuArea();
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    }});
    g_Settings->setSaveState(false);
    m_window->showSystemSettingsDialog();
    // Looking at the settings and cancelling changes nothing to upload.
    if (!accept)
        QVERIFY(!g_Settings->getSaveState());

    QCOMPARE(shownTitles, titles);
    QList<int> reversed(ids.rbegin(), ids.rend());
    QCOMPARE(shownIds, reversed);
    reversed.removeAll(6);
    QCOMPARE(asked, reversed);
    QVERIFY2(undrawn.isEmpty(), qPrintable(undrawn.join(QLatin1Char('\n'))));
    QVERIFY(!backEverShown);
    QVERIFY(isMenuFrameDrawn(generalBefore));
    QCOMPARE(generalAfterBack, generalBefore);
    QCOMPARE(g_SystemSettingsPage, -1);
    QVERIFY(!g_MenuPageIsVisible);
    // The menu host has the view back: it draws the menu there again, now on the last
    // page the dialog showed.
    QVERIFY(menu()->isHidden());
    showMenuHost();
    const QImage after = wholeMenuPicture();
    QCOMPARE(after.size(), frame.size());
    QVERIFY(isMenuFrameDrawn(after));
}

// The start-up preset's programme meter, selected as a press on its frame selects it,
// opens its settings page in the edit scene, which stays; the help page follows the page.
void TestMenusWithPlugin::openMeterPage()
{
    m_window->setPresetTab();
    if (m_window->isHorizontal())
        m_window->screenRotation();
    m_window->setInstrumentTab();
    const InstrumentButton* meter = nullptr;
    for (const InstrumentButton* frame : m_window->instrumentWidget()->getFrames()) {
        if (frame->getInstrumentName() == QLatin1String("ProgramMeterInstrument"))
            meter = frame;
    }
    QVERIFY(meter);
    QString name = meter->getInstrumentName();
    QString group = meter->getGroupName();
    InstrumentsWrappers::SetSelectedInstrument(&name, &group);
    m_window->setInstrumentEditTab();
}

void TestMenusWithPlugin::editSceneShowsTheSelectedMetersPage()
{
    openMeterPage();
    QCOMPARE(m_window->currentScene(), 2);
    QVERIFY(menu()->isVisible());
    QCOMPARE(InstrumentsWrappers::GetCurrentHelpPage(true), QStringLiteral("ProgramMeterMenu/ProgramMeterMenu.html"));
    // The menu view draws the page, not the live meter.
    const QImage page = settledMenuPicture();
    QVERIFY(page.save(OvConfTest::artifactFolder("menusWithPlugin") + QStringLiteral("/editSceneMenu.png")));
    QVERIFY(isMenuFrameDrawn(page));
    QVERIFY(m_window->grab().save(OvConfTest::artifactFolder("menusWithPlugin") + QStringLiteral("/editScene.png")));
    m_window->setInstrumentTab();
    QCOMPARE(m_window->currentScene(), 1);
}

namespace {

// The right end of the page's title tab: the last pixel of the tab's grey along a row
// through it, from a point inside the tab near the picture's left edge.
int titleTabEnd(const QImage& picture, int y)
{
    const QRgb tab = picture.pixel(12, y);
    int x = 12;
    while (x + 1 < picture.width() && picture.pixel(x + 1, y) == tab)
        ++x;
    return x;
}

} // namespace

// The first page of the meter's settings has nothing behind it to go back to: no back
// button. A page opened from it offers one, clear of the title tab, and a press on it
// returns to the first page, which hides it again.
void TestMenusWithPlugin::backButtonOnlyWhereAPressGoesBack()
{
    openMeterPage();
    QVERIFY(menu()->isVisible());
    const QImage first = settledMenuPicture();
    QVERIFY(menu()->backButton()->isHidden());
    // Over the vertical meter's page in the edit scene: its "Advanced Settings" button.
    QTest::mouseClick(menu(), Qt::LeftButton, Qt::NoModifier, QPoint(329, 170));
    QTRY_VERIFY_WITH_TIMEOUT(settledMenuPicture() != first, 10000);
    QTRY_VERIFY(menu()->backButton()->isVisible());
    const QImage page = settledMenuPicture();
    QVERIFY(page.save(OvConfTest::artifactFolder("menusWithPlugin") + QStringLiteral("/secondPage.png")));
    QVERIFY(m_window->grab().save(OvConfTest::artifactFolder("menusWithPlugin") + QStringLiteral("/secondPageScene.png")));
    const int titleRow = 10;
    QVERIFY2(menu()->backButton()->x() > titleTabEnd(page, titleRow),
             qPrintable(QStringLiteral("back at %1, title tab to %2").arg(menu()->backButton()->x())
                            .arg(titleTabEnd(page, titleRow))));
    QTest::mouseClick(menu()->backButton(), Qt::LeftButton);
    QTRY_VERIFY(menu()->backButton()->isHidden());
    QTRY_COMPARE(settledMenuPicture(), first);
    m_window->setInstrumentTab();
}

// A preset of the working copy that something outside made a link to a file of the
// user's: the upload names it and writes nothing; an edit of it replaces the link by the
// preset itself, the user's file untouched, and the upload then saves the edited preset.
void TestMenusWithPlugin::editOfALinkedPresetLeavesTheLinkedFileAlone()
{
    const QString saved = g_App->getCurrentConfigPath(true);
    const QString preset = InstrumentsWrappers::GetCurrentPresetName(true);
    QVERIFY(QFileInfo(preset).isFile());
    const QString usersFile = m_home->path() + QStringLiteral("/mine.XML");
    QVERIFY(QFile::copy(preset, usersFile));
    const QByteArray usersBytes = TestSupport::readFile(usersFile);
    QVERIFY(QFile::remove(preset) && QFile::link(usersFile, preset));
    const QByteArray savedBefore = OvConfTest::treeHash(saved);

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    answers.answerTitle(QStringLiteral("Copy to device?"), QMessageBox::No);
    g_Settings->setSaveState(true);
    QVERIFY(!m_window->btnUpload());
    QCOMPARE(answers.boxes(),
             QStringList{QStringLiteral("Warning|The working copy of the configuration can't be saved: %1 is no plain "
                                        "file. Nothing was written, and the changes stay unsaved.")
                             .arg(QDir::toNativeSeparators(preset))});
    QCOMPARE(OvConfTest::treeHash(saved), savedBefore);

    m_window->setInstrumentTab();
    CInstrumentWidget* instruments = m_window->instrumentWidget();
    QVERIFY(instruments && instruments->getNumberOfInstruments() > 0);
    instruments->ensureLastSelected();
    QVERIFY(instruments->removeInstrument());
    QCOMPARE(TestSupport::readFile(usersFile), usersBytes);
    QVERIFY(!QFileInfo(preset).isSymLink() && QFileInfo(preset).isFile());
    QVERIFY(m_window->btnUpload());
    QCOMPARE(answers.boxes().size(), 1);
    const QString savedPreset = saved + preset.mid(g_App->getTempConfigPath().size());
    QCOMPARE(TestSupport::readFile(savedPreset), TestSupport::readFile(preset));
    QVERIFY(TestSupport::readFile(savedPreset) != usersBytes);
}

// A switch to a preset of the other orientation on a full disk: the plug-in cannot
// store the start-up preset and the orientation. That is said at the switch, and the
// window shows the configuration as stored again, so that the upload stores what the
// window shows, without a word. With room again the switch goes through.
void TestMenusWithPlugin::fullDiskAtASwitchShowsTheStoredConfiguration()
{
    chooseTheConfigurationAgain();
    m_window->setPresetTab();
    const QString working = g_App->getTempConfigPath();
    const QString saved = g_App->getCurrentConfigPath(true);
    const bool horizontal = m_window->isHorizontal();
    const QString shown = g_App->getLastLoadedPreset();
    QVERIFY(shown.startsWith(working));
    const QString other = firstPresetIn(working + (horizontal ? QStringLiteral("/ov5v") : QStringLiteral("/ov5h")));
    QVERIFY(!other.isEmpty());
    const QByteArray workingBefore = OvConfTest::treeHash(working);

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    QVERIFY(TestSupport::runWithFileSizeLimitInProcess(16, [&other] { return !g_App->LoadPreset(other); }));
    QCOMPARE(answers.boxes().size(), 1);
    const QString notStored = QStringLiteral("Change not stored|Could not write %1: ")
                                  .arg(QDir::toNativeSeparators(working + QStringLiteral("/global.xml")));
    QVERIFY2(answers.boxes().first().startsWith(notStored), qPrintable(answers.boxes().first()));
    QCOMPARE(m_window->isHorizontal(), horizontal);
    QCOMPARE(g_App->getLastLoadedPreset(), shown);
    QCOMPARE(OvConfTest::treeHash(working), workingBefore);

    // The upload paints the shown preset's preview anew; the settings stay as stored.
    const QByteArray settings = TestSupport::readFile(working + QStringLiteral("/global.xml"));
    g_Settings->setSaveState(true);
    QVERIFY(m_window->btnUpload());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(TestSupport::readFile(working + QStringLiteral("/global.xml")), settings);
    QCOMPARE(TestSupport::readFile(saved + QStringLiteral("/global.xml")), settings);

    QVERIFY(g_App->LoadPreset(other));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(m_window->isHorizontal(), !horizontal);
    QCOMPARE(g_App->getLastLoadedPreset(), other);
    QVERIFY(OvConfTest::treeHash(working) != workingBefore);
}

void TestMenusWithPlugin::removedWorkingFolderCostsNoSavedConfiguration_data()
{
    QTest::addColumn<QString>("removed");
    QTest::newRow("working folder removed") << "working";
    // The program's cache folder: the working folder's parent, with the lock file. Its
    // parent is shared with the tests running beside this one.
    QTest::newRow("cache folder removed") << "cache";
    QTest::newRow("vertical presets removed") << "ov5v";
}

// A cache cleaner takes the working folder, or a part of it, from under the running
// program: an edit, a new preset and an import each say once that they were not stored
// and make no folder anew; the upload, and the quit question's Yes, say once that the
// working copy is missing or incomplete; the saved configuration stays byte for byte.
// Choosing the configuration again brings the working copy back with its start-up
// preset on show.
void TestMenusWithPlugin::removedWorkingFolderCostsNoSavedConfiguration()
{
    QFETCH(QString, removed);
    chooseTheConfigurationAgain();
    const QString working = g_App->getTempConfigPath();
    const QString saved = g_App->getCurrentConfigPath(true);
    QVERIFY(!g_App->isCurrentConfigurationHwDevice() && QFileInfo(saved + QStringLiteral("/global.xml")).isFile());
    // A vertical preset on show, so that the edit goes to the vertical presets.
    const QString vertical = firstPresetIn(working + QStringLiteral("/ov5v"));
    QVERIFY(!vertical.isEmpty());
    if (g_App->getLastLoadedPreset() != vertical)
        QVERIFY(g_App->LoadPreset(vertical));
    QVERIFY(!m_window->isHorizontal());
    QTemporaryDir picked;
    const QString imported = picked.path() + QStringLiteral("/IMPORTED.XML");
    QVERIFY(QFile::copy(vertical, imported));
    const QByteArray savedBefore = OvConfTest::treeHash(saved);
    m_window->setInstrumentTab();
    CInstrumentWidget* instruments = m_window->instrumentWidget();
    QVERIFY(instruments && instruments->getNumberOfInstruments() > 0);
    instruments->ensureLastSelected();
    const QString gone = removed == QLatin1String("cache")   ? PlatformPaths::cacheFolder()
        : removed == QLatin1String("working")                ? working
                                                             : working + QStringLiteral("/ov5v");
    QVERIFY(QDir(gone).removeRecursively());

    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    answers.answerTitle(QStringLiteral("Configuration not saved..."), QMessageBox::Yes);
    answers.setDialogHandler([&imported](QWidget* dialog) {
        if (auto* name = qobject_cast<NewPreset*>(dialog)) {
            name->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("MORNING"));
            name->findChild<QRadioButton*>(QStringLiteral("orientationVert"))->click();
            name->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return true;
        }
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files)
            return false;
        files->selectFile(imported);
        static_cast<QDialog*>(files)->accept();
        return true;
    });
    const QString notStored = QStringLiteral("Change not stored|Could not write %1/").arg(QDir::toNativeSeparators(working));
    QVERIFY(!instruments->removeInstrument());
    m_window->setPresetTab();
    auto* page = m_window->tabParentWidget()->findChild<PresetTabWidget*>();
    QVERIFY(page);
    page->openNewPreset();
    page->loadPresetFile();
    QCOMPARE(answers.boxes().size(), 3);
    for (const QString& box : answers.boxes())
        QVERIFY2(box.startsWith(notStored), qPrintable(box));
    QVERIFY2(answers.boxes().at(2).startsWith(notStored + QStringLiteral("ov5v/preset/IMPORTED.XML: ")),
             qPrintable(answers.boxes().at(2)));
    QVERIFY(!QFileInfo::exists(gone));
    QVERIFY(!QFileInfo::exists(working + QStringLiteral("/ov5v/preset")));
    QCOMPARE(m_window->currentScene(), int(MainOvConfWindow::PresetsScene));

    const QString refusal = removed == QLatin1String("ov5v")
        ? QStringLiteral("Warning|The working copy of the configuration can't be saved: the folder %1 is missing. "
                         "Nothing was written, and the changes stay unsaved.")
              .arg(QDir::toNativeSeparators(working + QStringLiteral("/ov5v/preset")))
        : QStringLiteral("Warning|The working copy of the configuration (%1) is missing; nothing was written. Please "
                         "choose the configuration again.")
              .arg(QDir::toNativeSeparators(working));
    QVERIFY(!m_window->btnUpload());
    QCOMPARE(answers.boxes().mid(3), QStringList{refusal});
    g_Settings->setSaveState(true);
    QVERIFY(!m_window->close());
    QCOMPARE(answers.boxes().mid(4),
             (QStringList{QStringLiteral("Configuration not saved...|The current configuration is not saved yet. "
                                         "Would you like to save it now?"),
                          refusal}));
    QCOMPARE(OvConfTest::treeHash(saved), savedBefore);
    QVERIFY(!QFileInfo::exists(gone));

    answers.answerTitle(QStringLiteral("Configuration not saved..."), QMessageBox::No);
    m_window->changeConfiguration(m_window->selectorText());
    QCOMPARE(answers.boxes().size(), 7);
    QVERIFY(QFileInfo(working + QStringLiteral("/global.xml")).isFile());
    QVERIFY(QFileInfo(working + QStringLiteral("/ov5v/preset")).isDir());
    QVERIFY(!g_Settings->getSaveState());
    QVERIFY(!InstrumentsWrappers::GetCurrentPresetName(true).isEmpty());
    QVERIFY(QFileInfo(InstrumentsWrappers::GetCurrentPresetName(true)).isFile());
    QCOMPARE(OvConfTest::treeHash(saved), savedBefore);
}

void TestMenusWithPlugin::chooseTheConfigurationAgain()
{
    g_Settings->setSaveState(false);
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    m_window->changeConfiguration(m_window->selectorText());
    QCOMPARE(answers.boxes(), QStringList());
    QVERIFY(!g_Settings->getSaveState());
}

QString TestMenusWithPlugin::firstPresetIn(const QString& orientationFolder)
{
    const QStringList presets =
        QDir(orientationFolder + QStringLiteral("/preset")).entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name);
    return presets.isEmpty() ? QString() : orientationFolder + QStringLiteral("/preset/") + presets.first();
}

QUILLON_TEST(TestMenusWithPlugin)
#include "tst_menuswithplugin.moc"
