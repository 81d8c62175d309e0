/*
 * Builds the paths of intro files and turns down names that could lead out of their folder. The
 * preset root is asked for at each call, and an empty string means there is no path.
 */
#include "config/introfolder.h"

#include "config/configmanager.h"
#include "utility/writablepath.h"

#include <QDir>

QString IntroFolder::path()
{
    const QString root = g_configManager.getInternalPresetRootPath();
    if (root.isEmpty())
        return QString();
    return QDir::isRelativePath(root) ? writablePath(root) : root;
}

bool IntroFolder::isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString IntroFolder::filePath(const QString& name)
{
    const QString folder = path();
    // An empty folder has to be caught here, since QDir takes an empty path as the current
    // directory.
    if (folder.isEmpty() || !isPlainFileName(name))
        return QString();
    return QDir(folder).filePath(name);
}
