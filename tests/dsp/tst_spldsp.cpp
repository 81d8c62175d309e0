/*
 * These Qt tests drive the loudness program on a scripted hardware device and check what it
 * prints, how it describes itself and which command words it sends. Each row starts from a freshly
 * installed device and a newly reserved program, then builds audio groups, attaches stub
 * instruments that record what they are given, and calls the set-up methods. The set-ups only
 * change state, so configure() has to follow them before the sent words can be compared. Refusal
 * tests instead compare a snapshot of state and words taken before the refused calls with one
 * taken after. The device and the groups belong to the test object, while the controller and the
 * global configuration are shared globals, which is why every row ends in a cleanup that puts the
 * changed settings back.
 */
#include "dspdevicelog.h"
#include "dsptest.h"
#include "scriptedhardwaredevice.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/channelmode/channelmode.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "datamodel/intlistattribute.h"
#include "dsp/dspinputchannel.h"
#include "dsp/emptyoutputdata.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/loudnesssourceoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/mmaxoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "dsp/smaxoutputdata.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"
#include "dsp/tplogoutputdata.h"
#include "dsp/tpmaxoutputdata.h"
#include "instrument/barconfig.h"
#include "instrument/idialnorminstrument.h"
#include "instrument/isplsuminstrument.h"
#include "instrument/issainstrument.h"
#include "instrument/issamcinstrument.h"
#include "instrument/programmeterinstrument.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace SplDspTest {

using namespace DspTest;

// A loudness instrument (loudness sum, numeric, range, ...) that needs either every
// loudness result of its group or none.
class FakeLoudness : public StubInstrument
{
public:
    // With needsResults false, the loudness list keeps only its momentary and short-term members
    // and fills the remaining positions with empty ones, as the "group needing nothing" row shows.
    FakeLoudness(AudioGroup* group, bool needsResults)
        : StubInstrument(QStringLiteral("LoudnessSumInstrument"), group)
        , needsResults(needsResults)
    {
    }
    // The three queries give one common answer, so a test switches all derived results on or off
    // together and cannot ask for a single one.
    bool isLoudnessIntegratedRequired() override { return needsResults; }
    bool isLraRequired() override { return needsResults; }
    bool isMaxRequired() override { return needsResults; }
    bool needsResults;
};

// Records every value handed over instead of only the last, so a test can tell one hand-over from
// none or from several. The pointers are not owned here.
class FakeSplSum : public StubInstrument, public ISplSumInstrument
{
public:
    explicit FakeSplSum(AudioGroup* group)
        : StubInstrument(QStringLiteral("SplSumInstrument"), group)
    {
    }
    void addSplOutputData(SplOutputData* data) override { values.push_back(data); }
    std::vector<SplOutputData*> values;
};

// Stands in for a dialnorm instrument: it offers a channel selection to the set-up and keeps what
// comes back. The starting values, a null value and sum -1, stay as they are when the set-up gets
// no descriptor, and eleventhLeqSumIsRefused() relies on that.
class FakeDialnorm : public StubInstrument, public IDialnormInstrument
{
public:
    FakeDialnorm(AudioGroup* group, const QList<int>& channels)
        : StubInstrument(QStringLiteral("DialnormInstrument"), group)
    {
        selected.append(channels);
    }
    // Hands out the address of a member, so the attribute lives exactly as long as the instrument
    // does.
    IntListAttribute* getSelectedChannelsAttribute() override { return &selected; }
    void setDialnormOutputData(SplOutputData* data) override { value = data; }
    void setSplDsp(SplDsp* dsp) override { program = dsp; }
    void setDialnormGroupIndex(int index) override { sum = index; }
    IntListAttribute selected;
    SplOutputData* value = nullptr;
    SplDsp* program = nullptr;
    int sum = -1;
};

// Implements both analyser interfaces, so one object can go through setupSsa() and then
// setupSsaMc(). Its program stays null and its channel -1 until setSplInfo() is called;
// surroundAnalyser() uses this to tell an analyser that was only given to setupSsa() from one
// given to both.
class FakeAnalyser : public StubInstrument, public ISsaInstrument, public ISsaMcInstrument
{
public:
    FakeAnalyser(AudioGroup* group, SsaScale scale, MomentaryIntegrationTime detector)
        : StubInstrument(QStringLiteral("SsaInstrument"), group)
        , scale(scale)
        , detector(detector)
    {
    }
    SsaScale getScale() override { return scale; }
    MomentaryIntegrationTime getDetector() override { return detector; }
    void setSplInfo(SplDsp* dsp, int c) override
    {
        program = dsp;
        channel = c;
    }
    SsaScale scale;
    MomentaryIntegrationTime detector;
    SplDsp* program = nullptr;
    int channel = -1;
};

// Adds the instrument to its group, which owns it.
template <typename Fake>
Fake* added(Fake* instrument)
{
    // The instrument must have a group, because the pointer is used without a check. An instrument
    // built with a null group therefore cannot come through here and has to be deleted by its
    // creator, as the NoGroup case does.
    instrument->getAudioGroup()->addInstrument(instrument);
    return instrument;
}

// Returns null when the group's standard is not a loudness standard. The callers use the result
// unchecked, so pass only groups of a loudness standard such as "EBU".
LoudnessLoudnessType* loudnessType(AudioGroup* group)
{
    return dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType());
}

// A member of a loudness list by its class; a channel value or sum with its data index.
QString kindOf(OutputData* data)
{
    // The first cast that succeeds decides the name. A class derived from another one in this
    // chain would have to be tested before its base, otherwise it would be reported under the
    // base's name.
    if (auto* value = dynamic_cast<SplOutputData*>(data))
        return QStringLiteral("Spl%1").arg(value->getDspDataIndex());
    if (dynamic_cast<EmptyOutputData*>(data))
        return QStringLiteral("-");
    if (dynamic_cast<ShortOutputData*>(data))
        return QStringLiteral("Short");
    if (dynamic_cast<IntegratedOutputData*>(data))
        return QStringLiteral("Integrated");
    if (dynamic_cast<LraOutputData*>(data))
        return QStringLiteral("Lra");
    if (dynamic_cast<TpMaxOutputData*>(data))
        return QStringLiteral("TpMax");
    if (dynamic_cast<MMaxOutputData*>(data))
        return QStringLiteral("MMax");
    if (dynamic_cast<SMaxOutputData*>(data))
        return QStringLiteral("SMax");
    if (dynamic_cast<LoudnessSourceOutputData*>(data))
        return QStringLiteral("Source");
    if (dynamic_cast<TpLogOutputData*>(data))
        return QStringLiteral("TpLog");
    // A null pointer or a class not covered above ends up here, so it shows in the described list
    // instead of passing unnoticed.
    return QStringLiteral("?");
}

// The program's counters and scales, then per group its input channels (program
// channel/group channel), channel values (data index/group index) and loudness list.
QStringList describe(const SplDsp* spl, const std::vector<std::unique_ptr<AudioGroup>>& groups)
{
    // The facts in setUpCases_data() are compared with whole lines of this text, so changing the
    // wording, the spacing or the separators here means changing those rows as well.
    QStringList lines;
    // The internal index comes from the controller and not from the program. It is the next sum
    // channel to be handed out: 16 on a fresh program, and 18 after one loudness sum has taken
    // channels 16 and 17.
    lines << QStringLiteral("inputs %1, internal %2, ITU groups %3, mono sums %4, Leq sums %5")
                 .arg(spl->getChannelsInUse())
                 .arg(g_dspController.getInternalPpmSplChannelIndex())
                 .arg(spl->getItuGroupCount())
                 .arg(spl->getSurround2MonoCount())
                 .arg(spl->getLeqDialnormCount());
    lines << QStringLiteral("scales ") + spl->getScaleNames().join(QLatin1Char(' '));
    // Groups are numbered in the order in which the test created them, which can differ from the
    // order in which they were set up on the program.
    for (size_t g = 0; g < groups.size(); ++g) {
        QStringList inputs;
        for (const DspInputChannel* input : groups[g]->getSplInputChannels())
            inputs << QStringLiteral("%1/%2").arg(input->getDspChannelIndex()).arg(input->getChannelIndex());
        QStringList values;
        for (const SplOutputData* value : groups[g]->getSplOutputDatas())
            values << QStringLiteral("%1/%2").arg(value->getDspDataIndex()).arg(value->getAudioGroupIndex());
        QStringList list;
        for (OutputData* member : groups[g]->getLoudnessOutputDatas())
            list << kindOf(member);
        // Empty lists leave their separators and a trailing space behind, as in "group 0 inputs ;
        // values ; list ", and the expected facts contain exactly that.
        lines << QStringLiteral("group %1 inputs %2; values %3; list %4")
                     .arg(g)
                     .arg(inputs.join(QLatin1Char(' ')), values.join(QLatin1Char(' ')), list.join(QLatin1Char(' ')));
    }
    return lines;
}

