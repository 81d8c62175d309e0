/*
 * Tests the multichannel correlator program on a scripted device. Each test starts with a fresh
 * McDsp, makes audio groups and fake correlator instruments, and hands the instruments to
 * setupSsaMc. The result is read back from three sides: the program's group blocks, the input
 * channels listed by the global controller, and the fields the program set in the fake. The other
 * tests recalculate coefficients at several sample rates and look at the blocks sent and at the
 * task list.
 */
#include "dsptest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "dsp/dspinputchannel.h"
#include "dsp/mcdsp.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace McDspTest {

using namespace DspTest;

// The multichannel correlator: its correlator groups, blocks, coefficients, sends
// and task list.
class TestMcDsp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstTwoGroupsTakeTheBlocks();
    void secondInstrumentOfAGroupReusesItsIndex();
    void thirdGroupIsRefused();
    void groupWithoutChannelModeGetsNoBlock();
    void instrumentWithoutGroupIsIgnored();
    void coefficientsFollowTheRate_data();
    void coefficientsFollowTheRate();
    void writeConfigSendsBothBlocks();
    void taskListOrder();

private:
    AudioGroup* group(const QString& modeName);
    FakeCorrelator* correlator(AudioGroup* group);
    ScriptedHardwareDevice& device() { return m_hardware->device; }
    // The program's inputs as program channel/group channel.
    QStringList inputs() const;

    std::unique_ptr<InstalledDevice> m_hardware;
    std::unique_ptr<McDsp> m_program;
    // Owns the groups, because the program and the instruments work with raw pointers to them.
    std::vector<std::unique_ptr<AudioGroup>> m_groups;
    std::vector<std::unique_ptr<FakeCorrelator>> m_instruments;
};

void TestMcDsp::initTestCase()
{
    prepare();
}

void TestMcDsp::cleanupTestCase()
{
    finish();
}

void TestMcDsp::init()
{
    m_hardware = std::make_unique<InstalledDevice>();
    device().setSamplerate(48000);
    g_dspController.startConfig();
    m_program = std::make_unique<McDsp>(0, 2);
}

void TestMcDsp::cleanup()
{
    // The fakes were built on raw pointers to their groups, so they go first and the groups last.
    m_instruments.clear();
    m_hardware.reset();
    m_program.reset();
    m_groups.clear();
}

AudioGroup* TestMcDsp::group(const QString& modeName)
{
    m_groups.push_back(makeGroup(modeName));
    return m_groups.back().get();
}

FakeCorrelator* TestMcDsp::correlator(AudioGroup* group)
{
    m_instruments.push_back(std::make_unique<FakeCorrelator>(group));
    return m_instruments.back().get();
}

// Keeps the controller's order and skips channels of other programs. An entry of 6/0 means that
// channel 0 of a group sits on channel 6 of the program.
QStringList TestMcDsp::inputs() const
{
    QStringList lines;
    for (const DspInputChannel* input : g_dspController.getDspInputChannels()) {
        if (input->getDsp() == m_program.get())
            lines << QStringLiteral("%1/%2").arg(input->getDspChannelIndex()).arg(input->getChannelIndex());
    }
    return lines;
}

// The 5.1 group takes program channels 0 to 5, so the block of the 7.1 group must begin at channel
// 6. setupSsaMc answers with the index of the block it gave.
void TestMcDsp::firstTwoGroupsTakeTheBlocks()
{
    AudioGroup* surround = group(QStringLiteral("5.1"));
    AudioGroup* cinema = group(QStringLiteral("7.1"));
    FakeCorrelator* first = correlator(surround);
    FakeCorrelator* second = correlator(cinema);

    QCOMPARE(m_program->setupSsaMc(first), 0);
    QCOMPARE(m_program->setupSsaMc(second), 1);

    const McDsp::GroupBlock& block0 = m_program->getGroupBlock(0);
    QCOMPARE(block0.flags, 0x1F31);
    QCOMPARE(block0.mode, 4);
    QCOMPARE(block0.firstChannel, 0);
    QCOMPARE(block0.mask, 8191);
    const McDsp::GroupBlock& block1 = m_program->getGroupBlock(1);
    QCOMPARE(block1.flags, 0x1F31);
    QCOMPARE(block1.mode, 8);
    QCOMPARE(block1.firstChannel, 6);
    QStringList expectedInputs{"0/0", "1/1", "2/2", "3/3", "4/4", "5/5"};
    for (int i = 0; i < cinema->getChannelCount(); ++i)
        expectedInputs << QStringLiteral("%1/%2").arg(6 + i).arg(i);
    // With no channels the loop above would add nothing, and the list would match without proving
    // that the second group got inputs.
    QVERIFY(cinema->getChannelCount() > 0);
    QCOMPARE(m_program->getChannelsInUse(), 6 + cinema->getChannelCount());
    QCOMPARE(inputs(), expectedInputs);
    QCOMPARE(surround->getCurrentMcGroup(), 0);
    QCOMPARE(cinema->getCurrentMcGroup(), 1);
    QCOMPARE(first->mcProgram, m_program.get());
    QCOMPARE(first->mcGroup, 0);
    QCOMPARE(second->mcGroup, 1);
    QVERIFY(!m_program->isSsaMcPossible());
}

