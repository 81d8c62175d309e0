#include "ovconf/workingcopy.h"

#include "ovconf/globalsettingsfile.h"
#include "ovconf/platform/filelayer.h"
#include "utility/storedfile.h"
#include "utility/xmlmarkup.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

namespace {

const char* const s_presetFolders[] = {"ov5h/preset", "ov5v/preset"};

QString workingCopyText(const char* text)
{
    return QCoreApplication::translate("WorkingCopy", text);
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool isBlank(const QByteArray& text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        if (!QChar::isSpace(uchar(text.at(i))))
            return false;
    }
    return true;
}

QString presetDamage(const QString& folder)
{
    FileLayer& layer = FileLayer::instance();
    for (const FileLayer::Entry& entry : layer.entries(folder, false)) {
        if (entry.kind != FileLayer::File || !entry.name.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive))
            continue;
        const QString path = folder + QLatin1Char('/') + entry.name;
        if (!WorkingCopy::isCompletePreset(readStoredFile(path, StoredFileKind::Preset)))
            return workingCopyText("the preset %1 is damaged").arg(shownPath(path));
    }
    return QString();
}

} // namespace

QString WorkingCopy::damage(const QString& folder)
{
    FileLayer& layer = FileLayer::instance();
    if (folder.isEmpty() || layer.kind(folder) != FileLayer::Folder)
        return workingCopyText("the folder %1 is missing").arg(shownPath(folder));
    const QString settings = folder + QStringLiteral("/global.xml");
    if (layer.kind(settings) != FileLayer::File)
        return workingCopyText("%1 is missing").arg(shownPath(settings));
    if (!isGlobalSettingsFile(settings))
        return workingCopyText("%1 is damaged").arg(shownPath(settings));
    for (const char* presets : s_presetFolders) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(presets);
        if (layer.kind(path) != FileLayer::Folder)
            return workingCopyText("the folder %1 is missing").arg(shownPath(path));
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
    std::vector<QByteArray> open;
    bool rootSeen = false;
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
            if (open.empty())
                return false;
        } else {
            if (open.empty() && (rootSeen || tag != "Config"))
                return false;
            rootSeen = true;
            open.push_back(tag);
        }
    }
    return rootSeen && open.empty();
}