// Picks the branch of the switch in setUpCases(). A new value needs a data row and a case there;
// without a case the row would run no set-up at all.
enum SetUpCase {
    FirstStereoGroup,
    SixChannelsAfterStereo,
    FirstLoudnessInstrument,
    SecondLoudnessInstrument,
    NothingNeeded,
    ShortTermTime,
    MomentaryTime,
    ScaleChannel40,
    ScaleChannel39,
    GroupWithoutStandard,
    SplStandardLoudnessSum,
    GroupWithoutChannelMode,
    MultiOnSixInputs,
};

// Picks the preparation in refusedSetUpsChangeNothing(). Each case brings the program to a limit
// or builds unusable arguments, and leaves the refused calls in a function to be run later.
enum Refusal {
    NinthLoudnessGroup,
    SeventeenthInput,
    FifthWeightingFilter,
    FifthScale,
    FifthScaleOfLoudnessSum,
    MonoSumDoesNotFit,
    LeqSumOutOfRange,
    NoGroup,
    GroupOfAnotherProgram,
    InternalChannelsUsedUp,
};

// The gain word of a channel weighted 0 dB by the EBU standard, whose offset takes
// each channel down by 3 dB, as its channel mode writes it.
constexpr int EbuGain = 524324;

} // namespace SplDspTest

// Test data columns can only hold types known to the meta-type system. The macro has to stand at
// global scope with the qualified enum name, so the namespace is closed for these two declarations
// and opened again.
Q_DECLARE_METATYPE(SplDspTest::SetUpCase)
Q_DECLARE_METATYPE(SplDspTest::Refusal)

namespace SplDspTest {

// The loudness program: groups, loudness sums and lists, single-instrument sums,
// dialnorm control, channel words, over words, the configuration sends, the task list
// and the per-frame step.
class TestSplDsp : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() and cleanupTestCase() once for the class, but init() and
    // cleanup() around every data row, so each row gets its own device and groups.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the ending,
    // which then runs once per row. Renaming one of the pair breaks the link without a compile
    // error.
    void setUpCases_data();
    void setUpCases();
    void refusedFields_data();
    void refusedFields();
    void averagingIndexes_data();
    void averagingIndexes();
    void overWords_data();
    void overWords();
    void refusedSetUpsChangeNothing_data();
    void refusedSetUpsChangeNothing();
    void splSumOnTheGroupsChannels();
    void dialnormSumsAndControlWords();
    void eleventhLeqSumIsRefused();
    void capacityQueries_data();
    void capacityQueries();
    void programMeterTakesTheChannelValues_data();
    void programMeterTakesTheChannelValues();
    void surroundAnalyser();
    void frameStepUpdatesTheLoudnessLists();
    void goldenTranscript_data();
    void goldenTranscript();

private:
    // Asks the controller on each call instead of storing the pointer, because init() reserves a
    // program anew for every row.
    SplDsp* program() const { return g_dspController.getCurrentSplDsp(); }
    ScriptedHardwareDevice& device() { return m_hardware->device; }
    // A group of the mode and standard, kept by the test until cleanup.
    AudioGroup* group(const QString& modeName, const QString& standard = QStringLiteral("EBU"), bool digital = true);
    // The same, set up on the loudness program.
    AudioGroup* placedGroup(const QString& modeName, const QString& standard = QStringLiteral("EBU"),
                            bool digital = true);
    // A single-channel EBU group on the scale and weighting filter, set up unless told.
    AudioGroup* singleGroup(const QString& scaleName, WeightingFilter filter = WeightingFilterITU, bool place = true);
    // What the boot does with the loudness program once the set-ups ran.
    void configure();
    // The program's description and every word one configuration send carries.
    QStringList snapshot();

    // Exists only between init() and cleanup(); device() dereferences it without a check and must
    // not be used outside that span.
    std::unique_ptr<InstalledDevice> m_hardware;
    // Owns the groups and, through them, the instruments passed to added(). The elements are
    // separate heap objects, so the raw pointers the tests hold stay valid when the vector grows.
    std::vector<std::unique_ptr<AudioGroup>> m_groups;
};

void TestSplDsp::initTestCase()
{
    prepare();
}

void TestSplDsp::cleanupTestCase()
{
    finish();
}

// The device is installed first because the sample rate is set on it. Reserving the program comes
// last and makes it the controller's current one, which program() returns. If the reservation
// fails, Qt Test does not run the row's test function.
void TestSplDsp::init()
{
    m_hardware = std::make_unique<InstalledDevice>();
    device().setSamplerate(48000);
    g_dspController.startConfig();
    QVERIFY(g_dspController.reserveNextPpmSpl());
}

// Runs after a failed row too. A QCOMPARE or QVERIFY that fails returns from the test function at
// once, so settings restored at the end of a test body would leak into the next row.
void TestSplDsp::cleanup()
{
    m_hardware.reset();
    m_groups.clear();
    // These three settings are globals changed by goldenTranscript() and overWords(). The values
    // written back are the ones the other rows count on: the normal model, 16 bits and full scale.
    g_globalConfig->setOv5Sdi(false);
    g_globalConfig->getOverResolutionAttribute()->setValue(16);
    g_globalConfig->getOverSensitivityAttribute()->setValue(OverSensitivityFullScale);
}

// The arguments come in a different order from those of makeGroup(), which takes the digital flag
// before the standard. An empty mode or standard name gives a group without a channel mode or
// standard.
AudioGroup* TestSplDsp::group(const QString& modeName, const QString& standard, bool digital)
{
    m_groups.push_back(makeGroup(modeName, digital, standard));
    return m_groups.back().get();
}

// The group is returned even when the program refused it, since a refusal is only printed. Callers
// that depend on the placement check it through getChannelsInUse() or the description.
AudioGroup* TestSplDsp::placedGroup(const QString& modeName, const QString& standard, bool digital)
{
    AudioGroup* placed = group(modeName, standard, digital);
    program()->setupAudioGroup(placed);
    return placed;
}

// Scale and weighting filter are stored before the set-up, which claims a slot for each of them on
// the program. With place false the group is only prepared, so that a test can run the refused
// set-up itself at a chosen moment.
AudioGroup* TestSplDsp::singleGroup(const QString& scaleName, WeightingFilter filter, bool place)
{
    AudioGroup* single = group(QStringLiteral("single"));
    single->getLoudnessType()->getScaleNameAttribute()->setValue(scaleName);
    single->getLoudnessType()->getWeightingFilterAttribute()->setValue(filter);
    if (place)
        program()->setupAudioGroup(single);
    return single;
}

// The order matters: inputs are routed and the words that depend on the sample rate recalculated
// before writeConfig() sends them. Set-ups made after this call do not show in the words compared.
// The steps also print text, so printed output of the set-ups has to be checked earlier or
// captured separately.
void TestSplDsp::configure()
{
    for (DspInputChannel* channel : g_dspController.getDspInputChannels())
        channel->route();
    program()->recalcSamplerateConfig();
    program()->writeConfig();
    program()->initTasklist();
}

// Sends the configuration once and turns only that send into text, together with the program's
// description. Two equal snapshots therefore mean equal state and equal words. Because the send
// itself uses up pending reset requests, a comparison needs one plain writeConfig() before the
// first snapshot.
QStringList TestSplDsp::snapshot()
{
    // Remembers how many writes were logged before, so that words sent earlier in the row stay out
    // of the text.
    const size_t from = device().dspWrites().size();
    program()->writeConfig();
    QStringList lines = describe(program(), m_groups);
    const std::vector<ScriptedHardwareDevice::DspWrite> writes = device().dspWrites();
    for (size_t w = from; w < writes.size(); ++w) {
        // Each line starts at a multiple of eight and names the command and the index of its first
        // word, so a mismatch leads to a short range of words.
        for (size_t i = 0; i < writes[w].words.size(); i += 8)
            lines << QStringLiteral("command %1 %2: %3").arg(writes[w].command).arg(i).arg(wordsText(writes[w].words, int(i)));
    }
    return lines;
}

