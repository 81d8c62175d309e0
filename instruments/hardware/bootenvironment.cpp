/*
 * Holds a list of key=value entries that the device stores twice, and edits it in memory. init()
 * reads both copies, picks one by checksum and flag, and points m_data past its header; lookups
 * and edits then work on that block until save() writes it to both places. While m_data is null,
 * as after release(), they do nothing. Entries are packed one behind the other, each ended by a
 * NUL, and a further NUL closes the list. The free functions at the end forward to the single
 * instance.
 */
#include "bootenvironment.h"

#include "application/debug.h"
#include "hardware/hardwaredevice.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The copy avoids any alignment demand on the block; the CRC is in the processor's own byte order,
// as makeCopy() and save() write it.
quint32 storedCrc(const unsigned char* block)
{
    quint32 crc = 0;
    std::memcpy(&crc, block, sizeof crc);
    return crc;
}

// The checksum covers only the data behind the header, so the flag can change without making a
// copy invalid.
bool crcMatches(const unsigned char* block)
{
    const unsigned char* data = block + BootEnvironment::HeaderSize;
    return BootEnvironment::crc32(0, data, BootEnvironment::DataSize) == storedCrc(block);
}

// 1 or 2: which copy becomes active. The flag counts up and wraps from 255 to 0.
int chooseCopy(bool crcOk1, bool crcOk2, unsigned char flag1, unsigned char flag2)
{
    if (crcOk1 != crcOk2)
        return crcOk1 ? 1 : 2;
    if (!crcOk1)
        return 1;
    if (flag1 == 255 && flag2 == 0)
        return 2;
    if (flag2 == 255 && flag1 == 0)
        return 1;
    // Equal flags give copy one.
    return flag2 > flag1 ? 2 : 1;
}

} // namespace

BootEnvironment::~BootEnvironment() = default;

BootEnvironment& BootEnvironment::instance()
{
    static BootEnvironment environment;
    return environment;
}

// crc carries the result of the previous piece, starting from 0, so data checked in chunks gives
// the same result as one call.
quint32 BootEnvironment::crc32(quint32 crc, const unsigned char* data, size_t length)
{
    if (!data)
        return 0;
    return quint32(crc32_z(crc, data, length));
}

// The zeroed buffer supplies the padding, entries beyond DataSize are cut off, and the CRC goes in
// last because it is taken over the finished data.
QByteArray BootEnvironment::makeCopy(const QByteArray& entries, int flag)
{
    QByteArray copy(CopySize, '\0');
    std::memcpy(copy.data() + HeaderSize, entries.constData(),
                size_t(std::min<qsizetype>(entries.size(), DataSize)));
    copy[4] = char(flag);
    const quint32 crc =
        crc32(0, reinterpret_cast<const unsigned char*>(copy.constData()) + HeaderSize, size_t(DataSize));
    std::memcpy(copy.data(), &crc, sizeof crc);
    return copy;
}

bool BootEnvironment::read(int offset, unsigned char* block, int size)
{
    return HardwareDevice::current().readBootEnvironment(offset, block, size);
}

// Copy two is checked through a small buffer: the block holds copy one meanwhile.
bool BootEnvironment::checkCopy(int offset, bool& crcOk, unsigned char& flag)
{
    TRACE_FUNCTION();
    unsigned char chunk[4096];
    if (!read(offset, chunk, HeaderSize))
        return false;
    // Taken out now, because the loop reuses chunk for the data.
    const quint32 stored = storedCrc(chunk);
    flag = chunk[4];
    quint32 crc = 0;
    for (int done = 0; done < DataSize;) {
        const int size = std::min(int(sizeof chunk), DataSize - done);
        if (!read(offset + HeaderSize + done, chunk, size))
            return false;
        crc = crc32(crc, chunk, size_t(size));
        done += size;
    }
    crcOk = crc == stored;
    return true;
}

