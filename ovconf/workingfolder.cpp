/*
 * Judges whether a path can serve as the user's private working folder, makes that folder, and
 * renames it to keep unsaved changes. placeRefusal is the common test: refusalReason adds the
 * check of the name, while prepare runs it before it creates anything. nesting compares the folder
 * with the root after resolving links in both. No state is held between calls.
 */
#include "ovconf/workingfolder.h"

#include "ovconf/platform/filelayer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

// On a folder the execute right is the right to enter it; without it the owner could not open the
// files inside.
const QFileDevice::Permissions s_userOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString translated(const char* text)
{
    return QCoreApplication::translate("WorkingFolder", text);
}

// Why the path cannot be a private folder of the user's: a link or another user's folder
// could hand the configuration to someone else.
QString placeRefusal(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return translated("it is not an absolute path");
    FileLayer& layer = FileLayer::instance();
    switch (layer.kind(path)) {
    case FileLayer::Missing:
        // A missing path is no refusal, since prepare can still make the folder.
        return QString();
    case FileLayer::Link:
        return translated("it is a link");
    case FileLayer::Folder:
        return layer.isOwnedByUser(path) ? QString() : translated("it belongs to another user");
    default:
        return translated("it is not a folder");
    }
}

// The absolute path with the links of its longest existing part resolved, so that a
// folder reached through a link compares equal to the same folder reached directly. A
// link whose target is still missing (a cache folder linked to a data folder not yet
// made) leads to that target.
QString resolvedPath(const QString& path)
{
    FileLayer& layer = FileLayer::instance();
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    // Bounded as the system bounds the links it follows.
    for (int step = 0; step < 64; ++step) {
        const QString canonical = layer.canonicalPath(existing);
        if (!canonical.isEmpty()) {
            missing.prepend(canonical);
            // For /a/link/new/x, with /a/link leading to /b and "new" missing, the loop collects
            // "new" and "x", resolves /a/link to /b and returns /b/new/x.
            return QDir::cleanPath(missing.join(QLatin1Char('/')));
        }
        const QFileInfo info(existing);
        const QString target = layer.kind(existing) == FileLayer::Link ? info.symLinkTarget() : QString();
        if (!target.isEmpty()) {
            // A relative target is taken from the link's own folder. The parts collected in
            // missing stay, as they lie below the target as well.
            existing = QDir::cleanPath(info.absoluteDir().absoluteFilePath(target));
            continue;
        }
        // The root has no parent to climb to.
        if (info.isRoot())
            break;
        missing.prepend(info.fileName());
        existing = info.absolutePath();
    }
    // Reached when even the root does not resolve or the steps run out, as with links that form a
    // circle; the path is then used with its links unresolved.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool liesInside(const QString& inner, const QString& outer)
{
    // The added slash keeps /a/work2 from counting as inside /a/work; a root such as "/" already
    // ends in one.
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

} // namespace

QString WorkingFolder::folderName()
{
    return QStringLiteral("QOR-TMP");
}

QString WorkingFolder::refusalReason(const QString& path)
{
    const QString place = placeRefusal(path);
    if (!place.isEmpty())
        return place;
    if (QFileInfo(path).fileName() != folderName())
        return translated("its name is not %1").arg(folderName());
    return QString();
}

WorkingFolder::Nesting WorkingFolder::nesting(const QString& folder, const QString& root)
{
    if (folder.isEmpty() || root.isEmpty())
        return Nesting::Apart;
    const QString resolvedFolder = resolvedPath(folder);
    const QString resolvedRoot = resolvedPath(root);
    // Equal paths end here as well, because liesInside accepts equality.
    if (liesInside(resolvedFolder, resolvedRoot))
        return Nesting::FolderInsideRoot;
    if (liesInside(resolvedRoot, resolvedFolder))
        return Nesting::RootInsideFolder;
    return Nesting::Apart;
}

QString WorkingFolder::configurationNameRefusal(const QString& name)
{
    // Letter case is ignored because many file systems ignore it too, and "qor-tmp" would there be
    // the same folder.
    if (name.compare(folderName(), Qt::CaseInsensitive) != 0)
        return QString();
    return translated("\"%1\" can't be the name of a configuration: the Pravik keeps its working copy under that name.")
        .arg(name);
}

// Checks the place but not the name, which refusalReason covers.
WorkingFolder::Preparation WorkingFolder::prepare(const QString& path, bool* made)
{
    // Cleared first, so that each return but the one after creating the folder reports false.
    if (made)
        *made = false;
    if (!placeRefusal(path).isEmpty())
        return Preparation::Refused;
    FileLayer& layer = FileLayer::instance();
    if (layer.kind(path) == FileLayer::Folder)
        return Preparation::Ready;
    // The parents are made with default permissions; s_userOnly applies to the last folder alone,
    // and one that already exists is returned above with its permissions unchanged.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !layer.makeFolder(path, s_userOnly))
        return Preparation::NotCreated;
    if (made)
        *made = true;
    return Preparation::Ready;
}

QString WorkingFolder::keepUnsaved(const QString& path, const QDateTime& when)
{
    // The kept folder goes beside the original, so the rename stays within one parent. The time
    // stops at minutes, so two calls in the same minute build the same stem and rely on freePath
    // to tell them apart.
    const QString stem = QFileInfo(path).absolutePath() + QLatin1Char('/') + folderName() + QStringLiteral(" unsaved ")
        + when.toString(QStringLiteral("yyyy-MM-dd HH-mm"));
    FileLayer& layer = FileLayer::instance();
    const QString kept = layer.freePath(stem);
    if (!layer.rename(path, kept)) {
        qDebug().noquote() << "Could not keep the unsaved changes of" << path << "as" << kept;
        return QString();
    }
    return kept;
}
