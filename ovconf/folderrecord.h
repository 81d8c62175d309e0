#pragma once

#include "ovconf/platform/filelayer.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// The entries of a configuration folder that a save is concerned with, by their paths
// below the folder, each with the fingerprint of its bytes (an entry that is no plain
// file with a mark of its kind instead). Which entries count depends on the scope:
// - WorkingCopy: what a save may carry from the working folder, every entry whose name
//   has a preset extension ("global.xml", the logos, presets and their pictures) at any
//   depth, hidden names and what lies below a link left out;
// - SavedConfiguration: what an upload replaces in a saved configuration, its
//   "global.xml" and everything in both orientations' preset folders, hidden or not.
class FolderRecord
{
public:
    enum class Scope { WorkingCopy, SavedConfiguration };

    FolderRecord() = default;

    // The record of what the folder holds now; empty for a missing folder.
    static FolderRecord take(const QString& folder, Scope scope);
    // True when the scope counts the entry at that path below its folder.
    static bool counts(const QString& relative, Scope scope);

    bool isEmpty() const { return m_entries.isEmpty(); }
    // Takes what the entry at the path below the folder, and everything below it, is
    // now, in place of what the record held of it.
    void retake(const QString& folder, const QString& relative, Scope scope);
    // The file at the path now has the fingerprint; an empty one for a file gone.
    void setFile(const QString& relative, const QByteArray& fingerprint);
    // The first entry below the folder, in path order, that is no plain file, named;
    // empty when there is none.
    QString nonFileIn(const QString& folder) const;
    // Empty when now holds what this record holds; else the first difference in path
    // order, naming the entry below the folder and what became of it.
    QString differenceTo(const FolderRecord& now, const QString& folder) const;

private:
    // Adds the entry of that kind at the path below the folder, and what lies below it.
    void add(const QString& folder, const QString& relative, FileLayer::Kind kind, Scope scope);
    void removeBelow(const QString& relative);

    QMap<QString, QByteArray> m_entries;
};