// Each scenario runs on a fresh program pair; the set-ups print the text, the
// description holds the facts, and the configuration sends carry the words.
void TestSplDsp::setUpCases_data()
{
    // Each entry in the words column is a command, a word index and the expected value; the rows
    // name only the words that matter to them. An empty facts list skips the check of the
    // description.
    QTest::addColumn<SetUpCase>("scenario");
    QTest::addColumn<int>("value");
    QTest::addColumn<CommandWords>("words");
    QTest::addColumn<QStringList>("facts");
    QTest::addColumn<QString>("printed");

    // The EBU standard's sliding 400 ms window averages with index 7 (0b111 per channel).
    const int tp1 = 3738176;
    // Command 1 holds one true-peak word per input from word 4 on, so inputs 0 and 1 fill words 4
    // and 5 and word 6 stays 0. The averaging word 7/25 has 3 bits per channel: index 7 for two
    // channels is 0b111111, or 0x3f.
    QTest::newRow("first stereo group") << FirstStereoGroup << 0
        << CommandWords{{1, 4, tp1}, {1, 5, tp1}, {1, 6, 0}, {7, 0, 0}, {7, 18, 0}, {7, 25, 0x3f}}
        << QStringList{"inputs 2, internal 16, ITU groups 0, mono sums 0, Leq sums 0", "scales Ebu9",
                       "group 0 inputs 0/0 1/1; values 0/0 1/1; list "}
        << "";
    // The SPL standard's A weighting and scale take index 1 in 2-bit fields of channels 2-7.
    QTest::newRow("6 channels after a stereo group") << SixChannelsAfterStereo << 0
        << CommandWords{{7, 0, 0x5550}, {7, 1, 0}, {7, 18, 0x5550}, {7, 19, 0}, {1, 11, tp1}, {1, 12, 0}}
        << QStringList{"inputs 8, internal 16, ITU groups 0, mono sums 0, Leq sums 0", "scales Ebu9 Spl",
                       "group 1 inputs 2/0 3/1 4/2 5/3 6/4 7/5; values 2/0 3/1 4/2 5/3 6/4 7/5; list "}
        << "";
    // The test scales lack "Ebu9": the sum channels 16 and 17 take the default scale.
    const CommandWords firstSum{{12, 0, 1},  {12, 1, 0},  {12, 2, 16}, {12, 3, 2},  {12, 4, EbuGain}, {12, 5, EbuGain},
                         {12, 6, 0},  {19, 0, 17}, {19, 1, 16}, {19, 2, 17}, {19, 3, 60},        {19, 4, 0},
                         {19, 5, 0},  {7, 20, 5},  {7, 18, 0}};
    // One loudness sum takes two internal channels, so the next free one moves from 16 to 18.
    // "Dig60" becomes scale index 1, and its 2-bit fields for channels 16 and 17 give 0b0101, the
    // 5 expected in word 7/20. Channels 0 and 1 keep index 0.
    const QStringList firstSumFacts{"inputs 2, internal 18, ITU groups 1, mono sums 1, Leq sums 0",
                                    "scales Ebu9 Dig60",
                                    "group 0 inputs 0/0 1/1; values 0/0 1/1; list Spl16 Short Integrated Lra TpMax "
                                    "MMax SMax - -"};
    QTest::newRow("first loudness instrument") << FirstLoudnessInstrument << 0 << firstSum << firstSumFacts << "";
    // Expects exactly what the row above expects. A second loudness instrument in the same group
    // shares the existing sum and takes no further descriptor, channel or scale.
    QTest::newRow("second loudness instrument") << SecondLoudnessInstrument << 0 << firstSum << firstSumFacts << "";
    // The sum itself is still set up and sent, and the list keeps its nine positions, seven of
    // them filled with empty members.
    QTest::newRow("group needing nothing") << NothingNeeded << 0 << CommandWords{{19, 1, 16}}
        << QStringList{"group 0 inputs 0/0 1/1; values 0/0 1/1; list Spl16 Short - - - - - - -"} << "";
    // Without a change the same word is 60, as in firstSum, so 200 here and 400 in the next row
    // show that the attribute reached the program.
    QTest::newRow("short-term time 0") << ShortTermTime << 0 << CommandWords{{19, 3, 200}} << QStringList() << "";
    QTest::newRow("short-term time 20") << ShortTermTime << 20 << CommandWords{{19, 3, 400}} << QStringList() << "";
    QTest::newRow("momentary 125 ms") << MomentaryTime << 0 << CommandWords{{7, 25, 0}, {7, 26, 0}} << QStringList() << "";
    // Integration time 7 maps to averaging index 6. Two channels at 3 bits each give 0b110110,
    // which is 0x36.
    QTest::newRow("momentary 2000 ms") << MomentaryTime << 7 << CommandWords{{7, 25, 0x36}} << QStringList() << "";
    QTest::newRow("momentary 500 ms") << MomentaryTime << 3 << CommandWords{{7, 25, 0x3f}} << QStringList() << "";
    QTest::newRow("sliding 200 ms") << MomentaryTime << 8 << CommandWords{{7, 25, 0x3f}} << QStringList() << "";
    QTest::newRow("sliding 1000 ms") << MomentaryTime << 16 << CommandWords{{7, 25, 0x3f}, {7, 27, 0}} << QStringList()
                                     << "";
    // Scale fields are 2 bits wide, eight channels to a word, in words 18 to 22. That covers
    // channels 0 to 39, so 40 is the first one refused.
    QTest::newRow("setupScale(0, 40)") << ScaleChannel40 << 0 << CommandWords{{7, 22, 0}, {7, 23, 0}} << QStringList()
                                       << "warning: SplDsp::setupScale: wrong channel: 40\n";
    // Channel 39 is the last field: 39 / 8 = 4 selects word 18 + 4 = 22, and the remainder 7
    // shifts index 1 by 14 bits, giving 0x4000.
    QTest::newRow("setupScale(1, 39)") << ScaleChannel39 << 0 << CommandWords{{7, 21, 0}, {7, 22, 0x4000}, {7, 23, 0}}
                                       << QStringList() << "";
    // The descriptor and the sum channel stay taken; the gains stay 0.
    QTest::newRow("group without standard") << GroupWithoutStandard << 0
        << CommandWords{{12, 0, 1}, {12, 2, 16}, {12, 3, 2}, {12, 4, 0}, {12, 5, 0}, {19, 1, 0}}
        << QStringList{"inputs 0, internal 17, ITU groups 0, mono sums 1, Leq sums 0", "scales ",
                       "group 0 inputs ; values ; list "}
        << "invalid loudness type\n";
    // Here the group does get its inputs and values, unlike in the row above. The sum stops when
    // the standard turns out not to be a loudness standard, after one descriptor and one internal
    // channel have been taken.
    QTest::newRow("SPL standard on the loudness-sum path") << SplStandardLoudnessSum << 0
        << CommandWords{{12, 0, 1}, {12, 1, 0}, {12, 2, 16}, {12, 3, 2}, {12, 4, 0}, {12, 5, 0}, {19, 1, 0}}
        << QStringList{"inputs 2, internal 17, ITU groups 0, mono sums 1, Leq sums 0",
                       "group 0 inputs 0/0 1/1; values 0/0 1/1; list "}
        << "invalid loudness type\n";
    // The descriptor is written with a channel count of 0 and its sum channel, and nothing is
    // printed. No loudness group is counted.
    QTest::newRow("group without channel mode") << GroupWithoutChannelMode << 0
        << CommandWords{{12, 0, 1}, {12, 2, 16}, {12, 3, 0}, {19, 1, 0}}
        << QStringList{"inputs 0, internal 17, ITU groups 0, mono sums 1, Leq sums 0",
                       "group 0 inputs ; values ; list "}
        << "";
    // The mode's eight channel weightings give eight gains; the sum has six channels.
    QTest::newRow("multi group on six inputs") << MultiOnSixInputs << 0
        << CommandWords{{12, 2, 16}, {12, 3, 6}, {12, 4, EbuGain}, {12, 9, EbuGain}, {12, 10, 0}, {12, 11, 0}}
        << QStringList{"inputs 6, internal 18, ITU groups 1, mono sums 1, Leq sums 0"} << "";
}

