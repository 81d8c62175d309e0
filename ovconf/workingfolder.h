#pragma once

#include <QDateTime>
#include <QString>

// What makes a folder the configurator's own working folder, and the keeping of unsaved
// work that cannot be restored. A folder of another name, or one that holds anything the
// configurator does not put there, is never taken as the working folder: it would be
// emptied by the first copy of a configuration into it. GUI thread only.
class WorkingFolder
{
public:
    enum class Preparation { Ready, Refused, NotCreated };

    // The last name every working folder has.
    static QString folderName();
    // Empty when the folder may serve as the working folder: it is missing, or a folder
    // named folderName() that holds nothing but the configurator's own items. Otherwise
    // the reason it may not, for the log and the operator.
    static QString refusalReason(const QString& path);
    // Makes a missing working folder, with its parents, for the user alone. Refused for a
    // path that is not absolute, a link, no folder or another user's folder.
    static Preparation prepare(const QString& path);
    // Moves the folder aside, beside it, under a name that says it holds unsaved changes
    // and since when ("QOR-TMP unsaved 2026-12-17 10-42"), and returns its new path;
    // empty when it cannot be moved. Nothing removes a kept folder.
    static QString keepUnsaved(const QString& path, const QDateTime& when);
};
