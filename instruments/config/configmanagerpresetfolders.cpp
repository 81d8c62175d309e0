/*
 * Turns preset names into files and back, and decides which folder they lie in. The storage choice
 * and the orientation give a folder path ending in "/", to which a checked, upper-cased file name
 * is appended; listing goes the other way, from directory entries to upper-case names. Names are
 * therefore compared without regard to case, while a file may lie on disk in another case. An
 * empty file name or path means that the name has no file, and callers test for it before touching
 * the disk.
 */
#include "config/configmanager.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "hardware/hardwaresimulated.h"
#include "utility/configurationchanges.h"
#include "utility/dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

const char* const kDefaultPresetPathEnding = "preset";

// Without a global configuration the presets are taken from internal storage.
bool isInternalPresetStorage()
{
    return !g_globalConfig || g_globalConfig->isInternalPreset();
}

// The folder itself: with a trailing "/" a link or a file in its place would be
// looked through or reported missing.
QFileInfo presetFolderInfo(const QString& folder)
{
    QString path = folder;
    // The size test leaves the root "/" whole, while "/a/b//" becomes "/a/b".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return QFileInfo(path);
}

} // namespace

// A name as one line of diagnostic text: control characters and NUL become "?".
QByteArray ConfigManager::printable(const QString& text)
{
    QString line = text;
    for (QChar& character : line) {
        if (character.isNull() || character.category() == QChar::Other_Control)
            character = QLatin1Char('?');
    }
    return line.toLocal8Bit();
}

// The same folder's file of the lower-case file name, renamed to the requested
// name when it exists. Only the file name changes case: a file never moves folder.
bool ConfigManager::adoptLowerCaseFile(const QString& path)
{
    const QFileInfo info(path);
    const QString lower = info.path() + QLatin1Char('/') + info.fileName().toLower();
    // A file name already in lower case has no other spelling to adopt, so "p-03.xml" ends here.
    if (lower == path || !QFileInfo::exists(lower))
        return false;
    // QFile::rename does not overwrite: if a file already has the requested name, the call fails
    // and both files stay.
    if (!QFile::rename(lower, path)) {
        printf("ConfigManager: can't rename %s\n", printable(lower).constData());
        return false;
    }
    // Both paths changed: the old one is gone and the new one has appeared.
    noteConfigurationFileChange(lower);
    noteConfigurationFileChange(path);
    return true;
}

QString ConfigManager::getPresetPathEnding() const
{
    if (!g_globalConfig)
        return QString::fromLatin1(kDefaultPresetPathEnding);
    return g_globalConfig->getPresetPathEnding();
}

// The parts are joined without adding a separator after the root, so the root must bring its own
// "/". The closing "/" lets callers append a file name directly.
QString ConfigManager::getInternalPresetPath(int orientation) const
{
    TRACE_FUNCTION();
    return m_internalPresetRootPath + getModelPathNameWithSlash(orientation) + getPresetPathEnding() + QLatin1Char('/');
}

// The host's root ends in "/", so a sibling folder whose name merely begins alike is
// not inside it.
bool ConfigManager::isInHostsFolder(const QString& path) const
{
    // An empty root is ruled out first because every path starts with the empty string. save()
    // creates a missing preset folder only when this gives false.
    return m_presetRootIsHostsFolder && !m_internalPresetRootPath.isEmpty() && path.startsWith(m_internalPresetRootPath);
}

QString ConfigManager::getExternalPresetPath(int orientation) const
{
    TRACE_FUNCTION();
    return getUsbStickPath(orientation) + getPresetPathEnding() + QLatin1Char('/');
}

QString ConfigManager::getPresetPath(int orientation) const
{
    TRACE_FUNCTION();
    if (isInternalPresetStorage())
        return getInternalPresetPath(orientation);
    return getExternalPresetPath(orientation);
}

QString ConfigManager::getPresetPathWithoutEnding() const
{
    TRACE_FUNCTION();
    if (isInternalPresetStorage())
        return m_internalPresetRootPath + getModelPathNameWithSlash(ForcePresetPathCurrent);
    return getUsbStickPath(ForcePresetPathCurrent);
}

QString ConfigManager::getPathToImages(int orientation)
{
    TRACE_FUNCTION();
    // Every value other than 0 and 2 selects the vertical pictures.
    if (orientation == 0 || orientation == 2)
        return QStringLiteral("../images/horizontal/");
    return QStringLiteral("../images/vertical/");
}

