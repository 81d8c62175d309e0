/*
 * Checks a fixed-capacity first-in, first-out buffer that drops its oldest value when a write
 * finds it full. It needs a positive size from `init` before it stores anything, and reading it
 * while empty gives 0.
 */
#include "utility/ringbuffer.h"

#include "testregistry.h"

#include <QTest>

class TestRingbuffer : public QObject
{
    Q_OBJECT

private slots:
    void fullRingDropsOldest();
    void interleavedStaysInOrder();
    void unusableBeforeInit();
    void nonPositiveSizeGivesInertRing_data();
    void nonPositiveSizeGivesInertRing();
    void resetEmpties();
    void initAgainChangesCapacity();
};

void TestRingbuffer::fullRingDropsOldest()
{
    Ringbuffer<long long> ring;
    ring.init(3);
    // The fourth write finds three values stored and pushes out the 1, so reading starts at 2.
    for (long long v : { 1, 2, 3, 4 })
        ring.write(v);
    QCOMPARE(ring.getFilled(), 3);
    QCOMPARE(ring.read(), 2LL);
    QCOMPARE(ring.getFilled(), 2);
    QCOMPARE(ring.read(), 3LL);
    QCOMPARE(ring.getFilled(), 1);
    QCOMPARE(ring.read(), 4LL);
    QCOMPARE(ring.getFilled(), 0);
    // Reading an empty ring must not push the fill count below zero.
    QCOMPARE(ring.read(), 0LL);
    QCOMPARE(ring.getFilled(), 0);
}

void TestRingbuffer::interleavedStaysInOrder()
{
    Ringbuffer<unsigned char> ring;
    ring.init(4);
    ring.write(1);
    ring.write(2);
    ring.write(3);
    // The casts make both sides of QCOMPARE the same type.
    QCOMPARE(int(ring.read()), 1);
    QCOMPARE(int(ring.read()), 2);
    // The next writes wrap past the end of the storage.
    ring.write(4);
    ring.write(5);
    ring.write(6);
    QCOMPARE(int(ring.read()), 3);
    // The ring held 4, 5 and 6; with 7 it is exactly full, so the next two writes each drop a
    // value.
    ring.write(7);
    QCOMPARE(ring.getFilled(), 4);
    ring.write(8); // overwrites 4
    ring.write(9); // overwrites 5
    QCOMPARE(ring.getFilled(), 4);
    for (int expected : { 6, 7, 8, 9 })
        QCOMPARE(int(ring.read()), expected);
    QCOMPARE(ring.getFilled(), 0);
}

void TestRingbuffer::unusableBeforeInit()
{
    Ringbuffer<long long> ring;
    // Without storage the write is ignored, not kept for later.
    ring.write(5);
    QCOMPARE(ring.read(), 0LL);
    QCOMPARE(ring.getFilled(), 0);
    QCOMPARE(ring.getSize(), 0);
}

void TestRingbuffer::nonPositiveSizeGivesInertRing_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -3;
}

void TestRingbuffer::nonPositiveSizeGivesInertRing()
{
    QFETCH(int, size);
    Ringbuffer<unsigned char> ring;
    ring.init(4);
    ring.write(9);
    // Starts from a working ring with a value in it, so the old storage and content must be gone
    // as well.
    ring.init(size);
    ring.write(7);
    ring.write(8);
    QCOMPARE(ring.getSize(), 0);
    QCOMPARE(ring.getFilled(), 0);
    QCOMPARE(int(ring.read()), 0);
}

void TestRingbuffer::resetEmpties()
{
    Ringbuffer<long long> ring;
    ring.init(2);
    ring.write(1);
    ring.write(2);
    ring.reset();
    QCOMPARE(ring.getFilled(), 0);
    QCOMPARE(ring.read(), 0LL);
    // After a reset the ring is usable at once, without another `init`.
    ring.write(3);
    QCOMPARE(ring.read(), 3LL);
}

void TestRingbuffer::initAgainChangesCapacity()
{
    Ringbuffer<long long> ring;
    ring.init(2);
    ring.write(1);
    // A second `init` discards the stored 1, so the first read below returns the new 1 from a full
    // ring of five.
    ring.init(5);
    QCOMPARE(ring.getSize(), 5);
    QCOMPARE(ring.getFilled(), 0);
    for (long long v = 1; v <= 5; ++v)
        ring.write(v);
    QCOMPARE(ring.getFilled(), 5);
    QCOMPARE(ring.read(), 1LL);
}

QUILLON_TEST(TestRingbuffer)
#include "tst_ringbuffer.moc"
