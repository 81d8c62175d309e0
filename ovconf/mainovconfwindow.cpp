/*
 * Builds the main window, switches its three scenes and handles keys, rotation, full screen and
 * closing. SetScene() is the gate for the scenes: it refuses or ends the old scene, and when it
 * returns true the caller builds the new page inside m_tabParent. Pages hear from the window
 * through signals, so a change reaches whichever page is alive. At the start the working folder is
 * settled before the plug-ins are loaded, as unsaved changes found there must not be overwritten.
 * m_horizontal, m_currentScene and m_savedPosition carry the state between these steps.
 */
#include "ovconf/mainovconfwindow.h"

#include "ovconf/backgroundwidget.h"
#include "ovconf/cinstrumentwidget.h"
#include "ovconf/cmenuwidget.h"
#include "ovconf/globalsettingsfile.h"
#include "ovconf/helperfunctions.h"
#include "ovconf/instancelock.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/instrumenttabwidget.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/modalmessage.h"
#include "ovconf/multicontrolwidget.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/ovmainbutton.h"
#include "ovconf/platform/filelayer.h"
#include "ovconf/presettabwidget.h"
#include "ovconf/settings.h"
#include "ovconf/systemsettingsdialog.h"
#include "ovconf/workingcopy.h"
#include "ovconf/workingfolder.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <memory>

// The y position of each tab button: first while its scene is the open one or comes before it,
// then while it comes after.
const int yPosArray[3][2] = {{40, 37}, {88, 672}, {136, 718}};
bool g_MenuPageIsVisible = false;
QString g_NewConfiguration;
QString g_SaveConfigurationAs;
QString g_SaveCurrentConfigurationOnDevice;
QString g_isOv5OnUsb;

