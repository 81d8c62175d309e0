#pragma once

#include "application/loudnessset.h"

#include <QList>
#include <QString>

namespace TestSupport {

// count records a tenth of a second apart from a fixed time on: the first starts a
// measurement, the short-term loudness steps down from -23 LUFS over ten records.
QList<LoudnessSet> loudnessRecords(int count);

// A log file at path as the log writer makes it, for the group, holding the records;
// false with the driver's error printed when it cannot be written.
bool writeLoudnessLog(const QString& path, const QString& groupName, const QList<LoudnessSet>& records);

} // namespace TestSupport
