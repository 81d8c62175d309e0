#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <memory>

constexpr int BootEnvironmentCopySize = 131072;

// The boot loader's environment: key=value text entries, each ended by a NUL,
// the list ended by an extra NUL, kept in two copies of one 128 KiB block. A
// copy is a CRC-32 of its data area, a flag byte that tells the newer copy, and
// the data area. Used from the GUI thread only; it has no lock.
class BootEnvironment
{
public:
    static constexpr int CopySize = BootEnvironmentCopySize;
    static constexpr int HeaderSize = 5;
    static constexpr int DataSize = CopySize - HeaderSize;
    // Every walk over the data area stops here.
    static constexpr int PositionLimit = 0x1FFFA;
    static constexpr int CopyOneOffset = 0;
    static constexpr int CopyTwoOffset = CopySize;

    BootEnvironment() = default;
    ~BootEnvironment();
    BootEnvironment(const BootEnvironment&) = delete;
    BootEnvironment& operator=(const BootEnvironment&) = delete;

    // The process-wide store behind the env* functions.
    static BootEnvironment& instance();

    // IEEE 802.3 CRC-32, chained like zlib's crc32 (start with 0).
    static quint32 crc32(quint32 crc, const unsigned char* data, size_t length);
    // One stored copy: the entries, each ended by a NUL and the list by another, cut to
    // the data area, under the flag byte and the CRC of the data area.
    static QByteArray makeCopy(const QByteArray& entries, int flag);

    // 0 when ready (also when already loaded), -1 when a copy cannot be read.
    int init();
    // The value inside the data area, or null when not loaded or absent.
    char* get(const char* key);
    // Replaces the key's entry by one at the end of the list. A value that does not
    // fit is refused and the old entry stays.
    void set(const char* key, const char* value);
    void remove(const char* key);
    // Writes the active copy, with a fresh CRC, to both storage places.
    void save();
    void print() const;
    // Forgets the loaded environment; the next init reads the storage again.
    void release();

    // 0 not valid, 1 copy one active, 2 copy two active.
    int validity() const { return m_validity; }
    bool isLoaded() const { return m_data != nullptr; }

private:
    bool read(int offset, unsigned char* block, int size);
    // Reads the copy at offset for its CRC and flag only; false when it cannot be read.
    bool checkCopy(int offset, bool& crcOk, unsigned char& flag);
    bool entryAt(int position, int& keyLength, int& valueLength) const;
    int find(const char* key, int& entryLength) const;
    int end(int removedPosition = DataSize, int removedLength = 0) const;

    // The active copy, allocated by the first init and kept until destruction.
    std::unique_ptr<unsigned char[]> m_block;
    unsigned char* m_data = nullptr;
    int m_validity = 0;
};

int getEnvOffset();
int getEnvOffsetRedund();

int envInit();
char* envGet(const char* key);
void envSet(const char* key, const char* value);
void envRemove(const char* key);
void envSave();
void envPrint();
void envRelease();