namespace {

const QString s_horizontalBackground = QStringLiteral("Res/AppScreen_826x764 black QOR horz.png");
const QString s_verticalBackground = QStringLiteral("Res/AppScreen_826x764 black QOR.png");
const QRect s_horizontalInstrumentRect(524, 399, 350, 195);
const QRect s_verticalInstrumentRect(522, 186, 211, 364);
const int s_tabButtonX = 23;
const int s_editSceneTabParentHeight = 422;
const int s_helpButtonInset = 50;
// The colour is fully transparent, so the button's text does not show beside the picture.
// makeFullScreenButton() puts the picture's name in place of the marker.
const char* const s_fullScreenButtonStyle =
    "QPushButton { color:rgba(0,0,0,0); border:0; width:31px; height:31px; background-image:} "
    "QPushButton:!hover:!pressed {image: url(:images/Res/%1.png);} "
    "QPushButton:hover:!pressed {image: url(:images/Res/%1Over.png); } "
    "QPushButton:pressed {image: url(:images/Res/%1Down.png);} "
    "QPushButton:hover:pressed {image: url(:images/Res/%1Down.png);}";

// A field that edits text (a list's name editor too): Delete and Escape act there.
bool isTextInput(const QWidget* widget)
{
    // The casts give null for a null widget, so no widget at all counts as no text input.
    // Read-only fields do not count either, but a spin box does in any state.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* list = qobject_cast<const QComboBox*>(widget))
        return list->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

QRect primaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

MainOvConfWindow::MainOvConfWindow()
{
    // Without settings the window stays empty, and the members set up below are not made; later
    // methods therefore test them.
    if (!g_Settings)
        return;
    m_horizontal = g_Settings->isHorizontalScreen();
    setWindowTitle(appTitle);
    setAcceptDrops(true);
    // Comes before the screen mode, which takes its size from the background and does nothing
    // without one.
    setBackgroundWidget();
    configScreenMode(g_bFullScreenMode);
    m_tabParent = new QWidget(m_background);
    m_tabParent->setStyleSheet(QStringLiteral("QWidget{border:none;background-color:transparent;}"));
    initInstrumentWidget();
    initMenuWidget();
    // The working folder has to hold its configuration before the plug-ins are loaded and read it.
    loadStartConfiguration();
    if (g_App)
        g_App->loadPlugins();
    InstrumentsWrappers::ReloadGlobalConfigAndDefaultPreset();
    initTabButtons();
    initSystemButtons();
    connect(this, &MainOvConfWindow::updateConfigurations, m_selector, &MultiControlWidget::initComboBox);
    connect(this, &MainOvConfWindow::setConfigurationCombobox, m_selector, &MultiControlWidget::setComboBoxToItem);
    initHelpButton();
    initFullScreenButtons();
    m_instrumentWidget->ChangeDestinationWidgetSize();
    initRasterGrid();
    if (g_Settings->isTempPathIsEmpty())
        changeConfiguration(firstStartEntry());
    if (g_App)
        setWindowTitle(mainWindowTitle(g_App->getLastLoadedPresetJustPresetName()));
    m_background->show();
    // The action is in no menu; adding it to the window is what makes its shortcut work.
    auto* help = new QAction(tr("Help Contents"), this);
    help->setShortcut(QKeySequence::HelpContents);
    addAction(help);
    if (g_App)
        connect(help, &QAction::triggered, g_App, &OvConfApp::showHelp);
}

MainOvConfWindow::~MainOvConfWindow()
{
    // The page is also a child of m_tabParent; deleting it here takes it out of that parent, so it
    // is not deleted twice. The saved position is a plain object without a parent.
    delete m_currentPage;
    delete m_savedPosition;
}

QWidget* MainOvConfWindow::hostWidget(int slot) const
{
    if (slot == IOVHost::ParentInstrumentWidget)
        return m_instrumentWidget;
    if (slot == IOVHost::ParentMenuWidget)
        return m_menuWidget;
    return nullptr;
}

void MainOvConfWindow::setBackgroundWidget()
{
    const QString name = m_horizontal ? s_horizontalBackground : s_verticalBackground;
    if (!m_background)
        m_background = new backgroundWidget(this);
    // A missing image leaves a null one of size 0 by 0, and the background shrinks to that.
    m_backgroundImage = g_App ? g_App->loadRessourceImage(name) : QImage();
    if (m_backgroundImage.isNull())
        qDebug() << "no background image loaded";
    m_background->resize(m_backgroundImage.size());
    m_background->setBackgroundImage(m_backgroundImage);
    // The button hangs on the background's lower right corner, so it moves with each new size. On
    // the first call it does not exist yet and nothing happens.
    placeHelpButton();
}

void MainOvConfWindow::initInstrumentWidget()
{
    // Made once; after a rotation the same widget just gets the other rectangle.
    if (!m_instrumentWidget)
        m_instrumentWidget = new CInstrumentWidget(m_background);
    m_instrumentWidget->setGeometry(m_horizontal ? s_horizontalInstrumentRect : s_verticalInstrumentRect);
}

void MainOvConfWindow::initMenuWidget()
{
    m_menuWidget = new CMenuWidget(m_background);
    m_menuWidget->move(20, 400);
    m_menuWidget->resize(400, 500);
    // Hidden until the edit scene shows it. It is no page: scene changes hide it and do not delete
    // it.
    m_menuWidget->hide();
    connect(&g_Host, &COVHost::menuPageUpdate, m_menuWidget, &CMenuWidget::menuPageUpdate);
    connect(&g_Host, &COVHost::showBackButton, m_menuWidget, &CMenuWidget::showBackButton);
}

// Unsaved changes the last run left (it ended without asking, as in a crash; changes
// dropped at the quit question are gone) stay in the working folder when the operator
// wants them, or are kept beside it when they cannot be restored. Otherwise the meter's
// configuration when the operator wants it, else the current configuration's filtered
// copy; the meter's last configuration stays as it is. A working folder replaced by a copy holds
// nothing unsaved.
void MainOvConfWindow::loadStartConfiguration()
{
    if (!g_App)
        return;
    const QString device = g_App->getOv5Device();
    if (!device.isEmpty()) {
        g_App->setDeviceConnected(true);
        g_App->checkFirmwareVersion();
    }
    // True means that the working folder must stay as it is, so neither the meter's nor the saved
    // configuration may be copied over it.
    if (restoreUnsavedChanges(device)) {
        // The changes stand for the current configuration as it is on disk now.
        if (!g_App->getCurrentConfigPath(false).isEmpty())
            WorkingCopy::instance().recordSavedConfiguration(g_App->getCurrentConfigPath(true));
        return;
    }
    if (!device.isEmpty()) {
        QMessageBox question(QMessageBox::Question, tr("Load OV5 settings?"),
                             tr("Would you like to load the configuration of your OV5 into the Pravik now?"),
                             QMessageBox::Yes | QMessageBox::No);
        question.setWindowFlags(question.windowFlags() | Qt::WindowStaysOnTopHint);
        if (question.exec() == QMessageBox::Yes) {
            // The method ends here after a failed load too: the save state stays as it was, and
            // the current configuration is not taken in its place.
            if (loadDeviceConfiguration(device))
                g_Settings->setSaveState(false);
            return;
        }
    }
    const QString current = g_App->getCurrentConfigPath(false);
    if (!g_Settings->getLastIsHardware() && !current.isEmpty()
        && fillWorkingFolderFrom(QFileInfo(g_App->getCurrentConfigPath(true)).absoluteFilePath(), true))
        g_Settings->setSaveState(false);
}

bool MainOvConfWindow::restoreUnsavedChanges(const QString& device)
{
    const QString working = g_App->getTempConfigPath();
    // A set save state stands for changes not yet saved; without them there is nothing to restore.
    if (!g_Settings->getSaveState() || working.isEmpty())
        return false;
    // The result is turned round: changes that were put aside allow a start from the saved
    // configuration, while changes that could not be moved make this return true, so the caller
    // leaves the folder alone.
    if (!isGlobalSettingsFile(working + QStringLiteral("/global.xml")))
        return !keepUnrestorableChanges(working);
    // Without the meter whose configuration was current there is no saved copy to start
    // from: the changes stay without a question.
    if (g_Settings->getLastIsHardware() && device.isEmpty())
        return true;
    // Escape and closing the box keep the changes: only No gives them up.
    return showModalMessage(QMessageBox::Question, tr("Restore unsaved changes?"),
                            tr("The Pravik ended unexpectedly last time, before your changes were saved. Would you "
                               "like to go on with them? No starts from the saved configuration."),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, QMessageBox::Yes)
        == QMessageBox::Yes;
}

// Unsaved changes whose settings file is damaged cannot be restored, and are never
// dropped either: the folder is kept beside the working folder, which starts anew. False
// when it could not be kept, and the changes stay in the working folder.
bool MainOvConfWindow::keepUnrestorableChanges(const QString& working)
{
    // An empty folder holds nothing to keep, so no copy is made and no message appears.
    if (FileLayer::instance().entries(working, true).isEmpty())
        return true;
    const QString kept = WorkingFolder::keepUnsaved(working, QDateTime::currentDateTime());
    if (kept.isEmpty()) {
        showModalMessage(QMessageBox::Warning, tr("Unsaved changes not restored"),
                         tr("The unsaved changes of the last run can't be restored: their global.xml is damaged. "
                            "They stay in %1; nothing of them is replaced.")
                             .arg(QDir::toNativeSeparators(working)),
                         QMessageBox::Ok);
        return false;
    }
    qDebug().noquote() << "The unsaved changes in" << working << "have a damaged global.xml; kept as" << kept;
    // The old folder has been put aside, so the path is set again from the settings and a new
    // folder is made before a configuration is filled in.
    g_App->setTempConfigPath(g_Settings->getTempPath());
    g_Settings->makeWorkingFolder(g_App->getTempConfigPath());
    showModalMessage(QMessageBox::Warning, tr("Unsaved changes kept"),
                     tr("The unsaved changes of the last run can't be restored: their global.xml is damaged. They "
                        "are kept in %1. The Pravik starts from the saved configuration.")
                         .arg(QDir::toNativeSeparators(kept)),
                     QMessageBox::Ok);
    return true;
}

// Takes the meter's configuration only while the meter is still there with a global
// settings file, and makes it current only once it is in the working folder.
bool MainOvConfWindow::loadDeviceConfiguration(const QString& device)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The meter is looked up again because it may have been unplugged while the question was open.
    // The copy stands last in the condition, so it does not start unless the checks before it
    // hold.
    const bool loaded = !device.isEmpty() && g_App->getOv5Device() == device
        && isGlobalSettingsFile(device + QStringLiteral("/global.xml")) && fillWorkingFolderFrom(device, false);
    // Restored before the warning box, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!loaded) {
        qDebug().noquote() << "Could not load the configuration of the OV5 from" << device;
        showModalMessage(QMessageBox::Warning, tr("Warning"),
                         tr("The configuration of your OV5 could not be loaded."), QMessageBox::Ok);
        return false;
    }
    // Reached after a complete load, so a failed one leaves the earlier configuration current.
    g_App->setCurrentConfigPath(device, true);
    return true;
}

