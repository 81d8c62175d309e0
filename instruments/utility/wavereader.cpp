/*
 * Walks the chunks of a RIFF/WAVE file and keeps one 16-bit sample per frame, that of the first
 * channel. The constructor runs read() once, which checks the header, takes the frame layout from
 * the format chunk and then fills the samples from the data chunk, so the format has to come first
 * in the file. Samples, counts and the loaded flag stay fixed afterwards, until the destructor
 * frees the buffer. Failures are reported through qDebug and leave the loaded flag false.
 */
#include "wavereader.h"

#include "application/debug.h"

#include <QDebug>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Zeroed samples that stay in place when the file can't be opened, with a size and count of 0.
constexpr int InitialSamples = 256;
constexpr int SpareSamples = 10000;
// The fields used end at byte 14, so 16 bytes cover them; what a longer chunk holds is skipped.
constexpr int FormatChunkMinimum = 16;
// Keeps the sample count, its rounding and the spare samples within an int.
constexpr long long MaxFrames = 0x7fff0000LL - SpareSamples;

// Closes the file on every way out of the reader.
struct FileCloser
{
    FILE* file;
    ~FileCloser()
    {
        if (file)
            std::fclose(file);
    }
};

// Bytes from the current position to the end of the file.
long long bytesLeft(FILE* file)
{
    // The position is put back afterwards, so that the caller can go on reading; a failed query
    // counts as nothing left.
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    return end > position ? end - position : 0;
}

short* allocateSamples(long long count)
{
    // The parentheses zero the samples, so those beyond the ones read from the file are silence.
    short* samples = new (std::nothrow) short[size_t(count)]();
    if (!samples)
        qDebug("out of memory error");
    return samples;
}

short firstSample(const unsigned char* frame, int bytesPerSample)
{
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    if (bytesPerSample == 1)
        return short((int(frame[0]) - 128) * 256);
    if (bytesPerSample == 2)
        return short(uint16(const_cast<unsigned char*>(frame), 0));
    return 0;
}

} // namespace

// The low byte comes first: 0x10, 0x27 gives 0x2710, which is 10000.
unsigned int uint16(unsigned char* buffer, int offset)
{
    return unsigned(buffer[offset]) | (unsigned(buffer[offset + 1]) << 8);
}

unsigned int uint32(unsigned char* buffer, int offset)
{
    return uint16(buffer, offset) | (uint16(buffer, offset + 2) << 16);
}

WaveReader::WaveReader(const char* path, int divisor)
{
    TRACE_FUNCTION();
    read(path, divisor);
}

WaveReader::~WaveReader()
{
    TRACE_FUNCTION();
    delete[] m_data;
}

void WaveReader::read(const char* path, int divisor)
{
    TRACE_FUNCTION();
    m_data = allocateSamples(InitialSamples);
    FileCloser closer { path ? std::fopen(path, "rb") : nullptr };
    FILE* file = closer.file;
    if (!file) {
        qDebug("error reading wave file %s", path);
        return;
    }
    // From here a failure leaves no buffer at all, unlike a file that did not open.
    delete[] m_data;
    m_data = nullptr;

    unsigned char header[12];
    if (std::fread(header, 1, sizeof(header), file) < sizeof(header)) {
        qDebug("error reading header of wave file %s", path);
        return;
    }
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
        qDebug("no wave file format: %s", path);
        return;
    }

    bool haveFormat = false;
    long long dataLength = 0;
    // A pass consumes at least the 8 header bytes, so a file without a data chunk ends the loop
    // with a short read at the latest.
    for (;;) {
        unsigned char chunk[8];
        const size_t got = std::fread(chunk, 1, sizeof(chunk), file);
        if (got < sizeof(chunk)) {
            qDebug("error reading chunk of wave file %s, result: %i", path, int(got));
            return;
        }
        const long long length = uint32(chunk, 4);
        // Chunks are padded to an even length; the pad byte is not counted.
        const long long padded = length + (length & 1);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < FormatChunkMinimum || length > bytesLeft(file)) {
                qDebug("error reading format tag of wave file %s", path);
                return;
            }
            unsigned char format[FormatChunkMinimum];
            // Moves on to the next chunk: for a length of 18, 2 more bytes are skipped after the
            // 16 read.
            if (std::fread(format, 1, sizeof(format), file) < sizeof(format)
                || std::fseek(file, long(padded - FormatChunkMinimum), SEEK_CUR) != 0) {
                qDebug("error reading format tag of wave file %s", path);
                return;
            }
            m_formatTag = int(uint16(format, 0));
            if (m_formatTag != 1) {
                qDebug("only RAW format is supported, file: %s", path);
                return;
            }
            m_channels = int(uint16(format, 2));
            m_sampleRate = int(uint32(format, 4));
            m_bytesPerSecond = int(uint32(format, 8));
            m_blockAlign = int(uint16(format, 12));
            // Every frame needs at least one byte per channel, or nothing can be divided by them.
            if (m_channels == 0 || m_blockAlign < m_channels) {
                qDebug("only RAW format is supported, file: %s", path);
                return;
            }
            qDebug("channels: %i", m_channels);
            qDebug("frequency: %i", m_sampleRate);
            qDebug("bytes per second: : %i", m_bytesPerSecond);
            qDebug("bytes per channel sample: %i", m_blockAlign / m_channels);
            haveFormat = true;
            continue;
        }
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                qDebug("error reading format tag of wave file %s", path);
                return;
            }
            dataLength = length;
            break;
        }
        // Unlike the data chunk, which is cut to what is there, a skipped chunk must lie wholly
        // within the file.
        if (padded > bytesLeft(file)) {
            qDebug("error reading chunk of wave file %s, result: %i", path, 0);
            return;
        }
        std::fseek(file, long(padded), SEEK_CUR);
    }

    // A stated length beyond the end of the file (streamed files) counts only
    // what is there; a trailing partial frame still yields a sample.
    const long long available = std::min(dataLength, bytesLeft(file));
    // Rounds up: 10 bytes in frames of 4 make 3 frames.
    const long long frames = (available + m_blockAlign - 1) / m_blockAlign;
    if (frames > MaxFrames) {
        qDebug("out of memory error");
        return;
    }
    if (divisor < 1)
        divisor = 1;
    // Rounds up to a multiple of 512, adding a whole block when it already is one: 1000 frames
    // give 1024, and 1024 give 1536. A divisor of 2 then turns 1024 into 512.
    m_dataSize = int(((frames + 512) / 512 * 512) / divisor);
    m_data = allocateSamples(m_dataSize + SpareSamples);
    if (!m_data) {
        m_dataSize = 0;
        return;
    }

    const int bytesPerSample = m_blockAlign / m_channels;
    unsigned char* frame = new unsigned char[size_t(m_blockAlign)];
    long long remaining = available;
    // Reads consecutive frames, so a divisor keeps the beginning of the data, not every d-th
    // frame: of 1000 frames with a divisor of 2, the first 512. With a divisor of 1 the size
    // exceeds the frame count and the data ends first.
    while (m_dataCount < m_dataSize && remaining > 0) {
        // Bytes missing from a partial last frame count as zero instead of keeping those of the
        // frame before.
        std::memset(frame, 0, size_t(m_blockAlign));
        const size_t want = size_t(std::min<long long>(m_blockAlign, remaining));
        const size_t got = std::fread(frame, 1, want, file);
        if (got == 0)
            break;
        remaining -= static_cast<long long>(got);
        m_data[m_dataCount++] = firstSample(frame, bytesPerSample);
    }
    delete[] frame;
    // Set even when the data chunk was empty; the count is then 0.
    m_loaded = true;
}
