/*
 * Tests WaveReader, which loads a wave file as 16-bit samples of one channel, given a path and a
 * divisor for how much to keep. Well-formed files come from sox, which converts raw samples the
 * tests supply; malformed ones are put together byte by byte with the chunk helpers. The tests
 * then compare the load state, the reported sizes and the samples, including the silence after
 * them. For files that cannot be read they also expect the exact debug message.
 */
#include "utility/wavereader.h"

#include "testregistry.h"
#include "testsupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

const char* const SoxProgram = "/usr/bin/sox";

QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    // The cast keeps the low 16 bits, so negative samples come out in two's complement: -2000
    // becomes 0xF830, stored as the bytes 30 F8.
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

// The stated length is separate from the payload so that a test can write a header that does not
// match its content.
QByteArray chunk(const char* id, const QByteArray& payload, quint32 statedLength)
{
    QByteArray bytes = QByteArray(id, 4) + le32(statedLength) + payload;
    // RIFF chunks are padded to an even size. Five payload bytes give a chunk of 8 + 5 + 1 = 14
    // bytes with a stated length of 5.
    if (payload.size() % 2)
        bytes += '\0';
    return bytes;
}

QByteArray chunk(const char* id, const QByteArray& payload)
{
    return chunk(id, payload, quint32(payload.size()));
}

QByteArray fmtPayload(int tag, int channels, int blockAlign, int bits)
{
    // The fields add up to the 16 bytes of a plain PCM format chunk. The rate is fixed at 8000,
    // and the bytes per second follow from it and the block align.
    return le16(tag) + le16(channels) + le32(8000) + le32(quint32(8000 * blockAlign)) + le16(blockAlign) + le16(bits);
}

QByteArray riff(const QByteArray& chunks)
{
    // The RIFF length covers what follows it: 4 bytes for "WAVE" plus the chunks, so 4 for a file
    // without chunks.
    return QByteArray("RIFF") + le32(quint32(4 + chunks.size())) + QByteArray("WAVE") + chunks;
}

QByteArray samples16(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes += le16(v);
    return bytes;
}

// Inserts a chunk in front of the "data" chunk of a complete file.
QByteArray withChunkBeforeData(QByteArray file, const QByteArray& extra)
{
    // Takes the first "data" in the file, so those four bytes must not occur earlier, in a header
    // or another chunk.
    const int dataAt = int(file.indexOf("data"));
    file.insert(dataAt, extra);
    // Must be worked out after the insertion. The 8 bytes left out are the "RIFF" tag and the
    // length field itself.
    const QByteArray size = le32(quint32(file.size() - 8));
    file.replace(4, 4, size);
    return file;
}

} // namespace

class TestWaveReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsSoxFiles_data();
    void readsSoxFiles();
    void divisorKeepsPartOfFile_data();
    void divisorKeepsPartOfFile();
    void skipsOtherChunks_data();
    void skipsOtherChunks();
    void refusesMalformedFiles_data();
    void refusesMalformedFiles();
    void missingFileKeepsSilence();
    void lengthBeyondFileIsBounded();

private:
    QString soxFile(const QString& name, const QStringList& format, const QByteArray& raw);
    QString writeBytes(const QString& name, const QByteArray& bytes);
    // Shared by the tests, which reuse file names such as "extra.wav" and "bad.wav"; a later row
    // overwrites the file of an earlier one. The folder goes away with the test object.
    QTemporaryDir m_temp;
};

void TestWaveReader::initTestCase()
{
    QVERIFY(m_temp.isValid());
    QVERIFY2(QFile::exists(QString::fromLatin1(SoxProgram)), "sox is needed to make the wave fixtures");
}

QString TestWaveReader::writeBytes(const QString& name, const QByteArray& bytes)
{
    const QString path = m_temp.filePath(name);
    if (!TestSupport::writeFile(path, bytes))
        return QString();
    return path;
}

