/*
 * Checks the conversions between 24-bit words, decibels and display texts, along with the sign
 * handling of such words. The g_fastLog tables must be filled before they are read, so
 * initTestCase calls init ahead of the other slots. In the level conversions 0x7fffff is full
 * scale, and bit 0x800000 marks a level above it whose lower 23 bits hold the inverse ratio:
 * 0xc00000 carries 0x400000, one half, and so reads 6 dB over. Most slots compare single words
 * from data rows; the last one runs through the whole magnitude range against a slow calculation.
 */
#include "utility/fastlog.h"

#include "testregistry.h"

#include <QTest>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

class TestFastLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void qorLog10Int_data();
    void qorLog10Int();
    void qorLog10IsNotRounded();
    void numericToDb_data();
    void numericToDb();
    void numericToString_data();
    void numericToString();
    void numericToStringStopsAtBufferEnd();
    void textsIgnoreProcessLocale();
    void dbToNumeric_data();
    void dbToNumeric();
    void valueToNumeric_data();
    void valueToNumeric();
    void qorValue10ToString_data();
    void qorValue10ToString();
    void dspComplement_data();
    void dspComplement();
    void signExtended24_data();
    void signExtended24();
    void correlationValue_data();
    void correlationValue();
    void zeroWordStaysInsideTables();
    void tablesAgreeWithSlowReference();
};

void TestFastLog::initTestCase()
{
    g_fastLog.init();
}

void TestFastLog::qorLog10Int_data()
{
    // Results are tenths of a decibel below full scale, counted positive: 0x100000 is one eighth,
    // 18.06 dB down, which rounds to 181.
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("tenths");
    QTest::newRow("full scale") << 0x7fffff << 0;
    QTest::newRow("-6 dB") << 0x400000 << 60;
    QTest::newRow("-12 dB") << 0x200000 << 120;
    QTest::newRow("-18 dB") << 0x100000 << 181;
}

void TestFastLog::qorLog10Int()
{
    QFETCH(int, word);
    QFETCH(int, tenths);
    QCOMPARE(g_fastLog.qorLog10Int(word), tenths);
    QCOMPARE(g_fastLog.qorLog10IntRel(word), -tenths);
}

void TestFastLog::qorLog10IsNotRounded()
{
    // The value is in decibels and fits a table of ten-bit steps: 1023/1024 lies 0.0085 dB below
    // full scale, which whole tenths would show as 0.
    QVERIFY(std::fabs(g_fastLog.qorLog10(0x7fffff) - 0.0085f) < 0.0001f);
}

void TestFastLog::numericToDb_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<float>("db");
    QTest::newRow("zero") << 0 << -999.0f;
    QTest::newRow("magnitude 50") << 50 << -999.0f;
    // Magnitudes up to 100 count as silence and give -999, with or without the over flag. 101 is
    // the first to give a level: 20·log10(101/8388608) is -98.4.
    QTest::newRow("magnitude 100") << 100 << -999.0f;
    QTest::newRow("over flag, magnitude 100") << (0x800000 | 100) << -999.0f;
    QTest::newRow("magnitude 101") << 101 << -98.4f;
    QTest::newRow("full scale") << 0x7fffff << 0.0f;
    QTest::newRow("full scale, over flag") << 0xffffff << 0.0f;
    QTest::newRow("half scale") << 0x400000 << -6.0f;
    QTest::newRow("6 dB over") << 0xc00000 << 6.0f;
}

void TestFastLog::numericToDb()
{
    QFETCH(int, word);
    QFETCH(float, db);
    QCOMPARE(::numericToDb(word), db);
    // The second function need only agree within a tenth, but it must treat silence the same way.
    QVERIFY(std::fabs(numericToDbExt(word) - db) <= 0.1f);
}

void TestFastLog::numericToString_data()
{
    // The offset is in whole decibels and is added to the level before the limits, which are in
    // tenths, are applied. Below the low limit the text is empty; at or above the high limit it is
    // ">" and the limit itself, not the level.
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("offsetDb");
    QTest::addColumn<int>("lowTenths");
    QTest::addColumn<int>("highTenths");
    QTest::addColumn<QString>("text");
    QTest::newRow("full scale") << 0x7fffff << 0 << -800 << 999 << "0";
    QTest::newRow("half scale") << 0x400000 << 0 << -800 << 999 << "-6.0";
    QTest::newRow("6 dB over") << 0xc00000 << 0 << -800 << 999 << "6.0";
    QTest::newRow("silence") << 50 << 0 << -800 << 999 << "";
    QTest::newRow("below low limit") << 0x400000 << 0 << -50 << 999 << "";
    QTest::newRow("at high limit") << 0xc00000 << 0 << -800 << 60 << ">6.0";
    // 838 of 8388608 is 80.0 dB down, so with the over flag the level is 80.0 dB above full scale.
    QTest::newRow("over high limit") << (0x800000 | 838) << 0 << -800 << 700 << ">70.0";
    // 0x90fcb reads 23.0 dB below full scale.
    QTest::newRow("offset cancels level") << 0x90fcb << 23 << -800 << 999 << "0.0";
    QTest::newRow("offset, below") << 0x400000 << 23 << -800 << 999 << "17.0";
    // 80.0 plus 23 is 103.0, past the limit of 99.9.
    QTest::newRow("offset, reaches limit") << (0x800000 | 838) << 23 << -800 << 999 << ">99.9";
    QTest::newRow("offset, below low limit") << 0x400000 << -80 << -800 << 999 << "";
    QTest::newRow("negative high limit") << 0x400000 << 0 << -800 << -70 << ">-7.0";
}

