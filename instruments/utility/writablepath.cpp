/*
 * Chooses between a file's place relative to the working folder and a place under the user's state
 * folder. writablePath() tests whether the first is writable and otherwise falls back to the
 * second, keeping the relative path without its leading parent steps. Folders are looked at here,
 * not created.
 */
#include "writablepath.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The nearest folder on the path that exists: where the file would be created.
QString nearestExistingFolder(const QString& absolutePath)
{
    QFileInfo info(absolutePath);
    QString folder = info.absolutePath();
    // Climbs until a folder exists; the root is its own parent, which ends the loop.
    while (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            break;
        folder = parent;
    }
    return folder;
}

bool isWritableTarget(const QString& absolutePath)
{
    const QFileInfo target(absolutePath);
    // An existing file needs a writable folder as well; a new one is judged by where its folders
    // would be created.
    if (target.exists())
        return target.isWritable() && QFileInfo(target.absolutePath()).isWritable();
    return QFileInfo(nearestExistingFolder(absolutePath)).isWritable();
}

// "../../configfs/global.xml" -> "configfs/global.xml"
QString withoutParentSteps(const QString& relativePath)
{
    QStringList steps = QDir::cleanPath(relativePath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    while (!steps.isEmpty() && (steps.first() == QLatin1String("..") || steps.first() == QLatin1String(".")))
        steps.removeFirst();
    return steps.join(QLatin1Char('/'));
}

} // namespace

QString userStateFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QLatin1String("/.local/share/ov5");
    return folder;
}

QString writablePath(const QString& bundleRelativePath)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(bundleRelativePath));
    // An absolute path is returned cleaned but not redirected, writable or not.
    if (QFileInfo(bundleRelativePath).isAbsolute() || isWritableTarget(absolute))
        return absolute;
    return userStateFolder() + QLatin1Char('/') + withoutParentSteps(bundleRelativePath);
}