// Returns 0 when the environment is loaded, also if it already was, and -1 when a read fails. Bad
// checksums are no failure: if both are bad, copy one is used.
int BootEnvironment::init()
{
    TRACE_FUNCTION();
    if (isLoaded())
        return 0;
    m_validity = 0;
    if (!m_block)
        m_block = std::make_unique<unsigned char[]>(CopySize);
    unsigned char* block = m_block.get();
    bool crcOk2 = false;
    unsigned char flag2 = 0;
    const auto missing = [](int offset) {
        printf("boot environment: no copy at offset %i\n", offset);
        return -1;
    };
    if (!read(getEnvOffset(), block, CopySize))
        return missing(getEnvOffset());
    if (!checkCopy(getEnvOffsetRedund(), crcOk2, flag2))
        return missing(getEnvOffsetRedund());
    const int chosen = chooseCopy(crcMatches(block), crcOk2, block[4], flag2);
    // The block still holds copy one, so choosing copy two takes a second, full read over it.
    if (chosen == 2 && !read(getEnvOffsetRedund(), block, CopySize))
        return missing(getEnvOffsetRedund());
    m_validity = chosen;
    // Set only after the needed reads have succeeded, so a failed init() does not expose a
    // half-read block.
    m_data = block + HeaderSize;
    return 0;
}

// An entry without "=" or without its NUL before the limit is broken and ends
// every walk. The key ends at the first "=", the value at the entry's NUL.
bool BootEnvironment::entryAt(int position, int& keyLength, int& valueLength) const
{
    if (position > PositionLimit || m_data[position] == 0)
        return false;
    const unsigned char* entry = m_data + position;
    // The NUL may sit at PositionLimit itself, hence the + 1.
    const auto* nul = static_cast<const unsigned char*>(std::memchr(entry, 0, size_t(PositionLimit + 1 - position)));
    if (!nul)
        return false;
    const auto* equals = static_cast<const unsigned char*>(std::memchr(entry, '=', size_t(nul - entry)));
    if (!equals || equals == entry)
        return false;
    keyLength = int(equals - entry);
    valueLength = int(nul - equals) - 1;
    return true;
}

// Position of the key's entry, or -1; entryLength counts its NUL.
int BootEnvironment::find(const char* key, int& entryLength) const
{
    if (!m_data || !key)
        return -1;
    const size_t searched = std::strlen(key);
    int position = 0;
    int keyLength = 0;
    int valueLength = 0;
    while (entryAt(position, keyLength, valueLength)) {
        if (size_t(keyLength) == searched && std::memcmp(m_data + position, key, searched) == 0) {
            // The 2 stands for the "=" and the NUL: "a=bc" has lengths 1 and 2 and takes 5 bytes.
            entryLength = keyLength + valueLength + 2;
            return position;
        }
        position += keyLength + valueLength + 2;
    }
    return -1;
}

// Position of the closing NUL, or -1 when the list has none. With an entry given,
// the list is read as remove() would leave it: the bytes after the entry moved
// forward over it and the freed tail zero.
int BootEnvironment::end(int removedPosition, int removedLength) const
{
    const auto byteAt = [&](int p) -> unsigned char {
        if (p < removedPosition)
            return m_data[p];
        return p + removedLength < DataSize ? m_data[p + removedLength] : 0;
    };
    // A list holding just "a=1" has NULs at 3 and 4 and gives 4, where the next entry would start.
    // An empty list gives 1.
    for (int p = 0; p < PositionLimit; ++p) {
        if (byteAt(p) == 0 && byteAt(p + 1) == 0)
            return p + 1;
    }
    return -1;
}

char* BootEnvironment::get(const char* key)
{
    TRACE_FUNCTION();
    int entryLength = 0;
    const int position = find(key, entryLength);
    if (position < 0)
        return nullptr;
    // Points into the block, behind the key and its "=", so a later set() or remove() can change
    // or move the text.
    return reinterpret_cast<char*>(m_data + position + std::strlen(key) + 1);
}