void MainOvConfWindow::initTabButtons()
{
    const QStringList texts{tr("Presets"), tr("Instruments"), tr("Edit Instrument")};
    // The buttons are added in the order of the scenes, because the scene's number is their index
    // throughout this class.
    for (const QString& text : texts)
        m_tabButtons.append(new OvMainButton(text, m_background));
    connect(m_tabButtons[PresetsScene], &QAbstractButton::clicked, this, &MainOvConfWindow::setPresetTab);
    connect(m_tabButtons[InstrumentsScene], &QAbstractButton::clicked, this, &MainOvConfWindow::setInstrumentTab);
    connect(m_tabButtons[InstrumentEditScene], &QAbstractButton::clicked, this,
            &MainOvConfWindow::setInstrumentEditTab);
    // No scene is open yet: SetScene() then skips the steps for leaving one.
    m_currentScene = -1;
}

void MainOvConfWindow::initHelpButton()
{
    m_helpButton = new QPushButton(m_background);
    placeHelpButton();
    if (g_App) {
        m_helpButton->setStyleSheet(g_App->loadStyleSheet(QStringLiteral("/Res/helpButton.qss")));
        connect(m_helpButton, &QPushButton::clicked, g_App, &OvConfApp::showHelp);
    }
    m_helpButton->resize(35, 35);
    m_helpButton->show();
}

