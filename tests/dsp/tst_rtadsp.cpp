/*
 * Checks the RTA analyser's DSP program by running configurations against a scripted hardware
 * device and comparing the recorded words with expected ones. Most tests build an Analyser, set
 * options on its instrument, call configure() and then read the writes back through lastWords().
 * Others build an RtaDsp directly, or run the controller's configuration pass with free cores.
 * Table-driven tests take their rows from the matching _data slot. The sample rate has to be on
 * the device before the configuration is sent, since flags, filter tables and averaging words are
 * derived from it.
 */
#include "configurationpass.h"
#include "rtafixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "dsp/dspinputchannel.h"
#include "dsp/dspoutputdata.h"
#include "dsp/rtafiltertables.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

namespace RtaDspTest {

using RtaFixture::Analyser;
using Write = ScriptedHardwareDevice::DspWrite;

// The last words sent with the command by the core.
std::vector<int> lastWords(const Analyser& analyser, int command, int core = 0)
{
    // Each match overwrites the one before, so a repeated configuration yields its newest block.
    // With no match the result is empty, which is why the first access after a call should be a
    // comparison or at().
    std::vector<int> words;
    for (const Write& write : analyser.writes()) {
        if (write.command == command && write.core == core)
            words = write.words;
    }
    return words;
}

// Reads a 24-bit two's complement word held in a non-negative int: 0xFFFFFF becomes 16777215 -
// 16777216 = -1, and 0x7FFFFF stays 8388607. Bits above the 24th must be clear.
int signExtended(int word)
{
    return (word & 0x800000) ? word - 0x1000000 : word;
}

// A 48-bit pair back to the coefficient it holds, halved.
double decodedPair(int high, int low)
{
    // The high word is signed and counts steps of 1/8388607; the low word is an unsigned fraction
    // of one such step, so it adds upwards even when the high word is negative. High 0x400000 with
    // low 0 decodes to about 0.5, which stands for a coefficient of about 1.0.
    return (double(signExtended(high)) + double(low) / 16777215.0) / 8388607.0;
}

// Copies a filter table up to, but without, its terminator, giving the form in which the words are
// sent. The table must contain RtaFilterTerminator, as nothing else ends the loop.
std::vector<int> tableWords(const int* table)
{
    std::vector<int> words;
    for (int i = 0; table[i] != RtaFilterTerminator; ++i)
        words.push_back(table[i]);
    return words;
}

// The analyser program: read commands, set-up on the group's channels and the
// configuration it sends.
class TestRtaDsp : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test and cleanupTestCase() once after the last, so
    // the global managers are shared by all the tests in between.
    void initTestCase() { RtaFixture::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }

    void readCommandsMakeAFrame();
    void configurationOrderAndCompletion();
    void modeFlags_data();
    void modeFlags();
    void referenceWords_data();
    void referenceWords();
    void downMixWords_data();
    void downMixWords();
    void averagingStages_data();
    void averagingStages();
    void singlePrecisionStage();
    void rateWithoutValueKeepsTheLastBlock_data();
    void rateWithoutValueKeepsTheLastBlock();
    void tableFamilies_data();
    void tableFamilies();
    void twelfthBankSplitsOverTwoPrograms();
    void everyChannelOnEachProgram();
    void scaleOfTheResolution_data();
    void scaleOfTheResolution();
    void taskListOrder();
    void freeCorePassConfiguresOnBoot();
    void oneFreeCoreMakesTheFirstProgramOnly();
    void withoutInstrumentNothingIsSent();
    void groupWithoutModeOrInputs();
};

