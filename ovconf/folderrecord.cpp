/*
 * Records the counted entries of a configuration folder in a map from relative path to fingerprint
 * or mark, and compares two such records. take fills an empty record through retake, which first
 * drops what was held at a path and then hands what the disk holds to add, which descends into
 * folders. nonFileIn and differenceTo read the map and do not look at the disk, so they tell the
 * state of the last retake or setFile. The record keeps neither its folder nor its scope, so calls
 * that belong together have to pass the same ones.
 */
#include "ovconf/folderrecord.h"

#include "ovconf/platform/filelayer.h"
#include "ovconf/presetextensions.h"
#include "utility/storedfile.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString s_recordedSettingsFile = QStringLiteral("global.xml");
// What an upload replaces whole in a saved configuration, besides its settings.
const char* const s_recordedPresetFolders[] = {"ov5h/preset", "ov5v/preset"};
// The walk has to pass through "ov5h" to reach "ov5h/preset", so the parents need a list of their
// own.
const char* const s_recordedOrientationFolders[] = {"ov5h", "ov5v"};

// Marks stand for entries that have no fingerprint; a fingerprint is never this short.
const QByteArray s_folderMark = QByteArrayLiteral("<folder>");
const QByteArray s_linkMark = QByteArrayLiteral("<link>");
const QByteArray s_otherMark = QByteArrayLiteral("<other>");
const QByteArray s_unreadableMark = QByteArrayLiteral("<unreadable>");


bool isMark(const QByteArray& value)
{
    return value == s_folderMark || value == s_linkMark || value == s_otherMark || value == s_unreadableMark;
}

// Called by add for what is neither missing, a folder nor a plain file.
QByteArray markOf(FileLayer::Kind kind)
{
    switch (kind) {
    case FileLayer::Folder:
        return s_folderMark;
    case FileLayer::Link:
        return s_linkMark;
    default:
        return s_otherMark;
    }
}