void MainOvConfWindow::placeHelpButton()
{
    // The inset counts from the corner to the button's upper left: a background of 826 by 764 puts
    // it at 776, 714.
    if (m_helpButton)
        m_helpButton->move(m_background->width() - s_helpButtonInset, m_background->height() - s_helpButtonInset);
}

QPushButton* MainOvConfWindow::makeFullScreenButton(const QString& text, const QString& imageName)
{
    // A child of the window and not of the background, so it can sit in the screen's corner beside
    // the centred picture.
    auto* button = new QPushButton(text, this);
    button->resize(25, 25);
    button->setStyleSheet(QString::fromLatin1(s_fullScreenButtonStyle).replace(QStringLiteral("%1"), imageName));
    return button;
}

void MainOvConfWindow::initFullScreenButtons()
{
    m_closeButton = makeFullScreenButton(QStringLiteral("X"), QStringLiteral("PresetButtons/DeletePreset"));
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    m_minimizeButton = makeFullScreenButton(QStringLiteral("_"), QStringLiteral("Minimize"));
    connect(m_minimizeButton, &QPushButton::clicked, this, &MainOvConfWindow::exitFullScreen);
    // The buttons are placed and shown in either mode. In a window narrower than the screen their
    // place lies beyond the right edge, so they are not seen there.
    placeFullScreenButtons(primaryScreenGeometry());
}

void MainOvConfWindow::placeFullScreenButtons(const QRect& screen)
{
    // The constructor sets the screen mode before the buttons are made; that first call ends here.
    if (!m_closeButton)
        return;
    // On a screen 1920 wide, with buttons 25 wide, the close button gets x 1890 and the minimize
    // button 1865.
    m_closeButton->move(screen.width() - m_closeButton->width() - 5, 5);
    m_closeButton->show();
    if (!m_minimizeButton)
        return;
    m_minimizeButton->move(m_closeButton->x() - m_minimizeButton->width(), m_closeButton->y());
    m_minimizeButton->show();
}

void MainOvConfWindow::initRasterGrid()
{
    m_instrumentWidget->readRasterArray();
}

