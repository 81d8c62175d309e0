/*
 * Checks how BootEnvironment keeps a list of key=value entries in two stored copies, each with a
 * CRC and a flag in front of its data area. Tests build the storage in memory with makeCopy, hand
 * it to a scripted device and load it through BootEnvironment::init, which picks a copy by CRC and
 * flag. After that get, set and remove work on the list, and many checks read the raw bytes around
 * a pointer from get, because the layout itself is under test. A loaded environment ignores new
 * storage until release is called.
 */
#include "hardware/bootenvironment.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"
#include "testsupport.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <cstring>

namespace {

// Repeatable test bytes: byte 0 is 7, byte 1 is 38, byte 8 is 255 and byte 9 wraps to 30 (286 -
// 256).
QByteArray pattern(int length)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char((i * 31 + 7) & 0xFF);
    return bytes;
}

// One stored copy: CRC (machine order), flag and the entries, zero padded.
QByteArray makeCopy(const QByteArray& entries, int flag, bool validCrc = true)
{
    QByteArray copy = ScriptedHardwareDevice::bootEnvironmentCopy(entries, flag);
    // One flipped bit makes the stored CRC disagree with the data, while flag and entries stay as
    // they were.
    if (!validCrc)
        copy[0] = char(copy[0] ^ 0x1);
    return copy;
}

// The length is passed because the text holds NULs, at which a plain char pointer would end. 18 is
// 9 + 1 and 5 + 1 for the entries, the NUL that ends the list and the literal's own terminator.
const QByteArray CopyOneEntries("which=one\0X=480\0\0", 18);
const QByteArray CopyTwoEntries("which=two\0X=272\0\0", 18);

QByteArray dataArea(const QByteArray& storage, int copy)
{
    return storage.mid((copy - 1) * BootEnvironment::CopySize + BootEnvironment::HeaderSize,
                       BootEnvironment::DataSize);
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so each starts with a
// new device and an unloaded environment. The slot init does not call BootEnvironment::init.
class TestBootEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void crcMatchesZlibReference();
    void fixtureCopyLoadsWithItsCrc();
    void desktopStoreKeepsWhatIsWritten();
    void storageShorterThanTwoCopiesDoesNotLoad();
    void copySelection_data();
    void copySelection();
    void setAppendsAndReplaces();
    void setInEmptyEnvironmentStartsAtZero();
    void keysMatchExactly();
    void removeKeepsListContiguous();
    void brokenEntryEndsTheWalk();
    void entrySplitsAtItsFirstEquals_data();
    void entrySplitsAtItsFirstEquals();
    void oversizeValueKeepsOldValue();
    void invalidKeysAreRefused();
    void saveWritesBothCopiesWithFreshCrc();
    void releaseForgetsTheData();
    void initAfterReleaseReadsTheStorageAgain_data();
    void initAfterReleaseReadsTheStorageAgain();

private:
    void loadStorage(const QByteArray& entries1, int flag1, const QByteArray& entries2, int flag2);

    ScriptedHardwareDevice* m_device = nullptr;
    BootEnvironment* m_environment = nullptr;
};

void TestBootEnvironment::init()
{
    m_device = new ScriptedHardwareDevice;
    HardwareDevice::install(m_device);
    m_environment = new BootEnvironment;
}

// The environment goes while its device still exists, and the installed pointer is cleared before
// the device is deleted, so it never points at freed memory.
void TestBootEnvironment::cleanup()
{
    delete m_environment;
    HardwareDevice::install(nullptr);
    delete m_device;
}

// Loads two valid copies. With equal flags copy one wins, so tests of a single list pass it first
// and leave the second empty. A QCOMPARE that fails here returns from this helper only.
void TestBootEnvironment::loadStorage(const QByteArray& entries1, int flag1, const QByteArray& entries2, int flag2)
{
    m_device->setBootEnvironmentStorage(makeCopy(entries1, flag1) + makeCopy(entries2, flag2));
    QCOMPARE(m_environment->init(), 0);
}

