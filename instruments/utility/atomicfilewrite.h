#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path by bytes, whole or not at all: the bytes go unbuffered
// into a new file beside it, so a short write (disk full, file-size limit) shows at
// once, and that file is renamed over the old one only when every byte is written.
// A link at path is replaced by the new file, its target left as it is; an old file
// keeps its rights. Missing folders are not made. On failure the old file is left as
// it was, a diagnostic line is printed and reason, when given, receives the system's
// reason ("No space left on device").
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// writeFileAtomically for the files of a configuration (presets, global settings): a
// failed write is also kept, path and reason, until the host takes it, and a write that
// succeeded is noted among the configuration's changes.
bool writeConfigurationFile(const QString& path, const QByteArray& bytes);
// Takes the oldest failed configuration write kept; false when none is left.
bool takeFailedConfigurationWrite(QString* path, QString* reason);