bool MainOvConfWindow::configScreenMode(bool fullScreen)
{
    if (!m_background)
        return true;
    if (fullScreen) {
        // Lifts the fixed size set by the windowed mode, which would otherwise keep the window
        // from growing to the screen.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        // Taken before the window is moved to the screen's origin; the windowed mode returns to
        // this place.
        savePosition();
        const QRect screen = primaryScreenGeometry();
        if (!m_fullScreenBackdrop)
            m_fullScreenBackdrop = new QWidget(this);
        m_fullScreenBackdrop->show();
        m_fullScreenBackdrop->setStyleSheet(QStringLiteral("QWidget{background-color:black;}"));
        m_fullScreenBackdrop->move(0, 0);
        m_fullScreenBackdrop->resize(screen.size());
        // Under its siblings, so the black surface fills just the margins around the background.
        m_fullScreenBackdrop->lower();
        // Centres the picture: 826 by 764 on a screen of 1920 by 1080 starts at 547, 158.
        m_background->move(int(double(screen.width() - m_backgroundImage.width()) / 2),
                           int(double(screen.height() - m_backgroundImage.height()) / 2));
        placeFullScreenButtons(screen);
        // Without a window manager nobody else gives the window the screen's size.
        setGeometry(screen);
        return true;
    }
    setFixedSize(m_background->size());
    // Qt hides a shown window when its flags change; once the flag is cleared, a further call
    // changes nothing.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    resize(m_background->size());
    m_background->move(0, 0);
    // Null until a position has been saved, in which case the window stays where it is.
    if (m_savedPosition)
        move(*m_savedPosition);
    if (m_fullScreenBackdrop)
        m_fullScreenBackdrop->hide();
    return true;
}

bool MainOvConfWindow::toggleFullScreen()
{
    if (!g_Settings)
        return true;
    // The setting is written first and then read as the mode to switch to, so the stored and the
    // shown mode agree.
    g_Settings->setFullScreen(!isFullScreen());
    if (g_App)
        g_App->switchScreenMode(g_Settings->isFullScreen());
    return true;
}

bool MainOvConfWindow::exitFullScreen()
{
    // False tells the caller that there was no full screen to leave.
    if (!isFullScreen() || !g_Settings)
        return false;
    g_Settings->setFullScreen(false);
    if (g_App)
        g_App->switchScreenMode(g_Settings->isFullScreen());
    return true;
}

bool MainOvConfWindow::SetScene(enButttonList scene)
{
    if (scene == m_currentScene) {
        // A click on the open scene's button goes to its neighbour: from 0 to 1, from 1 to 2, and
        // from 2 back to 1. click() runs that button's own slot, which opens the scene nested in
        // this call.
        const int neighbour = m_currentScene + 1 == 3 ? m_currentScene - 1 : m_currentScene + 1;
        m_tabButtons[neighbour]->click();
        // False keeps the caller from building a page for a scene that is not the one now open.
        return false;
    }
    if (m_currentScene != -1) {
        // While the default preset is loaded, an open scene is not left. The first scene passes,
        // as there is none to leave yet.
        if (m_instrumentWidget && m_instrumentWidget->isDefaultPreset())
            return false;
        m_tabButtons[m_currentScene]->setChecked(false);
    }
    if (m_currentScene == InstrumentEditScene)
        m_menuWidget->hide();
    // Scenes can be opened many times; the unique connection keeps one double click from calling
    // the slot more than once.
    if (scene == PresetsScene)
        connect(m_instrumentWidget, &CInstrumentWidget::doubleClicked, this, &MainOvConfWindow::setInstrumentTab,
                Qt::UniqueConnection);
    else
        disconnect(m_instrumentWidget, &CInstrumentWidget::doubleClicked, this, &MainOvConfWindow::setInstrumentTab);
    g_MenuPageIsVisible = scene == InstrumentEditScene;
    // The old page goes before the caller makes the new one, and its connections to the window's
    // signals go with it. The pointer is cleared because showTabWidget() and the destructor use
    // it.
    delete m_currentPage;
    m_currentPage = nullptr;
    if (scene == PresetsScene)
        m_instrumentWidget->hideInstruments();
    else
        m_instrumentWidget->showInstruments(m_menuWidget);
    // The buttons come first, since placeTabParent() measures from the scene's button.
    placeTabButtons(scene);
    placeTabParent(scene);
    // Set last: the steps above still need the scene being left.
    m_currentScene = scene;
    return true;
}