bool isInPresetFolder(const QString& relative)
{
    for (const char* folder : s_recordedPresetFolders) {
        // With the slash, "ov5h/preset2/a.xml" is no match, and neither is the preset folder
        // itself.
        if (relative.startsWith(QLatin1String(folder) + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool isPresetFolderOrAbove(const QString& relative)
{
    for (const char* folder : s_recordedPresetFolders) {
        if (relative == QLatin1String(folder))
            return true;
    }
    for (const char* folder : s_recordedOrientationFolders) {
        if (relative == QLatin1String(folder))
            return true;
    }
    return false;
}

bool hasHiddenName(const QString& relative)
{
    // One hidden part is enough: "ov5h/.old/a.png" is hidden because of its middle name.
    for (const QString& name : relative.split(QLatin1Char('/'))) {
        if (name.startsWith(QLatin1Char('.')))
            return true;
    }
    return false;
}

// True for an entry that is, or may lie above, one the scope counts.
bool isOnTheWay(const QString& relative, FolderRecord::Scope scope)
{
    if (scope == FolderRecord::Scope::WorkingCopy)
        return !hasHiddenName(relative);
    return relative == s_recordedSettingsFile || isPresetFolderOrAbove(relative) || isInPresetFolder(relative);
}

// The text, translated, naming the entry below the folder.
QString entryText(const char* text, const QString& folder, const QString& relative)
{
    // The context has to equal the one in the QT_TRANSLATE_NOOP calls, or no translation would be
    // found.
    return QCoreApplication::translate("FolderRecord", text)
        .arg(QDir::toNativeSeparators(folder + QLatin1Char('/') + relative));
}

QString nonFileText(const QString& folder, const QString& relative)
{
    return entryText(QT_TRANSLATE_NOOP("FolderRecord", "%1 is no plain file"), folder, relative);
}

} // namespace

FolderRecord FolderRecord::take(const QString& folder, Scope scope)
{
    FolderRecord record;
    record.retake(folder, QString(), scope);
    return record;
}

bool FolderRecord::counts(const QString& relative, Scope scope)
{
    if (relative.isEmpty() || !isOnTheWay(relative, scope))
        return false;
    // The extension is looked for in the last name; without a slash lastIndexOf gives -1, so
    // mid(0) takes "global.xml" whole.
    if (scope == Scope::WorkingCopy)
        return g_presetExtensions.hasValidExtension(relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1));
    // The folders above the presets count too, so that a link or a file standing in place of
    // "ov5h" is recorded.
    return relative == s_recordedSettingsFile || isInPresetFolder(relative) || isPresetFolderOrAbove(relative);
}

void FolderRecord::retake(const QString& folder, const QString& relative, Scope scope)
{
    // Goes first because add leaves the map alone for a missing entry; a deleted file would
    // otherwise stay recorded.
    removeBelow(relative);
    if (relative.isEmpty()) {
        if (FileLayer::instance().kind(folder) != FileLayer::Folder)
            return;
        // An upload replaces the preset folders with their hidden entries, so these are listed;
        // for a working copy isOnTheWay would drop them anyway.
        const bool withHidden = scope == Scope::SavedConfiguration;
        for (const FileLayer::Entry& entry : FileLayer::instance().entries(folder, withHidden)) {
            if (isOnTheWay(entry.name, scope))
                add(folder, entry.name, entry.kind, scope);
        }
        return;
    }
    if (isOnTheWay(relative, scope))
        add(folder, relative, FileLayer::instance().kind(folder + QLatin1Char('/') + relative), scope);
}

void FolderRecord::add(const QString& folder, const QString& relative, FileLayer::Kind kind, Scope scope)
{
    FileLayer& files = FileLayer::instance();
    const QString path = folder + QLatin1Char('/') + relative;
    if (kind == FileLayer::Missing)
        return;
    if (kind == FileLayer::Folder) {
        // An orientation's own folders are what an upload makes anew; only what lies in
        // them is the configuration's.
        if (scope == Scope::SavedConfiguration && isInPresetFolder(relative))
            m_entries.insert(relative, s_folderMark);
        // Only the kind Folder is descended into, so a link ends the walk here and is recorded
        // below with its mark if it counts.
        for (const FileLayer::Entry& entry : files.entries(path, scope == Scope::SavedConfiguration)) {
            const QString child = relative + QLatin1Char('/') + entry.name;
            if (isOnTheWay(child, scope))
                add(folder, child, entry.kind, scope);
        }
        return;
    }
    if (!counts(relative, scope))
        return;
    if (kind != FileLayer::File) {
        m_entries.insert(relative, markOf(kind));
        return;
    }
    const QByteArray fingerprint = storedFileFingerprint(path);
    // The mark keeps an unreadable file in the record, where nonFileIn finds it; left out, it
    // would look like a missing one.
    m_entries.insert(relative, fingerprint.isEmpty() ? s_unreadableMark : fingerprint);
}

void FolderRecord::removeBelow(const QString& relative)
{
    if (relative.isEmpty()) {
        m_entries.clear();
        return;
    }
    // Removed apart from its children, since other keys can sort between them: "ov5h.png" comes
    // after "ov5h" but before "ov5h/preset", as '.' sorts before '/'.
    m_entries.remove(relative);
    const QString below = relative + QLatin1Char('/');
    auto entry = m_entries.lowerBound(below);
    while (entry != m_entries.end() && entry.key().startsWith(below))
        entry = m_entries.erase(entry);
}

// The path is stored without asking counts, so a caller passing one outside the scope adds an
// entry that retake would not make.
void FolderRecord::setFile(const QString& relative, const QByteArray& fingerprint)
{
    if (fingerprint.isEmpty())
        m_entries.remove(relative);
    else
        m_entries.insert(relative, fingerprint);
}

QString FolderRecord::nonFileIn(const QString& folder) const
{
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry) {
        if (isMark(entry.value()))
            return nonFileText(folder, entry.key());
    }
    return QString();
}

QString FolderRecord::differenceTo(const FolderRecord& now, const QString& folder) const
{
    auto before = m_entries.cbegin();
    auto after = now.m_entries.cbegin();
    // Both maps are sorted, so one parallel pass finds the first difference. With a, c before and
    // a, b, c now, the a's match, then b sorts before c and is reported as added.
    while (before != m_entries.cend() || after != now.m_entries.cend()) {
        // The end tests come first so that key() is not called on an end iterator.
        if (after == now.m_entries.cend() || (before != m_entries.cend() && before.key() < after.key()))
            return entryText(QT_TRANSLATE_NOOP("FolderRecord", "%1 is missing"), folder, before.key());
        if (before == m_entries.cend() || after.key() < before.key())
            return entryText(QT_TRANSLATE_NOOP("FolderRecord", "%1 was added outside the Pravik"), folder, after.key());
        // Two equal marks are no difference here; nonFileIn is what reports them.
        if (before.value() != after.value()) {
            if (isMark(after.value()))
                return nonFileText(folder, after.key());
            return entryText(QT_TRANSLATE_NOOP("FolderRecord", "%1 was changed outside the Pravik"), folder,
                             after.key());
        }
        ++before;
        ++after;
    }
    return QString();
}
