#pragma once

#include <QString>
#include <QtGlobal>

// The firmware version text from a version-control keyword text ("$Name: tag $"):
// a tag release-fw-1-23 gives "OV5_1.23", an empty tag "OV5_0.00".
QString versionFromKeyword(const QString& keywordText);
QString getVersion();
// The boot environment's "ethaddr", empty when absent.
QString getMac();
// The 6-byte chip id as "%02x%02x-%02x%02x-%02x%02x".
QString getChipId();
// Wall-clock time in microseconds.
qint64 getMicroseconds();
// Monotonic clock in nanoseconds.
quint64 GetPIDTimeInNanoseconds();
// CPU-usage debug text; GUI thread only.
const char* getCpuUsage();
// screenRotate: quarter turns 0 to 3.
bool isHorizontalScreen(int screenRotate);
bool isVerticalScreen(int screenRotate);

// Kept out of the global namespace so that it can never replace the C library's
// setenv(3); it changes nothing and returns 0.
namespace quillon {
int setenv(const char* name, const char* value, int overwrite);
}
