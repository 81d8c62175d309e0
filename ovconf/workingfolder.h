#pragma once

#include <QDateTime>
#include <QString>

// What makes a folder the configurator's own working folder, and the keeping of unsaved
// work that cannot be restored. A folder of another name, a link or another user's
// folder is never taken as the working folder: it would be emptied by the first copy of a
// configuration into it. What the folder holds is no sign either way: every copy of a
// configuration or of the meter brings whatever those hold. GUI thread only.
class WorkingFolder
{
public:
    enum class Preparation { Ready, Refused, NotCreated };
    // How a working folder and a configuration root lie to each other, links resolved.
    enum class Nesting { Apart, FolderInsideRoot, RootInsideFolder };

    // The last name every working folder has.
    static QString folderName();
    // Empty when the path may serve as the working folder by its place: it is missing,
    // or an absolute path to a folder of the user's own (no link) named folderName().
    // Otherwise the reason it may not, for the log and the operator.
    static QString refusalReason(const QString& path);
    // A folder inside the root would be listed, copied and replaced as a configuration;
    // a root inside the folder would be emptied with it. The same path counts as the
    // folder inside the root.
    static Nesting nesting(const QString& folder, const QString& root);
    // Empty when the name may name a saved configuration; otherwise why not: the working
    // folder's name, in any case, is kept for the working folder.
    static QString configurationNameRefusal(const QString& name);
    // Makes a missing working folder, with its parents, for the user alone. Refused for a
    // path that is not absolute, a link, no folder or another user's folder. Sets made
    // when this call made the folder.
    static Preparation prepare(const QString& path, bool* made = nullptr);
    // Moves the folder aside, beside it, under a name that says it holds unsaved changes
    // and since when ("QOR-TMP unsaved 2026-12-17 10-42"), and returns its new path;
    // empty when it cannot be moved. Nothing removes a kept folder.
    static QString keepUnsaved(const QString& path, const QDateTime& when);
};