// Converts raw little-endian samples to a wave file with sox.
QString TestWaveReader::soxFile(const QString& name, const QStringList& format, const QByteArray& raw)
{
    const QString rawPath = writeBytes(name + QStringLiteral(".raw"), raw);
    const QString wavePath = m_temp.filePath(name + QStringLiteral(".wav"));
    // Raw input has no header, so sox must be told its type, rate and sample format. These options
    // apply to the next file named, so they have to stand before rawPath.
    QStringList arguments { QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-r"), QStringLiteral("8000") };
    arguments << format << rawPath << wavePath;
    // A program that cannot start or crashes gives a negative result, so this test covers those
    // cases as well as an error exit from sox.
    if (QProcess::execute(QString::fromLatin1(SoxProgram), arguments) != 0)
        return QString();
    return wavePath;
}

void TestWaveReader::readsSoxFiles_data()
{
    QTest::addColumn<QStringList>("format");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QList<int>>("samples");
    const QStringList unsigned8 { "-e", "unsigned", "-b", "8" };
    const QStringList signed16 { "-e", "signed", "-b", "16", "-L" };
    // Unsigned 8-bit samples have their middle at 128 and are scaled by 256: 0 gives (0 - 128) *
    // 256 = -32768, 128 gives 0 and 255 gives 32512. The explicit length is needed because the
    // bytes include a zero.
    QTest::newRow("8-bit mono") << (unsigned8 + QStringList { "-c", "1" }) << QByteArray("\x00\x80\xff", 3)
                                << QList<int> { -32768, 0, 32512 };
    // Only the first channel is kept. The frames are (00, ff), (ff, 00) and (80, 01), so 00, ff
    // and 80 remain.
    QTest::newRow("8-bit stereo") << (unsigned8 + QStringList { "-c", "2" }) << QByteArray("\x00\xff\xff\x00\x80\x01", 6)
                                  << QList<int> { -32768, 32512, 0 };
    QTest::newRow("16-bit mono") << (signed16 + QStringList { "-c", "1" }) << samples16({ 1000, -2000, 32767, -32768 })
                                 << QList<int> { 1000, -2000, 32767, -32768 };
    QTest::newRow("16-bit stereo") << (signed16 + QStringList { "-c", "2" })
                                   << samples16({ 1000, -1, -2000, -2, 32767, -3, -32768, -4 })
                                   << QList<int> { 1000, -2000, 32767, -32768 };
}

void TestWaveReader::readsSoxFiles()
{
    QFETCH(QStringList, format);
    QFETCH(QByteArray, raw);
    QFETCH(QList<int>, samples);
    // The row name doubles as the file name, with its spaces replaced.
    const QString path = soxFile(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')), format, raw);
    QVERIFY(!path.isEmpty());
    WaveReader reader(QFile::encodeName(path).constData(), 1);
    QVERIFY(reader.isLoaded());
    // The size is that of the padded buffer, not the number of samples: even 3 or 4 samples report
    // 512, and getDataCount() gives the real number.
    QCOMPARE(reader.getDataSize(), 512);
    QCOMPARE(reader.getDataCount(), int(samples.size()));
    QVERIFY(reader.getData());
    for (int i = 0; i < samples.size(); ++i)
        QCOMPARE(int(reader.getData()[i]), samples.at(i));
    // Silence after the samples, through the spare samples.
    for (int i = int(samples.size()); i < reader.getDataSize() + 10000; ++i)
        QCOMPARE(int(reader.getData()[i]), 0);
}

void TestWaveReader::divisorKeepsPartOfFile_data()
{
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("dataCount");
    QTest::newRow("all") << 1 << 1024 << 1000;
    // The divisor applies to the padded size, not to the count: 1024 / 2 = 512, and all 512 places
    // hold samples from the file.
    QTest::newRow("half") << 2 << 512 << 512;
    // A divisor of 0 acts like 1 and must not lead to a division by zero.
    QTest::newRow("no divisor") << 0 << 1024 << 1000;
}

void TestWaveReader::divisorKeepsPartOfFile()
{
    QFETCH(int, divisor);
    QFETCH(int, dataSize);
    QFETCH(int, dataCount);
    QByteArray raw;
    // The values rise from -3000 to 3993, so they fit 16 bits and no two are equal; a shifted
    // sample would be noticed.
    for (int i = 0; i < 1000; ++i)
        raw += le16(i * 7 - 3000);
    const QString path = soxFile(QStringLiteral("thousand"), { "-e", "signed", "-b", "16", "-L", "-c", "1" }, raw);
    QVERIFY(!path.isEmpty());
    WaveReader reader(QFile::encodeName(path).constData(), divisor);
    QVERIFY(reader.isLoaded());
    QCOMPARE(reader.getDataSize(), dataSize);
    QCOMPARE(reader.getDataCount(), dataCount);
    // The last kept sample shows that nothing was skipped: 3993 for a count of 1000, 577 for 512.
    QCOMPARE(int(reader.getData()[dataCount - 1]), (dataCount - 1) * 7 - 3000);
    for (int i = dataCount; i < dataSize; ++i)
        QCOMPARE(int(reader.getData()[i]), 0);
}

void TestWaveReader::skipsOtherChunks_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("afterData");
    QTest::newRow("even LIST before data") << chunk("LIST", QByteArray("INFOICMT\x04\0\0\0abc\0", 16)) << false;
    // An odd length is followed by a pad byte that the length does not count.
    QTest::newRow("odd LIST before data") << chunk("LIST", QByteArray("INFOx")) << false;
    QTest::newRow("odd LIST after data") << chunk("LIST", QByteArray("INFOx")) << true;
}

void TestWaveReader::skipsOtherChunks()
{
    QFETCH(QByteArray, extra);
    QFETCH(bool, afterData);
    const QString path = soxFile(QStringLiteral("plain"), { "-e", "signed", "-b", "16", "-L", "-c", "1" },
                                 samples16({ 11, -22, 33 }));
    QVERIFY(!path.isEmpty());
    QByteArray file = TestSupport::readFile(path);
    // Appending leaves the RIFF length as sox wrote it, while insertion before "data" updates it.
    file = afterData ? file + extra : withChunkBeforeData(file, extra);
    WaveReader reader(QFile::encodeName(writeBytes(QStringLiteral("extra.wav"), file)).constData(), 1);
    QVERIFY(reader.isLoaded());
    QCOMPARE(reader.getDataCount(), 3);
    QCOMPARE(int(reader.getData()[0]), 11);
    QCOMPARE(int(reader.getData()[1]), -22);
    QCOMPARE(int(reader.getData()[2]), 33);
    // Bytes of the extra chunk taken for samples would show up here, just after the third one.
    QCOMPARE(int(reader.getData()[3]), 0);
}

void TestWaveReader::refusesMalformedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // A valid mono 16-bit format: 2 bytes per frame. Rows about other faults use it so that the
    // format is not what gets them refused.
    const QByteArray pcm = chunk("fmt ", fmtPayload(1, 1, 2, 16));
    const QByteArray data = chunk("data", samples16({ 1, 2 }));
    QTest::newRow("short header") << QByteArray("RIFF\0\0", 6) << "error reading header of wave file %1";
    QTest::newRow("not RIFF") << QByteArray("RIFX\0\0\0\0WAVE") + pcm + data << "no wave file format: %1";
    QTest::newRow("not WAVE") << QByteArray("RIFF\0\0\0\0AVI ") + pcm + data << "no wave file format: %1";
    QTest::newRow("no chunk") << riff(QByteArray()) << "error reading chunk of wave file %1, result: 0";
    // A chunk header takes 8 bytes. The message reports how many were read: 6 here, and 0 where
    // the file ends cleanly between chunks.
    QTest::newRow("short chunk header") << riff(QByteArray("fmt \x10\0", 6)) << "error reading chunk of wave file %1, result: 6";
    QTest::newRow("no data chunk") << riff(pcm) << "error reading chunk of wave file %1, result: 0";
    QTest::newRow("not PCM") << riff(chunk("fmt ", fmtPayload(3, 1, 4, 32)) + data) << "only RAW format is supported, file: %1";
    QTest::newRow("no channels") << riff(chunk("fmt ", fmtPayload(1, 0, 2, 16)) + data) << "only RAW format is supported, file: %1";
    QTest::newRow("block align 0") << riff(chunk("fmt ", fmtPayload(1, 1, 0, 16)) + data) << "only RAW format is supported, file: %1";
    // Two channels in a 1-byte frame leave less than one byte per channel; in whole numbers, 1 / 2
    // is 0.
    QTest::newRow("block align below channels") << riff(chunk("fmt ", fmtPayload(1, 2, 1, 8)) + data)
                                                << "only RAW format is supported, file: %1";
    // Samples cannot be interpreted before the format is known, so the order of the two chunks
    // matters.
    QTest::newRow("data before fmt") << riff(data + pcm) << "error reading format tag of wave file %1";
    // Cutting 16 bytes to 14 removes the bits per sample, the last field.
    QTest::newRow("short fmt") << riff(chunk("fmt ", fmtPayload(1, 1, 2, 16).left(14)) + data)
                               << "error reading format tag of wave file %1";
    QTest::newRow("fmt beyond file") << riff(chunk("fmt ", fmtPayload(1, 1, 2, 16), 100000))
                                     << "error reading format tag of wave file %1";
    // As a signed 32-bit number this length would be -16 and a skip would go backwards. The
    // expected 0 means that the skip ends beyond the file, so the data chunk after it is not
    // found.
    QTest::newRow("chunk beyond file") << riff(pcm + chunk("LIST", QByteArray("INFO"), 0xfffffff0u) + data)
                                       << "error reading chunk of wave file %1, result: 0";
}

