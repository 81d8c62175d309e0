#pragma once

#include "datamodel/stringattribute.h"
#include "utility/unknownxmlelements.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <vector>

class Action;
class AudioGroup;
class ChannelMode;
class InstrumentGroup;
class ITimecodeReaderInstrument;
class LoudnessType;
class MonitoringInstrument;
class QFile;
class QImage;
class QRect;
class QTextStream;
class XmlNode;
enum class StoredRead;

// The orientation argument of every preset-folder operation. The values 0 to 3 are
// the screen rotations (0 and 2 horizontal, 1 and 3 vertical), so a rotation can be
// passed where an orientation is expected; the operations therefore take an int.
enum enForcePresetPath : int {
    ForcePresetPathCurrent = -1,
    ForcePresetPathHorizontal = 0,
    ForcePresetPathVertical = 1,
};

// True when both rotations are horizontal (0, 2) or both vertical (1, 3).
bool isCompatibleScreenMode(int newScreenRotation, int currentScreenRotation);

// Writes the text in white Arial onto the picture, centred in the rectangle, at the
// largest size from 19 down to 9 points whose width fits the rectangle (9 when none
// does, so the text may overflow). With turn, the text runs turned by 90 degrees
// clockwise from the rectangle's top-left corner, in a box of its width and height.
// Always true.
bool addPresetTextToImage(QImage& image, const QString& text, const QRect& rect, bool turn);

// The factory test presets, read from the working folder instead of a preset folder.
extern const char* const g_ov5TestPreset;
extern const char* const g_ov5SdiTestPreset;

// The preset manager: the current preset's instrument groups, the measurement-standard
// and channel-mode prototypes the groups and pages choose from, and the preset folders
// and names. Everything runs on the GUI thread except the instruments-update thread's
// walk over the groups and their instruments: the group list therefore changes only
// under g_hardwareUpdateMutex, which the operations that change it take themselves.
class ConfigManager
{
public:
    ConfigManager();
    // Deletes the prototypes that terminate has not, as when exit() ends the program;
    // the groups are terminate's alone.
    ~ConfigManager();
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // Fills the colour palettes and creates the prototypes. Runs once per start.
    void init();
    // Deletes the prototypes, then the groups, and empties the lists.
    void terminate();

    // Copies of the lists: the pointers, still owned by the preset manager.
    QList<InstrumentGroup*> getInstrumentGroups() const { return m_instrumentGroups; }
    QList<LoudnessType*> getLoudnessTypes() const { return m_loudnessTypes; }
    QList<ChannelMode*> getChannelModes() const { return m_channelModes; }
    // Exact, case-sensitive object name; null when no prototype has it.
    ChannelMode* getChannelModeByName(const QString& name) const;

    // Gives the group the lowest identifier colour no other group uses (0 when all are
    // used) and appends it; the list owns it from now on.
    void addInstrumentGroup(InstrumentGroup* group);
    // Clears the DSP configuration, then deletes every group.
    void deleteInstrumentGroups();
    // Removes the group from the list and deletes it; a group not in the list is left
    // alone. Deleting the timecode group unlinks the test times tied to timecode.
    void deleteInstrumentGroup(InstrumentGroup* group);
    // Appends a copy of the group when every instrument class of it may still be added.
    void duplicateInstrumentGroup(InstrumentGroup* source);

    // The first audio group with the timecode channel mode, or null. Runs every frame.
    AudioGroup* getTimecodeAudioGroup() const;
    int getVectorscopeCount() const;
    bool isDualVectorscopeMode() const;
    bool isTimecodeGroupPossible() const;

    // The first instrument of that kind, walking the groups and each group's instruments
    // in list order; null when the preset holds none.
    MonitoringInstrument* getMonitoringInstrument() const;
    ITimecodeReaderInstrument* getTimecodeReaderInstrument() const;
    QUuid getConfigId() const { return m_configId; }
    // Appends "LoudnessMeasurement" under the parent: device, preset, time reference and
    // one "DataSource" for every audio group that logs (by IP, or with usb also by USB).
    void getLoggingConfiguration(XmlNode* parent, bool usb) const;