// Runs the set-ups first, then checks the printed text, the description and finally the sent
// words, each from a later stage than the one before.
void TestSplDsp::setUpCases()
{
    QFETCH(SetUpCase, scenario);
    QFETCH(int, value);
    QFETCH(CommandWords, words);
    QFETCH(QStringList, facts);
    QFETCH(QString, printed);

    SplDsp* spl = program();
    // Must exist before the switch, because the refused set-ups print while the scenario runs.
    TestSupport::StdoutCapture out;
    switch (scenario) {
    case FirstStereoGroup:
        placedGroup("stereo");
        break;
    case SixChannelsAfterStereo:
        placedGroup("stereo");
        placedGroup("5.1", "SPL");
        break;
    case FirstLoudnessInstrument:
    case SecondLoudnessInstrument:
    case NothingNeeded:
    case MultiOnSixInputs: {
        AudioGroup* placed = placedGroup(scenario == MultiOnSixInputs ? "multi" : "stereo");
        // The flag passed to the fake is false only for NothingNeeded; the other scenarios of this
        // branch ask for every result.
        spl->setupLoudnessSum(added(new FakeLoudness(placed, scenario != NothingNeeded)));
        if (scenario == SecondLoudnessInstrument)
            spl->setupLra(added(new FakeLoudness(placed, true)));
        break;
    }
    case ShortTermTime:
    case MomentaryTime: {
        // Created without being placed, since both times have to be stored in the loudness type
        // before setupAudioGroup() and setupLoudnessNumeric() are called.
        AudioGroup* stereo = group("stereo");
        if (scenario == ShortTermTime)
            loudnessType(stereo)->getShortWeightingTimeAttribute()->setValue(value);
        else
            loudnessType(stereo)->setMomentaryIntegrationTime(MomentaryIntegrationTime(value));
        spl->setupAudioGroup(stereo);
        spl->setupLoudnessNumeric(added(new FakeLoudness(stereo, false)));
        break;
    }
    case ScaleChannel40:
        spl->setupScale(0, 40);
        break;
    case ScaleChannel39:
        spl->setupScale(1, 39);
        break;
    case GroupWithoutStandard:
    case SplStandardLoudnessSum:
    case GroupWithoutChannelMode: {
        const QString standard = scenario == GroupWithoutStandard ? "" : scenario == SplStandardLoudnessSum ? "SPL"
                                                                                                           : "EBU";
        AudioGroup* bad = placedGroup(scenario == GroupWithoutChannelMode ? "" : "stereo", standard);
        spl->setupLoudnessSum(added(new FakeLoudness(bad, true)));
        break;
    }
    }
    // Compared before configure() runs, because the capture is still active and the boot steps
    // print lines of their own.
    QCOMPARE(out.text(), printed);
    const QStringList described = describe(spl, m_groups);
    // Every fact must equal a complete line. On failure the whole description is shown, so the
    // line that differs can be found.
    for (const QString& fact : facts)
        QVERIFY2(described.contains(fact), qPrintable(described.join('\n')));
    configure();
    compareWords(device(), words);
}

// A channel without the field or an index wider than it changes no word.
void TestSplDsp::refusedFields_data()
{
    // The rows lie just past a limit. Weighting filters and both averagings accept channels 0 to
    // 15. Filter and scale indexes have 2 bits, so 4 is the first too large; averaging indexes
    // have 3 bits, so 8 is.
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("printed");

    // The values index the array of calls in refusedFields(), so both have to keep the same order.
    enum { Filter, Scale, Averaging, SsaAveraging };
    QTest::newRow("filter on channel 16") << int(Filter) << 1 << 16
                                          << "warning: SplDsp::setupWeightingFilter: wrong channel: 16\n";
    QTest::newRow("filter index 4") << int(Filter) << 4 << 0 << "----warning: SplDsp::setupWeightingFilter: wrong index: 4\n";
    QTest::newRow("scale on channel -1") << int(Scale) << 1 << -1 << "warning: SplDsp::setupScale: wrong channel: -1\n";
    QTest::newRow("scale index 4") << int(Scale) << 4 << 7 << "----warning: SplDsp::setupScale: wrong index: 4\n";
    QTest::newRow("averaging on channel 16") << int(Averaging) << 1 << 16
                                             << "warning: SplDsp::setupAveraging: wrong channel: 16\n";
    QTest::newRow("averaging index 8") << int(Averaging) << 8 << 0 << "----warning: SplDsp::setupAveraging: wrong index: 8\n";
    QTest::newRow("analyser averaging on channel 16") << int(SsaAveraging) << 1 << 16
                                                      << "warning: SplDsp::setupSsaAveraging: wrong channel: 16\n";
    QTest::newRow("analyser averaging index -1") << int(SsaAveraging) << -1 << 15
                                                 << "----warning: SplDsp::setupSsaAveraging: wrong index: -1\n";
}

void TestSplDsp::refusedFields()
{
    QFETCH(int, field);
    QFETCH(int, index);
    QFETCH(int, channel);
    QFETCH(QString, printed);

    SplDsp* spl = program();
    TestSupport::StdoutCapture out;
    // One common signature, index before channel, lets every row reach its method through the
    // array.
    const std::function<void(int, int)> setups[] = {
        [spl](int i, int c) { spl->setupWeightingFilter(i, c); }, [spl](int i, int c) { spl->setupScale(i, c); },
        [spl](int i, int c) { spl->setupAveraging(i, c); }, [spl](int i, int c) { spl->setupSsaAveraging(i, c); }};
    setups[field](index, channel);
    QCOMPARE(out.text(), printed);
    configure();
    // A copy of the last send of this command, so the words that vary with the sample rate can be
    // blanked before counting.
    std::vector<int> words = lastWrite(device(), SplDsp::ChannelCommand);
    // Words 2-17 hold the averaging filters of the sample rate.
    std::fill(words.begin() + 2, words.begin() + 18, 0);
    // With no group set up, exactly one of the remaining words is non-zero. A refused call that
    // wrote a non-zero value into any other word would lower the count of zeros.
    QCOMPARE(std::count(words.begin(), words.end(), 0), long(words.size()) - 1);
}

// The table of momentary integration times, and values outside it.
void TestSplDsp::averagingIndexes_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("index");

    // Pairs of time and index. Times 0 to 2 keep their number and times 4 to 7 move down by one,
    // so 7 gives 6. Time 3, times 8 to 16 and values outside the table share index 7.
    const int rows[][2] = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {3, 7},  {8, 7},  {9, 7},
                           {10, 7}, {11, 7}, {12, 7}, {13, 7}, {14, 7}, {15, 7}, {16, 7}, {-1, 7}, {17, 7}};
    for (const auto& row : rows)
        QTest::addRow("time %d", row[0]) << row[0] << row[1];
}

void TestSplDsp::averagingIndexes()
{
    QFETCH(int, time);
    QFETCH(int, index);
    QCOMPARE(getAveragingIndex(MomentaryIntegrationTime(time)), index);
}