void TestFastLog::numericToString()
{
    QFETCH(int, word);
    QFETCH(int, offsetDb);
    QFETCH(int, lowTenths);
    QFETCH(int, highTenths);
    QFETCH(QString, text);
    char buffer[32];
    // Filled with 'x' so that a row expecting no text passes only if the function writes the
    // terminator itself.
    std::memset(buffer, 'x', sizeof(buffer));
    ::numericToString(word, buffer, offsetDb, lowTenths, highTenths);
    QCOMPARE(QString::fromLatin1(buffer), text);
}

void TestFastLog::numericToStringStopsAtBufferEnd()
{
    // The call passes no size, so the bound comes from the array's type. "-6.0" needs five bytes
    // with its terminator; four leave room for "-6.".
    char buffer[4];
    ::numericToString(0x400000, buffer, 0, -800, 999);
    QCOMPARE(QByteArray(buffer), QByteArray("-6."));
    // With an offset the level is 99994.0, still under the high limit, and three bytes keep its
    // first two digits.
    char offsetBuffer[3];
    ::numericToString(0x400000, offsetBuffer, 100000, -800, 99999999);
    QCOMPARE(QByteArray(offsetBuffer), QByteArray("99"));
}

void TestFastLog::textsIgnoreProcessLocale()
{
    // Copied into a string because the next setlocale call may overwrite the text this pointer
    // leads to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        QSKIP("no comma-decimal locale installed");
    // Both forms are tried, with and without an offset; a text formatted by the German locale
    // would read "-3,0".
    char withOffset[32];
    char withoutOffset[32];
    ::numericToString(0x400000, withOffset, 3, -800, 999);
    ::numericToString(0x400000, withoutOffset, 0, -800, 999);
    // Put back before the comparisons, since a failing one returns at once and would leave the
    // locale changed for later tests.
    std::setlocale(LC_NUMERIC, previous.c_str());
    QCOMPARE(QByteArray(withOffset), QByteArray("-3.0"));
    QCOMPARE(QByteArray(withoutOffset), QByteArray("-6.0"));
}

void TestFastLog::dbToNumeric_data()
{
    QTest::addColumn<float>("db");
    QTest::addColumn<int>("word");
    QTest::newRow("0 dB") << 0.0f << 0xffffff;
    QTest::newRow("-0 dB") << -0.0f << 0xffffff;
    // 10^(-6/20) is 0.501187; times 0x7fffff that is 4204262.7, cut to 4204262, or 0x4026e6. The
    // row for +6 dB has the same magnitude with the over flag set.
    QTest::newRow("-6 dB") << -6.0f << 0x4026e6;
    QTest::newRow("+6 dB") << 6.0f << 0xc026e6;
}

void TestFastLog::dbToNumeric()
{
    QFETCH(float, db);
    QFETCH(int, word);
    QCOMPARE(::dbToNumeric(db), word);
}

void TestFastLog::valueToNumeric_data()
{
    QTest::addColumn<float>("ratio");
    QTest::addColumn<int>("word");
    // Half of 0x7fffff is 4194303.5, cut to 0x3fffff. The ratio 2 is stored as its inverse, the
    // same one half, with the over flag: 0xbfffff.
    QTest::newRow("half") << 0.5f << 0x3fffff;
    QTest::newRow("double") << 2.0f << 0xbfffff;
    QTest::newRow("one") << 1.0f << 0xffffff;
    QTest::newRow("zero") << 0.0f << 0;
}

void TestFastLog::valueToNumeric()
{
    QFETCH(float, ratio);
    QFETCH(int, word);
    QCOMPARE(::valueToNumeric(ratio), word);
}