void TestRtaDsp::readCommandsMakeAFrame()
{
    RtaDsp program(0, 0, 0);
    QCOMPARE(program.getFrameWords(), 77);
    // The blocks lie back to back: 0+4=4, 4+6=10, 10+62=72, 72+1=73, and 73+4=77 is the frame
    // length checked above. Changing one size therefore moves every later offset and the total.
    const int offsets[] = {0, 4, 10, 72, 73};
    const int sizes[] = {4, 6, 62, 1, 4};
    for (int i = 0; i < RTA_COMMAND_LIST_SIZE; ++i) {
        QCOMPARE(g_rtaCommands[i].offset, offsets[i]);
        QCOMPARE(g_rtaCommands[i].size, sizes[i]);
        // The command number equals the position in the list, so the list can be indexed by
        // command.
        QCOMPARE(g_rtaCommands[i].command, i);
    }
    QCOMPARE(QString::fromLatin1(program.getDspFilename()), QStringLiteral("RTA.PBL"));
    QCOMPARE(QString::fromLatin1(program.className()), QStringLiteral("RtaDsp"));
}

void TestRtaDsp::configurationOrderAndCompletion()
{
    Analyser analyser(QStringLiteral("stereo"));
    RtaInstrument& rta = *analyser.instrument;
    rta.getWeightingFilterAttribute()->setValue(RtaWeightingFilterAwt);
    analyser.configure();
    // Command 4 carries the mode flags and is sent both first and last; the blocks between go out
    // in the fixed order 2, 3, 1, 0.
    QCOMPARE(analyser.commands(), QList<int>({4, 2, 3, 1, 0, 4}));
    const std::vector<Write> writes = analyser.writes();
    QCOMPARE(writes.front().words, std::vector<int>({0xE, 0}));
    // The closing flags are the opening ones with 0x2000 added: 0xE | 0x2000 = 0x200E. That bit
    // appears only once the other blocks have been sent.
    QCOMPARE(writes.back().words, std::vector<int>({0x200E, 0}));
    // The sizes tie the positions to their blocks: filter table second, averaging third, down-mix
    // fourth.
    QCOMPARE(int(writes[1].words.size()), RtaFilterTableWords);
    QCOMPARE(int(writes[2].words.size()), RtaDsp::AveragingWords);
    QCOMPARE(int(writes[3].words.size()), RtaDsp::DownMixWords);
}

void TestRtaDsp::modeFlags_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<int>("weighting");
    QTest::addColumn<bool>("highBar");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("flags");
    // The flags add up by option: 0x6 for weighting 1 plus 0x8 for the high bar gives 0xE.
    // Weighting 2 gives 0x2, range 0 gives 0x100, filters 1 and 2 both give 0x1000, and the rows
    // from 88.2 kHz up carry 0x1.
    QTest::newRow("A, H, Norm, 1/3, 48k") << 48000 << 1 << true << 1 << 0 << 0xE;
    QTest::newRow("C") << 48000 << 2 << false << 1 << 0 << 0x2;
    QTest::newRow("linear") << 44100 << 0 << false << 1 << 0 << 0x0;
    QTest::newRow("88.2k") << 88200 << 0 << false << 1 << 0 << 0x1;
    QTest::newRow("96k") << 96000 << 0 << false << 1 << 0 << 0x1;
    QTest::newRow("LF") << 48000 << 0 << false << 0 << 0 << 0x100;
    QTest::newRow("1/6") << 48000 << 0 << false << 1 << 1 << 0x1000;
    QTest::newRow("1/12") << 48000 << 0 << false << 1 << 2 << 0x1000;
    // Values outside the enums add no bits: weighting 7 acts as linear, range 5 does not count as
    // LF and filter 9 does not set 0x1000.
    QTest::newRow("weighting outside") << 48000 << 7 << false << 1 << 0 << 0x0;
    QTest::newRow("filter outside") << 48000 << 0 << false << 5 << 9 << 0x0;
    QTest::newRow("rate 0") << 0 << 0 << true << 1 << 0 << 0x8;
    QTest::newRow("rate 384k") << 384000 << 0 << true << 1 << 0 << 0x9;
}