void TestSplDsp::overWords_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<int>("truePeakItem");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("truePeakWord");

    const int tp1 = TruepeakOverSensitivity_1db;
    // The threshold is a 24-bit word with the sample aligned to the top. At 16 bits full scale is
    // 0x7FFF shifted up by 8, and one LSB is 0x100; at 24 bits one LSB is 1.
    QTest::newRow("16 bits, full scale") << 16 << int(OverSensitivityFullScale) << tp1 << 0x7FFF00 << 3738176;
    QTest::newRow("16 bits, 1 LSB below") << 16 << int(OverSensitivityFullScale1Lsb) << tp1 << 0x7FFE00 << 3738176;
    QTest::newRow("16 bits, 2 LSB below") << 16 << int(OverSensitivityFullScale2Lsb) << tp1 << 0x7FFD00 << 3738176;
    // 8388607 x 10^-0.005 is about 8292583, or 0x7E88E7. At 16 bits only the upper 16 bits remain,
    // hence 0x7E8800.
    QTest::newRow("16 bits, -0.1 dB") << 16 << int(OverSensitivityLevel01db) << tp1 << 0x7E8800 << 3738176;
    QTest::newRow("24 bits, full scale") << 24 << int(OverSensitivityFullScale) << tp1 << 0x7FFFFF << 3738176;
    QTest::newRow("24 bits, 1 LSB below") << 24 << int(OverSensitivityFullScale1Lsb) << tp1 << 0x7FFFFE << 3738176;
    QTest::newRow("24 bits, 2 LSB below") << 24 << int(OverSensitivityFullScale2Lsb) << tp1 << 0x7FFFFD << 3738176;
    // 8388607 x 10^-0.15, truncated.
    QTest::newRow("24 bits, -3 dB") << 24 << int(OverSensitivityLevel30db) << tp1 << 5938678 << 3738176;
    // A resolution above 24 behaves like 24: one LSB is 1 and the threshold 0x7FFFFE. The next row
    // shows the lower end, where 0 behaves like 16.
    QTest::newRow("resolution beyond 24 bits") << 40 << int(OverSensitivityFullScale1Lsb) << tp1 << 0x7FFFFE
                                               << 3738176;
    QTest::newRow("resolution below 16 bits") << 0 << int(OverSensitivityFullScale) << tp1 << 0x7FFF00 << 3738176;
    // The true-peak words start from 4194303, the word for any other setting in the last row, and
    // are truncated: 4194303 x 10^(-2/20) gives 3331653, and x 10^(-3/20) gives 2969339.
    QTest::newRow("true peak -2 dBTP") << 16 << 0 << int(TruepeakOverSensitivity_2db) << 0x7FFF00 << 3331653;
    QTest::newRow("true peak -3 dBTP") << 16 << 0 << int(TruepeakOverSensitivity_3db) << 0x7FFF00 << 2969339;
    QTest::newRow("true peak -4 dBTP") << 16 << 0 << int(TruepeakOverSensitivity_4db) << 0x7FFF00 << 2646426;
    QTest::newRow("true peak other setting") << 16 << 0 << 9 << 0x7FFF00 << 4194303;
}

// Combines a global setting, the over threshold, with a setting of the group, the true-peak level,
// and finds both in the words of command 1.
void TestSplDsp::overWords()
{
    QFETCH(int, resolution);
    QFETCH(int, sensitivity);
    QFETCH(int, truePeakItem);
    QFETCH(int, threshold);
    QFETCH(int, truePeakWord);

    g_globalConfig->getOverResolutionAttribute()->setValue(resolution);
    g_globalConfig->getOverSensitivityAttribute()->setValue(OverSensitivity(sensitivity));
    // init() reserved the program while the default over settings were in force, so this runs
    // after both settings have changed and before the send.
    program()->runOverNull();
    group("stereo")->getTruepeakOverSensitivityAttribute()->setValue(TruepeakOverSensitivity(truePeakItem));
    program()->setupAudioGroup(m_groups.back().get());
    configure();
    // Read from the configuration instead of being written as a number, so the expectation follows
    // its current value.
    const int overSamples = g_globalConfig->getOverSamples();
    // Words 4 and 5 belong to the two inputs in use. Words 6 and 19, the first and the last of the
    // unused inputs, have to stay 0.
    compareWords(device(), CommandWords{{1, 0, 3}, {1, 1, threshold}, {1, 2, overSamples}, {1, 3, 1},
                                 {1, 4, truePeakWord}, {1, 5, truePeakWord}, {1, 6, 0}, {1, 19, 0}});
}

void TestSplDsp::refusedSetUpsChangeNothing_data()
{
    QTest::addColumn<Refusal>("refusal");
    QTest::addColumn<QString>("printed");

    QTest::newRow("ninth loudness group") << NinthLoudnessGroup
                                          << "----warning: SplDsp::setupLoudnessSum: no room for a loudness sum\n";
    // The number printed is the total that would have been needed: 16 inputs in use plus 2 for the
    // new group.
    QTest::newRow("seventeenth input") << SeventeenthInput
                                       << "----warning: SplDsp::setupAudioGroup: not enough channels: 18\n";
    QTest::newRow("fifth weighting filter") << FifthWeightingFilter
                                            << "----warning: SplDsp::setupAudioGroup: no room for weighting filter 4\n";
    QTest::newRow("fifth scale") << FifthScale << "----warning: SplDsp::setupAudioGroup: no room for scale Dig60\n";
    QTest::newRow("fifth scale of a loudness sum") << FifthScaleOfLoudnessSum
                                                   << "----warning: SplDsp::setupLoudnessSum: no room for scale Dig60\n";
    // This refusal prints nothing, so only the snapshot comparison can show that the calls had no
    // effect.
    QTest::newRow("mono sum does not fit") << MonoSumDoesNotFit << "";
    QTest::newRow("Leq sum out of range") << LeqSumOutOfRange
                                          << "----warning: SplDsp::updateLeqDialnormSettings: wrong sum: -1\n"
                                             "----warning: SplDsp::updateLeqDialnormSettings: wrong sum: 10\n";
    // Nine calls give nine lines. setupLoudnessNumeric() reports under the name setupLoudnessSum,
    // and setupSplSum appears twice: once for a null instrument and once for an instrument without
    // a group.
    QTest::newRow("no group") << NoGroup
                              << "----warning: SplDsp::setupAudioGroup: no group\n"
                                 "----warning: SplDsp::setupLoudnessSum: no group\n"
                                 "----warning: SplDsp::setupLoudnessSum: no group\n"
                                 "----warning: SplDsp::setupSplSum: no group\n"
                                 "----warning: SplDsp::setupDialnorm: no group\n"
                                 "----warning: SplDsp::setupProgramMeter: no group\n"
                                 "----warning: SplDsp::setupSsa: no group\n"
                                 "----warning: SplDsp::setupSsaMc: no group\n"
                                 "----warning: SplDsp::setupSplSum: no group\n";
    QTest::newRow("group of another program") << GroupOfAnotherProgram
        << "----warning: SplDsp::setupLoudnessSum: group not set up on this program\n"
           "----warning: SplDsp::setupSplSum: group not set up on this program\n"
           "----warning: SplDsp::setupDialnorm: group not set up on this program\n"
           "----warning: SplDsp::setupProgramMeter: group not set up on this program\n"
           "----warning: SplDsp::setupSsa: group not set up on this program\n";
    QTest::newRow("internal channels used up") << InternalChannelsUsedUp
        << "----warning: SplDsp::setupSplSum: no internal channel left: 32\n"
           "----warning: SplDsp::setupDialnorm: no internal channel left: 32\n"
           "----warning: SplDsp::setupLoudnessSum: no room for a loudness sum\n";
}

