/*
 * Keeps a flash image in memory and serves it in blocks of 128 KiB, with a file as its store
 * between runs. init() has to come first, as blocks are refused until then. Writes change only the
 * memory and reach the file when release() is called. The envNand functions all work on one shared
 * instance.
 */
#include "nandsimulation.h"

#include "application/debug.h"
#include "utility/atomicfilewrite.h"
#include "utility/writablepath.h"

#include <QFile>

#include <cstdio>
#include <cstring>

NandSimulation::NandSimulation(const QString& fileName)
    : m_fileName(fileName)
{
}

NandSimulation& NandSimulation::instance()
{
    static NandSimulation nand;
    return nand;
}

// A file that cannot be created or read leaves the image all zero.
int NandSimulation::init()
{
    TRACE_FUNCTION();
    const QString path = writablePath(m_fileName);
    // An existing file is left as it is, so its content survives a restart.
    if (!QFile::exists(path)) {
        printf("creating NAND simulation file\n");
        if (!writeFileAtomically(path, QByteArray(ImageSize, '\0')))
            printf("NAND simulation file create error\n");
    }
    // The image gets its full size before the read, so a short file leaves zeros behind its data:
    // 131072 bytes fill the first of the eight blocks. A second init() drops writes that were not
    // released.
    m_image = QByteArray(ImageSize, '\0');
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const qint64 count = file.read(m_image.data(), ImageSize);
        if (count < 0)
            printf("NAND simulation file read error\n");
    }
    m_blockSize = BlockSize;
    return 0;
}

bool NandSimulation::isBlockInside(int offset) const
{
    // The sum is formed in 64 bits because a large offset would overflow an int. The last valid
    // offset is 917504, as 917504 + 131072 is exactly 1048576. Offsets need not be multiples of
    // the block size.
    if (m_blockSize == 0 || offset < 0 || qint64(offset) + BlockSize > m_image.size()) {
        printf("NAND simulation: block at offset %i outside the image\n", offset);
        return false;
    }
    return true;
}

int NandSimulation::readBlock(char* buffer, int offset) const
{
    TRACE_FUNCTION();
    if (!buffer || !isBlockInside(offset))
        return 0;
    std::memcpy(buffer, m_image.constData() + offset, BlockSize);
    return BlockSize;
}

int NandSimulation::writeBlock(const char* data, int offset)
{
    TRACE_FUNCTION();
    if (!data || !isBlockInside(offset))
        return 0;
    std::memcpy(m_image.data() + offset, data, BlockSize);
    return BlockSize;
}

// A failed write keeps the previous image file whole.
void NandSimulation::release()
{
    TRACE_FUNCTION();
    // Before init() the image is empty, and writing it would replace a good file with an empty
    // one.
    if (m_image.isEmpty())
        return;
    if (!writeFileAtomically(writablePath(m_fileName), m_image))
        printf("NAND simulation file write error\n");
}

int envNandInit()
{
    return NandSimulation::instance().init();
}

int envNandGetBlocksize()
{
    return NandSimulation::instance().blockSize();
}

int envNandReadBlock(char* buffer, int offset)
{
    return NandSimulation::instance().readBlock(buffer, offset);
}

int envNandWriteBlock(char* data, int offset)
{
    return NandSimulation::instance().writeBlock(data, offset);
}

void envNandRelease()
{
    NandSimulation::instance().release();
}
