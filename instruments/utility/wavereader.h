#pragma once

// Little-endian numbers from a byte buffer.
unsigned int uint16(unsigned char* buffer, int offset);
unsigned int uint32(unsigned char* buffer, int offset);

// Loads an uncompressed PCM RIFF/WAVE file in its constructor, keeping the
// first channel as 16-bit samples. With a divisor d only about one d-th of
// the file's frames are kept.
class WaveReader
{
public:
    WaveReader(const char* path, int divisor);
    ~WaveReader();
    WaveReader(const WaveReader&) = delete;
    WaveReader& operator=(const WaveReader&) = delete;

    short* getData() const { return m_data; }
    int getDataSize() const { return m_dataSize; }
    int getDataCount() const { return m_dataCount; }
    bool isLoaded() const { return m_loaded; }

private:
    void read(const char* path, int divisor);

    int m_formatTag = 0;
    int m_channels = 0;
    int m_sampleRate = 0;
    int m_bytesPerSecond = 0;
    int m_blockAlign = 0;
    short* m_data = nullptr;
    int m_dataSize = 0;
    int m_dataCount = 0;
    bool m_loaded = false;
};