// A line of the reference file has one of two forms: the word pattern, a length and the hex CRC,
// or a first field not used here, the hex CRC and the data itself. Fields are split at spaces, so
// such data cannot hold one.
void TestBootEnvironment::crcMatchesZlibReference()
{
    QFile file(TestSupport::testData("hardware/crc32_expected.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
        if (fields.isEmpty() || fields.first().startsWith('#') || fields.size() < 3)
            continue;
        QByteArray data;
        quint32 expected = 0;
        if (fields[0] == "pattern") {
            data = pattern(fields[1].toInt());
            expected = fields[2].toUInt(nullptr, 16);
        } else {
            data = fields[2];
            expected = fields[1].toUInt(nullptr, 16);
        }
        const quint32 crc = BootEnvironment::crc32(0, reinterpret_cast<const unsigned char*>(data.constData()),
                                                   size_t(data.size()));
        QVERIFY2(crc == expected, qPrintable(QString::fromLatin1(fields.join(' '))));
        ++checked;
    }
    // Without this count, a file whose lines were lost or skipped would pass with nothing
    // compared.
    QCOMPARE(checked, 9);

    // Chained calls give the CRC of the whole.
    const QByteArray whole = pattern(4096);
    const auto* bytes = reinterpret_cast<const unsigned char*>(whole.constData());
    QCOMPARE(BootEnvironment::crc32(BootEnvironment::crc32(0, bytes, 1001), bytes + 1001, 4096 - 1001),
             BootEnvironment::crc32(0, bytes, 4096));
}

// The fixture copy holds the CRC that zlib computed over the padded data area.
void TestBootEnvironment::fixtureCopyLoadsWithItsCrc()
{
    QByteArray stored = TestSupport::readFile(TestSupport::testData("hardware/env_copy_ok.bin"));
    QVERIFY(stored.size() > BootEnvironment::HeaderSize);
    stored = stored.leftJustified(BootEnvironment::CopySize, '\0');
    // The file holds the CRC little-endian, while a stored copy has it in machine order. Decoding
    // it and copying the number back gives the right order on any host.
    const quint32 zlibCrc = qFromLittleEndian<quint32>(stored.constData());
    std::memcpy(stored.data(), &zlibCrc, sizeof zlibCrc);
    QCOMPARE(BootEnvironment::crc32(
                 0, reinterpret_cast<const unsigned char*>(stored.constData()) + BootEnvironment::HeaderSize,
                 BootEnvironment::DataSize),
             zlibCrc);

    // A valid copy two loses against this valid copy one only by its flag (7 against 6).
    m_device->setBootEnvironmentStorage(stored + makeCopy(CopyTwoEntries, 6));
    QCOMPARE(m_environment->init(), 0);
    QCOMPARE(m_environment->validity(), 1);
    QCOMPARE(m_environment->get("X"), "480");
    QCOMPARE(m_environment->get("XY"), "1");
    QCOMPARE(m_environment->get("ethaddr"), "00:11:22:33:44:55");
}

// The desktop's store starts empty and valid, and a later load finds what was saved.
void TestBootEnvironment::desktopStoreKeepsWhatIsWritten()
{
    HardwareDevice::install(nullptr);
    QCOMPARE(m_environment->init(), 0);
    QCOMPARE(m_environment->validity(), 1);
    QVERIFY(!m_environment->get("which"));
    m_environment->set("which", "desktop");
    m_environment->save();
    BootEnvironment later;
    QCOMPARE(later.init(), 0);
    QCOMPARE(later.get("which"), "desktop");
    later.remove("which");
    later.save();
    // m_environment still holds its own list, and init on a loaded environment reads nothing, so
    // release must come first for the removal saved by later to show.
    m_environment->release();
    QCOMPARE(m_environment->init(), 0);
    QVERIFY(!m_environment->get("which"));
}

// A single copy is half of what init needs, so it returns -1 and validity is 0. The calls that
// follow must do nothing: get gives null, set stores nothing and save sends no write for offset 0.
void TestBootEnvironment::storageShorterThanTwoCopiesDoesNotLoad()
{
    m_device->setBootEnvironmentStorage(makeCopy(CopyOneEntries, 0));
    QCOMPARE(m_environment->init(), -1);
    QCOMPARE(m_environment->validity(), 0);
    QVERIFY(!m_environment->isLoaded());
    QVERIFY(!m_environment->get("X"));
    m_environment->set("X", "480");
    QVERIFY(!m_environment->get("X"));
    m_environment->save();
    m_environment->print();
    QVERIFY(!m_device->calls().contains("writeBootEnvironment(0)"));
}

// The CRC decides first and the flag only between two valid copies: copy two wins with flag 1
// against 9 when copy one is damaged. With both damaged, copy one is taken although copy two has
// the higher flag.
void TestBootEnvironment::copySelection_data()
{
    QTest::addColumn<bool>("crcOk1");
    QTest::addColumn<bool>("crcOk2");
    QTest::addColumn<int>("flag1");
    QTest::addColumn<int>("flag2");
    QTest::addColumn<int>("chosen");
    QTest::newRow("both bad")                << false << false << 1 << 9 << 1;
    QTest::newRow("only one ok")             << true << false << 1 << 9 << 1;
    QTest::newRow("only two ok")             << false << true << 9 << 1 << 2;
    // 0 counts as the successor of 255, so copy two is the newer one here. The last row is no such
    // direct step: 255 against 1 compares as plain numbers and copy one wins.
    QTest::newRow("255 then 0 wraps to two") << true << true << 255 << 0 << 2;
    QTest::newRow("0 then 255 wraps to one") << true << true << 0 << 255 << 1;
    QTest::newRow("7 and 8")                 << true << true << 7 << 8 << 2;
    QTest::newRow("8 and 7")                 << true << true << 8 << 7 << 1;
    QTest::newRow("equal flags")             << true << true << 5 << 5 << 1;
    QTest::newRow("255 and 1")               << true << true << 255 << 1 << 1;
}

void TestBootEnvironment::copySelection()
{
    QFETCH(bool, crcOk1);
    QFETCH(bool, crcOk2);
    QFETCH(int, flag1);
    QFETCH(int, flag2);
    QFETCH(int, chosen);
    m_device->setBootEnvironmentStorage(makeCopy(CopyOneEntries, flag1, crcOk1) +
                                        makeCopy(CopyTwoEntries, flag2, crcOk2));
    QCOMPARE(m_environment->init(), 0);
    QCOMPARE(m_environment->validity(), chosen);
    QCOMPARE(m_environment->get("which"), chosen == 1 ? "one" : "two");
    // Loaded already: a second init keeps the choice.
    m_device->setBootEnvironmentStorage(QByteArray());
    QCOMPARE(m_environment->init(), 0);
    QCOMPARE(m_environment->validity(), chosen);
}

void TestBootEnvironment::setAppendsAndReplaces()
{
    loadStorage(QByteArray("a=1\0b=2\0\0", 10), 0, QByteArray(), 0);
    m_environment->set("c", "3");
    m_environment->set("a", "new");
    QCOMPARE(m_environment->get("a"), "new");
    QCOMPARE(m_environment->get("b"), "2");
    QCOMPARE(m_environment->get("c"), "3");
    // The replaced key moved to the end of the list.
    const char* data = m_environment->get("b") - 2;
    // get points into the data area itself, so with b now first, stepping back over "b=" reaches
    // the start of the list. The entries take 4 + 4 + 6 bytes, and the other four of the 18 must
    // be NUL.
    QCOMPARE(QByteArray(data, 18), QByteArray("b=2\0c=3\0a=new\0\0\0\0\0", 18));
}

// A list that begins with a NUL is empty, and the first entry must overwrite that NUL. Behind it,
// get would not find the entry.
void TestBootEnvironment::setInEmptyEnvironmentStartsAtZero()
{
    loadStorage(QByteArray("\0\0", 2), 0, QByteArray(), 0);
    m_environment->set("a", "1");
    const char* data = m_environment->get("a") - 2;
    QCOMPARE(QByteArray(data, 6), QByteArray("a=1\0\0\0", 6));
}

void TestBootEnvironment::keysMatchExactly()
{
    // XY stands before X, so a match on the prefix alone would return "1" for X. Y is only the
    // tail of a key, and x differs in case.
    loadStorage(QByteArray("XY=1\0X=480\0x=small\0\0", 21), 0, QByteArray(), 0);
    QCOMPARE(m_environment->get("X"), "480");
    QCOMPARE(m_environment->get("XY"), "1");
    QCOMPARE(m_environment->get("x"), "small");
    QVERIFY(!m_environment->get("XYZ"));
    QVERIFY(!m_environment->get("Y"));
    QVERIFY(!m_environment->get(""));
    QVERIFY(!m_environment->get(nullptr));
    m_environment->remove("X");
    QCOMPARE(m_environment->get("XY"), "1");
    QVERIFY(!m_environment->get("X"));
}

void TestBootEnvironment::removeKeepsListContiguous()
{
    loadStorage(QByteArray("a=1\0bb=22\0c=3\0\0", 16), 0, QByteArray(), 0);
    m_environment->remove("bb");
    m_environment->remove("absent");
    // Edits happen in place, so this pointer to the start of the list stays usable after a itself
    // is removed. Entries behind a removed one move up: c=3 goes from offset 10 to offset 4.
    const char* data = m_environment->get("a") - 2;
    QCOMPARE(QByteArray(data, 10), QByteArray("a=1\0c=3\0\0\0", 10));
    m_environment->remove("a");
    m_environment->remove("c");
    QCOMPARE(QByteArray(data, 2), QByteArray("\0\0", 2));
    m_environment->set("d", "4");
    QCOMPARE(QByteArray(data, 5), QByteArray("d=4\0\0", 5));
}

// An entry without "=" ends every walk: later keys read as absent, nothing crashes.
void TestBootEnvironment::brokenEntryEndsTheWalk()
{
    loadStorage(QByteArray("a=1\0broken\0X=480\0\0", 19), 0, QByteArray(), 0);
    QCOMPARE(m_environment->get("a"), "1");
    QVERIFY(!m_environment->get("X"));
    QVERIFY(!m_environment->get("broken"));
    m_environment->print();
    // Replacing a takes its entry away from in front of the broken one, which then comes first and
    // ends the walk at once.
    m_environment->set("a", "2");
    QVERIFY(!m_environment->get("a"));

    // No NUL anywhere before the limit: nothing is found and nothing is written.
    m_environment->release();
    m_device->setBootEnvironmentStorage(makeCopy(QByteArray(BootEnvironment::DataSize, 'k'), 0) +
                                        makeCopy(QByteArray(), 0, false));
    QCOMPARE(m_environment->init(), 0);
    QVERIFY(!m_environment->get("k"));
    m_environment->set("new", "1");
    QVERIFY(!m_environment->get("new"));
}

void TestBootEnvironment::entrySplitsAtItsFirstEquals_data()
{
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("value");
    const int lastByte = BootEnvironment::PositionLimit;
    // The value fills positions 2 to lastByte - 1, which puts the NUL at position lastByte, where
    // it is still accepted. The last row has one more v at that position instead, so its entry has
    // no end and is not found.
    const QByteArray endsAtLastByte = "k=" + QByteArray(lastByte - 2, 'v') + QByteArray(1, '\0');
    QTest::newRow("value holds '='") << QByteArray("k=a=b\0X=1\0\0", 11) << QByteArray("k") << true
                                     << QByteArray("a=b");
    QTest::newRow("entry after it") << QByteArray("k=a=b\0X=1\0\0", 11) << QByteArray("X") << true
                                    << QByteArray("1");
    QTest::newRow("empty value") << QByteArray("e=\0X=1\0\0", 8) << QByteArray("X") << true << QByteArray("1");
    QTest::newRow("empty key ends the walk") << QByteArray("a=1\0=orphan\0X=480\0\0", 19) << QByteArray("X")
                                             << false << QByteArray();
    QTest::newRow("NUL on the last byte") << endsAtLastByte << QByteArray("k") << true
                                          << QByteArray(lastByte - 2, 'v');
    QTest::newRow("no NUL up to the last byte") << "k=" + QByteArray(lastByte - 1, 'v') << QByteArray("k") << false
                                                << QByteArray();
}

// The key runs to the first "=" and the value to the entry's NUL, which must lie
// within the data area.
void TestBootEnvironment::entrySplitsAtItsFirstEquals()
{
    QFETCH(QByteArray, entries);
    QFETCH(QByteArray, key);
    QFETCH(bool, found);
    QFETCH(QByteArray, value);
    QVERIFY(entries.size() <= BootEnvironment::DataSize);
    loadStorage(entries, 0, QByteArray(), 0);
    const char* read = m_environment->get(key.constData());
    QCOMPARE(read != nullptr, found);
    if (found)
        QCOMPARE(QByteArray(read), value);
}

void TestBootEnvironment::oversizeValueKeepsOldValue()
{
    loadStorage(QByteArray("big=1\0keep=2\0\0", 14), 0, QByteArray(), 0);
    const QByteArray huge(BootEnvironment::DataSize, 'v');
    m_environment->set("big", huge.constData());
    QCOMPARE(m_environment->get("big"), "1");
    QCOMPARE(m_environment->get("keep"), "2");
    QCOMPARE(QByteArray(m_environment->get("big") - 4, 14), QByteArray("big=1\0keep=2\0\0", 14));

    // The largest value that fits ends exactly at the position limit, counting the
    // room the old entry leaves; one byte more is refused.
    const int room = BootEnvironment::PositionLimit - 7 - 3 - 2;
    // In room, 7 is "keep=2" with its NUL, 3 is the key big, and 2 is the "=" and the value's NUL.
    // The list then ends at 7 + 4 + room + 1, which is PositionLimit. A refused value must leave
    // the old entry alone, so the fit has to be known before anything is removed.
    m_environment->set("big", QByteArray(room + 1, 'f').constData());
    QCOMPARE(m_environment->get("big"), "1");
    m_environment->set("big", QByteArray(room, 'f').constData());
    QCOMPARE(int(std::strlen(m_environment->get("big"))), room);
    QCOMPARE(m_environment->get("keep"), "2");
    m_environment->set("one", "x");
    QVERIFY(!m_environment->get("one"));
    // A value as long as the old one replaces it in the old one's room.
    m_environment->set("big", QByteArray(room, 'g').constData());
    QCOMPARE(m_environment->get("big")[0], 'g');
    QCOMPARE(int(std::strlen(m_environment->get("big"))), room);
}

// A refused call leaves the list byte for byte as it was. Stored as b=c=1, the key "b=c" would
// read back as key b with the value "c=1". A null value does not remove the key.
void TestBootEnvironment::invalidKeysAreRefused()
{
    loadStorage(QByteArray("a=1\0\0", 5), 0, QByteArray(), 0);
    m_environment->set("", "1");
    m_environment->set("b=c", "1");
    m_environment->set(nullptr, "1");
    m_environment->set("a", nullptr);
    QCOMPARE(m_environment->get("a"), "1");
    QVERIFY(!m_environment->get("b"));
    const char* data = m_environment->get("a") - 2;
    QCOMPARE(QByteArray(data, 6), QByteArray("a=1\0\0\0", 6));
}

void TestBootEnvironment::saveWritesBothCopiesWithFreshCrc()
{
    loadStorage(CopyOneEntries, 3, CopyTwoEntries, 4);
    QCOMPARE(m_environment->validity(), 2);
    m_environment->set("ethaddr", "aa:bb");
    m_environment->save();
    // Both copies are written from the one list in memory, at offsets 0 and 131072. Copy one held
    // "one" before, and now its data area equals that of copy two.
    QCOMPARE(m_device->calls(),
             QStringList({QStringLiteral("writeBootEnvironment(0)"), QStringLiteral("writeBootEnvironment(131072)")}));

    BootEnvironment reloaded;
    QCOMPARE(reloaded.init(), 0);
    QCOMPARE(reloaded.get("ethaddr"), "aa:bb");
    QCOMPARE(reloaded.get("which"), "two");
    const QByteArray storage = m_device->bootEnvironmentStorage();
    QCOMPARE(dataArea(storage, 1), dataArea(storage, 2));
    const QByteArray area = dataArea(storage, 1);
    quint32 stored = 0;
    std::memcpy(&stored, storage.constData(), sizeof stored);
    QCOMPARE(stored, BootEnvironment::crc32(0, reinterpret_cast<const unsigned char*>(area.constData()),
                                            size_t(area.size())));
}

// release drops the list but leaves validity at the copy chosen last. A set after it must not
// reach the storage, and a second release is allowed.
void TestBootEnvironment::releaseForgetsTheData()
{
    loadStorage(CopyOneEntries, 0, CopyTwoEntries, 0);
    m_environment->release();
    QCOMPARE(m_environment->validity(), 1);
    QVERIFY(!m_environment->get("which"));
    m_environment->set("which", "three");
    m_environment->release();
    QCOMPARE(m_environment->init(), 0);
    QCOMPARE(m_environment->get("which"), "one");
}

// The damaged copy two keeps its full length, so only its CRC rules it out, and copy one wins with
// flag 5 against 6. Storage shorter than two copies fails to load even where copy one is whole.
void TestBootEnvironment::initAfterReleaseReadsTheStorageAgain_data()
{
    QTest::addColumn<QByteArray>("storage");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("validity");
    QTest::addColumn<QByteArray>("which");
    const QByteArray one = makeCopy(CopyOneEntries, 5);
    const QByteArray two = makeCopy(CopyTwoEntries, 6);
    QTest::newRow("copy two newer") << one + two << 0 << 2 << QByteArray("two");
    QTest::newRow("copy one newer") << makeCopy(CopyOneEntries, 7) + two << 0 << 1 << QByteArray("one");
    QTest::newRow("copy two damaged") << one + two.left(200) + QByteArray(two.size() - 200, '\x55') << 0 << 1
                                      << QByteArray("one");
    QTest::newRow("copy two cut short") << one + two.left(4096) << -1 << 0 << QByteArray();
    QTest::newRow("copy one cut short") << one.left(100) << -1 << 0 << QByteArray();
}

void TestBootEnvironment::initAfterReleaseReadsTheStorageAgain()
{
    QFETCH(QByteArray, storage);
    QFETCH(int, result);
    QFETCH(int, validity);
    QFETCH(QByteArray, which);
    loadStorage(CopyOneEntries, 3, CopyTwoEntries, 4);
    QCOMPARE(m_environment->get("which"), "two");
    m_environment->release();
    m_device->setBootEnvironmentStorage(storage);

    QCOMPARE(m_environment->init(), result);
    QCOMPARE(m_environment->validity(), validity);
    // After a failed load get returns null, and a QByteArray made from null equals the empty one
    // in the row.
    QCOMPARE(QByteArray(m_environment->get("which")), which);
}

QUILLON_TEST(TestBootEnvironment)
#include "tst_bootenvironment.moc"
