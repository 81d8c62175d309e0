#pragma once

#include <QFileDevice>
#include <QList>
#include <QString>

// Every file-system call of the configuration-folder functions goes through this one
// seam. The class itself answers from the desktop's file system; a test installs a
// layer of its own to make calls fail. Links are never followed: a link is reported,
// copied and removed as what it is. Every change is told to the change observer, so
// that the record of the working copy learns of each. GUI thread only.
class FileLayer
{
public:
    enum Kind { Missing, File, Folder, Link, Other };
    // Told the path of an entry just made, written, moved away or in, or removed.
    using ChangeObserver = void (*)(const QString& path);
    struct Entry
    {
        QString name;
        Kind kind = Missing;
    };

    FileLayer() = default;
    virtual ~FileLayer() = default;
    FileLayer(const FileLayer&) = delete;
    FileLayer& operator=(const FileLayer&) = delete;

    // The layer in force: the desktop's, unless a test installed its own.
    static FileLayer& instance();
    // Puts a layer in force, which the caller keeps alive; null gives the desktop's back.
    static void install(FileLayer* layer);
    // The one observer of every layer's changes; null for none.
    static void setChangeObserver(ChangeObserver observer);

    // What the path itself is; Missing when there is nothing of that name.
    virtual Kind kind(const QString& path);
    // The entries of a folder in the order the file system gives them, without "." and
    // "..", and without the hidden ones (a leading dot) unless asked for. Empty for a
    // folder that cannot be read.
    virtual QList<Entry> entries(const QString& folder, bool withHidden);
    // One folder level; the parent must exist.
    virtual bool makeFolder(const QString& path, QFileDevice::Permissions permissions);
    // Copies a plain file with its permissions; never replaces an existing entry.
    virtual bool copyFile(const QString& from, const QString& to);
    // Writes a new plain file with the bytes, whole or not at all (a cut write is
    // removed again); never replaces an existing entry.
    virtual bool writeNewFile(const QString& path, const QByteArray& bytes);
    // Moves an entry within one file system: a file replaces a file of the new name, a
    // folder needs the new name to be free.
    virtual bool rename(const QString& from, const QString& to);
    // Removes a file, or a link without touching what it points to.
    virtual bool removeFile(const QString& path);
    // Removes an empty folder.
    virtual bool removeFolder(const QString& path);
    virtual QFileDevice::Permissions permissions(const QString& path);
    virtual bool setPermissions(const QString& path, QFileDevice::Permissions permissions);
    // True when the path itself (not a link's target) belongs to the user running us.
    virtual bool isOwnedByUser(const QString& path);
    // The absolute path with links resolved; empty when the path does not exist.
    virtual QString canonicalPath(const QString& path);

    // Removes a tree with its hidden entries; links inside it go as links. True when
    // nothing of that name is left.
    bool removeTree(const QString& path);
    // The path itself when nothing has that name, else the first free one of path + " 2",
    // " 3"...: where an entry is moved aside without replacing another.
    QString freePath(const QString& path);

    // The system's reason for the last failed call that changes something ("No space
    // left on device"); kept until the next failure.
    QString lastError() const { return m_lastError; }

protected:
    // Keeps the reason and answers false.
    bool fail(const QString& reason);
    // fail() with the reason errno gives.
    bool failFromErrno();
    // Tells the change observer; true.
    static bool changed(const QString& path);

private:
    // The kind a listing gives an entry (a dirent's type), asked of the path itself where
    // the file system gives none.
    Kind kindOfListed(unsigned char type, const QString& path);

    QString m_lastError;
};