// Callers append the name to a folder path, so separators and ".." are refused to keep the result
// inside that folder. The ".." test covers the whole name: "A..B" is refused, "A.B" passes.
bool ConfigManager::isPresetNameAllowed(const QString& name)
{
    TRACE_FUNCTION();
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar character : name) {
        if (character == QLatin1Char('/') || character == QLatin1Char('\\') || character.isNull()
            || character.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// File names are built in upper case, so two names that differ only in case stand for one preset.
bool ConfigManager::isSamePresetName(const QString& first, const QString& second)
{
    return first.toUpper() == second.toUpper();
}

QString ConfigManager::getPresetFilename(const QString& name)
{
    TRACE_FUNCTION();
    if (!isPresetNameAllowed(name)) {
        printf("ConfigManager::getPresetFilename: preset name not allowed: \"%s\"\n", printable(name).constData());
        return QString();
    }
    if (isSamePresetName(name, QString::fromLatin1(kDefaultPresetName))) {
        printf("ConfigManager::getPresetFilename: \"%s\" has no preset file\n", printable(name).constData());
        return QString();
    }
    // The extension is appended as it stands. Lookups compare this result with upper-cased
    // directory entries, so the constant itself has to be in upper case.
    return name.toUpper() + QLatin1String(kPresetExtension);
}

QString ConfigManager::getPresetFilePath(const QString& name, int orientation) const
{
    TRACE_FUNCTION();
    return getPresetFilePath(getPresetPath(orientation), name);
}

// On a case-sensitive file system a file listed as P-03 may be stored as p-03.xml;
// the upper-case name is preferred when both exist.
QString ConfigManager::getPresetFilePath(const QString& folder, const QString& name)
{
    TRACE_FUNCTION();
    const QString fileName = getPresetFilename(name);
    if (fileName.isEmpty())
        return QString();
    // Only something other than a folder in its place stops the lookup. A missing folder still
    // yields a path, since a preset may be about to be saved there.
    const QFileInfo info = presetFolderInfo(folder);
    if (info.exists() && !info.isDir()) {
        printf("ConfigManager::getPresetFilePath: preset folder is not a folder: %s\n", printable(folder).constData());
        return QString();
    }
    if (QFileInfo::exists(folder + fileName))
        return folder + fileName;
    Dir dir(folder);
    for (const QString& entry : dir.getEntries()) {
        if (entry.toUpper() == fileName)
            return folder + entry;
    }
    // Nothing matched, so this names a file that does not exist yet; callers that read must check
    // for it.
    return folder + fileName;
}

// Gives the listed name of a file, the reverse of getPresetFilename(): "p-03.xml" becomes "P-03".
// Text without the extension is merely upper-cased.
QString ConfigManager::getPresetName(const QString& fileName)
{
    TRACE_FUNCTION();
    QString name = fileName.toUpper();
    if (name.endsWith(QLatin1String(kPresetExtension)))
        name.chop(int(qstrlen(kPresetExtension)));
    return name;
}

QStringList ConfigManager::getPresetFileNames(const QString& folder)
{
    TRACE_FUNCTION();
    QStringList files;
    // exists() follows links, so a link whose target is gone counts as missing and is told apart
    // by isSymLink() below.
    const QFileInfo info = presetFolderInfo(folder);
    if (!info.isDir()) {
        // A missing folder simply holds no presets; anything else in its place is odd.
        if (info.exists())
            printf("ConfigManager::getPresetNames: preset folder is not a folder: %s\n", printable(folder).constData());
        else if (info.isSymLink())
            printf("ConfigManager::getPresetNames: can't read preset folder: %s\n", printable(folder).constData());
        return files;
    }
    if (!QDir(folder).isReadable()) {
        printf("ConfigManager::getPresetNames: can't read preset folder: %s\n", printable(folder).constData());
        return files;
    }
    Dir dir(folder);
    for (const QString& entry : dir.getEntries()) {
        if (entry.toUpper().endsWith(QLatin1String(kPresetExtension)))
            files.append(entry);
    }
    // Sorting goes by preset name because the extension would disturb the order: as file names
    // "P-1-A.XML" precedes "P-1.XML", since "-" sorts before ".", but as names "P-1" comes first.
    // Files differing only in case compare equal and keep their directory order.
    std::stable_sort(files.begin(), files.end(), [](const QString& first, const QString& second) {
        return getPresetName(first) < getPresetName(second);
    });
    return files;
}

// Two files whose names differ only in case give the same name twice; duplicates are not removed.
QStringList ConfigManager::getPresetNames(const QString& folder)
{
    TRACE_FUNCTION();
    QStringList names;
    for (const QString& file : getPresetFileNames(folder))
        names.append(getPresetName(file));
    return names;
}

QStringList ConfigManager::getPresetNames(bool addDefault, int orientation) const
{
    TRACE_FUNCTION();
    QStringList names = getPresetNames(getPresetPath(orientation));
    // With addDefault the list is never empty, which callers taking first() rely on.
    if (addDefault && names.isEmpty())
        names.append(QString::fromLatin1(kDefaultPresetName));
    return names;
}

QStringList ConfigManager::getInternalPresetNames(int orientation) const
{
    TRACE_FUNCTION();
    return getPresetNames(getInternalPresetPath(orientation));
}

QStringList ConfigManager::getExternalPresetNames() const
{
    TRACE_FUNCTION();
    return getPresetNames(getExternalPresetPath(ForcePresetPathCurrent));
}

// Takes the lowest free number: with P-01 and P-03 present the new name is P-02. Two digits are a
// minimum, so P-100 follows P-99. Nothing is written until a save.
void ConfigManager::createNewPresetName()
{
    TRACE_FUNCTION();
    const QStringList names = getPresetNames(true, ForcePresetPathCurrent);
    QString candidate;
    for (int number = 1;; ++number) {
        candidate = QStringLiteral("P-%1").arg(number, 2, 10, QLatin1Char('0'));
        if (!names.contains(candidate))
            break;
    }
    setPresetName(candidate);
    // Must run before the load name is cleared and the state changes, as it keeps the name that
    // onCancel() loads again.
    m_presetBeforeCreate = m_presetState == 1 ? m_presetLoadName : QString();
    // State 2 lets save() write, unlike state 0, but the groups no longer count as loaded from a
    // file: save() then removes no old file and refuses a name whose file already exists.
    m_presetState = 2;
    m_presetLoadName.clear();
    m_presetLoadFile.clear();
}

// Only the name changes, as the default preset has no file to read; a caller that wants the groups
// gone deletes them itself, as loadImpl() does.
void ConfigManager::loadDefaultPreset()
{
    TRACE_FUNCTION();
    setPresetName(QString::fromLatin1(kDefaultPresetName));
}

// The list is dropped; what remains is the reading of the folder and the messages printed on the
// way.
void ForceLoadPresetList()
{
    TRACE_FUNCTION();
    g_configManager.getPresetNames(true, ForcePresetPathCurrent);
}
