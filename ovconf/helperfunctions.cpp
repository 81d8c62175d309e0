/*
 * Copies, replaces and removes configuration folders, presets and single files through FileLayer.
 * New content is prepared under a hidden name beside its destination and then renamed into place,
 * so a copy that breaks off leaves no half-written item there. For folders, FolderSwaps takes back
 * the renames unless committed, and CreatedPaths removes what was prepared unless told to keep it;
 * both act in their destructors, so the order in which they are declared matters. Single files go
 * through replaceFile, which cleans up after itself.
 */
#include "ovconf/helperfunctions.h"

#include "ovconf/globalsettingsfile.h"
#include "ovconf/platform/filelayer.h"
#include "ovconf/presetextensions.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>
#include <QList>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QSet>

namespace {

// The orientation folders of a configuration, in the order they are written back.
static const char* const s_orientationFolders[] = {"/ov5h", "/ov5v"};
// The companions a preset carries along, in the order they are copied; the cover and
// the preview are reported when missing.
struct CompanionRow
{
    // Follows the preset's name without its ".XML"; presetsToSync compares the result without
    // regard to case.
    const char* suffix;
    bool reportMissing;
};
static const CompanionRow s_companionRows[] = {
    {".png", true},
    {".logo.png", false},
    {".XML.png", true},
};

// Nobody but the owner can enter a folder while it is being filled. cpDir gives it its final mode
// before the move; replaceConfigurationItems moves only the contents out, so its folder keeps this
// mode until it is removed.
const QFileDevice::Permissions s_privateFolderPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

FileLayer& fileSystem()
{
    return FileLayer::instance();
}

QString childPath(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// A path that ends in a slash gives an empty name, which isRefusedFolderPair then turns down as a
// destination.
QString lastNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Gives "." for "a", "/" for "/a" and "/x" for "/x/a", so that the result can be used as a folder
// in each case.
QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

// Destinations are renamed, and their hidden siblings named, by the last part of the path, which
// these three do not provide.
bool isRefusedLastName(const QString& name)
{
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..");
}

// The absolute path with the links of its existing part resolved, so that two
// spellings of one folder compare equal.
QString resolvedPath(const QString& path)
{
    const QString canonical = fileSystem().canonicalPath(path);
    if (!canonical.isEmpty())
        return canonical;
    // A destination that does not exist yet has no canonical path, so its parent is resolved and
    // the last name put back on.
    const QString parent = fileSystem().canonicalPath(parentOf(path));
    // The root is passed as an empty string because childPath adds a slash: "" and "cfg" give
    // "/cfg", not "//cfg".
    if (!parent.isEmpty())
        return childPath(parent == QLatin1String("/") ? QString() : parent, lastNameOf(path));
    // With the parent missing too, the path is tidied as text and links in it stay unresolved.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Source and destination must not overlap: preparing a copy inside its own source would add to the
// tree being read, and replacing a folder above the source would move the source away.
bool isSameOrNested(const QString& first, const QString& second)
{
    const QString a = resolvedPath(first);
    const QString b = resolvedPath(second);
    // Every absolute path lies below the root, but the prefix test would look for "//" and miss
    // it.
    if (a == QLatin1String("/") || b == QLatin1String("/"))
        return true;
    // The added slash keeps "/a/conf2" from counting as nested in "/a/conf".
    return a == b || a.startsWith(b + QLatin1Char('/')) || b.startsWith(a + QLatin1Char('/'));
}

// The start of the hidden names beside the path that serve one purpose.
QString hiddenSiblingStem(const QString& path, const char* purpose)
{
    // For "/cfg/global.xml" and "new" this is ".global.xml.new-". The leading dot hides the name
    // from the listings here that leave hidden entries out.
    return QLatin1Char('.') + lastNameOf(path) + QLatin1Char('.') + QLatin1String(purpose) + QLatin1Char('-');
}

// A free hidden name beside the path, where its replacement is prepared or its
// previous state waits until the replacement is in place.
QString hiddenSiblingOf(const QString& path, const char* purpose)
{
    const QString stem = childPath(parentOf(path), hiddenSiblingStem(path, purpose));
    for (;;) {
        // A random 32-bit number in hexadecimal completes the name, and another is drawn while
        // something of that name exists.
        const QString candidate = stem + QString::number(QRandomGenerator::global()->generate(), 16);
        if (fileSystem().kind(candidate) == FileLayer::Missing)
            return candidate;
    }
}

// Removes what an earlier copy prepared beside the path and never moved in, as when
// the volume went away mid-way; such a copy never replaced anything.
void removePreparedLeftovers(const QString& path)
{
    const QString parent = parentOf(path);
    // Only "new" names are removed. An "old" one can hold the sole copy of a previous folder when
    // a replacement was interrupted between its two renames.
    const QString stem = hiddenSiblingStem(path, "new");
    for (const FileLayer::Entry& entry : fileSystem().entries(parent, true)) {
        if (entry.name.startsWith(stem) && !fileSystem().removeTree(childPath(parent, entry.name)))
            qDebug().noquote() << "can't remove the prepared leftover" << childPath(parent, entry.name);
    }
}

// The letters may stand anywhere and in any case, so "ov5h" and "ov5v" pass, but so does "Covers".
bool isTopLevelFolderKept(const QString& name)
{
    return name.contains(QLatin1String("OV"), Qt::CaseInsensitive);
}

bool isTopLevelFileKept(const QString& name)
{
    return name.contains(QLatin1String("global.xml"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("logo.png"), Qt::CaseInsensitive);
}

// An entry that a filtered copy takes from the top level of a configuration.
bool isConfigurationItem(const FileLayer::Entry& entry)
{
    // Has to agree with the top-level filter of copyFolderEntries. replaceConfigurationItems
    // removes destination entries by this test, so a name accepted here but not copied there would
    // be lost.
    if (entry.kind == FileLayer::Folder)
        return isTopLevelFolderKept(entry.name);
    return entry.kind == FileLayer::File && isValidFileName(entry.name) && isTopLevelFileKept(entry.name);
}

// Copies the entries of one source folder into an existing folder; the filter applies
// at depth 0 only. Stops at the first failure.
bool copyFolderEntries(const QString& source, const QString& target, bool filter, int depth)
{
    // The listing reports no error, so a folder that vanished could pass for an empty one and the
    // copy for complete. The check is repeated for each subfolder.
    if (fileSystem().kind(source) != FileLayer::Folder) {
        qDebug().noquote() << "cpDir: source folder gone:" << source;
        return false;
    }
    const bool topLevelFiltered = filter && depth == 0;
    // Hidden entries are not listed and so not copied, at any depth.
    for (const FileLayer::Entry& entry : fileSystem().entries(source, false)) {
        const QString from = childPath(source, entry.name);
        const QString to = childPath(target, entry.name);
        if (entry.kind == FileLayer::Folder) {
            if (topLevelFiltered && !isTopLevelFolderKept(entry.name))
                continue;
            // The target folder has to exist before its contents are copied. The greater depth
            // switches the name filter off below the top level, while the test of file extensions
            // goes on.
            if (!fileSystem().makeFolder(to, fileSystem().permissions(from)) || !copyFolderEntries(from, to, filter, depth + 1))
                return false;
            continue;
        }
        if (entry.kind == FileLayer::File && isValidFileName(entry.name)) {
            if (topLevelFiltered && !isTopLevelFileKept(entry.name))
                continue;
            if (!fileSystem().copyFile(from, to)) {
                qDebug().noquote() << "cpDir: can't copy" << from << "to" << to;
                return false;
            }
            continue;
        }
        // Links, special entries and files without a preset extension end up here; they are left
        // out without failing the copy.
        qDebug().noquote() << "Unhandled item" << from << "in cpDir";
    }
    return true;
}

// Folders put in place of others, undone in reverse order unless committed.
class FolderSwaps
{
public:
    FolderSwaps() = default;
    // A copy would hold the same moves and undo them a second time.
    FolderSwaps(const FolderSwaps&) = delete;
    FolderSwaps& operator=(const FolderSwaps&) = delete;
    ~FolderSwaps() { rollBack(); }

    // Moves the prepared folder to the destination; the destination's previous folder
    // waits beside it until commit.
    bool replace(const QString& prepared, const QString& destination)
    {
        Swap swap{prepared, destination, QString()};
        // A folder cannot be renamed over one that has contents, so the previous one makes way
        // first.
        if (fileSystem().kind(destination) != FileLayer::Missing) {
            swap.previous = hiddenSiblingOf(destination, "old");
            if (!fileSystem().rename(destination, swap.previous))
                return false;
        }
        if (!fileSystem().rename(prepared, destination)) {
            // This swap is not in the list yet, so rollBack would not know of it and the previous
            // folder has to go back here.
            if (!swap.previous.isEmpty())
                fileSystem().rename(swap.previous, destination);
            return false;
        }
        m_swaps.append(swap);
        return true;
    }

    // Moves the path aside; it is removed on commit and comes back on roll-back.
    bool setAside(const QString& path)
    {
        // The empty first member tells rollBack that nothing was moved in and the previous entry
        // just returns.
        Swap swap{QString(), path, hiddenSiblingOf(path, "old")};
        if (!fileSystem().rename(path, swap.previous))
            return false;
        m_swaps.append(swap);
        return true;
    }

    // Keeps every replacement and removes the previous folders.
    void commit()
    {
        // To be called once no later step can fail, because the previous folders are gone
        // afterwards. One that cannot be removed is logged and stays under its hidden name; the
        // replacement still stands.
        for (const Swap& swap : std::as_const(m_swaps)) {
            if (!swap.previous.isEmpty() && !fileSystem().removeTree(swap.previous))
                qDebug().noquote() << "can't remove the replaced folder" << swap.previous;
        }
        m_swaps.clear();
    }

private:
    // One recorded move. prepared is empty for an entry merely set aside, and previous is empty
    // when nothing stood at the destination.
    struct Swap
    {
        QString prepared;
        QString destination;
        QString previous;
    };

    void rollBack()
    {
        // Within each swap the new folder goes back to its prepared path first, which frees the
        // destination for the previous one. It also puts the folder where CreatedPaths or the
        // caller expects to remove it. After commit the list is empty and nothing happens.
        for (qsizetype i = m_swaps.size() - 1; i >= 0; --i) {
            const Swap& swap = m_swaps.at(i);
            if (!swap.prepared.isEmpty())
                fileSystem().rename(swap.destination, swap.prepared);
            if (!swap.previous.isEmpty())
                fileSystem().rename(swap.previous, swap.destination);
        }
        m_swaps.clear();
    }

    QList<Swap> m_swaps;
};

// Paths made on the way, removed again in reverse order unless kept.
class CreatedPaths
{
public:
    CreatedPaths() = default;
    CreatedPaths(const CreatedPaths&) = delete;
    CreatedPaths& operator=(const CreatedPaths&) = delete;
    ~CreatedPaths()
    {
        // Backwards, so that a staged folder goes before the orientation folder made to hold it. A
        // path whose folder was moved into place must not be undone here, which is why keep
        // follows a successful sync.
        for (qsizetype i = m_paths.size() - 1; i >= 0; --i)
            fileSystem().removeTree(m_paths.at(i));
    }
    void add(const QString& path) { m_paths.append(path); }
    void keep() { m_paths.clear(); }

private:
    QStringList m_paths;
};

// Puts a new file in place of a file, or of a link, which goes as a link, once write has
// made it complete beside the path; nothing else is replaced.
template <typename Write>
bool replaceFile(const QString& path, Write write)
{
    // A folder or special entry at the path makes the call fail before anything is written.
    const FileLayer::Kind kind = fileSystem().kind(path);
    if (path.isEmpty() || (kind != FileLayer::Missing && kind != FileLayer::File && kind != FileLayer::Link))
        return false;
    // Lying in the same folder, the temporary file is on the same file system, so the rename swaps
    // the complete file in at one stroke and readers do not see a partial one.
    const QString temporary = hiddenSiblingOf(path, "new");
    if (write(temporary) && fileSystem().rename(temporary, path))
        return true;
    // Covers both failures, a write that left part of a file and a rename that did not happen.
    fileSystem().removeTree(temporary);
    return false;
}

// The image encoded in memory, so that a failing disk never reaches the encoder (whose
// error path leaks); empty when it cannot be encoded.
QByteArray encodedImage(const QImage& image, const QByteArray& format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !QImageWriter(&buffer, format).write(image))
        return QByteArray();
    return bytes;
}

// The plain files of a folder by their names in lower case.
QHash<QString, QString> filesByLowerCaseName(const QString& folder)
{
    // Names that differ only in case share a key, and the one listed last wins.
    QHash<QString, QString> names;
    for (const FileLayer::Entry& entry : fileSystem().entries(folder, false)) {
        if (entry.kind == FileLayer::File)
            names.insert(entry.name.toLower(), entry.name);
    }
    return names;
}

// One preset of a working folder with the companions it has, by their file names.
struct SyncPreset
{
    QString fileName;
    QStringList companions;
    QStringList missingImages;
};

QList<SyncPreset> presetsToSync(const QString& presetFolder)
{
    QList<SyncPreset> presets;
    const QHash<QString, QString> names = filesByLowerCaseName(presetFolder);
    for (const FileLayer::Entry& entry : fileSystem().entries(presetFolder, false)) {
        if (entry.kind != FileLayer::File || !entry.name.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive))
            continue;
        SyncPreset preset{entry.name, {}, {}};
        // The extension has four characters whatever its case: "Jazz.xml" gives "Jazz", and the
        // companions looked for are "Jazz.png", "Jazz.logo.png" and "Jazz.XML.png".
        const QString base = entry.name.chopped(4);
        for (const CompanionRow& row : s_companionRows) {
            const QString wanted = base + QLatin1String(row.suffix);
            // An unknown key gives an empty string, which stands for a companion that is not
            // there.
            const QString found = names.value(wanted.toLower());
            if (!found.isEmpty())
                preset.companions.append(found);
            else if (row.reportMissing)
                preset.missingImages.append(childPath(presetFolder, wanted));
        }
        presets.append(preset);
    }
    return presets;
}

// The progress of a write-back: a title bar only, no cancel button, shown by the
// dialog's own delay rule.
class SyncProgress
{
public:
    explicit SyncProgress(int total)
    {
        m_dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        m_dialog.setAutoClose(true);
        m_dialog.setLabelText(QStringLiteral("Upload..."));
        // An empty text is what removes the button in Qt.
        m_dialog.setCancelButtonText(QString());
        m_dialog.setMaximum(total);
    }
    ~SyncProgress() { m_dialog.hide(); }
    SyncProgress(const SyncProgress&) = delete;
    SyncProgress& operator=(const SyncProgress&) = delete;

    // Shows the count before this file and then raises it: three files give 0, 1 and 2. The
    // maximum is thus not reached through here, and the destructor is what hides the dialog.
    void advance() { m_dialog.setValue(m_handled++); }

private:
    QProgressDialog m_dialog;
    int m_handled = 0;
};

bool copySyncFile(const QString& from, const QString& to, SyncProgress& progress)
{
    progress.advance();
    if (fileSystem().copyFile(from, to))
        return true;
    qDebug().noquote() << "Could not copy" << from << "to" << to;
    return false;
}

// Copies one orientation's presets into a new hidden folder beside the destination's
// preset folder and returns its path; empty on failure.
QString stageOrientation(const QString& sourcePresets, const QList<SyncPreset>& presets,
                         const QString& destinationPresets, CreatedPaths& created, SyncProgress& progress)
{
    const QString orientationFolder = parentOf(destinationPresets);
    const FileLayer::Kind orientationKind = fileSystem().kind(orientationFolder);
    // A new orientation folder takes its mode from the destination and is noted in created, so
    // that a later failure removes it again.
    if (orientationKind == FileLayer::Missing) {
        if (!fileSystem().makeFolder(orientationFolder, fileSystem().permissions(parentOf(orientationFolder))))
            return QString();
        created.add(orientationFolder);
    } else if (orientationKind != FileLayer::Folder) {
        return QString();
    }
    const QString staged = hiddenSiblingOf(destinationPresets, "new");
    if (!fileSystem().makeFolder(staged, fileSystem().permissions(orientationFolder)))
        return QString();
    // Noted as soon as it exists, so that each return below leaves its removal to created.
    created.add(staged);
    // The staged folder receives presets and their found companions and nothing else. As it
    // replaces the destination's folder whole, other files there disappear with the swap.
    for (const SyncPreset& preset : presets) {
        qDebug().noquote() << preset.fileName;
        if (!copySyncFile(childPath(sourcePresets, preset.fileName), childPath(staged, preset.fileName), progress))
            return QString();
        for (const QString& missing : preset.missingImages)
            qDebug().noquote() << "Can't find preset image" << missing;
        for (const QString& companion : preset.companions) {
            if (!copySyncFile(childPath(sourcePresets, companion), childPath(staged, companion), progress))
                return QString();
        }
        // Lets the dialog repaint during the copy, while clicks and keys wait so that the user
        // cannot start something else in between.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return staged;
}

// The prepared settings file names the firmware version, when one is given.
bool keepFirmwareVersion(const QString& settingsFile, const QString& firmwareVersion)
{
    // An empty version leaves the copied settings as they are. The callers pass the prepared copy,
    // so the in-place edit does not touch the settings in use.
    if (firmwareVersion.isEmpty() || setFirmwareVersion(settingsFile, firmwareVersion))
        return true;
    qDebug().noquote() << "Could not write the firmware version into" << settingsFile;
    return false;
}

bool isRefusedFolderPair(const char* function, const QString& source, const QString& destination)
{
    // Returns false, meaning go on, when both paths are given, the destination has a usable last
    // name and neither folder lies in the other.
    if (!source.isEmpty() && !destination.isEmpty() && !isRefusedLastName(lastNameOf(destination))
        && !isSameOrNested(source, destination)) {
        return false;
    }
    qDebug().noquote() << function << "refused to copy" << source << "to" << destination;
    return true;
}

} // namespace

bool isValidFileName(const QString& fileName)
{
    return g_presetExtensions.hasValidExtension(fileName);
}

// Replaces the destination as a whole: what it held and the source lacks is gone afterwards,
// hidden entries included. The filter works for depth 0; a caller passing another depth switches
// it off.
bool cpDir(const QString& source, const QString& destination, bool filter, int depth)
{
    if (isRefusedFolderPair("cpDir:", source, destination))
        return false;
    if (fileSystem().kind(source) != FileLayer::Folder) {
        qDebug().noquote() << "cpDir: no source folder" << source;
        return false;
    }
    const FileLayer::Kind destinationKind = fileSystem().kind(destination);
    if (destinationKind != FileLayer::Missing && destinationKind != FileLayer::Folder) {
        qDebug().noquote() << "cpDir: destination is no folder" << destination;
        return false;
    }
    // The prepared folder is made in the parent, which is not created here.
    if (fileSystem().kind(parentOf(destination)) != FileLayer::Folder) {
        qDebug().noquote() << "cpDir: no parent folder for" << destination;
        return false;
    }
    // Prepared privately, then given the mode of the folder it replaces (else the source's).
    const QString prepared = hiddenSiblingOf(destination, "new");
    if (!fileSystem().makeFolder(prepared, s_privateFolderPermissions))
        return false;
    const QString modeFrom = destinationKind == FileLayer::Folder ? destination : source;
    FolderSwaps swaps;
    // The order counts: the mode is set after filling, since it may forbid writing, and before the
    // move, so that the folder appears with its final mode. The first failure skips the rest.
    bool copied = copyFolderEntries(source, prepared, filter, depth)
        && fileSystem().setPermissions(prepared, fileSystem().permissions(modeFrom)) && swaps.replace(prepared, destination);
    if (copied)
        swaps.commit();
    else
        fileSystem().removeTree(prepared);
    return copied;
}

// Without a slash and the two dot names, the name stays directly inside the folder it is appended
// to.
bool isFolderName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/'));
}

// Writes the settings and both preset folders back as one change. Everything is copied and checked
// under hidden names first; the steps at the end are renames, which are undone if one of them
// fails. Other entries of the destination folder stay.
bool syncConfigFolders(const QString& source, const QString& destination, const QString& firmwareVersion)
{
    if (isRefusedFolderPair("syncConfigFolders:", source, destination))
        return false;
    const QString sourceSettings = childPath(source, QStringLiteral("global.xml"));
    const QString destinationSettings = childPath(destination, QStringLiteral("global.xml"));
    // Checked before anything is created, as a source without its settings is no complete
    // configuration.
    if (fileSystem().kind(source) != FileLayer::Folder || fileSystem().kind(sourceSettings) != FileLayer::File) {
        qDebug().noquote() << "Could not copy global.xml from" << source << "to" << destination;
        return false;
    }
    // Declared before the FolderSwaps below and so destroyed after it: on failure the swaps first
    // move the staged folders back to their hidden paths, where created then finds and removes
    // them.
    CreatedPaths created;
    const FileLayer::Kind destinationKind = fileSystem().kind(destination);
    if (destinationKind == FileLayer::Missing) {
        if (!fileSystem().makeFolder(destination, fileSystem().permissions(source)))
            return false;
        created.add(destination);
    } else if (destinationKind != FileLayer::Folder) {
        return false;
    }

    // Listed ahead of the copying because the progress needs its maximum at the start. A preset
    // with two companions counts as 3 files.
    QList<QList<SyncPreset>> presets;
    int total = 0;
    for (const char* folder : s_orientationFolders) {
        presets.append(presetsToSync(source + QLatin1String(folder) + QStringLiteral("/preset")));
        for (const SyncPreset& preset : presets.last())
            total += 1 + int(preset.companions.size());
    }

    // Has to come before staging, since the new hidden names start with the same stem and would be
    // removed as well.
    removePreparedLeftovers(destinationSettings);
    for (const char* folder : s_orientationFolders)
        removePreparedLeftovers(destination + QLatin1String(folder) + QStringLiteral("/preset"));
    SyncProgress progress(total);
    QStringList staged;
    for (int i = 0; i < int(std::size(s_orientationFolders)); ++i) {
        const QString folder = QLatin1String(s_orientationFolders[i]) + QStringLiteral("/preset");
        staged.append(stageOrientation(source + folder, presets.at(i), destination + folder, created, progress));
        if (staged.last().isEmpty())
            return false;
    }
    // The settings are prepared as a copy too, so that a failed edit of the version leaves the old
    // file in place.
    const QString preparedSettings = hiddenSiblingOf(destinationSettings, "new");
    if (!fileSystem().copyFile(sourceSettings, preparedSettings)) {
        qDebug().noquote() << "Could not copy global.xml from" << source << "to" << destination;
        return false;
    }
    created.add(preparedSettings);
    if (!keepFirmwareVersion(preparedSettings, firmwareVersion))
        return false;

    FolderSwaps swaps;
    for (int i = 0; i < int(staged.size()); ++i) {
        const QString folder = QLatin1String(s_orientationFolders[i]) + QStringLiteral("/preset");
        if (!swaps.replace(staged.at(i), destination + folder))
            return false;
    }
    // The last step that can fail. The rename overwrites the old settings without keeping them, so
    // any failing step after it would leave new settings beside rolled-back presets.
    if (!fileSystem().rename(preparedSettings, destinationSettings))
        return false;
    swaps.commit();
    // Without this the destructor would delete a destination or orientation folder that this call
    // has just made and filled.
    created.keep();
    return true;
}

// Copies a preset with its companions one file at a time, without a roll-back. The result tells
// about the preset file alone; a companion that exists but could not be written shows up in
// failed.
bool copyPresetAndContent(const QString& presetFile, const QString& destination, const QString& newBaseName,
                          QString* copiedPresetFile, QList<FailedWrite>* failed)
{
    if (presetFile.isEmpty() || fileSystem().kind(presetFile) != FileLayer::File)
        return false;
    const QFileInfo preset(presetFile);
    const QString sourceFolder = preset.absolutePath();
    const QString target = destination.isEmpty() ? sourceFolder + QLatin1Char('/') : destination;
    // Cut at the last slash, so a folder has to be passed with one at its end: "/b/preset/" gives
    // "/b/preset", whereas "/b/preset" would give "/b".
    const QString targetFolder = target.left(target.lastIndexOf(QLatin1Char('/')));

    // The companions as they are spelt in the folder, whatever the case of the listing.
    const QHash<QString, QString> names = filesByLowerCaseName(sourceFolder);
    const QStringList wanted = g_presetExtensions.getFileNameList(preset.completeBaseName());
    QStringList sourceNames;
    // A companion that is not there gets an empty name instead of being skipped, because wanted,
    // sourceNames and targetNames are matched by index.
    for (int i = 0; i < int(wanted.size()); ++i)
        sourceNames.append(i == PresetExtensions::PresetFile ? preset.fileName() : names.value(wanted.at(i).toLower()));
    const QStringList targetNames =
        newBaseName.isEmpty() ? sourceNames : g_presetExtensions.getManagerFileNameList(newBaseName);

    bool presetCopied = false;
    for (int i = 0; i < int(sourceNames.size()); ++i) {
        // An empty name falls back on the wanted one, which gives the log a full path; the copy
        // then fails as there is no such file.
        const QString from = childPath(sourceFolder, sourceNames.at(i).isEmpty() ? wanted.at(i) : sourceNames.at(i));
        const QString to = childPath(targetFolder, targetNames.at(i).isEmpty() ? wanted.at(i) : targetNames.at(i));
        if (!copyFileReplacing(from, to)) {
            qDebug().noquote() << "Can't copy " + from + " to " + to;
            // A companion the source does not have is no failed write, so it is logged but not
            // reported.
            if (failed && fileSystem().kind(from) == FileLayer::File)
                failed->append({to, fileSystem().lastError()});
            // Without its preset file the companions would be strays.
            if (i == PresetExtensions::PresetFile)
                return false;
            continue;
        }
        qDebug().noquote() << "Copied: " + from + " to " + to;
        if (i != PresetExtensions::PresetFile)
            continue;
        presetCopied = true;
        if (copiedPresetFile)
            *copiedPresetFile = QFileInfo(to).absoluteFilePath();
    }
    return presetCopied;
}

// A file copied onto itself stays as it is.
bool copyFileReplacing(const QString& from, const QString& to)
{
    if (from.isEmpty() || fileSystem().kind(from) != FileLayer::File)
        return false;
    // Canonical paths show that two spellings, such as one through a linked folder, are the same
    // file. A link at the target itself has the kind Link, so it is replaced by a copy.
    if (fileSystem().kind(to) == FileLayer::File && fileSystem().canonicalPath(from) == fileSystem().canonicalPath(to))
        return true;
    return replaceFile(to, [&from](const QString& temporary) { return fileSystem().copyFile(from, temporary); });
}

bool writeFileReplacing(const QString& path, const QByteArray& bytes)
{
    return replaceFile(path,
                       [&bytes](const QString& temporary) { return fileSystem().writeNewFile(temporary, bytes); });
}

bool saveImageReplacing(const QImage& image, const QString& path)
{
    // The suffix chooses the format, "png" for "Jazz.XML.png". If encoding fails there are no
    // bytes, and the file at the path stays as it was.
    const QByteArray bytes = encodedImage(image, QFileInfo(path).suffix().toLatin1());
    return !bytes.isEmpty() && writeFileReplacing(path, bytes);
}

// Removes a folder entry by entry and stops at the first failure, so what was removed up to then
// stays removed.
bool rmDir(const QString& path)
{
    qDebug().noquote() << "rmDir" << path;
    // Tidied first so that a detour is seen through: "a/.." becomes "." and "/tmp/.." becomes "/",
    // and both are refused.
    const QString cleaned = QDir::cleanPath(path);
    if (path.isEmpty() || cleaned == QLatin1String("/") || cleaned == QLatin1String(".")
        || cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../"))) {
        qDebug().noquote() << "rmDir: refused" << path;
        return false;
    }
    const FileLayer::Kind kind = fileSystem().kind(cleaned);
    // The link itself goes; the folder it points to keeps its contents.
    if (kind == FileLayer::Link)
        return fileSystem().removeFile(cleaned);
    // A missing path counts as removed. A plain file gives true as well, though it is left in
    // place; rmFile is for those.
    if (kind != FileLayer::Folder)
        return true;
    // Hidden entries are not listed and so not deleted by this loop.
    for (const FileLayer::Entry& entry : fileSystem().entries(cleaned, false)) {
        const QString entryPath = childPath(cleaned, entry.name);
        const bool removed = entry.kind == FileLayer::Folder ? rmDir(entryPath) : fileSystem().removeFile(entryPath);
        if (!removed)
            return false;
    }
    const bool removed = fileSystem().removeFolder(cleaned);
    qDebug().noquote() << "rmDir" << path << " Ret:" << removed;
    return removed;
}

bool rmFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    return fileSystem().removeFile(path);
}

