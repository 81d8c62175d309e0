/*
 * Checks that turning floating-point numbers into integers clamps to the limits of the target type
 * instead of overflowing. One table feeds the same input to three conversions to int, and a second
 * test tries 64-bit, 16-bit and unsigned targets. The columns of the table show where the variants
 * part: on fractions, which are cut or rounded, and on infinities, which clamp or give 0.
 */
#include "utility/saturatedint.h"

#include "testregistry.h"

#include <QTest>

#include <cstdint>
#include <limits>

class TestSaturatedInt : public QObject
{
    Q_OBJECT

private slots:
    void floatingToInt_data();
    void floatingToInt();
    void floatingToWiderAndNarrowerTypes();
};

namespace {

const double Infinity = std::numeric_limits<double>::infinity();
const double NotANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Truncation, rounding half away from zero, and both without a finite value.
void TestSaturatedInt::floatingToInt_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("truncated");
    QTest::addColumn<int>("finiteTruncated");
    QTest::addColumn<int>("finiteRounded");

    QTest::newRow("zero") << 0.0 << 0 << 0 << 0;
    // 2.5 is cut to 2 but rounded to 3; the next row mirrors this, -2.5 giving -2 and -3.
    QTest::newRow("positive fraction") << 2.5 << 2 << 2 << 3;
    QTest::newRow("negative fraction") << -2.5 << -2 << -2 << -3;
    QTest::newRow("just below one half") << 0.49 << 0 << 0 << 0;
    QTest::newRow("largest int") << 2147483647.0 << INT_MAX << INT_MAX << INT_MAX;
    QTest::newRow("just above the largest int") << 2147483647.9 << INT_MAX << INT_MAX << INT_MAX;
    QTest::newRow("smallest int") << -2147483648.0 << INT_MIN << INT_MIN << INT_MIN;
    QTest::newRow("just below the smallest int") << -2147483648.9 << INT_MIN << INT_MIN << INT_MIN;
    QTest::newRow("1e30") << 1e30 << INT_MAX << INT_MAX << INT_MAX;
    QTest::newRow("-1e30") << -1e30 << INT_MIN << INT_MIN << INT_MIN;
    // Huge but still finite, so the two finite conversions clamp here as well. The infinities
    // below clamp in the first column alone and give 0 in the others.
    QTest::newRow("largest float") << double(std::numeric_limits<float>::max()) << INT_MAX << INT_MAX << INT_MAX;
    QTest::newRow("plus infinity") << Infinity << INT_MAX << 0 << 0;
    QTest::newRow("minus infinity") << -Infinity << INT_MIN << 0 << 0;
    QTest::newRow("not a number") << NotANumber << 0 << 0 << 0;
}

void TestSaturatedInt::floatingToInt()
{
    QFETCH(double, value);
    QFETCH(int, truncated);
    QFETCH(int, finiteTruncated);
    QFETCH(int, finiteRounded);
    QCOMPARE(saturatedTruncation(value), truncated);
    // Narrowing to float can move the value, 2147483647 becoming 2147483648, so the float call is
    // held against the double call on the same narrowed number and not against the table.
    QCOMPARE(saturatedTruncation(float(value)), saturatedTruncation(double(float(value))));
    QCOMPARE(finiteTruncation(value), finiteTruncated);
    QCOMPARE(finiteRounding(value), finiteRounded);
}

// The 64-bit maximum is no double: the nearest one above it saturates too.
void TestSaturatedInt::floatingToWiderAndNarrowerTypes()
{
    QCOMPARE(saturatedTruncation<long long>(9.3e18), std::numeric_limits<long long>::max());
    QCOMPARE(saturatedTruncation<long long>(9223372036854775807.0), std::numeric_limits<long long>::max());
    QCOMPARE(saturatedTruncation<long long>(-9223372036854775808.0), std::numeric_limits<long long>::min());
    QCOMPARE(saturatedTruncation<long long>(4e18), 4000000000000000000LL);
    QCOMPARE(saturatedTruncation<long long>(-Infinity), std::numeric_limits<long long>::min());
    QCOMPARE(saturatedTruncation<long long>(NotANumber), 0LL);
    QCOMPARE(saturatedTruncation<int16_t>(1e9), int16_t(32767));
    // The input lies below the smallest int16_t, but cutting the fraction leaves -32768, which
    // just fits.
    QCOMPARE(saturatedTruncation<int16_t>(-32768.7), int16_t(-32768));
    QCOMPARE(saturatedTruncation<int16_t>(-1234.9), int16_t(-1234));
    // A negative input has to end at 0 for an unsigned target; wrapping round would give the
    // largest value instead.
    QCOMPARE(saturatedTruncation<uint64_t>(-1.0), uint64_t(0));
    QCOMPARE(saturatedTruncation<uint64_t>(2e19), std::numeric_limits<uint64_t>::max());
}

// The Q_OBJECT class is declared in this source file, so its moc output is included at the end,
// behind the declaration.
QUILLON_TEST(TestSaturatedInt)
#include "tst_saturatedint.moc"
