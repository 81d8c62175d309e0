#include "testregistry.h"

#include "instrument/ckxloudnessdescriptors.h"

#include <QTest>

#include <cmath>
#include <vector>

// The descriptor engine as this system has it: every operation succeeds and leaves the
// caller's records alone, and the history is a test pattern that turns on by one step
// with every answer of any engine.
class TestCKXLoudnessDescriptors : public QObject
{
    Q_OBJECT

private slots:
    // First, so that it sees the pattern's first answer of the process.
    void patternTurnsOneStepPerAnswer();
    void operationsSucceedAndLeaveRecordsAlone();
};

namespace {

double patternValue(int step, int entry)
{
    const double sine = std::sin(68.28 + double(step + entry) / 256.0);
    return -20.0 * sine * sine;
}

} // namespace

// Answer n (from 1) serves pattern step n mod 256 at degree n mod 360, whichever engine
// and speed asks.
void TestCKXLoudnessDescriptors::patternTurnsOneStepPerAnswer()
{
    CKXLoudnessDescriptors first;
    CKXLoudnessDescriptors second;
    std::vector<CKXLoudnessDescriptors::RadarBufferDesc> answers(258);
    for (size_t n = 1; n < answers.size(); ++n) {
        CKXLoudnessDescriptors& engine = n % 2 ? first : second;
        const auto speed = CKXLoudnessDescriptors::RadarSpeed_enum(n % 9);
        QCOMPARE(engine.getRadarBuffer(speed, answers[n]), 0);
    }
    // The 256th answer serves step 0.
    const float* stepZero = answers[256].values;
    QVERIFY(stepZero);
    QVERIFY(qAbs(stepZero[0] - -10.99f) < 0.005f);
    QVERIFY(qAbs(answers[1].values[0] - -10.91f) < 0.005f);
    for (int n = 1; n <= 257; ++n) {
        QCOMPARE(answers[size_t(n)].values - stepZero, std::ptrdiff_t(n % 256));
        QCOMPARE(answers[size_t(n)].position, n % 360);
    }
    for (int entry = 0; entry < CKXLoudnessDescriptors::HistoryLength; ++entry) {
        QCOMPARE(stepZero[entry], float(patternValue(0, entry)));
        QCOMPARE(answers[255].values[entry], float(patternValue(255, entry)));
        QVERIFY(stepZero[entry] <= 0.0f && stepZero[entry] >= -20.0f);
    }
}

void TestCKXLoudnessDescriptors::operationsSucceedAndLeaveRecordsAlone()
{
    CKXLoudnessDescriptors engine;
    QCOMPARE(engine.getVersion(), 1.0f);
    QCOMPARE(engine.init(CKXLoudnessDescriptors::StandardItuAtsc, 57.74f), 0);
    QCOMPARE(engine.init(CKXLoudnessDescriptors::StandardOther, 59.95f), 0);

    CKXLoudnessDescriptors::Parameters parameters;
    parameters.targetLevel = -23.0f;
    parameters.relativeScale = 1;
    parameters.slidingLoudnessTime = 10.0f;
    QCOMPARE(engine.getParameters(parameters), 0);
    QCOMPARE(parameters.targetLevel, -23.0f);
    QCOMPARE(parameters.relativeScale, 1);
    QCOMPARE(parameters.slidingLoudnessTime, 10.0f);
    QCOMPARE(engine.setParameters(parameters), 0);

    const float momentary[] = {0.5f, 0.25f};
    const float shortTerm[] = {0.4f, 0.2f};
    QCOMPARE(engine.process(momentary, shortTerm, 2), 0);
    QCOMPARE(engine.updatePeakValue(1.5f), 0);
    CKXLoudnessDescriptors::Descriptors record;
    record.programLoudness = -22.5f;
    record.truePeakMax = -1.0f;
    record.peakLed = true;
    QCOMPARE(engine.getDescriptors(record), 0);
    QCOMPARE(record.programLoudness, -22.5f);
    QCOMPARE(record.loudnessRange, 0.0f);
    QCOMPARE(record.truePeakMax, -1.0f);
    QVERIFY(record.peakLed);

    QCOMPARE(engine.resetMeasurement(), 0);
    QCOMPARE(engine.setPauseState(true), 0);
    bool paused = false;
    QCOMPARE(engine.getPauseState(paused), 0);
    QVERIFY(!paused);
}

QUILLON_TEST(TestCKXLoudnessDescriptors)
#include "tst_ckxloudnessdescriptors.moc"