// Exchanges the configuration's top-level items inside an existing folder. Unlike cpDir it keeps
// the folder itself and the entries that are no configuration items.
bool replaceConfigurationItems(const QString& source, const QString& destination, const QString& firmwareVersion)
{
    if (isRefusedFolderPair("replaceConfigurationItems:", source, destination))
        return false;
    if (fileSystem().kind(source) != FileLayer::Folder || fileSystem().kind(destination) != FileLayer::Folder) {
        qDebug().noquote() << "replaceConfigurationItems: no folder" << source << "or" << destination;
        return false;
    }
    // Prepared beside the destination, on its file system, so that each item moves in
    // place by a rename; the emptied folder goes when this call ends.
    removePreparedLeftovers(destination);
    // Outlives swaps, which is declared later, so a roll-back can still move items into the
    // prepared folder before that is removed. keep is not called, as the folder has to go after
    // success too.
    CreatedPaths created;
    const QString prepared = hiddenSiblingOf(destination, "new");
    if (!fileSystem().makeFolder(prepared, s_privateFolderPermissions))
        return false;
    created.add(prepared);
    if (!copyFolderEntries(source, prepared, true, 0))
        return false;
    const QString preparedSettings = childPath(prepared, QStringLiteral("global.xml"));
    // Settings are optional here, unlike in syncConfigFolders; without "global.xml" the version is
    // not written anywhere.
    if (fileSystem().kind(preparedSettings) == FileLayer::File && !keepFirmwareVersion(preparedSettings, firmwareVersion))
        return false;

    FolderSwaps swaps;
    QSet<QString> replaced;
    for (const FileLayer::Entry& entry : fileSystem().entries(prepared, false)) {
        if (!swaps.replace(childPath(prepared, entry.name), childPath(destination, entry.name)))
            return false;
        replaced.insert(entry.name);
    }
    // Takes away items the source no longer has. If the source has just "ov5h" and the destination
    // "ov5h", "ov5v" and "notes.txt", then "ov5v" is set aside and "notes.txt" stays. The set of
    // replaced names protects the items that were just moved in.
    for (const FileLayer::Entry& entry : fileSystem().entries(destination, false)) {
        if (isConfigurationItem(entry) && !replaced.contains(entry.name)
            && !swaps.setAside(childPath(destination, entry.name)))
            return false;
    }
    // Comes after the last move, since until here any failure brings back both the replaced items
    // and those set aside.
    swaps.commit();
    return true;
}
