#pragma once

#include "ovconf/folderrecord.h"

#include <QByteArray>
#include <QString>

// The working folder as a save needs it, and the record of what the configurator put
// there: taken whenever a configuration is copied in, and kept up to date with every
// change the configurator (through the file layer) and its plug-ins (through the changes
// they report) make. Something outside the configurator (a cache cleaner, a sync tool,
// another program) can change the folder while it runs; a save goes ahead only while the
// folder matches the record. A record of the same kind of the saved configuration the
// working copy stands for tells whether that changed on disk since it was loaded or last
// saved. GUI thread only.
class WorkingCopy
{
public:
    // The one working copy; the first call makes it watch the file layer's changes.
    static WorkingCopy& instance();

    // The working folder (empty for none), whose record is taken from what it holds now,
    // as when the operator goes on with the changes of an earlier run.
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    // Takes the record anew from what the folder holds now.
    void recordFolder();
    // The configurator changed the entry at the path, which may lie anywhere.
    void noteChange(const QString& path);
    // Empty while the folder holds exactly what the record says; otherwise what differs,
    // naming the file, for the log and the operator.
    QString deviation();

    // The saved configuration (a folder of the root, or the meter's) that the working
    // copy now stands for, recorded as it is on disk now.
    void recordSavedConfiguration(const QString& folder);
    // Empty while the saved configuration is as recorded, or when no record of it is
    // kept; otherwise what changed on disk, naming the file.
    QString savedConfigurationChange(const QString& folder) const;

    // Empty when the folder may be saved; otherwise what is missing or damaged there,
    // naming the file or folder, for the log and the operator.
    static QString damage(const QString& folder);
    // True for a preset as the meter writes it: one top element "Config", every element
    // closed in order, and nothing but white space around it. Comments, processing
    // instructions and declarations may stand anywhere, as a hand edit leaves them.
    static bool isCompletePreset(const QByteArray& text);

private:
    WorkingCopy();
    // The path below the folder, "" for the folder itself; null for a path outside it.
    QString relativePath(const QString& path) const;
    // Applies the changes the plug-ins reported since they were last asked.
    void takePluginChanges();

    QString m_folder;
    FolderRecord m_record;
    QString m_savedConfiguration;
    FolderRecord m_savedRecord;
};