void TestRtaDsp::modeFlags()
{
    QFETCH(int, samplerate);
    QFETCH(int, weighting);
    QFETCH(bool, highBar);
    QFETCH(int, range);
    QFETCH(int, filter);
    QFETCH(int, flags);
    Analyser analyser(QStringLiteral("stereo"), samplerate);
    RtaInstrument& rta = *analyser.instrument;
    rta.getWeightingFilterAttribute()->setValue(RtaWeightingFilter(weighting));
    rta.getHighpassFilterAttribute()->setValue(highBar);
    rta.setRange(RtaRange(range));
    rta.getFilterAttribute()->setValue(RtaFilter(filter));
    analyser.configure();
    QCOMPARE(analyser.writes().front().words, std::vector<int>({flags, 0}));
    QCOMPARE(analyser.writes().back().words, std::vector<int>({flags | 0x2000, 0}));
}

// The reference reaches the down-mix block's last word.
void TestRtaDsp::referenceWords_data()
{
    QTest::addColumn<float>("offsetDb");
    QTest::addColumn<int>("word");
    // The word is 0x100000 * 10^(dB/20), truncated: at -18 dB 1048576 * 0.12589 = 132007.9 becomes
    // 132007. The 24-bit maximum 0x7FFFFF is reached just above +18 dB, so +21 dB is clamped.
    QTest::newRow("0 dB") << 0.0f << 0x100000;
    QTest::newRow("-18 dB") << -18.0f << 132007;
    QTest::newRow("+18 dB") << 18.0f << 8329135;
    QTest::newRow("+21 dB") << 21.0f << 0x7FFFFF;
    QTest::newRow("+10^6 dB") << 1e6f << 0x7FFFFF;
    QTest::newRow("-10^6 dB") << -1e6f << 0;
    // Offsets that are not finite fall back to the 0 dB word, unlike huge finite ones, which end
    // at the limits 0x7FFFFF and 0.
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << 0x100000;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << 0x100000;
}

void TestRtaDsp::referenceWords()
{
    QFETCH(float, offsetDb);
    QFETCH(int, word);
    Analyser analyser(QStringLiteral("stereo"));
    analyser.instrument->setRefOffset(offsetDb);
    analyser.configure();
    QCOMPARE(analyser.instrument->getRtaDsp(0)->getReferenceValue(), word);
    // The value held by the program and the one sent must agree; at() fails cleanly with an
    // exception if the block was not sent or is too short.
    QCOMPARE(lastWords(analyser, RtaDsp::DownMixCommand).at(17), word);
}

void TestRtaDsp::downMixWords_data()
{
    QTest::addColumn<QString>("combination");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("word");
    // Each selected channel gets 0x200000 divided by the square root of the number of channels,
    // truncated: 2097152 / sqrt(2) = 1482910.4 and 2097152 / sqrt(6) = 856158.7.
    QTest::newRow("one channel") << "LFE" << 0x08 << 0x200000;
    QTest::newRow("two channels") << "Rear" << 0x30 << 1482910;
    QTest::newRow("six channels") << "All" << 0x3F << 856158;
}

void TestRtaDsp::downMixWords()
{
    QFETCH(QString, combination);
    QFETCH(int, mask);
    QFETCH(int, word);
    Analyser analyser(QStringLiteral("5.1"));
    RtaInstrument& rta = *analyser.instrument;
    const QList<ChannelCombination> combinations = rta.getInputChannelCombinations();
    // The selection is made by label because the test does not fix the order of the combinations.
    // The mask check after the loop shows that the intended one is active before any words are
    // compared.
    for (int i = 0; i < combinations.size(); ++i) {
        if (combinations[i].getLabel(analyser.group.get()) == combination)
            rta.setSelectedInputIndex(i);
    }
    QCOMPARE(rta.getChannelCombination().getBitmask(), mask);
    analyser.configure();
    const std::vector<int> words = lastWords(analyser, RtaDsp::DownMixCommand);
    // Bit n of the mask governs word n. For Rear, mask 0x30 sets bits 4 and 5, so words 4 and 5
    // hold 1482910 and the other channel words must be 0.
    for (int channel = 0; channel < RtaDsp::DownMixChannels; ++channel)
        QCOMPARE(words[size_t(channel)], (mask >> channel) & 1 ? word : 0);
    // This word is the same in every row, whatever the mask; the reference follows it in word 17.
    QCOMPARE(words[16], 0x10000);
}

