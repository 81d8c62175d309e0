#pragma once

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <memory>

class CInstrumentWidget;
class InstanceLock;
class CMenuWidget;
class MultiControlWidget;
class NewConfiguration;
class OvMainButton;
class QKeyEvent;
class QPushButton;
class backgroundWidget;

// y of tab button i: first value while i is not past the open scene (upper stack),
// second value when it is (bottom).
extern const int yPosArray[3][2];
// True while a menu page of the plug-in is on screen (edit scene, settings dialog).
extern bool g_MenuPageIsVisible;
// The translated texts of the configuration selector's four special entries.
extern QString g_NewConfiguration;
extern QString g_SaveConfigurationAs;
extern QString g_SaveCurrentConfigurationOnDevice;
extern QString g_isOv5OnUsb;

// The configurator's only top-level window: the picture of the meter with the scene
// tabs, the page of the open scene, the instrument view where the meter's screen is,
// the menu view in the edit scene and the help button. GUI thread only.
class MainOvConfWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum enButttonList { PresetsScene = 0, InstrumentsScene = 1, InstrumentEditScene = 2 };

    // Decides which configuration the working folder holds, loads the plug-ins and
    // builds the window. Without a settings store the window stays empty.
    MainOvConfWindow();
    ~MainOvConfWindow() override;

    // The host widget of a slot (0 instrument, 1 menu); null for a slot that does not exist.
    QWidget* hostWidget(int slot) const;
    CInstrumentWidget* instrumentWidget() const { return m_instrumentWidget; }
    CMenuWidget* menuWidget() const { return m_menuWidget; }
    QWidget* tabParentWidget() const { return m_tabParent; }
    backgroundWidget* background() const { return m_background; }
    QList<OvMainButton*> tabButtons() const { return m_tabButtons; }
    QPushButton* helpButton() const { return m_helpButton; }
    QPushButton* closeButton() const { return m_closeButton; }
    QPushButton* minimizeButton() const { return m_minimizeButton; }
    int currentScene() const { return m_currentScene; }

    // Switches the layout to a scene; true when it switched. Opening the open scene
    // opens its neighbour instead.
    bool SetScene(enButttonList scene);
    void setTabWidget(QWidget* page);
    void showTabWidget();
    void refreshShownInstruments();
    bool removeSelectedInstrument();
    // The program's shortcuts for a key pressed in a widget (the focus widget when none
    // is named); true when the key was consumed. A key meant for an open dialog or
    // popup stays theirs, and so do Delete and Escape in a text field.
    bool myKeyPressEvent(QKeyEvent* event, QWidget* target = nullptr);
    bool isHorizontal() const { return m_horizontal; }
    // Lays the window out for full-screen or normal display; always true.
    bool configScreenMode(bool fullScreen);
    QString getCurrentHelpPage(bool pageOnly) const;
    void showSystemSettingsDialog();
    void savePosition();
    QString getActiveGroupName() const { return m_activeGroupName; }
    // The working folder stays locked for this window while it lives.
    void keepWorkingFolderLock(std::unique_ptr<InstanceLock> lock);

signals:
    void UpdateUnifiedListWidget();
    void removeCurrentItem();
    void updateConfigurations();
    void setConfigurationCombobox(QString text);
    void signalSetActiveGroupName(QString name);

public slots:
    void setPresetTab();
    void setInstrumentTab();
    void setInstrumentEditTab();
    void btnSettings();
    // Turns to the orientation when the window shows the other one; true when it turned.
    bool screenRotation(bool horizontal);
    // Flips the orientation; scene and page stay.
    void screenRotation();
    void updateInstrumentList();
    void setActiveGroupName(const QString& name);
    bool exitFullScreen();
    bool toggleFullScreen();

