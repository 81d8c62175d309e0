#pragma once

#include <QByteArray>
#include <QString>

// A 1 MiB NAND device in memory, mirrored in a file in the working folder; a
// block storage the boot environment can live on. GUI thread only.
class NandSimulation
{
public:
    static constexpr int ImageSize = 1048576;
    static constexpr int BlockSize = 131072;

    explicit NandSimulation(const QString& fileName = QStringLiteral("nandsimulation.bin"));

    // The process-wide device behind the envNand* functions.
    static NandSimulation& instance();

    // Opens or creates the file and reads it into memory; always 0.
    int init();
    // BlockSize once initialised, 0 before.
    int blockSize() const { return m_blockSize; }
    // Both copy one block at a byte offset and return the block size, or 0 when
    // the block does not lie inside the image.
    int readBlock(char* buffer, int offset) const;
    int writeBlock(const char* data, int offset);
    // Writes the whole image back to the file.
    void release();

private:
    bool isBlockInside(int offset) const;

    QString m_fileName;
    QByteArray m_image;
    int m_blockSize = 0;
};

int envNandInit();
int envNandGetBlocksize();
int envNandReadBlock(char* buffer, int offset);
int envNandWriteBlock(char* data, int offset);
void envNandRelease();