void TestMcDsp::secondInstrumentOfAGroupReusesItsIndex()
{
    // Another group takes index 0 first. The reused index is then 1, which can't be mistaken for
    // the 0 that setupSsaMc also returns when it sets up nothing.
    AudioGroup* other = group(QStringLiteral("5.1"));
    AudioGroup* surround = group(QStringLiteral("5.1"));
    m_program->setupSsaMc(correlator(other));
    QCOMPARE(m_program->setupSsaMc(correlator(surround)), 1);
    const QStringList before = inputs();

    FakeCorrelator* again = correlator(surround);
    QCOMPARE(m_program->setupSsaMc(again), 1);

    QCOMPARE(again->mcProgram, m_program.get());
    QCOMPARE(again->mcGroup, 1);
    QCOMPARE(inputs(), before);
    QCOMPARE(m_program->getGroupCount(), 2);
}

void TestMcDsp::thirdGroupIsRefused()
{
    m_program->setupSsaMc(correlator(group(QStringLiteral("5.1"))));
    m_program->setupSsaMc(correlator(group(QStringLiteral("5.1"))));
    AudioGroup* third = group(QStringLiteral("7.1"));
    FakeCorrelator* refused = correlator(third);
    const QStringList before = inputs();

    TestSupport::StdoutCapture out;
    // This 0 isn't an index: a refused group gets the same answer as the first group. The null
    // program in the instrument and the group's -1 show the refusal.
    QCOMPARE(m_program->setupSsaMc(refused), 0);

    QVERIFY(out.text().contains(QStringLiteral("McDsp::setup: only 2 groups available\n")));
    QCOMPARE(refused->mcProgram, nullptr);
    QCOMPARE(third->getCurrentMcGroup(), -1);
    QCOMPARE(inputs(), before);
}

// The failed set-up must leave no trace, so the count stays 0 and block 0 keeps its zero flags.
void TestMcDsp::groupWithoutChannelModeGetsNoBlock()
{
    FakeCorrelator* instrument = correlator(group(QStringLiteral("no such mode")));
    QCOMPARE(m_program->setupSsaMc(instrument), 0);
    QCOMPARE(m_program->getGroupCount(), 0);
    QCOMPARE(m_program->getGroupBlock(0).flags, 0);
    QCOMPARE(instrument->mcProgram, nullptr);
}

void TestMcDsp::instrumentWithoutGroupIsIgnored()
{
    FakeCorrelator* instrument = correlator(nullptr);
    QCOMPARE(m_program->setupSsaMc(instrument), 0);
    QCOMPARE(m_program->setupSsaMc(nullptr), 0);
    QCOMPARE(m_program->getGroupCount(), 0);
    QVERIFY(inputs().isEmpty());
}

// Rate 0 makes the formula divide by zero; -1 and 1 put the filter frequencies at or beyond half
// the sample rate.
void TestMcDsp::coefficientsFollowTheRate_data()
{
    QTest::addColumn<int>("samplerate");
    for (int rate : {48000, 44100, 96000, 0, -1, 1})
        QTest::newRow(qPrintable(QString::number(rate))) << rate;
}