protected:
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setBackgroundWidget();
    void initInstrumentWidget();
    void initMenuWidget();
    void loadStartConfiguration();
    // True when the working folder still holds unsaved changes of a run that ended
    // without asking (a crash) and the operator keeps them, or nothing saved could
    // replace them (the meter is away).
    bool restoreUnsavedChanges(const QString& device);
    bool keepUnrestorableChanges(const QString& working);
    bool loadDeviceConfiguration(const QString& device);
    void initTabButtons();
    void initHelpButton();
    void initFullScreenButtons();
    void initRasterGrid();
    QPushButton* makeFullScreenButton(const QString& text, const QString& imageName);
    void placeFullScreenButtons(const QRect& screen);
    void placeHelpButton();
    void placeTabButtons(int scene);
    void placeTabParent(int scene);
    bool isKeyForWindow(const QWidget* target) const;

    int m_currentScene = -1;
    QWidget* m_tabParent = nullptr;
    QWidget* m_currentPage = nullptr;
    QWidget* m_fullScreenBackdrop = nullptr;
    QPoint* m_savedPosition = nullptr;
    backgroundWidget* m_background = nullptr;
    CInstrumentWidget* m_instrumentWidget = nullptr;
    CMenuWidget* m_menuWidget = nullptr;
    QImage m_backgroundImage;
    QList<OvMainButton*> m_tabButtons;
    QString m_selectorText;
    QString m_activeGroupName;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_minimizeButton = nullptr;
    bool m_horizontal = false;
    std::unique_ptr<InstanceLock> m_workingFolderLock;

    // Moving configurations between the working folder, the configuration root and the
    // meter: every switch, save and upload starts here.
public:
    MultiControlWidget* configurationSelector() const { return m_selector; }
    // The selector entry of the configuration now loaded.
    QString selectorText() const { return m_selectorText; }
    // Asks whether to upload the unsaved changes first, with Cancel when offered, which
    // Escape then answers; the button pressed goes to answer. True only after Yes and an
    // upload that succeeded.
    bool AskForSave(bool offerCancel, int* answer = nullptr);
    // Runs the new-configuration dialog; the name of the folder it created, else empty.
    QString newConfiguration(NewConfiguration& dialog);

public slots:
    // Acts on a selector entry: a stored configuration, the meter's, or an action.
    void changeConfiguration(const QString& entry);
    // Commits the working folder to the current configuration and, when the operator
    // wants it, to the meter, which is then ejected. True when every write asked for
    // succeeded; only then are the changes marked uploaded.
    bool btnUpload();

private:
    void initSystemButtons();
    void placeSelector();
    // The entry the very first start loads.
    QString firstStartEntry() const;
    // Asks, with Cancel, whether to upload unsaved changes first. False when that upload
    // failed or the operator cancelled (Escape, the box closed); dropped tells whether the
    // operator chose not to save them.
    bool mayLeaveConfiguration(bool* dropped = nullptr);
    void discardUnsavedChanges();
    // Loads a stored configuration or the meter's into the working folder and the
    // plug-ins; false, with everything as it was, when it could not.
    bool switchConfiguration(const QString& entry);
    bool loadStoredConfiguration(const QString& name);
    // Replaces the working folder by a copy of source (filtered as cpDir filters), making
    // it and its parents anew where something outside removed them; false when either
    // fails.
    static bool fillWorkingFolderFrom(const QString& source, bool filtered);
    void finishSwitch(const QString& entry);
    void saveConfigurationAs();
    // Saves the working folder as a new configuration and switches to it; false when
    // nothing was saved.
    bool saveWorkingConfigurationAs();
    bool mayReplaceWithConfiguration(const QString& folder, const QString& name);
    void saveConfigurationOnDevice();
    void addNewConfiguration();
    bool uploadConfiguration(const QString& device);
    // Writes the working folder back into a configuration folder or the meter's; warns
    // and is false when it could not.
    bool writeBackTo(const QString& destination, bool meter);
    // Shows the entry of the configuration now loaded again.
    void restoreSelector();

    MultiControlWidget* m_selector = nullptr;
};

// The application's main window, null before it is made or where no such window is shown.
MainOvConfWindow* configuratorMainWindow();
// Turns the main window to the orientation the plug-in asks for and stores it; false
// when there is no main window or it shows that orientation already.
bool ForceScreenRotation(bool horizontal);