// A refused set-up prints its line and leaves the program, its groups and the
// controller's internal channels as they were; nothing is sent.
void TestSplDsp::refusedSetUpsChangeNothing()
{
    QFETCH(Refusal, refusal);
    QFETCH(QString, printed);

    SplDsp* spl = program();
    // Holds the refused calls until the first snapshot has been taken. Preparation that is
    // expected to succeed runs directly in the switch.
    std::function<void()> refused;
    switch (refusal) {
    case NinthLoudnessGroup: {
        // All groups use the same scale, so the scale slots are not what runs out. Eight sums at
        // two internal channels each also use up channels 16 to 31.
        for (int i = 0; i < 8; ++i)
            spl->setupLoudnessSum(added(new FakeLoudness(singleGroup("Dig60"), false)));
        QCOMPARE(spl->getItuGroupCount(), 8);
        auto* ninth = added(new FakeLoudness(singleGroup("Dig60"), true));
        refused = [spl, ninth] { spl->setupLoudnessSum(ninth); };
        break;
    }
    case SeventeenthInput:
    case GroupOfAnotherProgram: {
        // 6 + 6 + 2 + 2 fills all 16 inputs, so even the smallest further group is refused.
        for (const char* mode : {"5.1", "5.1", "stereo", "stereo"})
            placedGroup(mode);
        QCOMPARE(spl->getChannelsInUse(), 16);
        AudioGroup* stereo = group("stereo");
        if (refusal == SeventeenthInput) {
            refused = [spl, stereo] { spl->setupAudioGroup(stereo); };
            break;
        }
        // This set-up is refused as well, because 16 + 2 inputs do not fit, so the group stays off
        // the program. Its warning appears before the capture starts and is therefore not in the
        // expected text.
        spl->setupAudioGroup(stereo);
        auto* loudness = added(new FakeLoudness(stereo, true));
        auto* splSum = added(new FakeSplSum(stereo));
        auto* dialnorm = added(new FakeDialnorm(stereo, {0, 1}));
        auto* meter = added(new ProgramMeterInstrument(stereo));
        auto* analyser = added(new FakeAnalyser(stereo, SsaScaleLoudness, MomentaryIntegrationTime125));
        // Captures by value: the pointers are local to this block, and the function runs after the
        // switch has been left.
        refused = [=] {
            spl->setupLoudnessSum(loudness);
            spl->setupSplSum(splSum);
            spl->setupDialnorm(dialnorm);
            spl->setupProgramMeter(meter);
            spl->setupSsa(analyser);
        };
        break;
    }
    case FifthWeightingFilter: {
        // These four filters take the four slots that a 2-bit index can address. The scale stays
        // the same throughout, so only the filter can cause the refusal.
        for (WeightingFilter filter : {WeightingFilterLinear, WeightingFilterAwt, WeightingFilterCwt, WeightingFilterCCIR})
            singleGroup("Lin20", filter);
        AudioGroup* fifth = singleGroup("Lin20", WeightingFilterITU, false);
        refused = [spl, fifth] { spl->setupAudioGroup(fifth); };
        break;
    }
    case FifthScale: {
        // The mirror image of the filter case: one filter, four different scales, and a fifth
        // scale that finds no slot.
        for (const char* scale : {"Lin20", "Over10", "TP20", "Vu20"})
            singleGroup(scale);
        AudioGroup* fifth = singleGroup("Dig60", WeightingFilterITU, false);
        refused = [spl, fifth] { spl->setupAudioGroup(fifth); };
        break;
    }
    case FifthScaleOfLoudnessSum: {
        for (const char* scale : {"Lin20", "Over10", "TP20"})
            singleGroup(scale);
        // No test scale is called "Ebu9": the sum would take the default scale.
        auto* loudness = added(new FakeLoudness(singleGroup("Ebu9"), true));
        refused = [spl, loudness] { spl->setupLoudnessSum(loudness); };
        break;
    }
    case MonoSumDoesNotFit: {
        // A mono descriptor takes three words plus one gain per channel. With 214 channels only
        // three words are left, while even a one-channel sum needs four.
        QVERIFY(spl->addSurround2MonoGroup(214));
        AudioGroup* stereo = placedGroup("stereo");
        auto* splSum = added(new FakeSplSum(stereo));
        auto* loudness = added(new FakeLoudness(stereo, true));
        refused = [spl, splSum, loudness] {
            QVERIFY(!spl->addSurround2MonoGroup(1));
            spl->setupSplSum(splSum);
            spl->setupLoudnessSum(loudness);
        };
        break;
    }
    case LeqSumOutOfRange:
        // The descriptor makes index 0 valid, so the refusals below come from the indexes alone:
        // -1 and 10 lie directly outside the ten control words.
        QVERIFY(spl->addLeqDianormGroup(2));
        refused = [spl] {
            spl->updateLeqDialnormSettings(-1, 3);
            spl->updateLeqDialnormSettings(10, 3);
        };
        break;
    case NoGroup: {
        // No group owns this instrument, so the function deletes it after its last use. The
        // function must therefore run exactly once.
        auto* lonely = new FakeSplSum(nullptr);
        refused = [spl, lonely] {
            spl->setupAudioGroup(nullptr);
            spl->setupLoudnessSum(nullptr, nullptr);
            spl->setupLoudnessNumeric(nullptr);
            spl->setupSplSum(nullptr);
            spl->setupDialnorm(nullptr);
            spl->setupProgramMeter(nullptr);
            spl->setupSsa(nullptr);
            spl->setupSsaMc(nullptr);
            spl->setupSplSum(lonely);
            delete lonely;
        };
        break;
    }
    case InternalChannelsUsedUp: {
        AudioGroup* stereo = placedGroup("stereo");
        // Takes internal channels until 32, the first index past the end, would be next. No sums
        // are created, so the descriptor tables still have room and only the channels run out.
        while (g_dspController.getInternalPpmSplChannelIndex() < 32)
            g_dspController.reserveInternalPpmSplChannelIndex();
        auto* splSum = added(new FakeSplSum(stereo));
        auto* dialnorm = added(new FakeDialnorm(stereo, {0}));
        auto* loudness = added(new FakeLoudness(stereo, true));
        refused = [=] {
            spl->setupSplSum(splSum);
            spl->setupDialnorm(dialnorm);
            spl->setupLoudnessSum(loudness);
        };
        break;
    }
    }
    // A first send lets the reset requests go out.
    program()->writeConfig();
    // The expected state is taken after all preparation. The write count in the next line follows
    // it, so the snapshot's own send is not mistaken for one made by the refused calls.
    const QStringList before = snapshot();
    const size_t writes = device().dspWrites().size();
    TestSupport::StdoutCapture out;
    refused();
    QCOMPARE(out.text(), printed);
    QCOMPARE(device().dspWrites().size(), writes);
    QCOMPARE(snapshot(), before);
}

// The sum takes the group's first program channel and its standard's scale as named;
// without a channel mode the descriptor keeps zero gains and no value is handed over.
void TestSplDsp::splSumOnTheGroupsChannels()
{
    // Covers a normal SPL sum and one whose group has no channel mode in the same program, so that
    // their descriptors stand one behind the other.
    SplDsp* spl = program();
    placedGroup("stereo");
    AudioGroup* splGroup = placedGroup("stereo", "SPL", false);
    auto* splSum = added(new FakeSplSum(splGroup));
    AudioGroup* modeless = placedGroup("", "SPL");
    auto* modelessSum = added(new FakeSplSum(modeless));
    TestSupport::StdoutCapture out;
    spl->setupSplSum(splSum);
    spl->setupSplSum(modelessSum);
    QCOMPARE(out.text(), QString());

    QCOMPARE(splSum->values.size(), size_t(1));
    const SplOutputData* value = splSum->values.front();
    QCOMPARE(value->getDspDataIndex(), 16);
    // An index of -1 marks the value as a sum and not as one of the group's channels.
    QCOMPARE(value->getAudioGroupIndex(), -1);
    QCOMPARE(value->getInstrument(), static_cast<Instrument*>(splSum));
    QCOMPARE(value->getLoudnessType(), splGroup->getLoudnessType());
    QCOMPARE(spl->getSplOutputDatas().back(), value);
    QVERIFY(modelessSum->values.empty());
    QCOMPARE(spl->getScaleNames(), (QStringList{"Ebu9", "Spl"}));
    // Both sums have taken an internal channel, 16 + 2 = 18, even though the one without a channel
    // mode handed over no value.
    QCOMPARE(g_dspController.getInternalPpmSplChannelIndex(), 18);

    // The expected gains come from the channel mode itself. The check that the first one is not 0
    // keeps the comparison below from passing on an empty descriptor.
    MonoDownmixGains gains = {};
    splGroup->getChannelMode()->setupMonoDownmix(gains, splGroup->getLoudnessType());
    QVERIFY(gains[0] != 0);
    configure();
    // Two descriptors follow the count in word 0. The first has first input 2, sum channel 16, two
    // channels and two gains in words 1 to 5; the second has input 0, channel 17 and no gains in
    // words 6 to 8. Scale index 1 for channel 16 makes word 7/20 equal to 1.
    compareWords(device(), CommandWords{{12, 0, 2}, {12, 1, 2}, {12, 2, 16}, {12, 3, 2}, {12, 4, gains[0]},
                                 {12, 5, gains[1]}, {12, 6, 0}, {12, 7, 17}, {12, 8, 0}, {12, 9, 0}, {7, 20, 1}});
}

