#pragma once

#include <QByteArray>
#include <QString>

// The text of a file the plug-in reads back (settings, presets, exports): UTF-8 with
// a leading byte-order mark dropped; bytes that are not valid UTF-8 make the whole
// file read as Latin-1, as older files were written.
QString decodeFileText(QByteArray bytes);