void TestRtaDsp::averagingStages_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<int>("ballistics");
    QTest::addColumn<double>("cutoffHz");
    QTest::addColumn<int>("release");
    // The release words are fractions of 8388607: about 0.96 for fast, 0.995 for impulse and peak,
    // and 0.9935 for slow. Fast has the same word at 48 and 88.2 kHz, so it does not follow the
    // rate as the stage coefficients do.
    QTest::newRow("fast 48k") << 48000 << 1 << 0.7 << 8053062;
    QTest::newRow("impulse 48k") << 48000 << 0 << 3.5 << 8346664;
    QTest::newRow("slow 44.1k") << 44100 << 2 << 0.09 << 8334081;
    QTest::newRow("peak 96k") << 96000 << 3 << 20.0 << 8346664;
    QTest::newRow("fast 88.2k") << 88200 << 1 << 0.7 << 8053062;
    QTest::newRow("outside the list, as fast") << 48000 << 9 << 0.7 << 8053062;
}

// Each stage's words decode back to half of b and a of the bilinear first-order
// low-pass at the stage's rate; high rates are halved first.
void TestRtaDsp::averagingStages()
{
    QFETCH(int, samplerate);
    QFETCH(int, ballistics);
    QFETCH(double, cutoffHz);
    QFETCH(int, release);
    Analyser analyser(QStringLiteral("stereo"), samplerate);
    analyser.instrument->setBallistics(RtaBallistics(ballistics));
    analyser.configure();
    const std::vector<int> words = lastWords(analyser, RtaDsp::AveragingCommand);
    QCOMPARE(int(words.size()), RtaDsp::AveragingWords);
    // 96000 starts at 48000 and then gives 12000, 3000, 750 and 187.5 for the later stages; 44100
    // is below the limit and starts unhalved.
    double rate = samplerate > 60000 ? samplerate / 2.0 : samplerate;
    for (int stage = 0; stage < 5; ++stage, rate /= 4.0) {
        const double k = 1.0 / std::tan(M_PI * cutoffHz / rate);
        const double b = 1.0 / (k + 1.0);
        const double a = (k - 1.0) / (k + 1.0);
        // Every stage takes four words: b high, b low, a high, a low. Five stages fill words 0 to
        // 19, which puts the release at word 20.
        const double decodedB = decodedPair(words[size_t(4 * stage)], words[size_t(4 * stage + 1)]);
        const double decodedA = decodedPair(words[size_t(4 * stage + 2)], words[size_t(4 * stage + 3)]);
        // The tolerance is finer than one step of the high word, 1/8388607 or about 1.19e-7, so
        // the low words matter. For 0.7 Hz at 48000 b is about 4.58e-5, and its half is only some
        // 192 high-word steps.
        QVERIFY2(std::abs(decodedB - b / 2.0) <= 1e-7 * std::max(1.0, b),
                 qPrintable(QStringLiteral("stage %1 b: %2 vs %3").arg(stage).arg(decodedB).arg(b / 2.0)));
        QVERIFY2(std::abs(decodedA - a / 2.0) <= 1e-7,
                 qPrintable(QStringLiteral("stage %1 a: %2 vs %3").arg(stage).arg(decodedA).arg(a / 2.0)));
    }
    QCOMPARE(words[20], release);
    QCOMPARE(words[21], 1);
    QCOMPARE(words[22], 1);
}

// b and (1 - k) / (1 + k) as plain 24-bit fractions, the low words 0.
void TestRtaDsp::singlePrecisionStage()
{
    RtaDsp program(0, 0, 0);
    // The last argument is a word offset, not a stage number: 4 fills words 4 to 7 and leaves word
    // 0 untouched, as the last check confirms.
    program.calcAvgCoef2(48000.0f, 0.7f, 4);
    const int* words = program.getAverageCoefficients();
    const double k = 1.0 / std::tan(M_PI * 0.7 / 48000.0);
    QVERIFY(std::abs(signExtended(words[4]) - 8388607.0 / (k + 1.0)) <= 2.0);
    QCOMPARE(words[5], 0);
    // Here a has the opposite sign to the one in averagingStages() and is not halved. With k far
    // above 1 it is close to -1, so the word needs sign extension before comparing.
    QVERIFY(std::abs(signExtended(words[6]) - 8388607.0 * (1.0 - k) / (1.0 + k)) <= 2.0);
    QCOMPARE(words[7], 0);
    QCOMPARE(words[0], 0);
}

