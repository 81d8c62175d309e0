/*
 * Tests the simulated NAND, an image in memory that is backed by a file in the working directory.
 * init loads or creates the file, readBlock and writeBlock copy one block at a byte offset and
 * answer the bytes moved, or 0 when they refuse, and release brings the image to the file. The
 * default file name is relative, so a test changes into a temporary folder before it creates an
 * object. init answers 0 even if the file cannot be used, which is why the tests look at the file
 * and the image themselves.
 */
#include "hardware/nandsimulation.h"
#include "testregistry.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestNandSimulation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void initCreatesTheFileAtItsSize();
    void blocksPersistThroughRelease();
    void blocksOutsideTheImageAreRefused();
    void unusableFileLeavesAZeroImage();
    void cutWriteKeepsThePreviousImage();
};

void TestNandSimulation::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestNandSimulation::initCreatesTheFileAtItsSize()
{
    QTemporaryDir folder;
    TestSupport::ScopedCurrentDir inFolder(folder.path());
    NandSimulation nand;
    // A block size of 0 marks an object on which init has not been called.
    QCOMPARE(nand.blockSize(), 0);
    QCOMPARE(nand.init(), 0);
    QCOMPARE(nand.blockSize(), NandSimulation::BlockSize);
    const QFileInfo file(QDir(folder.path()).absoluteFilePath(QStringLiteral("nandsimulation.bin")));
    QVERIFY(file.exists());
    // The file has the full image size at once, before a block is written.
    QCOMPARE(file.size(), qint64(1048576));
}

void TestNandSimulation::blocksPersistThroughRelease()
{
    QTemporaryDir folder;
    TestSupport::ScopedCurrentDir inFolder(folder.path());
    {
        NandSimulation nand;
        nand.init();
        QByteArray block(NandSimulation::BlockSize, 'a');
        // A different first byte makes shifted content visible, as the first and the last byte are
        // compared after reopening.
        block[0] = 'S';
        // Offsets are bytes, not block numbers, so block 7 starts at 7 * BlockSize.
        QCOMPARE(nand.writeBlock(block.constData(), 7 * NandSimulation::BlockSize), NandSimulation::BlockSize);
        nand.release();
    }
    // A second object can know the block only from the file.
    NandSimulation reopened;
    reopened.init();
    QByteArray block(NandSimulation::BlockSize, '\0');
    QCOMPARE(reopened.readBlock(block.data(), 7 * NandSimulation::BlockSize), NandSimulation::BlockSize);
    QCOMPARE(block.at(0), 'S');
    QCOMPARE(block.at(NandSimulation::BlockSize - 1), 'a');
    // Block 0 was not written and has to read as zeros; the buffer still holds block 7, so the
    // zeros must come from this read.
    QCOMPARE(reopened.readBlock(block.data(), 0), NandSimulation::BlockSize);
    QCOMPARE(block, QByteArray(NandSimulation::BlockSize, '\0'));
}

void TestNandSimulation::blocksOutsideTheImageAreRefused()
{
    QTemporaryDir folder;
    TestSupport::ScopedCurrentDir inFolder(folder.path());
    NandSimulation nand;
    QByteArray block(NandSimulation::BlockSize, 'x');
    // There is no image before init, so even offset 0 is refused.
    QCOMPARE(nand.readBlock(block.data(), 0), 0);
    nand.init();
    // One byte beyond the last valid offset: the block would end at ImageSize + 1.
    QCOMPARE(nand.writeBlock(block.constData(), NandSimulation::ImageSize - NandSimulation::BlockSize + 1), 0);
    QCOMPARE(nand.writeBlock(block.constData(), -1), 0);
    QCOMPARE(nand.readBlock(block.data(), NandSimulation::ImageSize), 0);
    QCOMPARE(nand.readBlock(nullptr, 0), 0);
    // Refused reads must leave the caller's buffer as it was.
    QCOMPARE(block, QByteArray(NandSimulation::BlockSize, 'x'));
}

// A file that can be neither created, read nor written: the image stays zero
// and nothing else is harmed.
void TestNandSimulation::unusableFileLeavesAZeroImage()
{
    QTemporaryDir folder;
    TestSupport::ScopedCurrentDir inFolder(folder.path());
    QVERIFY(TestSupport::writeFile(folder.filePath(QStringLiteral("blocker")), "not a folder"));
    // A path below a regular file cannot be created whatever the user's rights, which a permission
    // bit would not ensure for root.
    NandSimulation unreachable(QStringLiteral("blocker/nandsimulation.bin"));
    QCOMPARE(unreachable.init(), 0);
    QCOMPARE(unreachable.blockSize(), NandSimulation::BlockSize);
    unreachable.release();
    QCOMPARE(TestSupport::readFile(folder.filePath(QStringLiteral("blocker"))), QByteArray("not a folder"));

    // A folder with the image's name stops opening the file for reading and for writing alike.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("nandsimulation.bin")));
    NandSimulation nand;
    QCOMPARE(nand.init(), 0);
    QByteArray block(NandSimulation::BlockSize, 'x');
    QCOMPARE(nand.readBlock(block.data(), 0), NandSimulation::BlockSize);
    QCOMPARE(block, QByteArray(NandSimulation::BlockSize, '\0'));
    nand.release();
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("nandsimulation.bin"))).isDir());
}

// A write that cannot complete (here the file-size limit stops it half-way) leaves
// the previous image file byte for byte, or no file where there was none: never a
// cut file, which a later start would take for the image.
void TestNandSimulation::cutWriteKeepsThePreviousImage()
{
    QTemporaryDir folder;
    TestSupport::ScopedCurrentDir inFolder(folder.path());
    const QString path = folder.filePath(QStringLiteral("nandsimulation.bin"));
    NandSimulation nand;
    TestSupport::StdoutCapture capture;
    // Half an image as limit lets the writing start but not finish. init still answers 0, so the
    // lambda is true and the result is 1.
    QCOMPARE(TestSupport::runWithFileSizeLimit(NandSimulation::ImageSize / 2, [&nand] { return nand.init() == 0; }),
             1);
    QVERIFY(capture.text().contains(QLatin1String("NAND simulation file create error")));
    QVERIFY(!QFileInfo::exists(path));

    // The same object is initialised again, now without the limit, and creates the file.
    nand.init();
    const QByteArray old(NandSimulation::BlockSize, 'o');
    QCOMPARE(nand.writeBlock(old.constData(), 0), NandSimulation::BlockSize);
    nand.release();
    const QByteArray previous = TestSupport::readFile(path);
    QCOMPARE(previous.size(), NandSimulation::ImageSize);

    const QByteArray changed(NandSimulation::BlockSize, 'n');
    const int result = TestSupport::runWithFileSizeLimit(NandSimulation::ImageSize / 2, [&nand, &changed] {
        nand.writeBlock(changed.constData(), 5 * NandSimulation::BlockSize);
        nand.release();
        return true;
    });
    QCOMPARE(result, 1);
    QCOMPARE(TestSupport::readFile(path), previous);
    // Hidden files are listed as well, so that a temporary file left behind by the cut write would
    // be found.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"nandsimulation.bin"});

    // Without the limit the same write goes through.
    nand.writeBlock(changed.constData(), 5 * NandSimulation::BlockSize);
    nand.release();
    QCOMPARE(TestSupport::readFile(path).mid(5 * NandSimulation::BlockSize, NandSimulation::BlockSize), changed);
}

QUILLON_TEST(TestNandSimulation)
#include "tst_nandsimulation.moc"
