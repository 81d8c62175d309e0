#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <filesystem>
#include <system_error>

// Copies a tree, links as links. A test's copy is thrown away with its folder, so the
// files are not synced to the disk one by one as QFile::copy does: on a busy disk
// that sync is most of a bundle's start-up.
inline bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            if (!QFile::link(info.symLinkTarget(), target))
                return false;
        } else if (info.isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else {
            std::error_code error;
            if (!std::filesystem::copy_file(QFile::encodeName(info.filePath()).toStdString(),
                                            QFile::encodeName(target).toStdString(), error))
                return false;
        }
    }
    return true;
}