void MainOvConfWindow::placeTabButtons(int scene)
{
    // With scene 1 open, buttons 0 and 1 stand at y 40 and 88, and button 2 waits below the page
    // at 718.
    for (int i = 0; i < m_tabButtons.size(); ++i)
        m_tabButtons[i]->move(s_tabButtonX, yPosArray[i][i <= scene ? 0 : 1]);
}

void MainOvConfWindow::placeTabParent(int scene)
{
    OvMainButton* button = m_tabButtons[scene];
    if (!button->isChecked())
        button->setChecked(true);
    const int gap = scene == InstrumentEditScene ? 42 : 5;
    // For a button at y 88 that is 40 high this gives 127, and the page area starts at 132 outside
    // the edit scene.
    const int bottom = button->y() + button->height() - 1;
    m_tabParent->move(button->x(), bottom + gap);
    // Outside the edit scene the area reaches down to the background's lower edge: from y 132 on a
    // height of 764 that leaves 632.
    const int height =
        scene == InstrumentEditScene ? s_editSceneTabParentHeight : m_background->height() - m_tabParent->y();
    m_tabParent->resize(button->width(), height);
    const QRect g = m_tabParent->geometry();
    qDebug("Set tabParentWidget x:%d y:%d width:%d, height:%d", g.x(), g.y(), g.width(), g.height());
}

void MainOvConfWindow::setTabWidget(QWidget* page)
{
    // Takes over the page, which SetScene() or the destructor deletes. SetScene() has already
    // removed the earlier one.
    m_currentPage = page;
}

void MainOvConfWindow::showTabWidget()
{
    if (!m_currentPage)
        return;
    // The page fills its parent, which SetScene() has placed for the scene by now.
    m_currentPage->setGeometry(0, 0, m_tabParent->width(), m_tabParent->height());
    m_currentPage->show();
}

void MainOvConfWindow::setPresetTab()
{
    if (m_tabButtons.isEmpty() || !SetScene(PresetsScene))
        return;
    auto* page = new PresetTabWidget(m_tabParent);
    connect(this, &MainOvConfWindow::UpdateUnifiedListWidget, page, &PresetTabWidget::updateContent);
    connect(this, &MainOvConfWindow::removeCurrentItem, page, &PresetTabWidget::removeCurrentItem);
    page->setupViews();
    setTabWidget(page);
    showTabWidget();
    // Done once the views are set up, so that the page has entries to choose from.
    if (g_App && !g_App->getLastLoadedPreset().isEmpty())
        page->setToPreset(g_App->getLastLoadedPreset());
}

// A page made after a new preset asks for its audio group and makes it the active one.
void MainOvConfWindow::setInstrumentTab()
{
    // The default preset is tested before SetScene(), which lets the first scene pass and would
    // click the neighbour if this scene were already open.
    if (m_tabButtons.isEmpty() || m_instrumentWidget->isDefaultPreset() || !SetScene(InstrumentsScene))
        return;
    auto* page = new InstrumentTabWidget(m_tabParent);
    connect(this, &MainOvConfWindow::UpdateUnifiedListWidget, page, &InstrumentTabWidget::updateContent);
    connect(this, &MainOvConfWindow::signalSetActiveGroupName, page, &InstrumentTabWidget::setActiveGroupName);
    page->setupViews();
    setTabWidget(page);
    showTabWidget();
    // The page is connected and filled by now, so the stored name, perhaps chosen in the page's
    // own constructor, reaches its group box.
    setActiveGroupName(m_activeGroupName);
}

void MainOvConfWindow::setInstrumentEditTab()
{
    if (m_tabButtons.isEmpty() || !SetScene(InstrumentEditScene))
        return;
    // The menu view and m_tabParent are both children of the background, so the geometry can be
    // taken over unchanged.
    m_menuWidget->setGeometry(m_tabParent->geometry());
    m_menuWidget->show();
    // When the view reports that it could not show the edit page, the window goes back to the
    // instruments scene, whose SetScene() call hides the menu again.
    if (!m_menuWidget->ShowInstrumentEdit())
        setInstrumentTab();
}

