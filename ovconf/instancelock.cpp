#include "ovconf/instancelock.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() = default;

QString InstanceLock::lockFilePath(const QString& workingFolder)
{
    const QFileInfo folder(QDir::cleanPath(workingFolder));
    return folder.absolutePath() + QLatin1Char('/') + folder.fileName() + QStringLiteral(".lock");
}

QLockFile::LockError InstanceLock::lock(const QString& workingFolder)
{
    m_file.reset();
    if (workingFolder.isEmpty())
        return QLockFile::UnknownError;
    auto file = std::make_unique<QLockFile>(lockFilePath(workingFolder));
    // Held for the whole run: only a lock whose process is gone counts as stale.
    file->setStaleLockTime(0);
    if (!file->tryLock()) {
        qint64 pid = 0;
        QString host;
        QString program;
        if (file->getLockInfo(&pid, &host, &program))
            qDebug().noquote() << "The working folder" << workingFolder << "is locked by" << program << pid << "on" << host;
        return file->error();
    }
    m_file = std::move(file);
    return QLockFile::NoError;
}