void TestWaveReader::refusesMalformedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = writeBytes(QStringLiteral("bad.wav"), bytes);
    // Has to be set up before the reader is built, since the constructor does the loading. The
    // test also fails if this exact message never comes.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message.arg(path)));
    WaveReader reader(QFile::encodeName(path).constData(), 1);
    QVERIFY(!reader.isLoaded());
    QVERIFY(!reader.getData());
    QCOMPARE(reader.getDataSize(), 0);
}

void TestWaveReader::missingFileKeepsSilence()
{
    const QString path = m_temp.filePath(QStringLiteral("missing.wav"));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("error reading wave file %1").arg(path)));
    WaveReader reader(QFile::encodeName(path).constData(), 1);
    QVERIFY(!reader.isLoaded());
    // Unlike a malformed file, which leaves no buffer, a file that cannot be opened still gives
    // silence to play, at least 256 samples of it.
    QVERIFY(reader.getData());
    QCOMPARE(int(reader.getData()[255]), 0);
}

// A stated data length far beyond the file (as streamed files carry) counts
// only the bytes present; a cut frame still yields a sample.
void TestWaveReader::lengthBeyondFileIsBounded()
{
    // The data chunk is written out by hand because chunk() would add a pad byte after the five
    // payload bytes and so complete the cut frame.
    const QByteArray bytes = riff(chunk("fmt ", fmtPayload(1, 1, 2, 16)) + QByteArray("data") + le32(0xfffffff0u)
                                  + samples16({ 100, -100 }) + QByteArray("\x05", 1));
    WaveReader reader(QFile::encodeName(writeBytes(QStringLiteral("streamed.wav"), bytes)).constData(), 1);
    QVERIFY(reader.isLoaded());
    QCOMPARE(reader.getDataSize(), 512);
    // Five bytes make two full frames and one half, counted as 3. The missing high byte reads as
    // zero, so the last sample is 5.
    QCOMPARE(reader.getDataCount(), 3);
    QCOMPARE(int(reader.getData()[0]), 100);
    QCOMPARE(int(reader.getData()[1]), -100);
    QCOMPARE(int(reader.getData()[2]), 5);
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the generated meta-object code would not be built in.
QUILLON_TEST(TestWaveReader)
#include "tst_wavereader.moc"