void TestFastLog::qorValue10ToString_data()
{
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("half dB") << 5 << "0.5";
    QTest::newRow("last entry") << 1499 << "149.9";
    // Values past the last entry get that entry's text, while a negative value gets an empty one.
    QTest::newRow("beyond the table") << 1500 << "149.9";
    QTest::newRow("far beyond") << 100000 << "149.9";
    QTest::newRow("negative") << -5 << "";
}

void TestFastLog::qorValue10ToString()
{
    QFETCH(int, tenths);
    QFETCH(QString, text);
    QCOMPARE(QString::fromLatin1(g_fastLog.qorValue10ToString(tenths)), text);
}

void TestFastLog::dspComplement_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("result");
    // Above full scale the lower 23 bits are inverted and the flag stays: 0x800001 becomes
    // 0xfffffe. -1 also has bit 23 set but comes back unchanged, so that bit alone does not
    // decide.
    QTest::newRow("over") << 0x800001 << 0xfffffe;
    QTest::newRow("full scale") << 0x7fffff << 0x7fffff;
    QTest::newRow("small") << 5 << 5;
    QTest::newRow("negative") << -1 << -1;
}

void TestFastLog::dspComplement()
{
    QFETCH(int, word);
    QFETCH(int, result);
    QCOMPARE(::dspComplement(word), result);
}

void TestFastLog::signExtended24_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("almost one") << 0x7fffff << 8388607;
    QTest::newRow("one half") << 0x400000 << 4194304;
    QTest::newRow("minus one") << 0x800000 << -8388608;
    QTest::newRow("minus one half") << 0xc00000 << -4194304;
    QTest::newRow("smallest negative step") << 0xffffff << -1;
    // Bit 23 alone decides the sign, and whatever stands above it is replaced: 0xff400000 has it
    // clear and gives a positive value, 0x01800000 has it set and gives a negative one.
    QTest::newRow("high bits of a positive word") << int(0xff400000u) << 4194304;
    QTest::newRow("high bits of a negative word") << 0x01800000 << -8388608;
    QTest::newRow("already extended") << -5 << -5;
}

void TestFastLog::signExtended24()
{
    QFETCH(int, word);
    QFETCH(int, value);
    QCOMPARE(::signExtended24(word), value);
}

void TestFastLog::correlationValue_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << 0 << 0;
    // The word moves up by eight bits, so that bit 23 becomes the sign of the 32-bit value and
    // higher bits fall away: 0xffffff turns into 0xffffff00, which is -256.
    QTest::newRow("almost one") << 0x7fffff << 0x7fffff00;
    QTest::newRow("one half") << 0x400000 << 0x40000000;
    QTest::newRow("minus one") << 0x800000 << int(0x80000000u);
    QTest::newRow("smallest negative step") << 0xffffff << -256;
    QTest::newRow("bits above 24 ignored") << int(0xff400000u) << 0x40000000;
}

void TestFastLog::correlationValue()
{
    QFETCH(int, word);
    QFETCH(int, value);
    QCOMPARE(::correlationValue(word), value);
}

// Words whose magnitude bits are all zero run the normalisation to its end.
void TestFastLog::zeroWordStaysInsideTables()
{
    for (int word : { 0, 0x800000, -1, int(0x80000000u) }) {
        QVERIFY(g_fastLog.qorLog10Int(word) >= 0);
        (void)g_fastLog.qorLog10(word);
    }
    QCOMPARE(QString::fromLatin1(g_fastLog.qorLog10String(0)), QString());
    QCOMPARE(::numericToDb(0x800000), -999.0f);
}

void TestFastLog::tablesAgreeWithSlowReference()
{
    double worstTenths = 0.0;
    int worstWord = 0;
    // Starts at 101, the first magnitude that is not silence, and tries every word up to full
    // scale. The worst difference is remembered and checked once after the loop, so the message
    // names the word furthest off.
    for (int m = 101; m <= 0x7fffff; ++m) {
        const double error = std::fabs(g_fastLog.qorLog10Int(m) - FastLog::qorLog10IntExtSlow(m));
        if (error > worstTenths) {
            worstTenths = error;
            worstWord = m;
        }
    }
    // Half a tenth of rounding plus at most 0.17 tenths for the ten-bit table step.
    QVERIFY2(worstTenths <= 0.7,
             qPrintable(QStringLiteral("0x%1 is off by %2 tenths").arg(worstWord, 0, 16).arg(worstTenths)));
    // Every 37th word is enough here. The small extra on the bound leaves room for float rounding
    // when two results lie a full tenth apart.
    for (int m = 101; m <= 0x7fffff; m += 37)
        QVERIFY(std::fabs(::numericToDb(m) - numericToDbExt(m)) <= 0.1f + 1e-4f);
}

QUILLON_TEST(TestFastLog)
#include "tst_fastlog.moc"
