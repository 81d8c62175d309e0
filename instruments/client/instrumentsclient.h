#pragma once

#include "client/interface/IInstruments"
#include "client/ovlibmode.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class Instruments;
class MenuFrame;
struct tagThreadContainer;

// The plug-in object, one per loaded library: binds the host and runs the meter
// application for the role the host gives it. GUI thread only.
class CInstrumentsClient : public QObject, public IInstruments
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.qor.ov5.application.IInstruments/1.0")
    Q_INTERFACES(IInstruments)

public:
    CInstrumentsClient();
    // Stops the application when the host's quit has not stopped it already.
    ~CInstrumentsClient() override;

    QWidget* GetHostWidget();
    void SetInstruments(Instruments* instruments);
    // Takes the host's language into the Language setting.
    void updateLanguage();
    // The first half of LoadInstruments: stores the host and takes the configuration
    // folder, orientation, role, screen format and language from it. False for an id
    // that names no host widget.
    bool bindHost(IOVHost* host, int id);
    bool isApplicationRunning() const { return running; }

    // Loads a compatible preset file under the paint and update locks and rebuilds the
    // screen; the instrument view fades in when asked and saves the preset, the menu
    // view opens its main menu whatever happened. False when nothing was loaded.
    bool LoadPreset(QString* presetFile, bool fadeIn);
    // Three frames soon after, each from a timer of its own; nothing without a root widget.
    void ForceRepaint();
    // Opens the meter's main menu through the main control bar, when there is one.
    void EnsureControlBar();

    // The menu pages the host opens in the menu view. Each first deletes the pages of the
    // history and repaints after; none opens anything without a menu frame.
    // The settings page of the pending selection's instrument, or of its button part;
    // false when nothing matched or the instrument has no page.
    bool ShowInstrumentEdit();
    // The settings page of each group of that name; none for null.
    void ShowAudioGroupMenu(QString* groupName);
    // The system page on the tab of menus 3 to 6, or the info page for menu 8.
    void ShowSystemMenu(NSInstruments::enMenu menu);
    // Deletes every group of the current preset, after the instrument screen and the DSP
    // set-up that refer to them.
    void RemoveAllInstruments();

    bool notify(QObject* receiver, QEvent* event) override;
    QWidget* GetWidget() override;
    IInstruments* LoadInstruments(IOVHost* host, int id) override;
    bool SetSelectedInstrument(QString* internalName, QString* groupName) override;
    void ChangeParentWidget(QWidget* parent) override;
    void ChangeDestinationWidgetSize(int width, int height) override;
    void SetStretchProperty(NSInstruments::enStretchMode mode) override;
    void GetRasterPixelArray(double** array, int* count, bool horizontal) override;
    void FreeRasterPixelArray(double** array) override;
    bool GetPath(NSInstruments::enPathType type, QString* path) override;
    bool SetPath(NSInstruments::enPathType type, const QString& path, bool reload) override;
    bool IsDefaultPreset() override;
    bool PrepareScreenRotation(bool horizontal) override;
    bool ScreenRotation(bool horizontal) override;
    bool LoadPreset(QString* presetFile) override;
    bool AddNewPreset(const QString& name, bool first, bool second, QString* presetFile) override;
    bool RenamePreset(const QString& presetFile, const QString& newName) override;
    QString GetCurrentPresetName(bool fullPath) override;
    bool QueryPresetQuickInfo(const QString& presetFile, NSInstruments::TPresetQuickInfo* info) override;
    bool UpdateInstruments() override;
    bool MakeScreenShotFromPreset(QString* presetFile) override;
    bool MakeScreenShotFromInstrument(const QString& mode, const QString& second) override;
    bool UpdateInstrumentSize(const QString& internalName, const QString& groupName, int x0, int y0, int width,
                              int height) override;
    bool AddInstrument(const QString& instrument, const QString& groupName, bool horizontal, int x0, int y0,
                       int width, int height) override;
    bool RemoveInstrument(const QString& internalName, const QString& groupName) override;
    bool QueryInstrumentPositions(NSInstruments::InstrumentPositionItem** array, int* count, bool flag) override;
    void FreeInstrumentPositions(NSInstruments::InstrumentPositionItem** array) override;
    QString AddNewAudioGroup(const QString& loudnessType, const QString& second) override;
    bool RemoveAudioGroup(QString groupName) override;
    bool SetLoudnessType(const QString& groupName, const QString& loudnessLabel) override;
    bool QueryPresetList(NSInstruments::PresetListItem** array, int* count, bool flag) override;
    void FreePresetList(NSInstruments::PresetListItem** array) override;
    bool QueryLoudnessList(NSInstruments::LoudnessListItem** array, int* count) override;
    void FreeLoudnessList(NSInstruments::LoudnessListItem** array) override;
    bool QueryGroupList(NSInstruments::GroupListItem** array, int* count) override;
    void FreeGroupList(NSInstruments::GroupListItem** array) override;
    bool QueryInstrumentList(NSInstruments::InstrumentListItem** array, int* count, QString* groupName) override;
    void FreeInstrumentList(NSInstruments::InstrumentListItem** array) override;
    bool ShowMenu(NSInstruments::enMenu menu, NSInstruments::enCloseId closeId, QString* groupName) override;
    QString GetCurrentHelpPage(bool pageOnly) override;
    bool IsStartPresetHorizontal() override;
    QString GetGlobalConfigInfo(NSInstruments::enGetGlobalConfigInfo item) override;
    bool isNewAudiogroupAllowed() override;
    bool TakeFailedWrite(QString* file, QString* reason) override;
    bool TakeChangedFile(QString* file, QByteArray* fingerprint, qint64* changedAtNs) override;

