#include "dir.h"

#include "application/debug.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

Dir::Dir(const QString& path)
    : m_path(path)
{
    TRACE_FUNCTION();
}

Dir::~Dir()
{
    TRACE_FUNCTION();
}

void Dir::setFilter(int mask)
{
    TRACE_FUNCTION();
    m_filter = mask;
}

bool Dir::exists() const
{
    TRACE_FUNCTION();
    return QDir(m_path).exists();
}

void Dir::mkpath(const QString& relative) const
{
    TRACE_FUNCTION();
    QDir(m_path).mkpath(relative);
}

QString Dir::absoluteFilePath(const QString& name) const
{
    TRACE_FUNCTION();
    return QDir(m_path).absoluteFilePath(name);
}

QStringList Dir::getEntries() const
{
    TRACE_FUNCTION();
    QStringList entries;
    if ((m_filter & (Files | Dirs)) == 0)
        return entries;
    // File names go through the file-system encoding both ways, so names
    // outside Latin-1 survive.
    const QByteArray folder = QFile::encodeName(QDir(m_path).absolutePath());
    DIR* dir = opendir(folder.constData());
    if (!dir)
        return entries;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray rawName(entry->d_name);
        if (rawName == "." || rawName == "..")
            continue;
        // The entry's own type spares a stat per file; links and file systems that
        // do not tell are asked.
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type != DT_DIR && entry->d_type != DT_REG) {
            struct stat info {};
            if (stat((folder + '/' + rawName).constData(), &info) != 0)
                continue;
            isDirectory = S_ISDIR(info.st_mode);
        }
        if ((isDirectory && (m_filter & Dirs)) || (!isDirectory && (m_filter & Files)))
            entries.append(QFile::decodeName(rawName));
    }
    closedir(dir);
    entries.sort();
    return entries;
}
