/*
 * Checks the objects that hold what a DSP program answers: the running sum of samples, the peak
 * hold on the numeric word, and reads from a program's data words. The tests create these objects
 * with new and don't delete them one by one, since a new object enters the global controller's
 * list. startConfig in cleanup has to empty that list, because emptyOutputDataAnswersZero expects
 * exactly one entry. Small programs with hand-filled words supply the answers.
 */
#include "dsptest.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "dsp/dspoutputdata.h"
#include "dsp/emptyoutputdata.h"
#include "dsp/ppmdsp.h"
#include "dsp/sploutputdata.h"
#include "utility/fastlog.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace OutputDataTest {

using namespace DspTest;

// The output data classes: sample window, numeric peak hold, DSP reads and the placeholder.
class TestOutputData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void sampleWindow_data();
    void sampleWindow();
    void resetKeepsTheCapacity();
    void resizeKeepsTheNewestValues_data();
    void resizeKeepsTheNewestValues();
    void emptyOutputDataAnswersZero();
    void dspOutputDataReadsItsChannel();
    void splOutputDataKeepsItsStandard();
    void badReadsPrintTheProgramsMessage();
    void numericAboveFullScaleRanksHigher();
    void peakHoldFollowsTheNumericWord();
};

void TestOutputData::initTestCase()
{
    prepare();
}

void TestOutputData::cleanupTestCase()
{
    finish();
}

void TestOutputData::cleanup()
{
    g_dspController.startConfig();
}

// A window of capacity n sums the newest n - 1 values. With capacity 4 the fourth value drops the
// first, so the sums run 1, 3, 6 and then 2 + 3 + 4 = 9. Capacity 1 therefore sums nothing, and
// without a window no value is dropped.
void TestOutputData::sampleWindow_data()
{
    QTest::addColumn<int>("capacity");  // 0: no initSamples
    QTest::addColumn<QList<long long>>("values");
    QTest::addColumn<QList<long long>>("sums");
    QTest::newRow("capacity 4") << 4 << QList<long long>{1, 2, 3, 4, 5} << QList<long long>{1, 3, 6, 9, 12};
    QTest::newRow("no window") << 0 << QList<long long>{1, 2, 3, 4, 5} << QList<long long>{1, 3, 6, 10, 15};
    QTest::newRow("capacity 1") << 1 << QList<long long>{7, 8} << QList<long long>{0, 0};
    QTest::newRow("capacity 2") << 2 << QList<long long>{5, -3, 10} << QList<long long>{5, -3, 10};
    // These values and sums need more than 32 bits, so a narrower step on the way would show.
    QTest::newRow("large values") << 3 << QList<long long>{1LL << 40, 1LL << 40, 1LL << 40}
                                  << QList<long long>{1LL << 40, 1LL << 41, 1LL << 41};
}

void TestOutputData::sampleWindow()
{
    QFETCH(int, capacity);
    QFETCH(QList<long long>, values);
    QFETCH(QList<long long>, sums);
    auto* data = new EmptyOutputData;
    if (capacity > 0)
        data->initSamples(capacity);
    QCOMPARE(data->getSampleSum(), 0LL);
    for (int i = 0; i < values.size(); ++i) {
        data->updateSamples(values[i]);
        QCOMPARE(data->getSampleSum(), sums[i]);
    }
}

void TestOutputData::resetKeepsTheCapacity()
{
    auto* data = new EmptyOutputData;
    data->initSamples(4);
    for (long long v : {1, 2, 3, 4, 5})
        data->updateSamples(v);
    data->resetSamples();
    QCOMPARE(data->getSampleSum(), 0LL);
    data->updateSamples(7);
    QCOMPARE(data->getSampleSum(), 7LL);
    for (long long v : {8, 9, 10})
        data->updateSamples(v);
    // If the reset had lost the capacity, the 7 would still count and the sum would be 34.
    QCOMPARE(data->getSampleSum(), 8LL + 9 + 10);
    // A new window forgets the old values and their sum.
    data->initSamples(2);
    QCOMPARE(data->getSampleSum(), 0LL);
    data->updateSamples(3);
    data->updateSamples(4);
    QCOMPARE(data->getSampleSum(), 4LL);
}

// Each row starts from 4 + 5 + 6 = 15. Capacity 3 keeps two values, 5 + 6 = 11, and adding 100
// drops the 5 and gives 106. Capacity 8 has room for all, hence 115. Capacity 0 clears the sum and
// removes the window.
void TestOutputData::resizeKeepsTheNewestValues_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<long long>("sum");  // after the resize
    QTest::addColumn<long long>("next"); // after one more value, 100
    // The window held 4, 5 and 6 of the values 1 to 6.
    QTest::newRow("same size") << 4 << 15LL << 111LL;
    QTest::newRow("smaller") << 3 << 11LL << 106LL;
    QTest::newRow("larger") << 8 << 15LL << 115LL;
    QTest::newRow("one") << 1 << 0LL << 0LL;
    QTest::newRow("none: nothing dropped") << 0 << 0LL << 100LL;
}

void TestOutputData::resizeKeepsTheNewestValues()
{
    QFETCH(int, capacity);
    QFETCH(long long, sum);
    QFETCH(long long, next);
    auto* data = new EmptyOutputData;
    data->initSamples(4);
    for (long long v : {1, 2, 3, 4, 5, 6})
        data->updateSamples(v);
    data->resizeSamples(capacity);
    QCOMPARE(data->getSampleSum(), sum);
    data->updateSamples(100);
    QCOMPARE(data->getSampleSum(), next);
}