private:
    // The part of LoadPreset behind the file's existence.
    bool loadCompatiblePreset(const QString& presetFile, bool fadeIn);
    void rebuildInstrumentScreen();
    // Rebuilds the screen and its DSP set-up from the preset in memory; a shown menu stays.
    void rebuildScreenKeepingMenu();
    // Saves the preset after an instrument change and has the host reload both views;
    // when no reload follows, rebuilds this view's screen instead.
    void saveAndReloadBothViews();
    // Draws one complete frame into the frame buffers.
    void paintCompleteFrame();
    void reloadGlobalConfig();
    // The menu frame while the application runs; null otherwise.
    MenuFrame* menuFrame() const;
    // The steps of ShowMenu for the menu that is open now and for the audio-group page.
    void closeCurrentMenu(NSInstruments::enCloseId closeId);
    void showOrCloseAudioGroupMenu(NSInstruments::enCloseId closeId, QString* groupName);

    // Stops the application once: on the host's quit, when the host's application
    // object goes, or when the library is unloaded, whichever comes first.
    void terminateApplication();

    int id = -1;
    // Minimum and default raster sizes by internal name, as the catalogue last listed them.
    QMap<QString, NSInstruments::InstrumentPositionItem> sizes;
    IOVHost* host = nullptr;
    // The host widget owns the root widget and may delete it first.
    QPointer<Instruments> instruments;
    tagThreadContainer* threadContainer = nullptr;
    // The selection asked for while no instrument screen existed.
    QString pendingInstrumentName;
    QString pendingGroupName;
    bool running = false;
    // Set by PrepareScreenRotation until ScreenRotation rebuilds the screen.
    bool rotationPrepared = false;
};

// Screen format of a role and orientation: 5 or 6 for the instrument raster view, 0
// for the menu view, which also gets the 60-per-second vertical sync.
int GetClientScreenFormat(OvLibMode::ovHostWidgetMode role, bool horizontal);
// The current preset's name, or the internal preset folder of the current orientation
// followed by its file name.
QString GetCurrentPresetName(bool fullPath);
