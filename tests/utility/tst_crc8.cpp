/*
 * Checks crc8 over whole buffers and smbus_crc8 one byte at a time; fed the digits 1 to 9 from a
 * start of 0, both must reach 0xf4.
 */
#include "utility/crc8.h"

#include "testregistry.h"

#include <QTest>

class TestCrc8 : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data();
    void checksum();
    void singleByteStep();
};

void TestCrc8::checksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("crc");
    QTest::newRow("no bytes") << QByteArray() << 0;
    // A zero byte leaves a checksum of 0 unchanged, so leading zeros do not show in the result.
    QTest::newRow("single zero") << QByteArray(1, '\0') << 0;
    QTest::newRow("check value") << QByteArray("123456789") << 0xf4;
}

void TestCrc8::checksum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, crc);
    QCOMPARE(int(crc8(reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size()))), crc);
}

void TestCrc8::singleByteStep()
{
    QCOMPARE(int(smbus_crc8(0, 0x01)), 0x07);
    // Worked by hand with polynomial 0x07: the first shift drops the top bit and gives 0x07, four
    // more reach 0x70, then come 0xe0, 0xc7 and 0x89.
    QCOMPARE(int(smbus_crc8(0, 0x80)), 0x89);
    unsigned char running = 0;
    for (char c : QByteArray("123456789"))
        running = smbus_crc8(running, static_cast<unsigned char>(c));
    QCOMPARE(int(running), 0xf4);
}

QUILLON_TEST(TestCrc8)
#include "tst_crc8.moc"