void MainOvConfWindow::setActiveGroupName(const QString& name)
{
    // Kept as well as sent, because there may be no instruments page at the moment; the next one
    // gets it from setInstrumentTab().
    m_activeGroupName = name;
    emit signalSetActiveGroupName(name);
}

void MainOvConfWindow::updateInstrumentList()
{
    // Received by the open presets or instruments page; without one the signal has no effect
    // there.
    emit UpdateUnifiedListWidget();
}

void MainOvConfWindow::refreshShownInstruments()
{
    if (!m_instrumentWidget)
        return;
    m_instrumentWidget->showInstruments(m_menuWidget);
    updateInstrumentList();
}

bool MainOvConfWindow::removeSelectedInstrument()
{
    // False when nothing was removed, which lets the Delete key go on to others.
    if (!m_instrumentWidget || !m_instrumentWidget->removeInstrument())
        return false;
    m_instrumentWidget->showInstruments(m_menuWidget);
    updateInstrumentList();
    if (m_instrumentWidget->getNumberOfInstruments() == 0)
        setInstrumentTab();
    return true;
}

// No dialog or popup is open, and the key goes to a widget of this window.
bool MainOvConfWindow::isKeyForWindow(const QWidget* target) const
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    // A key without a target widget is taken as meant for this window.
    return !target || target->window() == this;
}

bool MainOvConfWindow::myKeyPressEvent(QKeyEvent* event, QWidget* target)
{
    if (!target)
        target = QApplication::focusWidget();
    const bool windowKey = isKeyForWindow(target);
    // Delete and Escape need this stricter test, as they have a meaning inside text fields; F11
    // works there too.
    const bool windowEditKey = windowKey && !isTextInput(target);
    switch (event->key()) {
    case Qt::Key_Delete:
        if (!windowEditKey)
            return false;
        // With g_avoidRemoveItem set, Delete does not touch the preset and goes on to the
        // instrument below.
        if (m_currentScene == PresetsScene && !g_avoidRemoveItem) {
            emit removeCurrentItem();
            return true;
        }
        return m_instrumentWidget && m_instrumentWidget->isVisible() && removeSelectedInstrument();
    case Qt::Key_F11:
        return windowKey && toggleFullScreen();
    case Qt::Key_Escape:
        if (!windowEditKey)
            return false;
        // Escape counts as handled even when the window was not in full screen.
        exitFullScreen();
        return true;
    case Qt::Key_F7:
        // The screenshot keys skip the window test, so they work with a dialog open, and the false
        // result passes the key on.
        InstrumentsWrappers::MakeScreenShotFromInstrument();
        return false;
    case Qt::Key_F8:
        InstrumentsWrappers::MakeScreenShotFromCurrentScreen();
        return false;
    default:
        return false;
    }
}

bool MainOvConfWindow::screenRotation(bool horizontal)
{
    // False for the orientation already in place, so ForceScreenRotation() stores nothing then.
    if (horizontal == m_horizontal)
        return false;
    screenRotation();
    return true;
}

void MainOvConfWindow::screenRotation()
{
    if (!m_instrumentWidget)
        return;
    // Flipped first, because the background and the instrument rectangle below are chosen by it.
    m_horizontal = !m_horizontal;
    m_instrumentWidget->hide();
    // Saved so that the windowed branch of configScreenMode() puts the window back where it stands
    // now.
    savePosition();
    // The plug-ins are told before the widgets change, and turn once the instrument widget has its
    // new rectangle. The raster is read after that.
    InstrumentsWrappers::PrepareScreenRotation(m_horizontal);
    setBackgroundWidget();
    configScreenMode(g_bFullScreenMode);
    placeSelector();
    initInstrumentWidget();
    InstrumentsWrappers::ScreenRotation(m_horizontal);
    initRasterGrid();
    m_instrumentWidget->ChangeDestinationWidgetSize();
    m_instrumentWidget->show();
}

