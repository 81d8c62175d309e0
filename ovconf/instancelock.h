#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One configurator per user and working folder: a lock file beside the working folder,
// held while its holder lives, so that a second start never copies over the working
// folder of the first. The lock of a process that is gone is taken over. A lock file
// can be removed with the folder under a running holder, so the holder also keeps a
// guard that no file operation removes: a listening socket in the abstract namespace,
// named after the user and the working folder's path, which the kernel frees when the
// holder ends. GUI thread only.
class InstanceLock
{
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The lock file of a working folder: its name with ".lock" in the folder's parent.
    static QString lockFilePath(const QString& workingFolder);
    // NoError when the working folder's lock is held here now. Otherwise nothing is
    // held: LockFailedError while a running program holds it, another error when the
    // lock file cannot be written.
    QLockFile::LockError lock(const QString& workingFolder);

private:
    // The guard's name: the user and a hash of the working folder's absolute path.
    static QByteArray guardName(const QString& workingFolder);
    // False while another process holds the guard of this folder.
    bool takeGuard(const QString& workingFolder);
    void releaseGuard();

    std::unique_ptr<QLockFile> m_file;
    int m_guard = -1;
};
