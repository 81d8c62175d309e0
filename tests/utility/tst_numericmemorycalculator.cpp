/*
 * Checks a peak memory that keeps the display text belonging to the highest value since the last
 * reset, starting with an empty text.
 */
#include "utility/numericmemorycalculator.h"

#include "testregistry.h"

#include <QTest>

class TestNumericMemoryCalculator : public QObject
{
    Q_OBJECT

private slots:
    void keepsFirstTextOfMaximum();
    void resetForgets();
    void longTextIsCut();
};

void TestNumericMemoryCalculator::keepsFirstTextOfMaximum()
{
    NumericMemoryCalculator memory;
    QCOMPARE(QByteArray(memory.getMemoryDisplayValue()), QByteArray());
    memory.update(-20.0f, "-20.0");
    memory.update(-10.0f, "-10.0 first");
    // An equal value does not replace the text; only a higher one does.
    memory.update(-10.0f, "-10.0 second");
    memory.update(-15.0f, "-15.0");
    QCOMPARE(QByteArray(memory.getMemoryDisplayValue()), QByteArray("-10.0 first"));
}

void TestNumericMemoryCalculator::resetForgets()
{
    NumericMemoryCalculator memory;
    memory.update(3.0f, "3.0");
    memory.reset();
    QCOMPARE(QByteArray(memory.getMemoryDisplayValue()), QByteArray());
    // Far below the earlier 3.0, so it is accepted only if the reset also cleared the stored
    // maximum.
    memory.update(-998.0f, "-998");
    QCOMPARE(QByteArray(memory.getMemoryDisplayValue()), QByteArray("-998"));
}

void TestNumericMemoryCalculator::longTextIsCut()
{
    NumericMemoryCalculator memory;
    // Of these 20 characters the first 15 are kept.
    memory.update(1.0f, "0123456789abcdefghij");
    QCOMPARE(QByteArray(memory.getMemoryDisplayValue()), QByteArray("0123456789abcde"));
}

QUILLON_TEST(TestNumericMemoryCalculator)
#include "tst_numericmemorycalculator.moc"