MainOvConfWindow* configuratorMainWindow()
{
    // Null without an application or when its main window is of another type, so callers test the
    // result.
    return g_App ? qobject_cast<MainOvConfWindow*>(g_App->getMainWindow()) : nullptr;
}

bool ForceScreenRotation(bool horizontal)
{
    MainOvConfWindow* window = configuratorMainWindow();
    if (!window || !window->screenRotation(horizontal))
        return false;
    if (g_Settings)
        g_Settings->setHorizontalScreen(horizontal);
    return true;
}

QString MainOvConfWindow::getCurrentHelpPage(bool pageOnly) const
{
    // Also true while the system settings dialog runs, so that dialog takes precedence over the
    // scene behind it.
    if (g_MenuPageIsVisible) {
        if (g_SystemSettingsPage == 6)
            return QStringLiteral("Pravik/settings.html");
        return InstrumentsWrappers::GetCurrentHelpPage(pageOnly);
    }
    if (m_currentScene == PresetsScene)
        return QStringLiteral("Pravik/presets.html");
    if (m_currentScene == InstrumentsScene)
        return QStringLiteral("Pravik/instruments.html");
    return QStringLiteral("index.html");
}

void MainOvConfWindow::btnSettings()
{
    savePosition();
    showSystemSettingsDialog();
}

// The dialog borrows the menu view while it runs and has given it back before the edit
// scene's page is opened again.
void MainOvConfWindow::showSystemSettingsDialog()
{
    qDebug() << "ShowSystemSettingsDialog";
    const bool menuWasVisible = m_menuWidget && m_menuWidget->isVisible();
    if (menuWasVisible)
        m_menuWidget->hide();
    // Held by pointer so that it can be destroyed before the menu view is shown again.
    auto dialog = std::make_unique<SystemSettingsDialog>(this);
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (m_menuWidget) {
        connect(dialog.get(), &SystemSettingsDialog::changeParentWidget, m_menuWidget,
                &CMenuWidget::changeParentWidget);
        connect(dialog.get(), &SystemSettingsDialog::ShowSystemSettingsMenu, m_menuWidget,
                &CMenuWidget::ShowSystemSettingsMenu);
    }
    dialog->setMenuWidget(m_menuWidget);
    g_MenuPageIsVisible = true;
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Called for both outcomes: accepting keeps the menu's changes, another ending drops them.
    InstrumentsWrappers::CloseCurrentMenu(!accepted);
    // The configuration root may have changed.
    if (accepted)
        emit updateConfigurations();
    g_MenuPageIsVisible = false;
    dialog.reset();
    if (menuWasVisible) {
        m_menuWidget->show();
        // Opens the edit page again, as the dialog used the same view for its own menu.
        m_menuWidget->ShowInstrumentEdit();
    }
    qDebug() << "ShowSystemSettingsDialog done";
}

void MainOvConfWindow::keepWorkingFolderLock(std::unique_ptr<InstanceLock> lock)
{
    // The window owns the lock from here, so the working folder stays claimed until the window is
    // destroyed or another lock takes its place.
    m_workingFolderLock = std::move(lock);
}

void MainOvConfWindow::savePosition()
{
    // Allocated on first use and overwritten later; a null pointer means that no position was
    // saved yet.
    if (!m_savedPosition)
        m_savedPosition = new QPoint;
    *m_savedPosition = pos();
}

void MainOvConfWindow::moveEvent(QMoveEvent* event)
{
    if (g_Settings)
        g_Settings->setWindowRect(*this);
    QMainWindow::moveEvent(event);
}

void MainOvConfWindow::closeEvent(QCloseEvent* event)
{
    bool dropped = false;
    // Ignoring the event keeps the window open. Changes are discarded just when the window may
    // close and the operator gave them up.
    if (!mayLeaveConfiguration(&dropped))
        event->ignore();
    else if (dropped)
        discardUnsavedChanges();
    if (!g_Settings)
        return;
    // The rectangle and the geometry are stored whether or not the close was accepted.
    g_Settings->setWindowRect(*this);
    g_Settings->saveGeometry(saveGeometry());
}
