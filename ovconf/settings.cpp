/*
 * Keeps the configurator's settings in QSettings and derives from them the configuration root and
 * the working folder. The getters of both folders do more than read: they may store a default,
 * getConfigRootPath also creates and fills a missing root, and getTempPath judges the folder
 * before handing it out. A refused working folder leaves a notice that can be taken once. A reset
 * moves the data folder aside, rebuilds the defaults, removes the keys and quits.
 */
#include "ovconf/settings.h"

#include "ovconf/helperfunctions.h"
#include "ovconf/modalmessage.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/platform/filelayer.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/windowplacement.h"
#include "ovconf/workingfolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <utility>

Settings* g_Settings = nullptr;

namespace {

// Changing one of these strings, even the small letter in lastConfigisHardware, makes the value
// users have stored under it unreachable.
const QString s_keyConfigRootPath = QStringLiteral("app/configRootPath");
const QString s_keyTempPath = QStringLiteral("app/tempPath");
const QString s_keyLastConfigPath = QStringLiteral("app/lastConfigPath");
const QString s_keyLastConfigIsHardware = QStringLiteral("app/lastConfigisHardware");
const QString s_keyLanguage = QStringLiteral("app/language");
const QString s_keyHorizontalScreen = QStringLiteral("app/isHorizontalScreen");
const QString s_keyFullScreen = QStringLiteral("app/fullScreen");
const QString s_keySaveState = QStringLiteral("app/saveState");
const QString s_keyDefaultLoudnessType = QStringLiteral("app/defaultLoudnessType");
const QString s_keyDefaultAudioGroup = QStringLiteral("app/defaultAudioGroup");
const QString s_keyDontShowMeAgain = QStringLiteral("app/dontShowMeAgainChooseAudioGroup");
const QString s_keyGeometry = QStringLiteral("app/geometry");
const QString s_keyMainWindowRect = QStringLiteral("app/MainWindowRect");
// The working folders the configurator made, so that a stored one is known as its own
// by this record and never by anything inside the folder, which a copy would carry on.
const QString s_keyMadeWorkingFolders = QStringLiteral("app/madeWorkingFolders");

bool holdsSubFolder(const QString& folder)
{
    return !QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

void initSettings()
{
    // An object already in g_Settings is not deleted here: resetAll calls this from the object
    // being replaced, which then deletes itself later.
    g_Settings = new Settings();
}

QString workingFolder()
{
    return g_Settings ? g_Settings->getTempPath() : QString();
}

bool makeWorkingFolder(const QString& path)
{
    if (g_Settings)
        return g_Settings->makeWorkingFolder(path);
    return WorkingFolder::prepare(path) == WorkingFolder::Preparation::Ready;
}

void markConfigurationUnsaved()
{
    if (g_Settings)
        g_Settings->setSaveState(true);
}

// The default QSettings takes its storage place from QCoreApplication's organization and
// application names, so these must be set before initSettings.
Settings::Settings()
    : m_settings(std::make_unique<QSettings>())
{
}

Settings::~Settings() = default;

void Settings::setConfigRootPath(const QString& path)
{
    m_settings->setValue(s_keyConfigRootPath, path);
}

void Settings::setTempPath(const QString& path)
{
    m_settings->setValue(s_keyTempPath, path);
}

void Settings::setLanguage(const QString& language)
{
    m_settings->setValue(s_keyLanguage, language);
}

void Settings::setDefaultLoudnessType(const QString& loudnessType)
{
    m_settings->setValue(s_keyDefaultLoudnessType, loudnessType);
}

void Settings::setDefaultAudioGroup(const QString& audioGroup)
{
    m_settings->setValue(s_keyDefaultAudioGroup, audioGroup);
}

void Settings::setDontShowMeAgainChooseAudioGroup(bool dontShow)
{
    m_settings->setValue(s_keyDontShowMeAgain, dontShow);
}

void Settings::setHorizontalScreen(bool horizontal)
{
    m_settings->setValue(s_keyHorizontalScreen, horizontal);
}

void Settings::setFullScreen(bool fullScreen)
{
    m_settings->setValue(s_keyFullScreen, fullScreen);
}

void Settings::saveGeometry(const QByteArray& geometry)
{
    m_settings->setValue(s_keyGeometry, geometry);
}

void Settings::setLastConfigPath(const QString& path, bool isHardware)
{
    m_settings->setValue(s_keyLastConfigPath, path);
    m_settings->setValue(s_keyLastConfigIsHardware, isHardware);
}

// True means unsaved changes. The sync writes the flag out at once, so the next start can still
// ask about them after an abrupt end.
void Settings::setSaveState(bool unsaved)
{
    m_settings->setValue(s_keySaveState, unsaved);
    m_settings->sync();
    emit changedSaveState(unsaved);
}

void Settings::resetDontShowMeAgain()
{
    m_settings->setValue(s_keyDontShowMeAgain, false);
}

QString Settings::getDefaultLoudnessType() const
{
    return m_settings->value(s_keyDefaultLoudnessType).toString();
}

QString Settings::getDefaultAudioGroup() const
{
    return m_settings->value(s_keyDefaultAudioGroup).toString();
}

bool Settings::getDontShowMeAgainChooseAudioGroup() const
{
    return m_settings->value(s_keyDontShowMeAgain, false).toBool();
}

bool Settings::getLastIsHardware() const
{
    return m_settings->value(s_keyLastConfigIsHardware, false).toBool();
}

bool Settings::getSaveState() const
{
    return m_settings->value(s_keySaveState, false).toBool();
}

bool Settings::isHorizontalScreen() const
{
    return m_settings->value(s_keyHorizontalScreen, false).toBool();
}

bool Settings::isFullScreen() const
{
    return m_settings->value(s_keyFullScreen, true).toBool();
}

QByteArray Settings::getGeometry() const
{
    return m_settings->value(s_keyGeometry, QByteArray()).toByteArray();
}

// A stored configuration is one folder of the configuration root, named alone: any other
// path could have the upload write into a folder that is no configuration.
QString Settings::getLastConfigPath() const
{
    QString path = m_settings->value(s_keyLastConfigPath).toString();
    if (!getLastIsHardware() && !path.isEmpty() && !isFolderName(path)) {
        qDebug().noquote() << "The stored configuration" << path << "is no folder of the configuration root; ignored";
        path.clear();
    }
    qDebug().noquote() << "getLastConfigPath()" << path;
    return path;
}

QString Settings::getLanguage() const
{
    // A stored value wins even when it is empty. The choice made from the locale is not stored, so
    // it follows the system until a language is set.
    const QVariant stored = m_settings->value(s_keyLanguage);
    if (stored.isValid())
        return stored.toString();
    return QLocale().language() == QLocale::German ? QStringLiteral("de") : QStringLiteral("en");
}

// Uses the cache folder, or the program folder without one, unless the result and the
// configuration root are nested: tempPathRefusal would refuse such a default.
QString Settings::defaultTempPath()
{
    QString base = PlatformPaths::cacheFolder();
    if (base.isEmpty())
        base = PlatformPaths::programFolder();
    const QString cached = base + QLatin1Char('/') + WorkingFolder::folderName();
    const QString root = configRootPathInForce();
    if (WorkingFolder::nesting(cached, root) == WorkingFolder::Nesting::Apart)
        return cached;
    // The suffix extends the root's own name and so gives a sibling: /data/conf/ is cleaned to
    // /data/conf and becomes "/data/conf cache/" plus the folder name. Without cleanPath the
    // trailing slash would put the folder inside the root.
    return QDir::cleanPath(root) + QStringLiteral(" cache/") + WorkingFolder::folderName();
}

// Works out the root without side effects. getConfigRootPath may store a key, create the folder
// and fill it through getTempPath; the working folder checks must not start that chain.
QString Settings::configRootPathInForce() const
{
    const QVariant stored = m_settings->value(s_keyConfigRootPath);
    if (stored.isValid())
        return stored.toString();
    const QString dataFolder = PlatformPaths::dataFolder();
    return dataFolder.isEmpty() ? PlatformPaths::programFolder() : dataFolder;
}

QString Settings::getTempPath()
{
    QString path;
    const QVariant stored = m_settings->value(s_keyTempPath);
    if (stored.isValid()) {
        path = stored.toString();
        // After this object has stored a default, later calls find the key as well.
        // m_tempPathStoredHere tells that case from a path that was stored before, and only the
        // latter clears m_tempPathIsEmpty.
        if (!m_tempPathStoredHere)
            m_tempPathIsEmpty = false;
    } else {
        path = defaultTempPath();
        setTempPath(path);
        m_tempPathStoredHere = true;
    }
    // The full check runs once per stored value. If A is refused in favour of B, this call returns
    // B with A noted as checked; the next call reads B from the settings, sees that it differs
    // from A and judges it as the default.
    if (path != m_checkedStoredTempPath) {
        m_checkedStoredTempPath = path;
        m_checkedTempPath = checkTempPath(path);
    }
    path = m_checkedTempPath;
    // A folder that became a link or another user's since it was judged is not handed
    // out; every folder function refuses the empty path.
    const QString placeNow = path.isEmpty() ? QString() : WorkingFolder::refusalReason(path);
    if (!placeNow.isEmpty()) {
        qDebug().noquote() << "The working folder" << path << "is refused:" << placeNow;
        // m_checkedTempPath keeps its value, so the folder is handed out again once its place is
        // no longer refused.
        path.clear();
    }
    qDebug().noquote() << "getTempPath(" << path;
    return path;
}

bool Settings::makeWorkingFolder(const QString& path)
{
    bool made = false;
    const WorkingFolder::Preparation folder = WorkingFolder::prepare(path, &made);
    // Recorded whenever prepare reports the folder as made, even if it is not Ready. Without the
    // record tempPathRefusal would refuse the folder later, unless it is the default or missing.
    // Cleaned paths make /a/b/ and /a/b one entry.
    if (made) {
        const QString cleaned = QDir::cleanPath(path);
        QStringList madeFolders = m_settings->value(s_keyMadeWorkingFolders).toStringList();
        if (!madeFolders.contains(cleaned)) {
            madeFolders.append(cleaned);
            m_settings->setValue(s_keyMadeWorkingFolders, madeFolders);
            m_settings->sync();
        }
    }
    if (folder == WorkingFolder::Preparation::Ready)
        return true;
    qDebug() << "Can't make temp dir";
    return false;
}

// Returns the reason as a clause for the operator's notice, empty when the folder may serve. Place
// and nesting are judged for the default folder too; only the record of made folders is waived for
// it.
QString Settings::tempPathRefusal(const QString& path, bool isDefault) const
{
    const QString place = WorkingFolder::refusalReason(path);
    if (!place.isEmpty())
        return place;
    const QString root = configRootPathInForce();
    // Neither folder may hold the other: resetDefaultFolder, for one, calls rmDir on the working
    // folder, which must not contain the configurations.
    switch (WorkingFolder::nesting(path, root)) {
    case WorkingFolder::Nesting::FolderInsideRoot:
        return tr("it lies inside the configuration root %1").arg(QDir::toNativeSeparators(root));
    case WorkingFolder::Nesting::RootInsideFolder:
        return tr("the configuration root %1 lies inside it").arg(QDir::toNativeSeparators(root));
    case WorkingFolder::Nesting::Apart:
        break;
    }
    // A missing folder holds nothing that could be lost, and the default is the configurator's own
    // place, so neither needs a record.
    if (isDefault || FileLayer::instance().kind(path) == FileLayer::Missing)
        return QString();
    if (m_settings->value(s_keyMadeWorkingFolders).toStringList().contains(QDir::cleanPath(path)))
        return QString();
    return tr("the Pravik did not make it");
}

// A stored folder that may not be the working folder is left alone: the default
// working folder serves, and is stored, instead.
QString Settings::checkTempPath(const QString& path)
{
    const QString fallback = defaultTempPath();
    const QString reason = tempPathRefusal(path, QDir::cleanPath(path) == QDir::cleanPath(fallback));
    if (reason.isEmpty())
        return path;
    qDebug().noquote() << "The working folder" << path << "is refused:" << reason;
    // A refused path that is itself the default reuses its reason; otherwise the default has to
    // pass the place and nesting tests as well.
    const QString fallbackReason = fallback == path ? reason : tempPathRefusal(fallback, true);
    if (!fallbackReason.isEmpty()) {
        qDebug().noquote() << "The default working folder" << fallback << "is refused:" << fallbackReason;
        m_workingFolderNotice =
            tr("The working folder %1 was left alone: %2. No other working folder can serve; please move it aside "
               "or choose another.")
                .arg(QDir::toNativeSeparators(path), reason);
        // The stored path is not replaced here, and getTempPath caches the empty result until that
        // path changes.
        return QString();
    }
    m_workingFolderNotice = tr("The working folder %1 named in the Pravik's settings was left alone: %2. The Pravik "
                               "works in %3 instead.")
                                .arg(QDir::toNativeSeparators(path), reason, QDir::toNativeSeparators(fallback));
    // Storing the fallback lets later starts use it directly instead of refusing the old path and
    // raising the notice again.
    setTempPath(fallback);
    return fallback;
}

QString Settings::takeWorkingFolderNotice()
{
    return std::exchange(m_workingFolderNotice, QString());
}

QString Settings::defaultConfigRootPath()
{
    const QString dataFolder = PlatformPaths::dataFolder();
    if (dataFolder.isEmpty())
        return PlatformPaths::programFolder();
    // Only a data folder is stored as root. The program folder stands in unstored, so a data
    // folder that becomes available later is picked up.
    setConfigRootPath(dataFolder);
    return dataFolder;
}

QString Settings::defaultConfigurationName()
{
    return QStringLiteral("QOR-Default");
}

void Settings::fillNewConfigRoot(const QString& root, bool keepUnsavedChanges)
{
    CopyInitalConfigurations(root);
    const QString defaultConfiguration = root + QLatin1Char('/') + defaultConfigurationName();
    if (!holdsSubFolder(defaultConfiguration))
        return;
    // The start asks whether to go on with unsaved changes: they stay until then.
    if (keepUnsavedChanges && getSaveState()) {
        qDebug().noquote() << "The working folder holds unsaved changes; it is not replaced by" << defaultConfiguration;
        return;
    }
    const QString workingFolder = getTempPath();
    qDebug().noquote() << "copy" << defaultConfiguration << "to" << workingFolder;
    if (!makeWorkingFolder(workingFolder) || !cpDir(defaultConfiguration, workingFolder, true, 0))
        qDebug().noquote() << "Can't copy the default configuration into" << workingFolder;
}

QString Settings::getConfigRootPath()
{
    const QVariant stored = m_settings->value(s_keyConfigRootPath);
    const QString path = stored.isValid() ? stored.toString() : defaultConfigRootPath();
    // Only a missing root is created and filled; an existing one is left alone, even when it is
    // empty. A path that cannot be made is still returned.
    if (!path.isEmpty() && !QFileInfo::exists(path)) {
        if (QDir().mkpath(path))
            fillNewConfigRoot(path, true);
        else
            qDebug() << "Can't make getConfigRootPath";
    }
    qDebug().noquote() << "getConfigRootPath()" << path;
    return path;
}

// The data folder goes aside before anything is removed: a failed move leaves every
// folder and key as it was.
bool Settings::resetDefaultFolder(const QString& keptRoot)
{
    if (!keepConfigurations(PlatformPaths::dataFolder(), keptRoot))
        return false;
    // Runs while the stored path is still there, since resetAll removes the keys only afterwards.
    // It therefore removes the working folder in use, not merely the default one.
    rmDir(getTempPath());
    const QString root = defaultConfigRootPath();
    qDebug().noquote() << "resetDefaultFolder" << root;
    // The program folder stands in as root when the desktop names no data folder; it
    // stays as it is.
    if (QFileInfo::exists(root))
        return true;
    if (!QDir().mkpath(root)) {
        qDebug() << "Can't make getConfigRootPath";
        // The old folders have already been dealt with, so the reset counts as done; the next
        // getConfigRootPath tries again to make the root.
        return true;
    }
    // The save state key still exists at this point. Passing true would let a set flag keep the
    // default configuration out of the working folder.
    fillNewConfigRoot(root, false);
    return true;
}

bool Settings::keepConfigurations(const QString& dataFolder, const QString& keptRoot)
{
    FileLayer& layer = FileLayer::instance();
    if (dataFolder.isEmpty() || layer.kind(dataFolder) == FileLayer::Missing)
        return true;
    QString reason;
    // The target is tested again because it was chosen before the question and may have appeared
    // since. An existing folder is refused, so kept configurations are not mixed with others.
    if (keptRoot.isEmpty() || layer.kind(keptRoot) != FileLayer::Missing)
        reason = tr("the folder exists already");
    else if (!layer.rename(dataFolder, keptRoot))
        reason = layer.lastError();
    if (reason.isEmpty()) {
        qDebug().noquote() << "The configurations in" << dataFolder << "are kept in" << keptRoot;
        return true;
    }
    qDebug().noquote() << "The configurations in" << dataFolder << "could not be moved to" << keptRoot << ":" << reason;
    showModalMessage(QMessageBox::Warning, tr("Reset failed."),
                     tr("The configurations in %1 could not be moved to %2: %3. Nothing was reset.")
                         .arg(QDir::toNativeSeparators(dataFolder), QDir::toNativeSeparators(keptRoot), reason),
                     QMessageBox::Ok);
    return false;
}

QString Settings::resetQuestion(const QString& dataFolder, const QString& keptRoot) const
{
    if (dataFolder.isEmpty() || FileLayer::instance().kind(dataFolder) == FileLayer::Missing)
        return tr("This operation will end the Pravik immediatly. Press 'No' if you have unsaved configurations.");
    const QVariant storedRoot = m_settings->value(s_keyConfigRootPath);
    // The reset moves the data folder, which need not be the root in use. With a root stored
    // elsewhere the text names the data folder instead of calling its contents the current
    // configurations.
    if (storedRoot.isValid() && QDir::cleanPath(storedRoot.toString()) != QDir::cleanPath(dataFolder))
        return tr("This operation will end the Pravik immediatly. The configurations in %1 are kept in %2. Press "
                  "'No' if you have unsaved configurations.")
            .arg(QDir::toNativeSeparators(dataFolder), QDir::toNativeSeparators(keptRoot));
    return tr("This operation will end the Pravik immediatly. The current configurations are kept in %1. Press 'No' "
              "if you have unsaved configurations.")
        .arg(QDir::toNativeSeparators(keptRoot));
}

// Asks first, then moves and rebuilds the folders, and drops the keys last. After a No or a failed
// move no key is removed and the application goes on.
void Settings::resetAll()
{
    const QString dataFolder = PlatformPaths::dataFolder();
    // Named before the question, so that the folder the operator is told of is the one used.
    const QString keptRoot = dataFolder.isEmpty()
        ? QString()
        : FileLayer::instance().freePath(QDir::cleanPath(dataFolder) + QStringLiteral(" before reset ")
                                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm")));
    const QMessageBox::StandardButton answer =
        showModalMessage(QMessageBox::Question, tr("Restart of the Pravik needed."),
                         resetQuestion(dataFolder, keptRoot), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes || !resetDefaultFolder(keptRoot))
        return;
    const QStringList keys = m_settings->allKeys();
    for (const QString& key : keys)
        m_settings->remove(key);
    m_settings->sync();
    // Code that runs until the application ends still reads g_Settings, so a new object takes its
    // place first. This one is inside its own method, so deleteLater leaves the deletion to the
    // event loop.
    if (g_Settings == this) {
        initSettings();
        deleteLater();
    }
    QCoreApplication::quit();
}

void Settings::setWindowRect(QWidget& window)
{
    const QRect geometry = window.geometry();
    QRect frame = window.frameGeometry();
    const int frameX = geometry.left() - frame.left();
    const int frameY = geometry.top() - frame.top();
    frame.moveTopLeft(QPoint(frame.left() - frameX, frame.top() - frameY));
    m_settings->setValue(s_keyMainWindowRect, frame);
}

// Sets valid, which may be null, to true only for a stored rectangle that passes the tests. Full
// screen and the fallbacks give the primary screen's geometry, or a null rectangle without a
// screen.
QRect Settings::getWindowRect(bool* valid) const
{
    if (valid)
        *valid = false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenGeometry = screen ? screen->geometry() : QRect();
    if (isFullScreen())
        return screenGeometry;
    const QVariant stored = m_settings->value(s_keyMainWindowRect);
    // A garbled value reads as no rectangle at all.
    if (!stored.isValid() || !stored.toRect().isValid() || !isPlaceableRect(stored.toRect()))
        return screenGeometry;
    if (valid)
        *valid = true;
    return stored.toRect();
}