// The sum takes only the selected channels; its control word asks for a reset while
// stopped. A reset request goes out once: the next send of the control words carries
// the word without it, whichever sum changed.
void TestSplDsp::dialnormSumsAndControlWords()
{
    SplDsp* spl = program();
    // Returns a pointer to the descriptor's own words: three plus one per channel, so five here.
    // The numbers 100 to 104 written below must turn up unchanged in words 1 to 5 of the send.
    int* first = spl->addLeqDianormGroup(2);
    QVERIFY(first);
    for (int i = 0; i < 5; ++i)
        first[i] = 100 + i;
    placedGroup("stereo");
    AudioGroup* surround = placedGroup("5.1");
    // The group has six channels, so the selected 9 matches none of them, while 0, 1 and 2 receive
    // a gain.
    auto* dialnorm = added(new FakeDialnorm(surround, {0, 1, 2, 9}));
    TestSupport::StdoutCapture setUp;
    spl->setupDialnorm(dialnorm);
    QCOMPARE(setUp.text(), QStringLiteral("scale: Ebu9\n"));
    // Index 0 belongs to the descriptor reserved by hand above, so the instrument gets 1.
    QCOMPARE(dialnorm->sum, 1);
    QCOMPARE(dialnorm->program, spl);
    QVERIFY(dialnorm->value);
    QCOMPARE(dialnorm->value->getDspDataIndex(), 16);
    QCOMPARE(dialnorm->value->getInstrument(), static_cast<Instrument*>(dialnorm));

    TestSupport::StdoutCapture boot;
    configure();
    // The control words are printed in hexadecimal: 0x103 is the 259 and 0x101 the 257 expected
    // from the send below. In both, 0x100 is the reset request.
    QVERIFY(boot.text().endsWith(QStringLiteral("Nr 0  0x00000103\nNr 1  0x00000101\n")));
    compareWords(device(), CommandWords{{17, 0, 2},  {17, 1, 100}, {17, 5, 104},       {17, 6, 2},         {17, 7, 16},
                                 {17, 8, 6},  {17, 9, EbuGain}, {17, 10, EbuGain}, {17, 11, EbuGain},
                                 {17, 12, 0}, {17, 13, 0},  {17, 14, 0},        {17, 15, 0},        {18, 0, 259},
                                 {18, 1, 257}, {18, 2, 0},  {7, 20, 0}});

    // Reads the last send at the time of each call, so it has to be called again after every
    // update.
    const auto controlWords = [this] {
        const std::vector<int> words = lastWrite(device(), SplDsp::LeqDialnormControlCommand);
        return QList<int>(words.begin(), words.begin() + 3);
    };
    TestSupport::StdoutCapture out;
    // The boot has already sent both requests. Only the word written now carries 0x100 again; the
    // other one drops from 257 to 1.
    spl->updateLeqDialnormSettings(0, 259);
    QCOMPARE(out.text(), QStringLiteral("leqDialnormGroupIndex = 0   control = 103\n"
                                        "m_leqDialnormControl [0] =103\n"
                                        "m_leqDialnormControl [1] =1\n"
                                        "m_leqDialnormControl [2] =0\n"
                                        "m_leqDialnormControl [3] =0\n"));
    QCOMPARE(controlWords(), (QList<int>{259, 1, 0}));
    spl->updateLeqDialnormSettings(1, 257);
    // The roles are swapped: sum 1 asks for a reset, and the 259 of sum 0 has become 3.
    QCOMPARE(controlWords(), (QList<int>{3, 257, 0}));
    spl->updateLeqDialnormSettings(0, 1);
    QCOMPARE(controlWords(), (QList<int>{1, 1, 0}));
    // One send from configure() and one for each of the three updates.
    QCOMPARE(countWrites(device(), SplDsp::LeqDialnormControlCommand), 4);
}

// An eleventh Leq sum gets no descriptor and leaves the control words; the dialnorm
// set-up has taken its sum channel all the same.
void TestSplDsp::eleventhLeqSumIsRefused()
{
    SplDsp* spl = program();
    // One channel makes the smallest useful descriptor, four words. Ten of them take 40 words, so
    // it is the number of sums that reaches its limit here.
    for (int i = 0; i < 10; ++i)
        QVERIFY(spl->addLeqDianormGroup(1));
    QVERIFY(!spl->addLeqDianormGroup(1));
    QCOMPARE(spl->getLeqDialnormCount(), 10);
    auto* dialnorm = added(new FakeDialnorm(placedGroup("stereo"), {0, 1}));
    TestSupport::StdoutCapture out;
    spl->setupDialnorm(dialnorm);
    QCOMPARE(out.text(), QString());
    QVERIFY(!dialnorm->value);
    // Neither the index nor the value is set on the instrument, so it still shows its starting
    // state.
    QCOMPARE(dialnorm->sum, -1);
    QCOMPARE(g_dspController.getInternalPpmSplChannelIndex(), 17);
    configure();
    const std::vector<int> control = lastWrite(device(), SplDsp::LeqDialnormControlCommand);
    // Each reserved sum starts with 259, and the refused set-up has not replaced any of the ten
    // with its own word.
    QCOMPARE(control, std::vector<int>(10, 259));
    // The ten descriptors fill words 1 to 40, so word 41 is where an eleventh one would begin.
    QCOMPARE(lastWrite(device(), SplDsp::LeqDialnormGroupsCommand)[41], 0);
}

// The Leq and mono descriptors reserved (channels of each), the loudness sums of
// single groups, then internal channels up to the given one.
void TestSplDsp::capacityQueries_data()
{
    QTest::addColumn<QList<int>>("leqChannels");
    QTest::addColumn<QList<int>>("monoChannels");
    QTest::addColumn<int>("loudnessSums");
    QTest::addColumn<int>("internal");
    QTest::addColumn<bool>("dialnorm");
    QTest::addColumn<bool>("splSum");
    QTest::addColumn<bool>("loudnessSum");

    const QList<int> none;
    // Descriptors with 0 channels take only their three fixed words, so these rows reach the limit
    // on the number of sums long before the words run out.
    const QList<int> nine(9, 0);
    const QList<int> ten(10, 0);
    const QList<int> nineteen(19, 0);
    const QList<int> twenty(20, 0);
    QTest::newRow("empty") << none << none << 0 << 16 << true << true << true;
    QTest::newRow("9 Leq sums") << nine << none << 0 << 16 << true << true << true;
    // A full Leq table rules out an SPL sum as well as a dialnorm sum, while a full mono table in
    // the rows below rules out only the SPL sum.
    QTest::newRow("10 Leq sums") << ten << none << 0 << 16 << false << false << true;
    // A Leq descriptor takes three words plus one per channel. 93 channels use 96 words and leave
    // four, just enough for one more single-channel sum; 94 leave only three.
    QTest::newRow("4 Leq words left") << QList<int>{93} << none << 0 << 16 << true << true << true;
    QTest::newRow("3 Leq words left") << QList<int>{94} << none << 0 << 16 << false << false << true;
    QTest::newRow("19 mono sums") << none << nineteen << 0 << 16 << true << true << true;
    QTest::newRow("20 mono sums") << none << twenty << 0 << 16 << true << false << true;
    QTest::newRow("4 mono words left") << none << QList<int>{213} << 0 << 16 << true << true << true;
    QTest::newRow("3 mono words left") << none << QList<int>{214} << 0 << 16 << true << false << true;
    QTest::newRow("internal channel 30") << none << none << 0 << 30 << true << true << true;
    QTest::newRow("internal channel 31") << none << none << 0 << 31 << true << false << true;
    // The dialnorm query is expected to stay true with all internal channels taken, since these
    // rows differ only in the internal index.
    QTest::newRow("internal channel 32") << none << none << 0 << 32 << true << false << false;
    // The internal column follows from the sums here: 16 + 7 x 2 = 30, and 16 + 8 x 2 = 32 in the
    // next row. The reservation loop then has nothing to add.
    QTest::newRow("7 ITU groups") << none << none << 7 << 30 << true << true << true;
    QTest::newRow("8 ITU groups") << none << none << 8 << 32 << true << false << false;
}

// Fills the tables as the row says and then asks the queries, without creating any of the things
// they ask about.
void TestSplDsp::capacityQueries()
{
    QFETCH(QList<int>, leqChannels);
    QFETCH(QList<int>, monoChannels);
    QFETCH(int, loudnessSums);
    QFETCH(int, internal);
    QFETCH(bool, dialnorm);
    QFETCH(bool, splSum);
    QFETCH(bool, loudnessSum);

    SplDsp* spl = program();
    for (int channels : leqChannels)
        QVERIFY(spl->addLeqDianormGroup(channels));
    for (int channels : monoChannels)
        QVERIFY(spl->addSurround2MonoGroup(channels));
    for (int i = 0; i < loudnessSums; ++i)
        spl->setupLoudnessSum(added(new FakeLoudness(singleGroup("Dig60"), false)));
    QCOMPARE(spl->getItuGroupCount(), loudnessSums);
    while (g_dspController.getInternalPpmSplChannelIndex() < internal)
        g_dspController.reserveInternalPpmSplChannelIndex();
    // Makes sure the index was not already beyond the wanted one, in which case the loop would
    // have done nothing and the row would test another situation.
    QCOMPARE(g_dspController.getInternalPpmSplChannelIndex(), internal);
    QCOMPARE(spl->isDialnormPossible(), dialnorm);
    QCOMPARE(spl->isSplSumPossible(), splSum);
    QCOMPARE(spl->isLoudnessSumPossible(), loudnessSum);
    QCOMPARE(spl->isLoudnessNumericPossible(), loudnessSum);
}

