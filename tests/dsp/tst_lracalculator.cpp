#include "dsptest.h"
#include "loudnessreference.h"
#include "testregistry.h"

#include "dsp/lracalculator.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using LoudnessReference::Programme;
using LoudnessReference::Segment;
using LoudnessReference::silence;
using LoudnessReference::stereo;
using LoudnessReference::stereoAtLufs;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

void feedRepeated(LraCalculator& calculator, float lufs, int count)
{
    for (int i = 0; i < count; ++i)
        calculator.update(lufs);
}

void feedEntries(LraCalculator& calculator, const QList<float>& entries)
{
    for (float entry : entries)
        calculator.update(entry);
}

QList<float> repeated(float lufs, int count)
{
    return QList<float>(count, lufs);
}

// Short-term values of a programme, one per frame at the cadence.
std::vector<double> shortTermValues(const Programme& programme, double framesPerSecond)
{
    std::vector<double> values;
    for (long long frame = 1;; ++frame) {
        const long long sample = std::llround(double(frame) * LoudnessReference::SampleRate / framesPerSecond);
        if (sample > programme.lengthSamples())
            break;
        values.push_back(programme.shortTermAt(sample));
    }
    return values;
}

// Speech: syllables of 0.3 s at the levels of a sentence, 0.2 s between them at -45
// dBFS, 20 s of it and then a pause of 4 s, six times.
QList<Segment> speechWithPauses()
{
    static const float sentence[] = {-20.0f, -23.0f, -21.0f, -26.0f, -22.0f, -24.0f, -19.0f, -25.0f};
    QList<Segment> segments;
    for (int pause = 0; pause < 6; ++pause) {
        for (int syllable = 0; syllable < 40; ++syllable)
            segments << stereo(0.3, sentence[(pause + syllable) % 8]) << stereo(0.2, -45.0f);
        segments << silence(4.0);
    }
    return segments;
}

// Speech in long sentences, ending in a pause: 18 s at -23 LUFS, 2 s at -28, 4 s of
// silence, 16 s at -20, 4 s of silence, for 200 s.
QList<Segment> sentencesEndingInAPause()
{
    QList<Segment> segments;
    double seconds = 0.0;
    while (seconds < 200.0) {
        segments << stereoAtLufs(18.0, -23.0) << stereoAtLufs(2.0, -28.0) << silence(4.0);
        seconds += 24.0;
        if (seconds >= 200.0)
            break;
        segments << stereoAtLufs(16.0, -20.0) << silence(4.0);
        seconds += 20.0;
    }
    return segments;
}

QList<Segment> passagesWithPauses()
{
    QList<Segment> segments;
    for (int i = 0; i < 6; ++i)
        segments << stereo(10.0, -55.0f) << silence(4.0);
    return segments;
}

} // namespace

// The loudness range: the gates, the percentiles, the texts, long
// programmes and the published reference programmes at the meter's cadences.
class TestLraCalculator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void resetReadsTenThenZero();
    void aValueCountsWhenItPassesTheGate_data();
    void aValueCountsWhenItPassesTheGate();
    void rangeOfEntries_data();
    void rangeOfEntries();
    void aDayOfFullScaleKeepsTheGate();
    void programmesFollowThePublishedRule_data();
    void programmesFollowThePublishedRule();
};

void TestLraCalculator::initTestCase()
{
    DspTest::prepare();
}

void TestLraCalculator::cleanupTestCase()
{
    DspTest::finish();
}

// Fed nothing or only silence the range has no value; the first value that passes the
// gate gives a range of 0.
void TestLraCalculator::resetReadsTenThenZero()
{
    LraCalculator calculator(-20.0f);
    for (int round = 0; round < 2; ++round) {
        for (int silent : {0, 1000}) {
            feedRepeated(calculator, -Infinity, silent);
            QCOMPARE(calculator.getDb(), 10.0f);
            QCOMPARE(calculator.getIntegratedNum(), 0);
            QCOMPARE(calculator.getText(), "");
        }
        calculator.update(-23.0f);
        QCOMPARE(calculator.getDb(), 0.0f);
        QCOMPARE(calculator.getIntegratedNum(), 0xffffff);
        QCOMPARE(calculator.getText(), "0");
        feedRepeated(calculator, -23.0f, 200);
        QCOMPARE(calculator.getDb(), 0.0f);
        calculator.reset();
    }
}

void TestLraCalculator::aValueCountsWhenItPassesTheGate_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("counted");
    QTest::newRow("-70.1") << -70.1f << false;
    QTest::newRow("-75") << -75.0f << false;
    QTest::newRow("silence") << -Infinity << false;
    QTest::newRow("+infinity") << Infinity << false;
    QTest::newRow("not a number") << std::nanf("") << false;
    QTest::newRow("-70.04") << -70.04f << true;
    QTest::newRow("+3") << 3.0f << true;
}

