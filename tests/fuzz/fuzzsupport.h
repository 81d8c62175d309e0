#pragma once

#include "hardware/bootenvironment.h"
#include "hardware/hardwaredevice.h"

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

// The storage of the boot environment's two copies (copy one at offset 0, copy two at
// CopySize), as the meter's flash holds them.
class BootStorageDevice : public HardwareDevice
{
public:
    static constexpr int StorageSize = 2 * BootEnvironment::CopySize;

    // The storage holds the bytes, and zero bytes after them, as a fresh flash does.
    void fill(const uint8_t* data, size_t size);
    const QByteArray& storage() const { return m_storage; }

    bool readBootEnvironment(int offset, unsigned char* block, int size) override;
    void writeBootEnvironment(int offset, const unsigned char* block, int size) override;

private:
    QByteArray m_storage = QByteArray(StorageSize, '\0');
};

// The running meter the loaders expect, once per process: the shipped scale files in
// "../scale", the item tables, a boot environment loaded from its storage, the global
// settings registered, their file and the preset folders in the configuration root,
// the preset manager's prototypes and the board set.
void setUpMeter();

QByteArray bytes(const uint8_t* data, size_t size);

// Writes the input to a path relative to the working directory, creating its folder,
// and returns the absolute path.
QString writeInput(const QString& relativePath, const uint8_t* data, size_t size);
QString writeInput(const QString& relativePath, const QByteArray& bytes);

} // namespace FuzzSupport
