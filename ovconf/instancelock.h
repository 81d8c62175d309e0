#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One configurator per user and working folder: a lock file beside the working folder,
// held while its holder lives, so that a second start never copies over the working
// folder of the first. The lock of a process that is gone is taken over. A lock file
// can be removed with the folder under a running holder, so the holder also keeps
// guards that no removal of the cache undoes, listening sockets that the kernel frees
// when the holder ends: one in the abstract namespace, named after the user and the
// working folder's path, and one of the same name in the user's runtime folder. Any
// account may take a name in the abstract namespace, so a holder there counts only when
// the kernel vouches that it runs as this user; the runtime folder, which no other
// account can enter, keeps the guard when another account sits on the name. GUI thread
// only.
class InstanceLock
{
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The lock file of a working folder: its name with ".lock" in the folder's parent.
    static QString lockFilePath(const QString& workingFolder);
    // The guard's name: the user and a hash of the working folder's absolute path.
    static QByteArray guardName(const QString& workingFolder);
    // The guard's socket in the user's runtime folder ($XDG_RUNTIME_DIR); empty when that
    // is not a folder of this user that no other account may enter.
    static QString privateGuardPath(const QString& workingFolder);
    // NoError when the working folder's lock is held here now; the folder and its parent
    // need not exist, the parent is made for the lock file. Otherwise nothing is held:
    // LockFailedError while a running program of this user holds it, another error when
    // the lock file cannot be written.
    QLockFile::LockError lock(const QString& workingFolder);

private:
    class Guard;

    // False while a running program of this user holds a guard of this folder.
    bool takeGuards(const QString& workingFolder);
    bool takeNameGuard(const QString& workingFolder);
    bool takePrivateGuard(const QString& workingFolder);
    void release();

    std::unique_ptr<QLockFile> m_file;
    std::unique_ptr<Guard> m_nameGuard;
    std::unique_ptr<Guard> m_privateGuard;
};