void TestRtaDsp::rateWithoutValueKeepsTheLastBlock_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::newRow("no lock") << 0;
    QTest::newRow("negative") << -48000;
}

void TestRtaDsp::rateWithoutValueKeepsTheLastBlock()
{
    QFETCH(int, samplerate);
    Analyser analyser(QStringLiteral("stereo"), samplerate);
    analyser.configure();
    // No coefficients have been worked out yet, so the block is still sent at full length but
    // filled with zeros.
    QCOMPARE(lastWords(analyser, RtaDsp::AveragingCommand), std::vector<int>(RtaDsp::AveragingWords, 0));

    analyser.hardware.device.setSamplerate(48000);
    analyser.instrument->getRtaDsp(0)->writeConfig();
    const std::vector<int> locked = lastWords(analyser, RtaDsp::AveragingCommand);
    // The fast release word shows that a real block was calculated, so the comparison below is not
    // one of zeros with zeros.
    QCOMPARE(locked[20], 8053062);
    analyser.hardware.device.setSamplerate(samplerate);
    analyser.instrument->onBallisticsSlow();
    // Choosing slow without a usable rate must not alter the block: the latest one still holds the
    // coefficients and the fast release of the 48000 configuration.
    QCOMPARE(lastWords(analyser, RtaDsp::AveragingCommand), locked);
}

void TestRtaDsp::tableFamilies_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<bool>("family48k");
    // The rows sit on both sides of each limit: 46000 to 54999 and 92000 upwards use the 96k
    // tables, while rates below 46000 and from 55000 to 91999 use the 88k ones.
    QTest::newRow("45999") << 45999 << false;
    QTest::newRow("46000") << 46000 << true;
    QTest::newRow("54999") << 54999 << true;
    QTest::newRow("55000") << 55000 << false;
    QTest::newRow("91999") << 91999 << false;
    QTest::newRow("92000") << 92000 << true;
    QTest::newRow("44100") << 44100 << false;
    QTest::newRow("384000") << 384000 << true;
}

void TestRtaDsp::tableFamilies()
{
    QFETCH(int, samplerate);
    QFETCH(bool, family48k);
    const int* const third[] = {RtaFilter88k3, RtaFilter96k3};
    const int* const sixth[] = {RtaFilter88k6, RtaFilter96k6};
    Analyser analyser(QStringLiteral("stereo"), samplerate);
    analyser.configure();
    // The bool serves as the index, false picking the 88k table and true the 96k one.
    QCOMPARE(lastWords(analyser, RtaDsp::FilterCommand), tableWords(third[family48k]));
    analyser.instrument->getFilterAttribute()->setValue(RtaFilter_1_6);
    analyser.configure();
    QCOMPARE(lastWords(analyser, RtaDsp::FilterCommand), tableWords(sixth[family48k]));
}

void TestRtaDsp::twelfthBankSplitsOverTwoPrograms()
{
    // All eight tables have the same length, so a change of resolution or rate replaces the filter
    // block word for word.
    for (const int* table : {RtaFilter96k3, RtaFilter96k6, RtaFilter96k12a, RtaFilter96k12b, RtaFilter88k3,
                             RtaFilter88k6, RtaFilter88k12a, RtaFilter88k12b})
        QCOMPARE(RtaDsp::filterTableWords(table), 413);
    Analyser analyser(QStringLiteral("stereo"));
    analyser.instrument->getFilterAttribute()->setValue(RtaFilter_1_12);
    analyser.configure();
    QCOMPARE(analyser.instrument->getRtaDsp(0)->getDspIndex(), 0);
    QCOMPARE(analyser.instrument->getRtaDsp(1)->getDspIndex(), 1);
    // The 1/12 octave bank is too long for one table; program 0 on core 0 gets part a and program
    // 1 on core 1 gets part b.
    QCOMPARE(lastWords(analyser, RtaDsp::FilterCommand, 0), tableWords(RtaFilter96k12a));
    QCOMPARE(lastWords(analyser, RtaDsp::FilterCommand, 1), tableWords(RtaFilter96k12b));
}

