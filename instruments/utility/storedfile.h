#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Files read back from where they are stored: the configuration root, the working
// folder, the meter's volume and imports. Such a file is read only when it is a regular
// file (links followed) within the bound of its kind; a named pipe, a device or an
// oversized file is refused with one diagnostic line, never waited on or read without
// end. No shared state: any thread may read.
enum class StoredFileKind { Settings, Preset, Picture };

enum class StoredRead {
    Read,
    // Nothing of that name, or the system would not open or read it.
    Unopened,
    // There, but not a regular file within the bound of its kind.
    Refused
};

// The largest file of the kind that is read, in bytes.
qint64 storedFileBound(StoredFileKind kind);
// The kind a file's name gives: pictures by their suffix, "global.xml" as settings, any
// other file as a preset.
StoredFileKind storedFileKindOf(const QString& path);

// The whole file; empty unless outcome (when given) says Read.
QByteArray readStoredFile(const QString& path, StoredFileKind kind, StoredRead* outcome = nullptr);
// What the entry at path is when it is there but no regular file (links followed): "a
// named pipe", "a device", "a folder", "a socket"; empty for a regular file or nothing
// there. Looks without opening, so that a caller about to open the file through another
// reader (a database driver) can refuse what would make it wait.
QString nonRegularKindOf(const QString& path);
// A picture read through readStoredFile; null when it is not read or does not decode.
QImage readStoredImage(const QString& path, StoredRead* outcome = nullptr);

// What tells whether a stored file changed: its size and two hashes of its bytes, which
// the configurator keeps of its working copy and of a saved configuration. Not proof
// against a deliberate forgery; equal within one run of the program only.
QByteArray fingerprintOfBytes(const QByteArray& bytes);
// The fingerprint of a plain file, the path itself never followed when it is a link;
// empty for anything else (a link, a pipe, a folder, a file that can't be read or is
// larger than any stored file may be).
QByteArray storedFileFingerprint(const QString& path);
