#pragma once

#include <QString>

// The family of a face shipped in the resource tree (fontFile relative to the working
// folder, see resourceFilePath), registered with Qt once per file. When the file is
// not there, the installed family of that name; empty, with a warning, when neither is.
// Any thread may call.
QString resourceFontFamily(const char* fontFile, const char* installedFamily);