void TestRtaDsp::everyChannelOnEachProgram()
{
    Analyser analyser(QStringLiteral("5.1"));
    analyser.instrument->getFilterAttribute()->setValue(RtaFilter_1_12);
    analyser.configure();
    // Both programs report every channel, so six channels on two programs make 12 output entries.
    QCOMPARE(int(analyser.instrument->getDspOutputData().size()), 12);
    for (int index = 0; index < 2; ++index) {
        RtaDsp* program = analyser.instrument->getRtaDsp(index);
        QStringList inputs;
        // The controller's list is global and holds the inputs of both programs, hence the filter
        // on the owner. Each string is the index within the program, then the channel in the
        // group.
        for (const DspInputChannel* input : g_dspController.getDspInputChannels()) {
            if (input->getDsp() == program)
                inputs << QStringLiteral("%1/%2").arg(input->getDspChannelIndex()).arg(input->getChannelIndex());
        }
        QCOMPARE(inputs, QStringList({"0/0", "1/1", "2/2", "3/3", "4/4", "5/5"}));
        int outputs = 0;
        for (DspOutputData* data : analyser.instrument->getDspOutputData()) {
            if (data->getDsp() != program)
                continue;
            // The data index restarts at 0 for each program and matches the group's channel, so
            // the two halves of the bank can be paired by channel.
            QCOMPARE(data->getDspDataIndex(), outputs);
            QCOMPARE(data->getAudioGroupIndex(), outputs);
            QCOMPARE(data->getInstrument(), analyser.instrument.get());
            ++outputs;
        }
        QCOMPARE(outputs, 6);
    }
}

void TestRtaDsp::scaleOfTheResolution_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("scale");
    QTest::newRow("3 dB") << 0 << "Rta3dB";
    QTest::newRow("6 dB") << 1 << "Rta6dB";
    QTest::newRow("9 dB") << 2 << "Rta9dB";
    // A resolution outside the enum ends up with the 9 dB scale.
    QTest::newRow("outside") << 7 << "Rta9dB";
}

void TestRtaDsp::scaleOfTheResolution()
{
    QFETCH(int, resolution);
    QFETCH(QString, scale);
    Analyser analyser(QStringLiteral("stereo"));
    analyser.instrument->setResolution(RtaResolution(resolution));
    analyser.configure();
    Scale* expected = g_scaleManager.getScale(scale);
    QVERIFY(expected);
    // The block length depends on the scale: two words for each of the count plus one entries, and
    // 8 more. A count of 10 would give 2 * 11 + 8 = 30 words.
    const int count = 2 * (expected->getScalesCount() + 1) + 8;
    const int32_t* table = expected->getDSPScaleTable();
    QCOMPARE(lastWords(analyser, RtaDsp::ScaleCommand), std::vector<int>(table, table + count));
}

void TestRtaDsp::taskListOrder()
{
    InstalledDevice installed;
    RtaDsp program(0, 1, 0);
    // The task list is built from the command table alone; the program needs no instrument for it.
    program.initTasklist();
    QCOMPARE(int(program.getTasks().size()), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(program.getTasks()[size_t(i)].command, i);
        QCOMPARE(program.getTasks()[size_t(i)].offset, g_rtaCommands[i].offset);
        QCOMPARE(program.getTasks()[size_t(i)].flag, 0);
    }
}

