// A WAV file on any bytes, read by WaveReader as the demonstration data threads read
// their files, with and without a divisor; every delivered sample is read.
#include "fuzzsupport.h"

#include "utility/wavereader.h"

#include <QFile>

namespace {

void readAll(const char* path, int divisor)
{
    const WaveReader reader(path, divisor);
    const short* samples = reader.getData();
    if (!samples)
        return;
    volatile int sum = 0;
    for (int i = 0; i < reader.getDataSize(); ++i)
        sum = sum + samples[i];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray path = QFile::encodeName(FuzzSupport::writeInput(QStringLiteral("../demowave/LP1_L.wav"), data, size));
    readAll(path.constData(), 1);
    readAll(path.constData(), 2);
    return 0;
}