// PPM bars show the PPM configuration's scale, every other arrangement the
// standard's; the meter reads the group's channel values.
void TestSplDsp::programMeterTakesTheChannelValues_data()
{
    QTest::addColumn<int>("barStyle");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("scaleWord");

    // The meter's group sits on channels 2 and 3, and "Vu20" becomes scale index 1 after "Ebu9".
    // Index 1 in the 2-bit fields of these channels is 0b01010000, or 0x50.
    QTest::newRow("PPM bars") << int(BarStylePpmBar) << "Vu20" << 0x50;
    QTest::newRow("loudness bars") << int(BarStyleDual) << "Ebu9" << 0;
}

void TestSplDsp::programMeterTakesTheChannelValues()
{
    QFETCH(int, barStyle);
    QFETCH(QString, scale);
    QFETCH(int, scaleWord);

    SplDsp* spl = program();
    placedGroup("stereo");
    AudioGroup* stereo = placedGroup("stereo");
    auto* meter = added(new ProgramMeterInstrument(stereo));
    meter->getBarStyleAttribute()->setValue(BarStyle(barStyle));
    // Set in both rows, so the loudness row also proves that this scale is ignored for other bar
    // styles. Style and scale have to be in place before setupProgramMeter() chooses between them.
    meter->getPpmBarConfig()->setScaleName(QStringLiteral("Vu20"));
    spl->setupProgramMeter(meter);
    QCOMPARE(spl->getScaleNames().last(), scale);
    // The meter gets no values of its own; it is entered as the instrument of those the group
    // already has.
    for (SplOutputData* value : stereo->getSplOutputDatas())
        QCOMPARE(value->getInstrument(), static_cast<Instrument*>(meter));
    configure();
    compareWords(device(), CommandWords{{7, 18, scaleWord}});
}

// The loudness scale goes on the group's inputs only for a loudness analyser; the
// detector's averaging goes on them always, and the analyser learns the first input.
void TestSplDsp::surroundAnalyser()
{
    SplDsp* spl = program();
    placedGroup("stereo");
    AudioGroup* surround = placedGroup("5.1");
    // Changed after the group was placed, so "Dig60" is not yet among the program's scales. It can
    // only get there through the analyser set-up.
    surround->getLoudnessType()->getScaleNameAttribute()->setValue(QStringLiteral("Dig60"));
    auto* classic = added(new FakeAnalyser(surround, SsaScaleClassic, MomentaryIntegrationTime250));
    spl->setupSsa(classic);
    // The classic analyser has been set up, yet no scale was added.
    QCOMPARE(spl->getScaleNames(), QStringList{"Ebu9"});
    auto* loudness = added(new FakeAnalyser(surround, SsaScaleLoudness, MomentaryIntegrationTime250));
    spl->setupSsa(loudness);
    spl->setupSsaMc(loudness);
    QCOMPARE(loudness->program, spl);
    // The stereo group holds inputs 0 and 1, so the surround group starts at 2.
    QCOMPARE(loudness->channel, 2);
    // This analyser went only through setupSsa(), which does not hand over the program;
    // setupSsaMc() does.
    QVERIFY(!classic->program);
    configure();
    // Scale index 1 in the 2-bit fields of channels 2 to 7 gives 0x5550. The analyser's averaging
    // index 1 in 3-bit fields of the same channels gives 0x249240. Word 25, the normal averaging,
    // still has index 7 for all eight channels, so the detector did not touch it.
    compareWords(device(), CommandWords{{7, 18, 0x5550}, {7, 27, 0x249240}, {7, 28, 0}, {7, 25, 0xffffff}});
}

// Each frame advances the simulation and then every derived member of the lists:
// the maxima hold what the sums show.
void TestSplDsp::frameStepUpdatesTheLoudnessLists()
{
    SplDsp* spl = program();
    AudioGroup* stereo = placedGroup("stereo");
    spl->setupLoudnessSum(added(new FakeLoudness(stereo, true)));
    const QList<OutputData*> list = stereo->getLoudnessOutputDatas();
    QCOMPARE(int(spl->getOutputDatas().size()), LOUDNESS_LIST_SIZE - 1);
    // The maximum starts at 0, so a non-zero value later comes from the single update below.
    QCOMPARE(list[LoudnessMomentaryMax]->getDataNum(), 0);
    spl->update();
    // Without this check the comparison that follows would also hold if nothing had been updated,
    // since 0 equals 0.
    QVERIFY(list[LoudnessMomentary]->getDataNum() != 0);
    // Equality after one frame requires the simulation to run before the maxima; in the reverse
    // order the maximum would lag one frame behind.
    QCOMPARE(list[LoudnessMomentaryMax]->getDataNum(), list[LoudnessMomentary]->getDataNum());
}

void TestSplDsp::goldenTranscript_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<QString>("file");

    QTest::newRow("served model") << false << "spldsp_ov5_48000.txt";
    QTest::newRow("SDI variant") << true << "spldsp_ov5sdi_48000.txt";
}

// The reference preset, set up group by group as the controller does: a digital
// stereo EBU group with a loudness sum, a digital 5.1 EBU group with a dialnorm sum of
// L, R and C, and an analog stereo SPL group with an SPL sum; then the boot's sends and
// task list, and one frame's updates in order.
void TestSplDsp::goldenTranscript()
{
    // Replays a complete boot and compares everything printed and sent, plus the update order,
    // with a stored text. Any change in the order of calls changes that text.
    QFETCH(bool, sdi);
    QFETCH(QString, file);

    // Chosen before the first set-up, so all set-ups and sends of the row see the same variant.
    // cleanup() switches it back.
    g_globalConfig->setOv5Sdi(sdi);
    SplDsp* spl = program();
    TestSupport::StdoutCapture out;
    AudioGroup* stereo = group("stereo");
    AudioGroup* surround = group("5.1");
    AudioGroup* splGroup = group("stereo", "SPL", false);
    // The scale names are stored before any group is set up, because the set-ups claim the
    // program's scale slots in the order of the calls.
    stereo->getLoudnessType()->getScaleNameAttribute()->setValue(QStringLiteral("Lin20"));
    surround->getLoudnessType()->getScaleNameAttribute()->setValue(QStringLiteral("Lin20"));
    splGroup->getLoudnessType()->getScaleNameAttribute()->setValue(QStringLiteral("Dig60"));
    // Each group's instrument is set up before the next group. This order hands out the internal
    // channels: 16 and 17 to the loudness sum, 18 to the dialnorm sum and 19 to the SPL sum.
    spl->setupAudioGroup(stereo);
    spl->setupLoudnessSum(added(new FakeLoudness(stereo, true)));
    spl->setupAudioGroup(surround);
    spl->setupDialnorm(added(new FakeDialnorm(surround, {0, 1, 2})));
    spl->setupAudioGroup(splGroup);
    spl->setupSplSum(added(new FakeSplSum(splGroup)));
    configure();

    QStringList actual = transcript(device(), out.text());
    actual << QStringLiteral("per-frame update:");
    // Follows the program's own order of updates and looks up where each member sits in a group's
    // list. A group that does not hold the member gives -1 and adds no line, so the text shows
    // both the order and the position.
    for (OutputData* data : spl->getOutputDatas()) {
        for (size_t g = 0; g < m_groups.size(); ++g) {
            const int position = int(m_groups[g]->getLoudnessOutputDatas().indexOf(data));
            if (position >= 0)
                actual << QStringLiteral("  group %1 position %2 %3").arg(g).arg(position).arg(kindOf(data));
        }
    }
    compareWithGolden(actual, file);
}

// The class with Q_OBJECT is defined in a source file and not in a header, so its generated
// meta-object code has to be included after it, at the end.
QUILLON_TEST(TestSplDsp)

} // namespace SplDspTest

#include "tst_spldsp.moc"