// The screen's pass with both cores free: the boot routes, boots and configures the
// analyser.
void TestRtaDsp::freeCorePassConfiguresOnBoot()
{
    InstalledDevice installed;
    installed.device.setSamplerate(48000);
    AudioGroup* group = AudioGroupFixture::addListedGroup(AudioGroupFixture::GroupSetup({"RtaInstrument"}));
    auto* rta = new RtaInstrument(group);
    group->addInstrument(rta);
    rta->getWeightingFilterAttribute()->setValue(RtaWeightingFilterAwt);
    runConfigurationPassWithFreeCores();
    QList<int> commands;
    for (const Write& write : installed.device.dspWrites())
        commands << write.command;
    // The pass has to produce the same sequence as a direct configure(), with the completion flag
    // last.
    QCOMPARE(commands, QList<int>({4, 2, 3, 1, 0, 4}));
    QCOMPARE(installed.device.dspWrites().back().words, std::vector<int>({0x200E, 0}));
    QVERIFY(installed.device.calls().contains(QStringLiteral("dspBoot(0,0,RTA.PBL)")));
    g_dspController.startConfig();
    g_configManager.deleteInstrumentGroup(group);
}

void TestRtaDsp::oneFreeCoreMakesTheFirstProgramOnly()
{
    InstalledDevice installed;
    installed.device.setSamplerate(48000);
    AudioGroup* group = AudioGroupFixture::addListedGroup(AudioGroupFixture::GroupSetup({"RtaInstrument"}));
    auto* rta = new RtaInstrument(group);
    group->addInstrument(rta);
    rta->getFilterAttribute()->setValue(RtaFilter_1_12);
    // The capture has to exist before the pass, as the message is printed while the pass looks for
    // a core for the second program.
    TestSupport::StdoutCapture printed;
    runConfigurationPassWithFreeCores(1);
    QCOMPARE(printed.text().count(QStringLiteral("no free DSP core")), 1);
    QVERIFY(rta->getRtaDsp(0));
    QCOMPARE(rta->getRtaDsp(0)->getCoreNumber(), 1);
    QCOMPARE(rta->getRtaDsp(1), nullptr);
    const size_t before = installed.device.dspWrites().size();
    rta->onBallisticsFast();
    // Six writes are one full configuration of a single program, so the ballistics change reaches
    // the first program and skips the absent second one.
    QCOMPARE(installed.device.dspWrites().size(), before + 6);
    g_dspController.startConfig();
    g_configManager.deleteInstrumentGroup(group);
}

void TestRtaDsp::withoutInstrumentNothingIsSent()
{
    InstalledDevice installed;
    RtaDsp program(0, 0, 0);
    TestSupport::StdoutCapture printed;
    program.writeConfig();
    program.onSamplerateChange();
    // One message comes from each call, so the rate change ends in the same instrument check as
    // writeConfig().
    QCOMPARE(printed.text().count(QStringLiteral("RtaDsp::writeConfig: no instrument")), 2);
    QVERIFY(installed.device.dspWrites().empty());
    program.setupRta(nullptr);
    QCOMPARE(program.getInstrument(), nullptr);
}

void TestRtaDsp::groupWithoutModeOrInputs()
{
    // The braces matter: with round brackets around QString() the line would declare a function
    // instead of an object.
    Analyser analyser{QString()};
    analyser.configure();
    QVERIFY(analyser.instrument->getRtaDsp(0));
    QCOMPARE(lastWords(analyser, RtaDsp::DownMixCommand).at(0), 0);

    RtaInstrument orphan(nullptr);
    RtaDsp program(0, 0, 0);
    // Without a group the program is still registered with the instrument, but there are no
    // channels to make output data for. The calls that follow must cope with the null group.
    program.setupRta(&orphan);
    QCOMPARE(orphan.getRtaDsp(0), &program);
    QVERIFY(orphan.getDspOutputData().empty());
    program.writeConfig();
    QVERIFY(orphan.getCurrentControlbarActions().empty());
    QVERIFY(!orphan.hasLF());
}

QUILLON_TEST(TestRtaDsp)

} // namespace RtaDspTest

#include "tst_rtadsp.moc"