// The bytes after the entry move forward over it; the freed tail is zeroed.
void BootEnvironment::remove(const char* key)
{
    TRACE_FUNCTION();
    int entryLength = 0;
    const int position = find(key, entryLength);
    if (position < 0)
        return;
    // The two ranges can overlap, which memcpy does not allow.
    std::memmove(m_data + position, m_data + position + entryLength, size_t(DataSize - position - entryLength));
    std::memset(m_data + DataSize - entryLength, 0, size_t(entryLength));
}

void BootEnvironment::set(const char* key, const char* value)
{
    TRACE_FUNCTION();
    if (!m_data)
        return;
    if (!key || !*key || std::strchr(key, '=') || !value) {
        printf("boot environment: invalid key %s\n", key ? key : "(null)");
        return;
    }
    // The room is measured as if the old entry were gone, before it goes, so that a
    // value that does not fit leaves the old one in place.
    int entryLength = 0;
    const int position = find(key, entryLength);
    const int last = position < 0 ? end() : end(position, entryLength);
    if (last < 0) {
        printf("boot environment: broken, %s not written\n", key);
        return;
    }
    const size_t keyLength = std::strlen(key);
    const size_t valueLength = std::strlen(value);
    // For an entry starting at last, this sum is the index of the new closing NUL; it may equal
    // PositionLimit but not pass it.
    if (size_t(last) + keyLength + valueLength + 2 > size_t(PositionLimit)) {
        printf("boot environment: no room for %s, old value kept\n", key);
        return;
    }
    // This shifts the block before key and value are copied, so neither may point into it, as a
    // result of get() does.
    remove(key);
    // An empty list reports 1 although its first entry belongs at 0; otherwise the new entry
    // overwrites the closing NUL.
    unsigned char* out = m_data + (last == 1 ? 0 : last);
    std::memcpy(out, key, keyLength);
    out[keyLength] = '=';
    std::memcpy(out + keyLength + 1, value, valueLength);
    out[keyLength + 1 + valueLength] = 0;
    out[keyLength + 2 + valueLength] = 0;
}

// The CRC is renewed first, so the written copies load as valid.
void BootEnvironment::save()
{
    TRACE_FUNCTION();
    if (!m_data)
        return;
    const quint32 crc = crc32(0, m_data, DataSize);
    std::memcpy(m_block.get(), &crc, sizeof crc);
    // The flag goes out as it was loaded, so both copies end up identical. Writing them in turn
    // leaves the second untouched if the first write is interrupted.
    HardwareDevice::current().writeBootEnvironment(getEnvOffset(), m_block.get(), CopySize);
    HardwareDevice::current().writeBootEnvironment(getEnvOffsetRedund(), m_block.get(), CopySize);
}

void BootEnvironment::print() const
{
    TRACE_FUNCTION();
    if (!m_data)
        return;
    int position = 0;
    int keyLength = 0;
    int valueLength = 0;
    while (entryAt(position, keyLength, valueLength)) {
        printf("%s\n", reinterpret_cast<const char*>(m_data + position));
        position += keyLength + valueLength + 2;
    }
}

void BootEnvironment::release()
{
    TRACE_FUNCTION();
    // The buffer stays allocated in m_block, and init() reuses it.
    m_data = nullptr;
}

int getEnvOffset()
{
    return BootEnvironment::CopyOneOffset;
}

int getEnvOffsetRedund()
{
    return BootEnvironment::CopyTwoOffset;
}

// Has to succeed before the other env functions have entries to work on.
int envInit()
{
    return BootEnvironment::instance().init();
}

char* envGet(const char* key)
{
    return BootEnvironment::instance().get(key);
}

void envSet(const char* key, const char* value)
{
    BootEnvironment::instance().set(key, value);
}

void envRemove(const char* key)
{
    BootEnvironment::instance().remove(key);
}

void envSave()
{
    BootEnvironment::instance().save();
}

void envPrint()
{
    BootEnvironment::instance().print();
}

// Changes not written by envSave() before this call do not reach the device.
void envRelease()
{
    BootEnvironment::instance().release();
}
