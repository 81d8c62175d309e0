#include "dsptest.h"
#include "loudnessreference.h"
#include "testregistry.h"

#include "dsp/lracalculator.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

namespace LraCalculatorTest {

using namespace LoudnessReference;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

void feedRepeated(LraCalculator& calculator, float lufs, int count)
{
    for (int i = 0; i < count; ++i)
        calculator.update(lufs);
}

// Values enter the histogram 89 updates after they came and only once the ring is
// full: loud values around them make exactly these the entries.
void feedEntries(LraCalculator& calculator, const QList<float>& entries)
{
    constexpr float Around = -30.0f;
    feedRepeated(calculator, Around, LraCalculator::Delay);
    for (float entry : entries)
        calculator.update(entry);
    feedRepeated(calculator, Around, LraCalculator::Delay - 1);
}

QList<float> repeated(float lufs, int count)
{
    return QList<float>(count, lufs);
}

// Short-term values of a programme, one per frame.
std::vector<double> shortTermValues(const Programme& programme, int framesPerSecond)
{
    std::vector<double> values;
    for (long long frame = 1;; ++frame) {
        const long long sample = frame * SampleRate / framesPerSecond;
        if (sample > programme.lengthSamples())
            break;
        values.push_back(programme.shortTermAt(sample));
    }
    return values;
}

float rangeOf(const std::vector<double>& shortTerm)
{
    LraCalculator calculator(-20.0f);
    for (double value : shortTerm)
        calculator.update(float(value));
    return calculator.getDb();
}

} // namespace

// The loudness range: the ring and its delay, the gates, the percentiles, the texts,
// long programmes and the published reference programmes.
class TestLraCalculator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void resetReadsTenThenZero();
    void onlyGatedValuesAreCounted_data();
    void onlyGatedValuesAreCounted();
    void rangeOfEntries_data();
    void rangeOfEntries();
    void aDayOfFullScaleKeepsTheGate();
    void quietPassagesFollowThePublishedRule();
    void publishedProgrammes_data();
    void publishedProgrammes();
};

void TestLraCalculator::initTestCase()
{
    DspTest::prepare();
}

void TestLraCalculator::cleanupTestCase()
{
    DspTest::finish();
}

void TestLraCalculator::resetReadsTenThenZero()
{
    LraCalculator calculator(-20.0f);
    for (int round = 0; round < 2; ++round) {
        // The ring fills first: 179 values change nothing.
        feedRepeated(calculator, -23.0f, LraCalculator::RingSize - 1);
        QCOMPARE(calculator.getDb(), 10.0f);
        QCOMPARE(calculator.getIntegratedNum(), 0);
        QCOMPARE(calculator.getText(), "");
        calculator.update(-23.0f);
        QCOMPARE(calculator.getDb(), 0.0f);
        QCOMPARE(calculator.getIntegratedNum(), 0xffffff);
        QCOMPARE(calculator.getText(), "0");
        feedRepeated(calculator, -23.0f, 200);
        QCOMPARE(calculator.getDb(), 0.0f);
        calculator.reset();
    }
}

void TestLraCalculator::onlyGatedValuesAreCounted_data()
{
    QTest::addColumn<int>("position");  // of the value in the stream
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("counted");
    // Update 189 reads the newest value 189, the delayed value 100 and the oldest value 10.
    const struct
    {
        const char* name;
        int position;
    } positions[] = {{"newest", 189}, {"delayed", 100}, {"oldest", 10}};
    for (const auto& position : positions) {
        QTest::addRow("%s -70.1", position.name) << position.position << -70.1f << false;
        QTest::addRow("%s -75", position.name) << position.position << -75.0f << false;
        QTest::addRow("%s silence", position.name) << position.position << -Infinity << false;
        QTest::addRow("%s +infinity", position.name) << position.position << Infinity << false;
        QTest::addRow("%s not a number", position.name) << position.position << std::nanf("") << false;
        QTest::addRow("%s -70.04", position.name) << position.position << -70.04f << true;
        QTest::addRow("%s +3", position.name) << position.position << 3.0f << true;
    }
}

// Nine entries are counted by update 188; a tenth gives a range.
void TestLraCalculator::onlyGatedValuesAreCounted()
{
    QFETCH(int, position);
    QFETCH(float, value);
    QFETCH(bool, counted);
    LraCalculator calculator(-20.0f);
    for (int update = 1; update <= 190; ++update) {
        calculator.update(update == position ? value : (update % 2 ? -9.975f : -14.975f));
        if (update == 188)
            QCOMPARE(calculator.getDb(), 0.0f);
        if (update == 189)
            QCOMPARE(calculator.getDb() > 0.0f, counted);
    }
    // The next update counts again.
    QVERIFY(calculator.getDb() > 0.0f);
}

