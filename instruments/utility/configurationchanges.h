#pragma once

#include <QByteArray>
#include <QString>

// Every change the program makes to a file of a configuration (written, moved, removed),
// with the file's fingerprint just after the change, kept until the host takes it: the
// configurator keeps the record of its working copy from them. On the meter no host
// takes them, so only the newest ones wait; the host learns that older ones were dropped.
// Any thread may note a change.

// The file at the path changed; its fingerprint is taken now.
void noteConfigurationFileChange(const QString& path);
// The bytes were just written to the path whole.
void noteConfigurationFileWritten(const QString& path, const QByteArray& bytes);
// Takes the oldest change: the path, the fingerprint the file had just after it (empty
// when it was removed or is no plain file) and when it changed, in nanoseconds of the
// steady clock, which every copy of the program in one process shares. An empty path
// stands for changes dropped unseen. False when none is left.
bool takeConfigurationFileChange(QString* path, QByteArray* fingerprint, qint64* changedAtNs);
