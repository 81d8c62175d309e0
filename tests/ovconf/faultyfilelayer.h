#pragma once

#include "ovconf/platform/filelayer.h"
#include "testsupport.h"

#include <QDir>
#include <QStringList>

#include <cerrno>
#include <cstring>

namespace OvConfTest {

// A file layer that fails as a full disk or a pulled volume would, installed while it
// lives: copies stop once a number of bytes has been written (the part written stays,
// as after ENOSPC), or a tree is gone once a number of files has been copied: it reads
// as missing and nothing in it can be written, moved or removed any more. Every
// removal and move is recorded. A tree may also be read-only: it reads as it is, and
// nothing in it can be removed or moved. A refused call gives the system's reason a
// full disk (ENOSPC), a missing file (ENOENT) or a read-only volume (EROFS) would.
class FaultyFileLayer : public FileLayer
{
public:
    FaultyFileLayer() { FileLayer::install(this); }
    ~FaultyFileLayer() override { FileLayer::install(nullptr); }

    void failAfterBytes(qint64 bytes) { m_byteLimit = bytes; }
    void vanishAfterFiles(const QString& tree, int files)
    {
        m_vanishingTree = QDir::cleanPath(tree);
        m_filesBeforeVanishing = files;
    }
    void makeReadOnly(const QString& tree) { m_readOnlyTree = QDir::cleanPath(tree); }
    int copiedFiles() const { return m_copiedFiles; }
    // The paths removed, and both paths of each move, in order.
    QStringList changedPaths() const { return m_changedPaths; }

    Kind kind(const QString& path) override { return isGone(path) ? Missing : FileLayer::kind(path); }
    QList<Entry> entries(const QString& folder, bool withHidden) override
    {
        return isGone(folder) ? QList<Entry>() : FileLayer::entries(folder, withHidden);
    }
    QString canonicalPath(const QString& path) override
    {
        return isGone(path) ? QString() : FileLayer::canonicalPath(path);
    }
    bool copyFile(const QString& from, const QString& to) override
    {
        if (isGone(from) || isGone(to))
            return gone();
        const QByteArray bytes = TestSupport::readFile(from);
        if (m_byteLimit >= 0 && m_writtenBytes + bytes.size() > m_byteLimit) {
            TestSupport::writeFile(to, bytes.left(m_byteLimit - m_writtenBytes));
            m_writtenBytes = m_byteLimit;
            return fail(QString::fromLocal8Bit(std::strerror(ENOSPC)));
        }
        if (!FileLayer::copyFile(from, to))
            return false;
        m_writtenBytes += bytes.size();
        ++m_copiedFiles;
        return true;
    }
    bool makeFolder(const QString& path, QFileDevice::Permissions permissions) override
    {
        return isGone(path) ? gone() : FileLayer::makeFolder(path, permissions);
    }
    bool rename(const QString& from, const QString& to) override
    {
        m_changedPaths << from << to;
        if (isReadOnly(from) || isReadOnly(to))
            return readOnly();
        return isGone(from) || isGone(to) ? gone() : FileLayer::rename(from, to);
    }
    bool removeFile(const QString& path) override
    {
        m_changedPaths << path;
        if (isReadOnly(path))
            return readOnly();
        return isGone(path) ? gone() : FileLayer::removeFile(path);
    }
    bool removeFolder(const QString& path) override
    {
        m_changedPaths << path;
        return isGone(path) ? gone() : FileLayer::removeFolder(path);
    }
    bool setPermissions(const QString& path, QFileDevice::Permissions permissions) override
    {
        return isGone(path) ? gone() : FileLayer::setPermissions(path, permissions);
    }

private:
    bool gone() { return fail(QString::fromLocal8Bit(std::strerror(ENOENT))); }
    bool readOnly() { return fail(QString::fromLocal8Bit(std::strerror(EROFS))); }
    bool isReadOnly(const QString& path) const
    {
        const QString cleaned = QDir::cleanPath(path);
        return !m_readOnlyTree.isEmpty()
            && (cleaned == m_readOnlyTree || cleaned.startsWith(m_readOnlyTree + QLatin1Char('/')));
    }
    bool isGone(const QString& path) const
    {
        if (m_vanishingTree.isEmpty() || m_copiedFiles < m_filesBeforeVanishing)
            return false;
        const QString cleaned = QDir::cleanPath(path);
        return cleaned == m_vanishingTree || cleaned.startsWith(m_vanishingTree + QLatin1Char('/'));
    }

    qint64 m_byteLimit = -1;
    qint64 m_writtenBytes = 0;
    QString m_vanishingTree;
    QString m_readOnlyTree;
    int m_filesBeforeVanishing = 0;
    int m_copiedFiles = 0;
    QStringList m_changedPaths;
};

} // namespace OvConfTest