// The low-pass pairs as the bilinear first-order coefficients of 0.5 Hz and 200 Hz;
// a rate without finite coefficients gives defined words.
void TestMcDsp::coefficientsFollowTheRate()
{
    QFETCH(int, samplerate);
    device().setSamplerate(samplerate);
    TestSupport::StdoutCapture out;
    m_program->recalcSamplerateConfig();
    const QString printed = out.text();

    // For 200 Hz at 48000, k is about 76.39, alpha about 0.01292 and its word about 108394; beta
    // is about -0.97416, which gives a 24-bit word of about 8605397. At rate 0 the tangent of
    // infinity isn't a number, so both words become 0.
    auto expected = [samplerate](double frequency) {
        const double k = 1.0 / std::tan(frequency * M_PI / samplerate);
        const double alpha = 1.0 / (k + 1.0);
        const double beta = (1.0 - k) / (1.0 + k);
        auto word = [](double value) {
            if (!std::isfinite(value))
                return 0;
            // The clamp keeps the conversion to int defined, and the mask leaves the 24-bit two's
            // complement, so -8388607 becomes 0x800001.
            return int(std::trunc(std::clamp(value * 8388607.0, -2147483648.0, 2147483647.0))) & 0xffffff;
        };
        return std::vector<int>{word(alpha), word(beta)};
    };
    // No group was set up, yet both blocks must carry the pairs, because they depend on the rate
    // alone.
    for (int g = 0; g < McDsp::MaxGroups; ++g) {
        const McDsp::GroupBlock& block = m_program->getGroupBlock(g);
        const std::vector<int> correlation = expected(0.5);
        const std::vector<int> lowpass = expected(200.0);
        // The words are truncated, so a tiny rounding difference can move one by a whole step.
        QVERIFY(std::abs(block.correlationLowpass[0] - correlation[0]) <= 1);
        QVERIFY(std::abs(block.correlationLowpass[1] - correlation[1]) <= 1);
        QVERIFY(std::abs(block.lowpass200[0] - lowpass[0]) <= 1);
        QVERIFY(std::abs(block.lowpass200[1] - lowpass[1]) <= 1);
        QVERIFY(printed.contains(QStringLiteral("Alpha   = %1\n").arg(block.lowpass200[0], 6, 16, QLatin1Char('0'))));
        QVERIFY(printed.contains(QStringLiteral("Beta    = %1\n").arg(block.lowpass200[1], 6, 16, QLatin1Char('0'))));
    }
}

// One group is set up but both blocks must go out, as commands 0 and 1. The free block has zero
// flags, while its coefficients are filled all the same.
void TestMcDsp::writeConfigSendsBothBlocks()
{
    m_program->setupSsaMc(correlator(group(QStringLiteral("5.1"))));
    m_program->onSamplerateChange();
    const auto writes = device().dspWrites();
    QCOMPARE(int(writes.size()), 2);
    QCOMPARE(writes[0].command, 0);
    QCOMPARE(int(writes[0].words.size()), 10);
    QCOMPARE(writes[0].words[0], 0x1F31);
    QCOMPARE(writes[0].words[4], m_program->getGroupBlock(0).correlationLowpass[0]);
    QCOMPARE(writes[1].command, 1);
    QCOMPARE(writes[1].words[0], 0);
    QCOMPARE(writes[1].words[6], m_program->getGroupBlock(1).lowpass200[0]);
}

void TestMcDsp::taskListOrder()
{
    m_program->initTasklist();
    QStringList names;
    // Command numbers are turned into table names to make a failure readable. A number missing
    // from the table adds no name, so the comparison fails on the shorter list.
    for (const DspTask& task : m_program->getTasks()) {
        for (int i = 0; i < MC_COMMAND_LIST_SIZE; ++i) {
            if (g_mcCommands[i].command == task.command)
                names << QString::fromLatin1(g_mcCommands[i].name);
        }
        QCOMPARE(task.flag, 0);
    }
    QCOMPARE(names, (QStringList{"McKeepalive", "McProfileDsp", "McRxSsaCorr", "McRxSsaPosition", "McRxSsaCorrGrp2",
                                 "McRxSsaPositionGrp2", "McRxLfeCorr", "McRxLfeCorr2", "McRxLfeFlag", "McRxLfeFlag2"}));
}

QUILLON_TEST(TestMcDsp)

} // namespace McDspTest

#include "tst_mcdsp.moc"