void TestOutputData::emptyOutputDataAnswersZero()
{
    auto* data = new EmptyOutputData;
    QCOMPARE(data->getData(), 0);
    QCOMPARE(data->getDataNum(), 0);
    data->setPeakHoldTime(PeakholdFallbackTime1);
    data->updatePeakHold();
    QCOMPARE(data->getPeakHold().getValue(), 0);
    data->update();
    data->updateAsync();
    QCOMPARE(g_dspController.getOutputDatas(), (std::vector<OutputData*>{data}));
}

void TestOutputData::dspOutputDataReadsItsChannel()
{
    SmallTable table;
    auto* program = new TestProgram(table.records, 3);
    int* words = program->getDataPointer();
    // Each word carries its own position, so a value read back tells where it came from. Command 1
    // starts at word 4 and command 2 at word 10, which puts data index 3 at 1007 and 1013.
    for (int i = 0; i < 26; ++i)
        words[i] = 1000 + i;
    auto* data = new DspOutputData(program, 1, 2, 3, 5, nullptr);
    QCOMPARE(data->getData(), 1000 + 4 + 3);
    QCOMPARE(data->getDataNum(), 1000 + 10 + 3);
    // An explicit command number replaces the bar command, while data index 3 stays.
    QCOMPARE(data->getData(0), 1000 + 0 + 3);
    QCOMPARE(data->getDsp(), program);
    QCOMPARE(data->getDspDataIndex(), 3);
    QCOMPARE(data->getAudioGroupIndex(), 5);
    QVERIFY(!data->getInstrument());
    StubInstrument instrument;
    data->setInstrument(&instrument);
    QCOMPARE(data->getInstrument(), &instrument);
    delete program;
}

void TestOutputData::splOutputDataKeepsItsStandard()
{
    auto group = makeGroup("stereo");
    auto* data = new SplOutputData(nullptr, 3, 4, 16, -1, group->getLoudnessType(), nullptr);
    QCOMPARE(data->getLoudnessType(), group->getLoudnessType());
    QCOMPARE(data->getAudioGroupIndex(), -1);
    QCOMPARE(data->getDspDataIndex(), 16);
    // Without a program there is nothing to read.
    QCOMPARE(data->getData(), 0);
    QCOMPARE(data->getDataNum(), 0);
}

void TestOutputData::badReadsPrintTheProgramsMessage()
{
    PpmDsp level(0, 0);
    // The two objects fail in different places: the first has a numeric command one past the end
    // of the table, the second a valid command with data index 40. Each bad read prints one line
    // and answers 0.
    auto* badCommand = new DspOutputData(&level, PpmRxBal, PPM_COMMAND_LIST_SIZE, 0, 0, nullptr);
    auto* badIndex = new DspOutputData(&level, PpmRxBal, PpmRxBalNum, 40, 0, nullptr);
    TestSupport::StdoutCapture out;
    QCOMPARE(badCommand->getDataNum(), 0);
    QCOMPARE(badIndex->getData(), 0);
    QCOMPARE(out.text(), QStringLiteral("BASISA.PBL: dsp command out of range: 12\n"
                                        "BASISA.PBL: dsp data index out of range. Command: PpmRxBal, index: 40\n"));
}

void TestOutputData::numericAboveFullScaleRanksHigher()
{
    // Above full scale bit 23 is set and the lower bits shrink as the level rises. So +1 dB
    // carries 8388607 x 10^(-1/20), about 7476354, and is a smaller integer than the 0 dB word.
    // dspComplement brings the words into the order of their levels.
    const int plusOne = dbToNumeric(1.0f);
    QCOMPARE(plusOne & 0x800000, 0x800000);
    QCOMPARE(plusOne & 0x7fffff, int(8388607.0f * std::pow(10.0f, -0.05f)));
    QVERIFY(dspComplement(plusOne) > dspComplement(0x800000 | 0x7fffff));
    QVERIFY(dspComplement(0x800000 | 0x7fffff) > dspComplement(0x7fffff));
}

// The numeric word is held, not the bar value; a word above full scale beats 0 dB.
void TestOutputData::peakHoldFollowsTheNumericWord()
{
    const int savedFps = g_fpsi;
    // With g_fpsi at 3, the peak of the second update holds through updates 3 to 5 and falls in
    // the sixth to the current word. The variable is global, so the old value is put back at the
    // end.
    g_fpsi = 3;
    DspCommand records[3] = {{0, "Bar", 1, 1}, {0, "Num", 2, 1}, {0, "END", 0, 0}};
    TestProgram program(records, 2);
    // The bar command has one word, so the numeric word follows at offset 1.
    int* numeric = program.getDataPointer() + 1;
    auto* data = new DspOutputData(&program, 0, 1, 0, 0, nullptr);
    data->setPeakHoldTime(PeakholdFallbackTime1);

    const int zeroDb = 0x800000 | 0x7fffff;
    const int plusOne = dbToNumeric(1.0f);
    const int minusSix = dbToNumeric(-6.0f);
    QList<int> held;
    for (int word : {zeroDb, plusOne, zeroDb, minusSix, minusSix, minusSix, minusSix}) {
        *numeric = word;
        data->updatePeakHold();
        held << data->getPeakHold().getValue();
    }
    QCOMPARE(held, (QList<int>{zeroDb, plusOne, plusOne, plusOne, plusOne, minusSix, minusSix}));
    data->resetPeakHold();
    QCOMPARE(data->getPeakHold().getValue(), 0);
    g_fpsi = savedFps;
    // The data object points to the local program, so it is deleted while that program still
    // exists.
    g_dspController.deleteOutputDatas();
}

QUILLON_TEST(TestOutputData)

} // namespace OutputDataTest

#include "tst_outputdata.moc"
