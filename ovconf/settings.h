#pragma once

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

class QSettings;
class QWidget;

// The configurator's own settings in the desktop's settings store, every key in the
// group "app", and the folders they name: the configuration root, created on first use,
// and the private working folder, made only where the start and the loading of a
// configuration ask for it. GUI thread only.
class Settings : public QObject
{
    Q_OBJECT

public:
    // Opens the store under the organisation and application names in force.
    Settings();
    ~Settings() override;

    // The shipped configuration that a first start copies into the working folder.
    static QString defaultConfigurationName();

    void setConfigRootPath(const QString& path);
    void setTempPath(const QString& path);
    void setLanguage(const QString& language);
    void setDefaultLoudnessType(const QString& loudnessType);
    void setDefaultAudioGroup(const QString& audioGroup);
    void setDontShowMeAgainChooseAudioGroup(bool dontShow);
    void setHorizontalScreen(bool horizontal);
    void setFullScreen(bool fullScreen);
    void saveGeometry(const QByteArray& geometry);
    void setLastConfigPath(const QString& path, bool isHardware);
    // Stores the flag at once, so that it outlives a crash, and always reports it, also
    // when it was stored already.
    void setSaveState(bool unsaved);
    void resetDontShowMeAgain();

    QString getDefaultLoudnessType() const;
    QString getDefaultAudioGroup() const;
    bool getDontShowMeAgainChooseAudioGroup() const;
    bool getLastIsHardware() const;
    bool getSaveState() const;
    bool isHorizontalScreen() const;
    bool isFullScreen() const;
    QByteArray getGeometry() const;
    QString getLastConfigPath() const;
    // The stored language, else "de" for a German default locale and "en" for any other.
    QString getLanguage() const;

    // The private working folder, "QOR-TMP" in the desktop's cache folder unless stored;
    // asking never makes it. A stored folder other than the default is taken only while
    // it is missing or when the store records that the configurator made it; one that is
    // not the configurator's by its place (see WorkingFolder), or that lies inside the
    // configuration root or holds it, is left alone: the default one is stored and used
    // instead, and a notice for the operator waits. Empty when no folder can serve.
    QString getTempPath();
    // Makes the working folder when it is missing, as only the start and the loading of a
    // configuration do, and records in the store that the configurator made it. False
    // when there is no folder to work in.
    bool makeWorkingFolder(const QString& path);
    // Once: what the operator is told of a stored working folder left alone; else empty.
    QString takeWorkingFolderNotice();
    // The configuration root, the desktop's data folder unless stored; a root that does
    // not exist is created and filled from the shipped default configurations, and the
    // default configuration is copied into the working folder unless that holds unsaved
    // changes.
    QString getConfigRootPath();
    // Moves the data folder aside to keptRoot, empties the working folder and gives the
    // data folder back its shipped contents; false, with nothing changed and the
    // operator told, when the data folder cannot be moved there.
    bool resetDefaultFolder(const QString& keptRoot);
    // Asks first, naming where the data folder's configurations are kept ("<data folder>
    // before reset 2026-12-17 14-05"); on Yes resets the folders, removes every key and
    // ends the program.
    void resetAll();

    // Stores the window's frame rectangle moved by the frame's thickness.
    void setWindowRect(QWidget& window);
    // The stored rectangle while not in full-screen mode, with the flag set; else the
    // primary screen's geometry with the flag cleared.
    QRect getWindowRect(bool* valid) const;

    // True until getTempPath finds a working folder stored by an earlier run: the whole
    // first run.
    bool isTempPathIsEmpty() const { return m_tempPathIsEmpty; }

signals:
    void changedSaveState(bool unsaved);

private:
    // "QOR-TMP" in the cache folder; where that would lie inside the configuration root
    // (a cache folder that is a link into the data folder), "QOR-TMP" in a folder beside
    // the root named after it: "<root> cache/QOR-TMP".
    QString defaultTempPath();
    // The root as stored, else the one a first start takes; never made here.
    QString configRootPathInForce() const;
    // Empty when the path may be the working folder; otherwise why not.
    QString tempPathRefusal(const QString& path, bool isDefault) const;
    // The path itself when it may be the working folder, else the default working folder
    // or, when that may not serve either, the empty path.
    QString checkTempPath(const QString& path);
    // The data folder, stored as root, or the program folder (never stored) when the
    // desktop names none.
    QString defaultConfigRootPath();
    // Fills a new root from the shipped default configurations and copies the default
    // configuration into the working folder, unless asked to keep unsaved changes there.
    void fillNewConfigRoot(const QString& root, bool keepUnsavedChanges);
    // Moves an existing data folder to keptRoot, which must be free; false, with the
    // operator told, when it stays where it is.
    bool keepConfigurations(const QString& dataFolder, const QString& keptRoot);
    QString resetQuestion(const QString& dataFolder, const QString& keptRoot) const;

    std::unique_ptr<QSettings> m_settings;
    bool m_tempPathIsEmpty = true;
    // Set once this object stored the default working folder: finding it stored later
    // in the same run is no sign of an earlier run.
    bool m_tempPathStoredHere = false;
    // The stored working folder last checked and the folder it gave, so that a folder is
    // judged once, not again whenever the configurator has filled it.
    std::optional<QString> m_checkedStoredTempPath;
    QString m_checkedTempPath;
    QString m_workingFolderNotice;
};

extern Settings* g_Settings;

// Creates the settings object that g_Settings points to from now on.
void initSettings();
// Marks the working folder as holding changes not yet uploaded (when there is a store).
void markConfigurationUnsaved();
// The working folder; empty before the settings exist or without a usable folder. Never
// makes it.
QString workingFolder();
// Settings::makeWorkingFolder of the settings in force; without them the folder is made
// unrecorded.
bool makeWorkingFolder(const QString& path);