void TestLraCalculator::rangeOfEntries_data()
{
    QTest::addColumn<QList<float>>("entries");
    QTest::addColumn<float>("range");
    QTest::addColumn<QString>("text");
    const QList<float> loudAndQuiet = repeated(-19.975f, 10) + repeated(-44.975f, 10);
    QTest::newRow("constant -23") << repeated(-23.0f, 100) << 0.0f << "0";
    QTest::newRow("ten entries") << repeated(-19.975f, 5) + repeated(-29.975f, 5) << 10.0f << "10.0";
    QTest::newRow("nine entries") << repeated(-19.975f, 5) + repeated(-29.975f, 4) << 0.0f << "0";
    QTest::newRow("one decimal") << repeated(-19.975f, 10) + repeated(-32.275f, 10) << 12.3f << "12.3";
    QTest::newRow("above full scale in the top bin") << repeated(3.0f, 2) + repeated(-20.025f, 8) << 20.0f << "20.0";
    QTest::newRow("a level below the gate") << loudAndQuiet << 0.0f << "0";
    QTest::newRow("quiet entries lower the gate")
        << repeated(-69.975f, 400) + loudAndQuiet << 25.0f << "25.0";
    QTest::newRow("five of 25 above the gate") << repeated(-69.975f, 20) + repeated(-19.975f, 5) << 0.0f << "0";
    QTest::newRow("one of 21 above the gate") << repeated(-69.975f, 20) + repeated(-19.975f, 1) << 0.0f << "0";
    QTest::newRow("two levels, five of 25 above the gate")
        << repeated(-69.975f, 20) + repeated(-19.975f, 3) + repeated(-14.975f, 2) << 5.0f << "5.0";
}

void TestLraCalculator::rangeOfEntries()
{
    QFETCH(QList<float>, entries);
    QFETCH(float, range);
    QFETCH(QString, text);
    LraCalculator calculator(-20.0f);
    feedEntries(calculator, entries);
    QVERIFY2(qAbs(calculator.getDb() - range) < 0.001f, qPrintable(QString::number(calculator.getDb())));
    QCOMPARE(QString::fromLatin1(calculator.getText()), text);
    const float ratio = float(std::pow(10.0, -calculator.getDb() / 20.0));
    QCOMPARE(calculator.getIntegratedNum(), int(8388607.0f * ratio) | 0x800000);
}

// Far more full-scale entries than a 64-bit integer energy sum would hold: the gate
// stays 20 LU below full scale, so values at -21 LUFS stay out.
void TestLraCalculator::aDayOfFullScaleKeepsTheGate()
{
    LraCalculator calculator(-20.0f);
    feedRepeated(calculator, 0.0f, 200000);
    QCOMPARE(calculator.getDb(), 0.0f);
    feedRepeated(calculator, -21.0f, 25000);
    QCOMPARE(calculator.getDb(), 0.0f);
    feedRepeated(calculator, -19.0f, 50000);
    QVERIFY2(qAbs(calculator.getDb() - 19.0f) < 0.1f, qPrintable(QString::number(calculator.getDb())));
}

// Passages of -55 LUFS with pauses of silence: the fall into the pauses counts, the
// silence itself does not.
void TestLraCalculator::quietPassagesFollowThePublishedRule()
{
    QList<Segment> segments;
    for (int i = 0; i < 6; ++i)
        segments << stereo(10.0, -55.0f) << silence(4.0);
    const std::vector<double> shortTerm = shortTermValues(Programme(segments), 30);
    const double rule = tech3342Range(shortTerm);
    QVERIFY2(qAbs(rule - 6.3) < 0.5, qPrintable(QString::number(rule)));
    const float range = rangeOf(shortTerm);
    QVERIFY2(qAbs(range - rule) <= 1.0, qPrintable(QStringLiteral("%1 against %2").arg(range).arg(rule)));
}

void TestLraCalculator::publishedProgrammes_data()
{
    QTest::addColumn<QList<Segment>>("segments");
    QTest::addColumn<int>("framesPerSecond");
    QTest::addColumn<double>("range");
    const struct
    {
        const char* name;
        QList<float> levels;
        double range;
    } cases[] = {
        {"case 1", {-20.0f, -30.0f}, 10.0},
        {"case 2", {-20.0f, -15.0f}, 5.0},
        {"case 3", {-40.0f, -20.0f}, 20.0},
        {"case 4", {-50.0f, -35.0f, -20.0f, -35.0f, -50.0f}, 15.0},
    };
    for (const auto& row : cases) {
        QList<Segment> segments;
        for (float level : row.levels)
            segments << stereo(20.0, level);
        for (int framesPerSecond : {30, 60})
            QTest::addRow("%s, %d per second", row.name, framesPerSecond) << segments << framesPerSecond << row.range;
    }
}

void TestLraCalculator::publishedProgrammes()
{
    QFETCH(QList<Segment>, segments);
    QFETCH(int, framesPerSecond);
    QFETCH(double, range);
    const std::vector<double> shortTerm = shortTermValues(Programme(segments), framesPerSecond);
    QVERIFY2(qAbs(tech3342Range(shortTerm) - range) <= 1.0, "the reference rule");
    const float measured = rangeOf(shortTerm);
    QVERIFY2(qAbs(measured - range) <= 1.0, qPrintable(QString::number(measured)));
}

QUILLON_TEST(TestLraCalculator)

} // namespace LraCalculatorTest

#include "tst_lracalculator.moc"
