#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every harness shares: a quiet process that works in a temporary folder.
namespace FuzzSupport {

// Sets the process up once, from LLVMFuzzerInitialize: the parsers' debug and
// warning lines are dropped (a fatal message still ends the run as a crash),
// QStandardPaths is in test mode, a QCoreApplication exists unless withoutApplication,
// and the working directory is "fs/work" in a temporary folder laid out like the
// meter's file system, for the life of the process. Nothing is written outside it.
void start(int* argc, char*** argv, bool withoutApplication = false);

// The temporary folder's configuration root, empty unless a harness writes there.
QString configurationPath();

// The running meter the loaders expect, once per process: the shipped scale files in
// "../scale", the item tables, the global settings registered, their file and the
// preset folders in the configuration root, the preset manager's prototypes and the
// board set.
void setUpMeter();

QByteArray bytes(const uint8_t* data, size_t size);

// Writes the input to a path relative to the working directory, creating its folder,
// and returns the absolute path.
QString writeInput(const QString& relativePath, const uint8_t* data, size_t size);

} // namespace FuzzSupport
