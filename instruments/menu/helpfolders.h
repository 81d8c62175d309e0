#pragma once

#include <QString>
#include <QStringList>

// The folders the help page looks in, absolute, each ending in "help/": the internal
// language folder beside the application, its OEM overlay and, on a USB stick, the
// stick's plain and OEM folders. The language is the "Language" setting; there is no
// fall-back to another language. GUI thread only.
QString getInternalHelpPath();
QString getInternalOemHelpPath();
QString getUsbHelpPath();
QString getUsbOemHelpPath();

// Where the help page looks, in order: with help debugging on and a stick mounted the
// stick's OEM and plain folders only, otherwise the internal OEM and plain folders.
QStringList helpSearchPaths();

// Leaves an empty help file of that relative name, for the help author to fill, in the
// writable counterpart of the internal language folder, with the folders it needs. Only
// a name of letters, digits, "_", "-", "." and "/" without ".." is taken; false for any
// other name and when the file could not be made.
bool createEmptyFile(const QString& name);