// Amid silence, where the partly silent windows around a pause lie.
void TestLraCalculator::aValueCountsWhenItPassesTheGate()
{
    QFETCH(float, value);
    QFETCH(bool, counted);
    LraCalculator calculator(-20.0f);
    feedRepeated(calculator, -Infinity, 200);
    calculator.update(value);
    QCOMPARE(calculator.getDb(), counted ? 0.0f : 10.0f);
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
    // The percentiles fall on the entries nearest to a tenth and to 95 hundredths of the
    // way from the quietest to the loudest.
    QTest::newRow("the quietest of ten below the 10th percentile")
        << repeated(-29.975f, 1) + repeated(-19.975f, 9) << 0.0f << "0";
    QTest::newRow("the loudest of eleven at the 95th percentile")
        << repeated(-19.975f, 10) + repeated(-9.975f, 1) << 10.0f << "10.0";
    QTest::newRow("a level below the gate") << loudAndQuiet << 0.0f << "0";
    QTest::newRow("quiet entries lower the gate")
        << repeated(-69.975f, 400) + loudAndQuiet << 25.0f << "25.0";
    QTest::newRow("five of 25 above the gate") << repeated(-69.975f, 20) + repeated(-19.975f, 5) << 0.0f << "0";
    QTest::newRow("one of 21 above the gate") << repeated(-69.975f, 20) + repeated(-19.975f, 1) << 0.0f << "0";
    QTest::newRow("two levels, five of 25 above the gate")
        << repeated(-69.975f, 20) + repeated(-19.975f, 3) + repeated(-14.975f, 2) << 5.0f << "5.0";
    QTest::newRow("silence between entries") << repeated(-19.975f, 5) + repeated(-Infinity, 300)
            + repeated(-29.975f, 5) << 10.0f << "10.0";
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

void TestLraCalculator::programmesFollowThePublishedRule_data()
{
    QTest::addColumn<QList<Segment>>("segments");
    QTest::addColumn<double>("framesPerSecond");
    QTest::addColumn<double>("published");
    const struct
    {
        const char* name;
        QList<float> levels;
        double range;
    } cases[] = {
        {"Tech 3342 case 1", {-20.0f, -30.0f}, 10.0},
        {"Tech 3342 case 2", {-20.0f, -15.0f}, 5.0},
        {"Tech 3342 case 3", {-40.0f, -20.0f}, 20.0},
        {"Tech 3342 case 4", {-50.0f, -35.0f, -20.0f, -35.0f, -50.0f}, 15.0},
    };
    // The desktop's frame loop, the meter's and the menu view's vertical sync.
    const double cadences[] = {30.0, 57.74, 60.0};
    for (const auto& row : cases) {
        QList<Segment> segments;
        for (float level : row.levels)
            segments << stereo(20.0, level);
        for (double framesPerSecond : cadences)
            QTest::addRow("%s, %g per second", row.name, framesPerSecond) << segments << framesPerSecond << row.range;
    }
    for (double framesPerSecond : cadences) {
        QTest::addRow("sentences ending in a pause, %g per second", framesPerSecond)
            << sentencesEndingInAPause() << framesPerSecond << std::nan("");
        QTest::addRow("passages at -55 with pauses, %g per second", framesPerSecond)
            << passagesWithPauses() << framesPerSecond << std::nan("");
        QTest::addRow("speech with pauses, %g per second", framesPerSecond)
            << speechWithPauses() << framesPerSecond << std::nan("");
    }
}

// The same short-term values through the calculator and through the published rule, at
// a quarter, half and three quarters of the programme and at its last value.
void TestLraCalculator::programmesFollowThePublishedRule()
{
    QFETCH(QList<Segment>, segments);
    QFETCH(double, framesPerSecond);
    QFETCH(double, published);
    const std::vector<double> shortTerm = shortTermValues(Programme(segments), framesPerSecond);
    LraCalculator calculator(-20.0f);
    QString readings;
    double worst = 0.0;
    double rule = 0.0;
    for (int quarter = 1; quarter <= 4; ++quarter) {
        const size_t end = shortTerm.size() * size_t(quarter) / 4;
        for (size_t i = shortTerm.size() * size_t(quarter - 1) / 4; i < end; ++i)
            calculator.update(float(shortTerm[i]));
        rule = LoudnessReference::tech3342Range(std::vector<double>(shortTerm.begin(), shortTerm.begin() + long(end)));
        worst = std::max(worst, qAbs(calculator.getDb() - rule));
        readings += QStringLiteral(" %1 LU against %2;").arg(calculator.getDb(), 0, 'f', 2).arg(rule, 0, 'f', 2);
    }
    qInfo("%s:%s", QTest::currentDataTag(), qPrintable(readings));
    if (!std::isnan(published))
        QVERIFY2(qAbs(rule - published) <= 1.0, "the reference rule");
    QVERIFY2(worst <= 0.1, qPrintable(readings));
}

QUILLON_TEST(TestLraCalculator)
#include "tst_lracalculator.moc"