    // Preset folders. Paths are joined as text, never created or tested here.
    QString getInternalPresetRootPath() const { return m_internalPresetRootPath; }
    // Taken as it is: callers append the trailing "/". A root the host gives is its
    // working folder, in which nothing ever makes a folder (see isInHostsFolder).
    void setInternalPresetRootPath(const QString& path, bool hostsFolder = false)
    {
        m_internalPresetRootPath = path;
        m_presetRootIsHostsFolder = hostsFolder;
    }
    // Whether the path lies in the working folder the host gave as the preset root: the
    // host makes that folder and its preset folders, and a write into one that is gone
    // fails instead of making it anew.
    bool isInHostsFolder(const QString& path) const;
    QString getInternalPresetPath(int orientation) const;
    QString getExternalPresetPath(int orientation) const;
    QString getPresetPath(int orientation) const;
    QString getPresetPathWithoutEnding() const;
    static QString getPathToImages(int orientation);

    // Preset names are handled in upper case.
    // NAME.XML, or an empty text with a diagnostic when the name must not become a
    // file name (see isPresetNameAllowed, and "DEFAULT" in any case).
    static QString getPresetFilename(const QString& name);
    // Whether a name can name a file inside the preset folder: not empty and free of
    // "/", "\", "..", NUL and control characters.
    static bool isPresetNameAllowed(const QString& name);
    // Whether two names denote the same preset file.
    static bool isSamePresetName(const QString& first, const QString& second);
    // The preset file of the name in the preset folder of the orientation: the folder's
    // own entry when one matches in any case, else the upper-case file name. Empty,
    // with a diagnostic, for a refused name or a folder path that is not a folder.
    QString getPresetFilePath(const QString& name, int orientation) const;
    // The same for a folder given with its trailing "/", such as the other store's.
    static QString getPresetFilePath(const QString& folder, const QString& name);

    // The preset name of a file name: upper case, a final ".XML" dropped.
    static QString getPresetName(const QString& fileName);
    // The preset files of a folder as they are stored ("p-01.xml"), in the order of
    // their preset names, files of one name in any case by file name; empty for a
    // missing or unreadable folder.
    static QStringList getPresetFileNames(const QString& folder);
    // The sorted preset names of a folder; empty for a missing or unreadable folder.
    static QStringList getPresetNames(const QString& folder);
    // With addDefault, an empty folder lists the one name "DEFAULT".
    QStringList getPresetNames(bool addDefault, int orientation) const;
    QStringList getInternalPresetNames(int orientation) const;
    QStringList getExternalPresetNames() const;

    // Names the current preset with the first free "P-NN" name and marks it new.
    void createNewPresetName();
    QString getPresetName() const { return m_presetNameAttribute.getValue(); }
    void setPresetName(const QString& name) { m_presetNameAttribute.setValue(name); }
    StringAttribute* getPresetNameAttribute() { return &m_presetNameAttribute; }
    // Names the preset "DEFAULT"; groups and files stay as they are.
    void loadDefaultPreset();

    // 0 no file behind the groups, 1 loaded or saved, 2 new and not yet saved.
    int getPresetState() const { return m_presetState; }
    QString getPresetLoadName() const { return m_presetLoadName; }
    void setPresetBeforeCreate(const QString& name) { m_presetBeforeCreate = name; }

    // The preset file: root "Config" with "Info", "InstrumentGroups", "OutputRouting".
    // Elements of the loaded file this system does not understand (group elements of
    // unknown class, unknown top-level elements) are written back in their places.
    void saveImpl(XmlNode* root);
    void save(QTextStream* stream);
    // True when saving would write anything: the global settings or the preset file.
    bool isChanged();
    // Saves the global settings and, when it changed, the preset file; true only when
    // the preset file was written. The file is replaced whole or not at all. A name
    // that is another preset's saves and removes nothing and changes no name.
    bool save();
    bool save(const QString& name);
    // Whether a file of the name stands in the preset folder in force and is not the
    // one the groups were read from or last written to (compared as the file system
    // does): saving under the name would write over another preset.
    bool isOtherPresetsName(const QString& name) const;
    // Deletes the current groups, then reads the file (not yet open) into the preset.
    // A file that cannot be read leaves no preset behind the (now empty) groups.
    bool loadFile(QFile* file);
    // Replaces the groups by those of a compatible document.
    bool loadImpl(const XmlNode* root);
    // Loads a preset by name from the preset folder in force; a missing file reads
    // nothing and leaves groups and state alone.
    void load(const QString& name, bool renewConfigId);
    // Loads the start-up preset. A folder without presets leaves no groups and no
    // preset behind them.
    void load(bool renewConfigId);
    // Deletes the preset file; the preset loaded from it makes way for the first one.
    void deletePreset(const QString& name);
    // Returns to the preset before a new one was begun.
    void onCancel();

