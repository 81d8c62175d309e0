#pragma once

#include <QString>
#include <QStringList>

// One directory path: lists its entries sorted and filtered to files or
// folders, and passes existence tests and path building to QDir.
class Dir
{
public:
    enum Filter { Files = 1, Dirs = 2 };

    explicit Dir(const QString& path);
    ~Dir();

    // Bit mask of Filter values; 3 lists both kinds, 0 nothing.
    void setFilter(int mask);
    bool exists() const;
    // Creates the folder and any missing parents; the outcome is not reported.
    void mkpath(const QString& relative) const;
    QString absoluteFilePath(const QString& name) const;
    // Entry names without "." and "..", sorted case-sensitively by character code.
    // Symbolic links count as what they point to; dangling ones are left out.
    QStringList getEntries() const;

private:
    QString m_path;
    int m_filter = Files;
};
