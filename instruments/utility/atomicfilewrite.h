#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path by bytes, whole or not at all: the bytes go unbuffered
// into a new file beside it, so a short write (disk full, file-size limit) shows at
// once, and that file is renamed over the old one only when every byte is written.
// On failure the old file is left as it was and a diagnostic line is printed.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);