    // Compatibility of a preset with the running meter: the reason it cannot be
    // shown, or an empty text. skipHeader leaves version, rotation and resolution out.
    QString isCompatible(const QString& path, bool skipHeader);
    QString isCompatibleImpl(const XmlNode* root, bool skipHeader);
    bool testFileForRotationCompatibility(const QString& path);
    // Names the preset and tests its file in the selected orientation's folder.
    bool testPresetForRotationCompatibility(const QString& name);
    int getSelectedPresetOrientation() const { return m_selectedPresetOrientation; }
    void setSelectedPresetOrientation(int orientation) { m_selectedPresetOrientation = orientation; }
    // Result cache hooks: they keep nothing, so every test runs afresh.
    void ResetIsCompatibleMap(bool all);
    bool getCompatibleMapPresetMessage(const QString& path, QString* reason);
    void setCompatibleMapPreset(const QString& path, const QString& reason);

    // Full-screen pictures, written straight into all three frame buffers, bypassing
    // the widgets. GUI thread, outside the frame painting.
    // The picture at the top left of the buffer being drawn, opaque; 0 where it does
    // not reach. Nothing without a frame buffer.
    static void showImageOnScreen(const QImage& image);
    // Shows the picture file in every buffer: with addText the text is written into the
    // rectangle first (turned with turnText), without keepUpright the picture is turned
    // by 180 degrees. A missing or unreadable file shows nothing.
    static void loadImage(const QString& file, bool keepUpright, bool turnText, bool addText, const QString& text,
                          const QRect& rect);
    // The preset's own picture, NAME.png (a lower-case name.png is renamed to it), or
    // the orientation's "nopreview.png" with the name written on it.
    void loadPresetImage(const QString& name, int orientation);
    void loadSelectedPresetImage();
    // Where the preset name ("nopreview.png") or "Loading ..." ("pleasewait.png") is
    // written on a picture of the orientation.
    static QRect presetNameTextRect(int orientation);
    static QRect waitTextRect(int orientation);

    // Stepping through the presets of one orientation, wrapping at the ends: the
    // neighbour of the current name becomes the current name and its picture is shown;
    // with loadNow it is then loaded.
    void loadPreviousHorizontalPreset(bool loadNow);
    void loadNextHorizontalPreset(bool loadNow);
    void loadPreviousVertikalPreset(bool loadNow);
    void loadNextVertikalPreset(bool loadNow);
    // Loads the stepped-to preset; a preset of the other orientation is stored as the
    // start-up preset with the other rotation, and the application ends to restart so.
    void loadSelectedPreset();

    // Device preset import: takes the presets, settings and logo of the disk image the
    // USB gadget serves into the meter's configuration and restarts the application.
    // Every absolute path lies below the device's root; a device without one (the
    // desktop) runs, copies and mounts nothing.
    void copyNewPresetsFromUSB();
    // Runs a program, no shell involved, and answers whether it ran, ended with status
    // 0 and printed nothing (on standard error only when checkErrors is set). An empty
    // argument text splits the program text into program and arguments; otherwise the
    // arguments are the text's parts between single spaces, empty ones included. A
    // program still running after finishTimeoutMs is stopped. The list form passes the
    // arguments as they are.
    static constexpr int ProcessStartTimeoutMs = 3000;
    static constexpr int ProcessFinishTimeoutMs = 6000;
    static bool sendProzessMessage(const QString& program, const QString& arguments, bool checkErrors,
                                   int finishTimeoutMs = ProcessFinishTimeoutMs);
    static bool sendProzessMessage(const QString& program, const QStringList& arguments, bool checkErrors,
                                   int finishTimeoutMs = ProcessFinishTimeoutMs);
    // File operations of the import. Only plain files directly in a folder are touched,
    // and an existing target is never replaced; the folder operations create missing
    // folders, but none in the host's working folder (isInHostsFolder).
    static void removeAllFiles(const QString& folder);
    static void removeFile(const QString& file);
    static void copyFile(const QString& source, const QString& target);
    static void copyAllFiles(const QString& source, const QString& target);

