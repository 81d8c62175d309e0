/*
 * Keeps a record of the working folder and compares it with the disk, so that what differs was
 * changed from outside. Changes reach the record by two paths: the file layer calls
 * noteFileLayerChange, and the plug-ins' changes wait in InstrumentsWrappers until
 * takePluginChanges fetches them. A second record, taken with another scope, covers the saved
 * configuration. damage and isCompletePreset use neither record and judge just the folder or text
 * they are given.
 */
#include "ovconf/workingcopy.h"

#include "ovconf/globalsettingsfile.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/platform/filelayer.h"
#include "utility/storedfile.h"
#include "utility/xmlmarkup.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include <vector>

namespace {

const char* const s_presetFolders[] = {"ov5h/preset", "ov5v/preset"};

// The text, translated, naming the file or folder at the path.
QString workingCopyText(const char* text, const QString& path = QString())
{
    const QString translated = QCoreApplication::translate("WorkingCopy", text);
    return path.isNull() ? translated : translated.arg(QDir::toNativeSeparators(path));
}

bool isBlank(const QByteArray& text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        // The cast keeps bytes from 0x80 up from turning into negative characters.
        if (!QChar::isSpace(uchar(text.at(i))))
            return false;
    }
    return true;
}

// Names the first damaged preset in the folder. Entries that are not files or do not end in .XML,
// in any letter case, are passed over, so a folder without presets counts as undamaged.
QString presetDamage(const QString& folder)
{
    FileLayer& layer = FileLayer::instance();
    for (const FileLayer::Entry& entry : layer.entries(folder, false)) {
        if (entry.kind != FileLayer::File || !entry.name.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive))
            continue;
        const QString path = folder + QLatin1Char('/') + entry.name;
        if (!WorkingCopy::isCompletePreset(readStoredFile(path, StoredFileKind::Preset)))
            return workingCopyText(QT_TRANSLATE_NOOP("WorkingCopy", "the preset %1 is damaged"), path);
    }
    return QString();
}

void noteFileLayerChange(const QString& path)
{
    WorkingCopy::instance().noteChange(path);
}

} // namespace

WorkingCopy& WorkingCopy::instance()
{
    static WorkingCopy workingCopy;
    return workingCopy;
}

WorkingCopy::WorkingCopy()
{
    FileLayer::setChangeObserver(noteFileLayerChange);
}

void WorkingCopy::setFolder(const QString& folder)
{
    // Cleaned, and so without a trailing slash, because relativePath compares paths by prefix.
    m_folder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
    // The old saved configuration no longer applies to this folder, so recordSavedConfiguration
    // has to be called after setFolder, not before.
    m_savedConfiguration.clear();
    m_savedRecord = FolderRecord();
    recordFolder();
}

void WorkingCopy::recordFolder()
{
    // What the plug-ins wrote before is part of what the folder holds now.
    InstrumentsWrappers::TakeChangedFiles();
    m_record = m_folder.isEmpty() ? FolderRecord() : FolderRecord::take(m_folder, FolderRecord::Scope::WorkingCopy);
}

QString WorkingCopy::relativePath(const QString& path) const
{
    if (m_folder.isEmpty() || path.isEmpty())
        return QString();
    const QString cleaned = QDir::cleanPath(path);
    // Empty but not null, which lets noteChange tell the folder itself from a path outside it.
    if (cleaned == m_folder)
        return QStringLiteral("");
    // The slash keeps out siblings with a longer name: for the folder /a/work, /a/work/x gives
    // "x", while /a/work2/x is outside.
    if (!cleaned.startsWith(m_folder + QLatin1Char('/')))
        return QString();
    return cleaned.mid(m_folder.size() + 1);
}

// A plug-in's changes and the configurator's own are applied in the order they were
// made, so that the record ends with what the last change left.
void WorkingCopy::noteChange(const QString& path)
{
    if (m_folder.isEmpty())
        return;
    takePluginChanges();
    const QString relative = relativePath(path);
    if (!relative.isNull())
        m_record.retake(m_folder, relative, FolderRecord::Scope::WorkingCopy);
}

void WorkingCopy::takePluginChanges()
{
    for (const InstrumentsWrappers::ChangedFile& change : InstrumentsWrappers::TakeChangedFiles()) {
        if (change.file.isEmpty()) {
            qWarning().noquote() << "Changes of a plug-in were dropped unseen; the record of" << m_folder
                                 << "is taken anew";
            // An empty file name means that changes were lost, so which files they touched is
            // unknown and the whole folder is recorded as it stands. Changes later in the list are
            // still applied on top.
            m_record = FolderRecord::take(m_folder, FolderRecord::Scope::WorkingCopy);
            continue;
        }
        const QString relative = relativePath(change.file);
        // Stores the fingerprint reported with the change instead of reading the file now, so that
        // a change made from outside after the plug-in's write still shows up in deviation().
        if (!relative.isEmpty() && FolderRecord::counts(relative, FolderRecord::Scope::WorkingCopy))
            m_record.setFile(relative, change.fingerprint);
    }
}