    // Global keys and remote pins. Every operation walks the current preset: groups in
    // preset order, instruments in list order, actions in getAllActions order. A global
    // key is an action of a GlobalKeyboardInstrument; the actions of every other
    // instrument are instrument actions, bound to the key whose name their global
    // action name is (exact text, case-sensitive; empty means unbound).
    // Remote input 0 to 4 answers the keys with remote pin "Pin 2" to "Pin 6": a falling
    // edge presses them, a rising edge releases them. Other inputs press nothing.
    static constexpr int GpioInputCount = 5;
    void onGpioFallingEdge(int index);
    void onGpioRisingEdge(int index);
    void onGpioEdge(int index, bool pressed);
    bool isActionInGlobalKeyboardInstrument(const QString& name) const;
    // The empty name asks whether any instrument action is unbound.
    bool isGlobalKeyboardActionUsedInInstrument(const QString& name) const;
    // Gives every named key that an instrument action is bound to the key function
    // Instrument.
    void setInstrumentForGlobalActions();
    // The instrument actions bound to the key name, the instruments' own objects; none
    // for the empty name, which binds nothing.
    std::vector<std::shared_ptr<Action>> getGlobalInstrumentActionsByName(const QString& name) const;
    // The labels of the keys with key function Instrument.
    QStringList getAllGlobalKeyNames() const;
    // Unbinds every instrument action whose key the preset does not hold.
    void deleteNotConnectedActions();

private:
    // Helpers of the preset folder, preset file and compatibility code.
    static constexpr const char* kDefaultPresetName = "DEFAULT";
    static constexpr const char* kPresetExtension = ".XML";
    static constexpr int kConfigVersion = 1;
    static QByteArray printable(const QString& text);
    static bool adoptLowerCaseFile(const QString& path);
    static bool isRefusedPresetName(const QString& name);
    bool isRefusedAsOtherPresetsName(const QString& name) const;
    // Whether the path of the name is the file the groups stand for.
    bool isLoadedFile(const QString& name, const QString& path) const;
    static bool isMenuView();
    static QString runningScreenResolution();
    // The tree of a stored preset file; null when it is not read or holds no document.
    static std::unique_ptr<XmlNode> readDocument(const QString& path, StoredRead* outcome);
    static void adjustPathForTestPreset(QString& path);

    bool isRotationCompatible(const XmlNode* root);
    // The exact bytes save(QTextStream*) gives for the current preset.
    QByteArray toFileText();
    // Creates the groups of a document and keeps what it holds that no group or
    // preset understands.
    void loadInstrumentGroups(const XmlNode* root);
    // No groups and no file behind them.
    void forgetPreset();
    // No file behind the groups.
    void forgetPresetFile();
    void forgetUnknownElements();

    void stepPreset(int orientation, bool forwards, bool loadNow);
    // The parts of the import below the device root.
    void takeOverImage(const QString& root);
    void takeOverGlobalSettings(const QString& root);

    void createLoudnessTypePrototypes(bool reduced);
    void createChannelModePrototypes(bool reduced);
    void deletePrototypes();
    // Unlinks the test times of the remaining groups from a timecode group being deleted.
    void resetTimecodeTestTimeControls();
    QString getPresetPathEnding() const;

    QList<LoudnessType*> m_loudnessTypes;
    QList<ChannelMode*> m_channelModes;
    QList<InstrumentGroup*> m_instrumentGroups;
    // What the loaded file holds beside the groups and the known top-level elements:
    // never shown, counted or set up, only saved again.
    UnknownXmlElements m_unknownGroupElements;
    UnknownXmlElements m_unknownTopLevelElements;
    StringAttribute m_presetNameAttribute;
    QString m_presetLoadName;
    // The file the groups were read from or last written to, absolute; empty with the
    // load name, and for groups applied from a document alone.
    QString m_presetLoadFile;
    QString m_presetBeforeCreate;
    int m_presetState = 0;
    QString m_internalPresetRootPath;
    bool m_presetRootIsHostsFolder = false;
    QUuid m_configId;
    int m_selectedPresetOrientation = 0;
};

extern ConfigManager g_configManager;

// Lists the presets of the orientation in force and discards the list.
void ForceLoadPresetList();