QString WorkingCopy::deviation()
{
    if (m_folder.isEmpty())
        return workingCopyText(QT_TRANSLATE_NOOP("WorkingCopy", "there is no working folder"));
    // Without this the plug-ins' own pending writes would look like changes from outside.
    takePluginChanges();
    const FolderRecord now = FolderRecord::take(m_folder, FolderRecord::Scope::WorkingCopy);
    const QString nonFile = now.nonFileIn(m_folder);
    return nonFile.isEmpty() ? m_record.differenceTo(now, m_folder) : nonFile;
}

void WorkingCopy::recordSavedConfiguration(const QString& folder)
{
    m_savedConfiguration = QDir::cleanPath(folder);
    m_savedRecord = FolderRecord::take(m_savedConfiguration, FolderRecord::Scope::SavedConfiguration);
}

QString WorkingCopy::savedConfigurationChange(const QString& folder) const
{
    // Both paths are compared in cleaned form, so a trailing slash makes no difference. Asking
    // about another folder than the recorded one reports no change.
    if (folder.isEmpty() || QDir::cleanPath(folder) != m_savedConfiguration)
        return QString();
    const FolderRecord now = FolderRecord::take(m_savedConfiguration, FolderRecord::Scope::SavedConfiguration);
    return m_savedRecord.differenceTo(now, m_savedConfiguration);
}

// Checks from the outside in and returns the first finding: the folder, global.xml and its
// content, then each preset folder and the presets in it.
QString WorkingCopy::damage(const QString& folder)
{
    FileLayer& layer = FileLayer::instance();
    if (folder.isEmpty() || layer.kind(folder) != FileLayer::Folder)
        return workingCopyText(QT_TRANSLATE_NOOP("WorkingCopy", "the folder %1 is missing"), folder);
    const QString settings = folder + QStringLiteral("/global.xml");
    // Anything but a plain file, such as a folder of that name, counts as missing too.
    if (layer.kind(settings) != FileLayer::File)
        return workingCopyText(QT_TRANSLATE_NOOP("WorkingCopy", "%1 is missing"), settings);
    if (!isGlobalSettingsFile(settings))
        return workingCopyText(QT_TRANSLATE_NOOP("WorkingCopy", "%1 is damaged"), settings);
    for (const char* presets : s_presetFolders) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(presets);
        if (layer.kind(path) != FileLayer::Folder)
            return workingCopyText(QT_TRANSLATE_NOOP("WorkingCopy", "the folder %1 is missing"), path);
        const QString damaged = presetDamage(path);
        if (!damaged.isEmpty())
            return damaged;
    }
    return QString();
}

// Element names may hold spaces ("digital SPDIF"), so this is no XML parser: it follows
// the tags as the meter's reader does, and asks of them what that reader takes on trust.
// It skips the markup that reader skips; only what a file cut short leaves open fails.
bool WorkingCopy::isCompletePreset(const QByteArray& text)
{
    // The elements still open, innermost last; a closing tag has to match the last one.
    std::vector<QByteArray> open;
    bool rootSeen = false;
    // Steps over a UTF-8 byte order mark, which would otherwise count as text before the root.
    qsizetype position = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (position < text.size()) {
        const qsizetype tagStart = text.indexOf('<', position);
        const qsizetype textEnd = tagStart < 0 ? text.size() : tagStart;
        if (open.empty() && !isBlank(text, position, textEnd))
            return false;
        if (tagStart < 0)
            break;
        const XmlMarkup markup = xmlMarkupAt(QByteArrayView(text), tagStart);
        if (markup.kind != XmlMarkup::None) {
            // A CDATA section is text, which has no place outside the root.
            if (!markup.closed || (markup.kind == XmlMarkup::CData && open.empty()))
                return false;
            position = markup.end;
            continue;
        }
        // The tag runs to the first '>', and all of its text is the element's name. "<Config><a
        // b>1</a b></Config>" pushes "Config" and "a b" and pops both, so it passes; cut off
        // before "</Config>", it leaves "Config" open and fails.
        const qsizetype tagEnd = text.indexOf('>', tagStart);
        if (tagEnd < 0)
            return false;
        const QByteArray tag = text.mid(tagStart + 1, tagEnd - tagStart - 1);
        position = tagEnd + 1;
        if (tag.startsWith('/')) {
            if (open.empty() || open.back() != tag.mid(1).trimmed())
                return false;
            open.pop_back();
        } else if (tag.endsWith('/')) {
            // A self-closing element needs a parent, so it can't be the root; it is never pushed,
            // as there is no closing tag to wait for.
            if (open.empty())
                return false;
        } else {
            // At the top level just one element may open, and its tag must be exactly "Config";
            // rootSeen stops a second one after the first has closed.
            if (open.empty() && (rootSeen || tag != "Config"))
                return false;
            rootSeen = true;
            open.push_back(tag);
        }
    }
    // rootSeen makes an empty or blank text fail, though it leaves nothing open.
    return rootSeen && open.empty();
}
