/*
 * Runs the level program against a scripted device and compares the words it sends. init reserves
 * a program through the global controller; a test then places audio groups on it, sets up meters,
 * correlators, gain or downmix, and may let configure do the remaining boot steps. Groups are
 * placed before their meters, since a meter finds its channels through its group. Results are read
 * from the last block of a command, above all command 6, which packs filter, scale and integration
 * fields, coefficient pairs and correction records. Golden transcripts cover a whole preset.
 */
#include "dspdevicelog.h"
#include "dsptest.h"
#include "scriptedhardwaredevice.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/instrumentgroup/nonaudiogroup.h"
#include "dsp/dspinputchannel.h"
#include "dsp/dspoutputdata.h"
#include "dsp/ppmdsp.h"
#include "hardware/cyclone.h"
#include "hardware/domain/domain.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrument/iaesebustatusinstrument.h"
#include "instrument/imulticorrelatorinstrument.h"
#include "instrument/itimecodereaderinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/timecodereaderinstrument.h"
#include "utility/fastxml.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace PpmDspTest {

using namespace DspTest;

// A programme meter that records the ballistics hook, marking each record it is given,
// and may ask for sum and difference bars as the moving-coil meter does.
class RecordingMeter : public ProgramMeterInstrument
{
public:
    // BarInstrument is a virtual base, so the most derived class has to initialise it itself.
    explicit RecordingMeter(AudioGroup* group)
        : BarInstrument(group)
        , ProgramMeterInstrument(group)
    {
    }
    bool isSumDiffRequired() override { return sumDiff; }
    // Stores the record's address and marks the record with 1000 plus the group channel. The mark
    // later shows up in the block of command 6 and tells which record went with which channel:
    // group channel 1 on program channel 3 gives 1001 in word 34 + 4 x 3 = 46.
    void setupBallistik(int channel, DspPpmChaKorrektur* correction) override
    {
        hooks.push_back({channel, correction});
        correction->integrationCorrection = 1000 + channel;
    }
    bool sumDiff = false;
    // Pairs of group channel and record in call order; a second recalculation appends to them.
    std::vector<std::pair<int, DspPpmChaKorrektur*>> hooks;
};

class FakeAesEbuStatus : public StubInstrument, public IAesEbuStatusInstrument
{
public:
    FakeAesEbuStatus()
        : StubInstrument(QStringLiteral("AesEbuStatusInstrument"))
    {
    }
    void setPpmDsp(PpmDsp* dsp) override { program = dsp; }
    PpmDsp* program = nullptr;
};

// Answers with the values given at construction, so routing can be checked apart from the real
// reader's attributes and domain name.
class FakeTimecodeReader : public StubInstrument, public ITimecodeReaderInstrument
{
public:
    FakeTimecodeReader(InstrumentGroup* group, TimecodeType type, Domain* domain, int domainIndex)
        : StubInstrument(QStringLiteral("TimecodeReaderInstrument"), group)
        , type(type)
        , domain(domain)
        , domainIndex(domainIndex)
    {
    }
    TimecodeType getType() override { return type; }
    Domain* getDomain() override { return domain; }
    int getDomainIndex() override { return domainIndex; }
    TimecodeType type;
    Domain* domain;
    int domainIndex;
};

// The timecode reader itself, set as the fake is.
Instrument* realReader(NonAudioGroup* group, TimecodeType type, Domain* domain, int domainIndex)
{
    auto* reader = new TimecodeReaderInstrument(group);
    reader->getTypeAttribute()->setValue(type);
    // The real reader takes the domain by name where the fake takes the pointer, so its rows
    // depend on the name lookup too.
    reader->setDomainName(domain->getObjectName());
    reader->setDomainIndex(domainIndex);
    return reader;
}

// The group's level outputs, as the programme meter keeps them.
std::vector<DspOutputData*> outputsOf(AudioGroup* group)
{
    // The list is kept in a variable so that begin and end belong to the same container.
    const QList<DspOutputData*> outputs = group->getPpmOutputDatas();
    return std::vector<DspOutputData*>(outputs.begin(), outputs.end());
}

// Reads the group's downmix weightings from their preset element, as a loaded preset does.
void loadDownmixWeightings(AudioGroup* group, const QString& text)
{
    const QString xml = QStringLiteral("<AudioGroup><DownmixWeightings>%1</DownmixWeightings></AudioGroup>");
    const std::unique_ptr<XmlNode> element = TestSupport::parse(xml.arg(text));
    // The attribute is found by name. If none matched, nothing would be loaded and no message
    // given, so the callers check the weightings afterwards.
    for (Attribute* attribute : group->getAttributes()) {
        if (attribute->getName() == QLatin1String("DownmixWeightings"))
            attribute->load(element.get());
    }
}

// wordCases has one branch for each of these set-ups; a data row picks one together with a rate
// and an SDI setting.
enum Scenario {
    DigitalStereoFirst,
    Analog24,
    Analog18,
    Scale1Channel9,
    Integration2Channel17,
    DcFilter20Channel10,
    TwoMetersShareACode,
    TruepeakMeter,
    VuMeter,
    CorrelatorTwice,
    Gain10,
    GainOff,
    Downmix51,
    Highpass48k,
    Samplerate0,
};

} // namespace PpmDspTest

// The macro has to stand outside a namespace, hence the break, and before the first use of the
// type as a data column.
Q_DECLARE_METATYPE(PpmDspTest::Scenario)

namespace PpmDspTest {

// The level program: group and meter set-ups, the channel fields, correlators, mixes,
// gain, downmix, coefficients, the configuration words, task list and routing.
class TestPpmDsp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void wordCases_data();
    void wordCases();
    void groupSetUpLinksChannelsAndOutputs();
    void badGroupsSetUpNothing();
    void refusedFieldsStayAsTheyWere_data();
    void refusedFieldsStayAsTheyWere();
    void fifthScaleIsRefused();
    void moreThanEightIntegrationTimes();
    void sumDiffTakesTwoInternalChannels();
    void fifthSumDiffGroupIsRefused();
    void stereoCorrelators();
    void ballistikFillsAndHandsOverTheRecords();
    void ballistData_data();
    void ballistData();
    void samplerateBands_data();
    void samplerateBands();
    void timecodeReader_data();
    void timecodeReader();
    void aesEbuStatusGetsTheProgram();
    void extremeValuesGiveDefinedWords();
    void goldenTranscript_data();
    void goldenTranscript();

private:
    PpmDsp* program() const { return g_dspController.getCurrentPpmDsp(); }
    // A group of the mode, kept by the test until cleanup.
    AudioGroup* group(const QString& modeName, bool digital = true);
    // The same, set up on the level program.
    AudioGroup* placedGroup(const QString& modeName, bool digital = true);
    // A programme meter of the group on the scale, not yet set up.
    template <typename Meter = RecordingMeter>
    Meter* meter(AudioGroup* group, const QString& scaleName, IntegrationTime time = IntegrationTime10)
    {
        auto* meter = new Meter(group);
        // The meter joins the group, and its scale and integration time are set, before
        // setupProgramMeter turns them into codes.
        group->addInstrument(meter);
        meter->getPpmBarConfig()->setScaleName(scaleName);
        meter->getPpmBarConfig()->setIntegrationTime(time);
        return meter;
    }
    void configure();

    std::unique_ptr<InstalledDevice> m_hardware;
    std::vector<std::unique_ptr<AudioGroup>> m_groups;
};

void TestPpmDsp::initTestCase()
{
    prepare();
}

void TestPpmDsp::cleanupTestCase()
{
    finish();
}

void TestPpmDsp::init()
{
    m_hardware = std::make_unique<InstalledDevice>();
    m_hardware->device.setSamplerate(48000);
    g_dspController.startConfig();
    // The reservation provides the program that program() returns. If it fails, Qt Test skips the
    // test function.
    QVERIFY(g_dspController.reserveNextPpmSpl());
}

void TestPpmDsp::cleanup()
{
    g_configManager.deleteInstrumentGroups();
    m_groups.clear();
    // The setting is global and would carry over into the next test.
    g_globalConfig->setOv5Sdi(false);
    m_hardware.reset();
}

AudioGroup* TestPpmDsp::group(const QString& modeName, bool digital)
{
    m_groups.push_back(makeGroup(modeName, digital));
    return m_groups.back().get();
}

// Set-up happens at once, so attributes that it reads, such as the 0 dBFS level, can't be set in
// between. Tests that need them call group and then setupAudioGroup themselves.
AudioGroup* TestPpmDsp::placedGroup(const QString& modeName, bool digital)
{
    AudioGroup* placed = group(modeName, digital);
    program()->setupAudioGroup(placed);
    return placed;
}

// What the boot does with the level program once the set-ups ran.
void TestPpmDsp::configure()
{
    for (DspInputChannel* channel : g_dspController.getDspInputChannels())
        channel->route();
    program()->setupRouting();
    // Recalculation fills the coefficient pairs and correction records that writeConfig then packs
    // into its blocks, so it must come first.
    program()->recalcSamplerateConfig();
    program()->writeConfig();
    program()->initTasklist();
}

// Each scenario runs on a fresh level program at the sample rate; then the program is
// configured and the listed words of the last block of each command are compared.
void TestPpmDsp::wordCases_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<bool>("sdi");
    // Each entry holds a command, a word index and the expected value, so a row lists just the
    // words it cares about.
    QTest::addColumn<CommandWords>("words");

    const int b = 8387600; // 8388607 x 0.99988
    QTest::newRow("digital stereo first group") << DigitalStereoFirst << 48000 << false
        << CommandWords{{24, 0, 0x200000}, {24, 1, 0x200000}, {24, 2, 0x200000}};
    QTest::newRow("analog at 24 dBu") << Analog24 << 48000 << false << CommandWords{{24, 0, 2097152}, {24, 1, 2097152}};
    // A level 6 dB below the 24 dBu row gives 2097152 x 10^(6/20), about 4184368.
    QTest::newRow("analog at 18 dBu") << Analog18 << 48000 << false << CommandWords{{24, 0, 4184368}, {24, 1, 4184368}};
    // Scale codes take two bits a channel, eight channels a word, from word 10 on. Channel 9 is
    // the second channel of word 11, so code 1 sits at bit 2.
    QTest::newRow("setupScale(1, 9)") << Scale1Channel9 << 48000 << false
        << CommandWords{{6, 10, 0}, {6, 11, 1 << 2}, {6, 12, 0}};
    // Integration codes take three bits a channel, eight channels a word, from word 14 on, and an
    // unset channel reads 7. Channel 17 is the second in word 16, so bits 3 to 5 change from 7 to
    // 2 and 0xffffff becomes 0xffffd7.
    QTest::newRow("setupIntegrationTime(2, 17)") << Integration2Channel17 << 48000 << false
        << CommandWords{{6, 15, 0xffffff}, {6, 16, 0xffffd7}, {6, 17, 0xffffff}};
    // Filter codes take three bits as well, from word 8 on, and start as 1. Channel 10 is the
    // third of word 9; code 4 in bits 6 to 8 turns 0x249249 into 0x249309.
    QTest::newRow("DcFilter20 on channel 10") << DcFilter20Channel10 << 48000 << false
        << CommandWords{{6, 8, 0x249249}, {6, 9, 0x249309}};
    // Four channels with code 0; one integration time, 10 ms in band 1.
    QTest::newRow("two meters share a code") << TwoMetersShareACode << 48000 << false
        << CommandWords{{6, 14, 0xfff000}, {6, 18, b}, {6, 19, 8261267}, {6, 20, 0}, {6, 21, 0}, {6, 162, 1}};
    // Code 6 on channels 0 and 1 makes the low six bits 110110. No integration time is recorded
    // for it, so the first pair stays 0.
    QTest::newRow("true-peak meter uses code 6") << TruepeakMeter << 48000 << false
        << CommandWords{{6, 14, 0xfffff6}, {6, 18, 0}, {6, 19, 0}, {6, 162, 1}};
    // A pair is stored as B, then A. Here A is 8388607 x 0.999847, about 8387323, from the 300 ms
    // record, although the meter was made with the default of 10 ms.
    QTest::newRow("VU scale integrates 300 ms") << VuMeter << 48000 << false
        << CommandWords{{6, 14, 0xffffc0}, {6, 18, b}, {6, 19, 8387323}};
    // 256 follows the eight pairs; a = 8388607 / (1 + K), b = 8388607 (1 - K) / (1 + K), 24 bits.
    QTest::newRow("correlator reserved twice") << CorrelatorTwice << 48000 << false
        << CommandWords{{11, 0, 1}, {11, 1, 1}, {11, 2, 0}, {11, 3, 1}, {11, 4, 0}, {11, 5, 0}, {11, 18, 256},
                 {11, 19, 274}, {11, 20, 8389159}};
    // 65536 stands for 0 dB, so 10 dB gives 65536 x 10^(10/20), about 207243. Word 2 belongs to no
    // output of the group and keeps 0 dB.
    QTest::newRow("gain 10 dB") << Gain10 << 48000 << false
        << CommandWords{{12, 0, 207243}, {12, 1, 207243}, {12, 2, 65536}, {12, 15, 65536}};
    QTest::newRow("gain off") << GainOff << 48000 << false << CommandWords{{12, 0, 65536}, {12, 1, 65536}};
    // Weights (0, 0, -3, -10, -3, -3) dB of L, R, C, LFE, LS, RS; gains 0 and -3 dB.
    QTest::newRow("5.1 downmix") << Downmix51 << 48000 << true
        << CommandWords{{15, 0, 1},       {15, 1, 1048576},  {15, 2, 742334},  {15, 3, 0},
                 {15, 4, 1048576}, {15, 5, 0},        {15, 6, 0},       {15, 7, 1048576},
                 {15, 8, 742334},  {15, 9, 742334},   {15, 10, 331588}, {15, 11, 331588},
                 {15, 12, 742334}, {15, 13, 0},       {15, 14, 0},      {15, 15, 742334},
                 {15, 16, 0},      {15, 17, 0},       {15, 18, 0},      {15, 19, 0}};
    // K = 1 / tan(5 pi / 48000), about 3056, for the first pair.
    QTest::newRow("high-pass pairs at 48 kHz") << Highpass48k << 48000 << false
        << CommandWords{{6, 0, 8385862}, {6, 1, 8394098}, {6, 2, 8383120}, {6, 3, 8399583},
                 {6, 4, 8377640}, {6, 5, 8410542}, {6, 6, 8334060}, {6, 7, 8497703}};
    // Pairs computed from the rate become 0, but the ballistics pair doesn't, because rate 0 falls
    // into the lowest band: 8388607 x 0.98371905 is about 8252032.
    QTest::newRow("sample rate 0") << Samplerate0 << 0 << false
        << CommandWords{{6, 0, 0}, {6, 1, 0}, {6, 6, 0}, {6, 7, 0}, {6, 18, b}, {6, 19, 8252032}, {11, 19, 0}, {11, 20, 0}};
}

void TestPpmDsp::wordCases()
{
    QFETCH(Scenario, scenario);
    QFETCH(int, samplerate);
    QFETCH(bool, sdi);
    QFETCH(CommandWords, words);

    m_hardware->device.setSamplerate(samplerate);
    g_globalConfig->setOv5Sdi(sdi);
    PpmDsp* ppm = program();
    switch (scenario) {
    case DigitalStereoFirst:
        placedGroup("stereo");
        break;
    case Analog24:
    case Analog18: {
        AudioGroup* analog = group("stereo", false);
        analog->getDbFor0dbfsAttribute()->setValue(scenario == Analog24 ? 24.0f : 18.0f);
        ppm->setupAudioGroup(analog);
        break;
    }
    case Scale1Channel9:
        ppm->setupScale(1, 9);
        break;
    case Integration2Channel17:
        ppm->setupIntegrationTime(2, 17);
        break;
    case DcFilter20Channel10:
        ppm->setupInputHighpassFilter(DcFilter20, 10);
        break;
    case TwoMetersShareACode:
    case TruepeakMeter:
    case VuMeter: {
        const QString scale = scenario == TruepeakMeter ? "TP20" : scenario == VuMeter ? "Vu20" : "Dig60";
        const int meters = scenario == TwoMetersShareACode ? 2 : 1;
        for (int i = 0; i < meters; ++i) {
            AudioGroup* stereo = placedGroup("stereo", scenario != VuMeter);
            ppm->setupProgramMeter(meter(stereo, scale));
        }
        // Two meters with the same time share one entry, and the true-peak scale adds none.
        QCOMPARE(ppm->getIntegrationTimes().size(), scenario == TruepeakMeter ? 0 : 1);
        if (scenario == VuMeter)
            QCOMPARE(ppm->getIntegrationTimes().first(), IntegrationTime300);
        break;
    }
    case CorrelatorTwice:
        // The same channel pair must give back its first index instead of using up a second
        // correlator.
        QCOMPARE(ppm->reserveStereoCorrelator(0, 1), 0);
        QCOMPARE(ppm->reserveStereoCorrelator(0, 1), 0);
        QCOMPARE(ppm->getStereoCorrelatorCount(), 1);
        break;
    case Gain10:
    case GainOff: {
        AudioGroup* stereo = placedGroup("stereo");
        const std::vector<DspOutputData*> outputs = outputsOf(stereo);
        // The gain is switched on in both scenarios, so that GainOff proves a return to 65536 and
        // not just the starting value. The 10 dB passed with false must have no effect.
        ppm->setGain(true, 10.0f, outputs);
        if (scenario == GainOff)
            ppm->setGain(false, 10.0f, outputs);
        break;
    }
    case Downmix51: {
        AudioGroup* surround = group("5.1");
        QCOMPARE(surround->getChannelCount(), 6);
        surround->getMonitoringModeAttribute()->setValue(MonitoringModeDownmix);
        loadDownmixWeightings(surround, "0,0,-3,-10,-3,-3");
        QCOMPARE(surround->getDownmixWeightings(), (QList<float>{0, 0, -3, -10, -3, -3}));
        ppm->setupAudioGroup(surround);
        ppm->setupDownmix(surround, 0.0f, -3.0f);
        break;
    }
    case Highpass48k:
        break;
    case Samplerate0:
        ppm->reserveStereoCorrelator(0, 1);
        ppm->setupProgramMeter(meter(placedGroup("stereo"), "Dig60"));
        break;
    }
    configure();
    compareWords(m_hardware->device, words);
}

// The second group starts where the first ended, so its channels 0 and 1 land on program channels
// 2 and 3. Inputs and outputs must both follow this offset, while the channel index within the
// group starts at 0 again.
void TestPpmDsp::groupSetUpLinksChannelsAndOutputs()
{
    PpmDsp* ppm = program();
    AudioGroup* first = placedGroup("stereo");
    AudioGroup* second = placedGroup("stereo", false);
    QCOMPARE(ppm->getChannelsInUse(), 4);
    QCOMPARE(first->getPpmDsp(), ppm);
    QCOMPARE(second->getPpmDsp(), ppm);
    QCOMPARE(int(g_dspController.getDspInputChannels().size()), 4);
    QCOMPARE(int(ppm->getOutputDatas().size()), 4);
    QCOMPARE(second->getLastPpmStartOffset(), 2);
    for (int j = 0; j < 2; ++j) {
        const DspInputChannel* input = second->getPpmInputChannels().at(j);
        QCOMPARE(input->getDsp(), ppm);
        QCOMPARE(input->getDspChannelIndex(), 2 + j);
        QCOMPARE(input->getChannelIndex(), j);
        QCOMPARE(input->getInputSource(), second->calculateAudioInputRouting(j));
        const DspOutputData* output = second->getPpmOutputDatas().at(j);
        QCOMPARE(output->getDsp(), ppm);
        QCOMPARE(output->getDspDataIndex(), 2 + j);
        QCOMPARE(output->getAudioGroupIndex(), j);
        QVERIFY(!output->getInstrument());
        QCOMPARE(ppm->getOutputDatas()[size_t(2 + j)], output);
    }

    // The served model routes each input to its program channel.
    for (DspInputChannel* channel : g_dspController.getDspInputChannels())
        channel->route();
    // Channels are routed in list order, so the last call belongs to the second group's channel 1
    // on program channel 3.
    QCOMPARE(m_hardware->device.calls().last(),
             QStringLiteral("routeOutput(3,%1)").arg(second->calculateAudioInputRouting(1)));
}

// 11 channels in use and a 5.1 group make 17; a group without channel mode has none.
void TestPpmDsp::badGroupsSetUpNothing()
{
    PpmDsp* ppm = program();
    // Raising the count by hand makes the 5.1 group fail without placing others first: 11 + 6 =
    // 17.
    ppm->setChannelsInUse(11);
    AudioGroup* surround = group("5.1");
    AudioGroup* modeless = group("no such mode");
    TestSupport::StdoutCapture out;
    ppm->setupAudioGroup(surround);
    ppm->setupAudioGroup(nullptr);
    ppm->setupAudioGroup(modeless);
    // Both meters belong to groups with no inputs on the program and must pass without a message;
    // of the three calls only the null meter is reported.
    ppm->setupProgramMeter(meter(surround, "Dig60"));
    ppm->setupProgramMeter(meter(modeless, "Dig60"));
    ppm->setupProgramMeter(nullptr);
    QCOMPARE(out.text(), QStringLiteral("----warning: PpmDsp::setupAudioGroup: not enough channels: 17\n"
                                        "----warning: PpmDsp::setupAudioGroup: no group\n"
                                        "----warning: PpmDsp::setupProgramMeter: no group\n"));
    // A group that doesn't fit is refused as a whole, not placed with the channels that would
    // still fit.
    QCOMPARE(ppm->getChannelsInUse(), 11);
    QVERIFY(!surround->getPpmDsp());
    QVERIFY(surround->getPpmInputChannels().isEmpty());
    QVERIFY(g_dspController.getDspInputChannels().empty());
    QVERIFY(ppm->getOutputDatas().empty());

    // The meters found no channels: their scale is known, no field was written.
    g_globalConfig->setOv5Sdi(true);
    ppm->setupDownmix(modeless, 0.0f, 0.0f);
    configure();
    const std::vector<int> main = lastWrite(m_hardware->device, 6);
    // These are the starting values: filter code 1, scale code 0 and integration code 7 in each
    // field.
    QCOMPARE(main[8], 0x249249);
    QCOMPARE(main[10], 0);
    QCOMPARE(main[14], 0xffffff);
    // Without a channel mode the downmix is plain left and right.
    const std::vector<int> downmix = lastWrite(m_hardware->device, 15);
    // 0x100000 is a factor of 1. Word 4 takes left into left and word 7 right into right.
    QCOMPARE(downmix[4], 0x100000);
    QCOMPARE(downmix[7], 0x100000);
}

void TestPpmDsp::refusedFieldsStayAsTheyWere_data()
{
    // The refused values lie outside what the fields hold: scale codes end at 3 because they have
    // two bits, integration codes at 7 because they have three. High-pass fields exist for
    // channels 0 to 15, scale and integration fields for 0 to 31.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("message");

    QTest::newRow("fifth scale") << "scale" << 4 << 0 << "----warning: PpmDsp::setupScale: wrong scale code: 4\n";
    QTest::newRow("negative scale code") << "scale" << -1 << 0
                                         << "----warning: PpmDsp::setupScale: wrong scale code: -1\n";
    QTest::newRow("scale channel 32") << "scale" << 1 << 32 << "----warning: PpmDsp::setupScale: wrong channel: 32\n";
    QTest::newRow("scale channel -1") << "scale" << 1 << -1 << "----warning: PpmDsp::setupScale: wrong channel: -1\n";
    QTest::newRow("integration code 8") << "integration" << 8 << 0
                                        << "----warning: PpmDsp::setupIntegrationTime: wrong integration code: 8\n";
    QTest::newRow("negative integration code") << "integration" << -3 << 5
                                               << "----warning: PpmDsp::setupIntegrationTime: wrong integration "
                                                  "code: -3\n";
    QTest::newRow("integration channel 32") << "integration" << 2 << 32
                                            << "----warning: PpmDsp::setupIntegrationTime: wrong channel: 32\n";
    QTest::newRow("integration channel -8") << "integration" << 2 << -8
                                            << "----warning: PpmDsp::setupIntegrationTime: wrong channel: -8\n";
    QTest::newRow("high-pass channel 16") << "highpass" << int(DcFilter20) << 16
                                          << "----warning: PpmDsp::setupInputHighpassFilter: wrong channel: 16\n";
    QTest::newRow("high-pass channel -1") << "highpass" << int(DcFilter20) << -1
                                          << "----warning: PpmDsp::setupInputHighpassFilter: wrong channel: -1\n";
    // An unknown filter is no filter: the 20 Hz code written first is replaced by 1.
    QTest::newRow("unknown filter") << "unknown filter" << 9 << 7 << "";
}

void TestPpmDsp::refusedFieldsStayAsTheyWere()
{
    QFETCH(QString, field);
    QFETCH(int, code);
    QFETCH(int, channel);
    QFETCH(QString, message);

    PpmDsp* ppm = program();
    // A first write gives the block to compare with, so the test doesn't depend on the starting
    // values themselves.
    ppm->writeConfig();
    const std::vector<int> fresh = lastWrite(m_hardware->device, 6);
    // Starting from the 20 Hz code gives the check its meaning: a call that changed nothing would
    // leave that code behind, and the blocks would differ.
    if (field == "unknown filter")
        ppm->setupInputHighpassFilter(DcFilter20, channel);
    TestSupport::StdoutCapture out;
    if (field == "scale")
        ppm->setupScale(code, channel);
    else if (field == "integration")
        ppm->setupIntegrationTime(code, channel);
    else
        ppm->setupInputHighpassFilter(DcFilter(code), channel);
    // Compared before the next writeConfig, which prints a line of its own.
    QCOMPARE(out.text(), message);
    ppm->writeConfig();
    // The whole block is compared, so a refused value that spilled into a neighbouring field would
    // show too.
    QCOMPARE(lastWrite(m_hardware->device, 6), fresh);
}

// A loaded preset may hold more scales than the program takes: the fifth meter's
// fields keep code 0 and only four scales are sent.
void TestPpmDsp::fifthScaleIsRefused()
{
    PpmDsp* ppm = program();
    const QStringList scales{"Dig60", "Lin20", "Over10", "Vu20", "TP20"};
    for (const QString& scale : scales) {
        AudioGroup* stereo = placedGroup("stereo");
        TestSupport::StdoutCapture out;
        ppm->setupProgramMeter(meter(stereo, scale));
        // A stereo meter sets the field of each of its two channels, hence two warnings.
        QCOMPARE(out.text(), scale == "TP20" ? QStringLiteral("----warning: PpmDsp::setupScale: wrong scale code: 4\n"
                                                              "----warning: PpmDsp::setupScale: wrong scale code: 4\n")
                                             : QString());
    }
    // The fifth name stays listed although its code was refused.
    QCOMPARE(ppm->getScaleNames(), scales);
    configure();
    const std::vector<int> main = lastWrite(m_hardware->device, 6);
    // Channels 0-7 carry codes 0-3, two channels each; 8 and 9 stay 0.
    QCOMPARE(main[10], 0b1111101001010000);
    QCOMPARE(main[11], 0);
    // The scales go out as commands 2 to 5, so the writes of all four are added up.
    QCOMPARE(countWrites(m_hardware->device, 2) + countWrites(m_hardware->device, 3) + countWrites(m_hardware->device, 4)
                 + countWrites(m_hardware->device, 5),
             4);
    QCOMPARE(countWrites(m_hardware->device, 6), 1);
}

// Nine mono meters with nine distinct integration times, two of them unknown values
// from a hand-edited preset: the ninth code does not fit and only eight pairs are sent.
void TestPpmDsp::moreThanEightIntegrationTimes()
{
    PpmDsp* ppm = program();
    // Each meter brings a new time and so the next code. A mono group has one channel, so the
    // ninth meter causes a single warning.
    for (int time = 0; time < 9; ++time) {
        AudioGroup* mono = placedGroup("single");
        TestSupport::StdoutCapture out;
        ppm->setupProgramMeter(meter(mono, "Dig60", IntegrationTime(time)));
        QCOMPARE(out.text(), time == 8 ? QStringLiteral("----warning: PpmDsp::setupIntegrationTime: wrong "
                                                        "integration code: 8\n")
                                       : QString());
    }
    QCOMPARE(ppm->getIntegrationTimes().size(), 9);
    TestSupport::StdoutCapture out;
    configure();
    QVERIFY(out.text().contains("----warning: m_integrationTimes.size() > 8\n"));
    const std::vector<int> main = lastWrite(m_hardware->device, 6);
    // Codes 0-7 on channels 0-7; channel 8 stays unset.
    QCOMPARE(main[14], 0b111110101100011010001000);
    // The second integration word starts with channel 8. Its code was refused, so it still reads 7
    // like the unset channels after it.
    QCOMPARE(main[15], 0xffffff);
    // Pair 7 is the unknown value 7, which takes the record of "Sample".
    QCOMPARE(main[18 + 2 * 7], 8387600);
    // The A of the Sample record is 0. This is word 33, the last before the correction records
    // start at 34.
    QCOMPARE(main[18 + 2 * 7 + 1], 0);
}

void TestPpmDsp::sumDiffTakesTwoInternalChannels()
{
    PpmDsp* ppm = program();
    placedGroup("stereo");
    AudioGroup* stereo = placedGroup("stereo");
    RecordingMeter* mc = meter(stereo, "Lin20");
    // Set before setupProgramMeter, because that call decides whether extra channels are taken.
    mc->sumDiff = true;
    ppm->setupProgramMeter(mc);

    // Internal channels begin at 16, behind the input channels, and this meter took two.
    QCOMPARE(g_dspController.getInternalPpmSplChannelIndex(), 18);
    const std::vector<DspOutputData*>& outputs = ppm->getOutputDatas();
    QCOMPARE(int(outputs.size()), 6);
    for (int i = 0; i < 2; ++i) {
        // The two extra outputs come after the four group outputs. They keep 0 and 1 as group
        // index but read data indexes 16 and 17.
        QCOMPARE(outputs[size_t(4 + i)]->getDspDataIndex(), 16 + i);
        QCOMPARE(outputs[size_t(4 + i)]->getAudioGroupIndex(), i);
        QCOMPARE(outputs[size_t(4 + i)]->getInstrument(), static_cast<Instrument*>(mc));
    }
    configure();
    const std::vector<int> mix = lastWrite(m_hardware->device, 10);
    QCOMPARE(int(mix.size()), 25);
    // The metered group starts on program channel 2 and its mix on internal channel 16. 742334 is
    // 1048576 x 10^(-3/20), a factor of -3 dB.
    QCOMPARE((std::vector<int>(mix.begin(), mix.begin() + 5)), (std::vector<int>{1, 2, 16, 742334, 742334}));
    // Internal channels 16 and 17 get the meter's scale code 0 and integration code 0.
    const std::vector<int> main = lastWrite(m_hardware->device, 6);
    QCOMPARE(main[12], 0);
    QCOMPARE(main[16], 0xffffc0);
    // Both internal channels have their correction record handed to the meter.
    QCOMPARE(mc->hooks.size(), size_t(4));
    QCOMPARE(mc->hooks[2].first, 0);
    QCOMPARE(mc->hooks[3].first, 1);
    // Records have four words each, so channel 17 starts at 34 + 68 = 102 and carries the mark of
    // group channel 1.
    QCOMPARE(main[34 + 4 * 17], 1001);
}

void TestPpmDsp::fifthSumDiffGroupIsRefused()
{
    PpmDsp* ppm = program();
    TestSupport::StdoutCapture out;
    for (int i = 0; i < 5; ++i) {
        AudioGroup* stereo = placedGroup("stereo");
        RecordingMeter* mc = meter(stereo, "Dig60");
        mc->sumDiff = true;
        ppm->setupProgramMeter(mc);
    }
    QCOMPARE(out.text(), QStringLiteral("no available SD mix group\n"));
    QVERIFY(!ppm->addSdMixGroup());
    // Five stereo groups give ten outputs, and the four meters that got a mix group add two each.
    // The internal index moves from 16 to 24 for the same reason. The fifth group keeps its normal
    // outputs.
    QCOMPARE(int(ppm->getOutputDatas().size()), 10 + 8);
    QCOMPARE(g_dspController.getInternalPpmSplChannelIndex(), 24);
}

// The correlator instrument and the spot correlator of the same stereo group share
// one correlator; other groups get none; more than eight send eight.
void TestPpmDsp::stereoCorrelators()
{
    PpmDsp* ppm = program();
    // The 5.1 group takes channels 0 to 5, which puts the stereo pair on 6 and 7, the numbers
    // expected in the block.
    AudioGroup* surround = placedGroup("5.1");
    AudioGroup* stereo = placedGroup("stereo");
    FakeCorrelator onSurround(surround);
    FakeCorrelator onStereo(stereo);
    ppm->setupStereoCorrelator(&onSurround);
    ppm->setupStereoCorrelator(&onStereo);
    ppm->setupStereoCorrelator(nullptr);
    QVERIFY(!onSurround.program);
    QCOMPARE(onStereo.program, ppm);
    QCOMPARE(onStereo.index, 0);
    RecordingMeter* spot = meter(stereo, "Dig60");
    // Guards the next step: with the spot correlator off, the sharing between meter and correlator
    // instrument wouldn't be tested.
    QVERIFY(spot->isSpotCorrelatorEnabled());
    ppm->setupProgramMeter(spot);
    QCOMPARE(spot->getStereoCorrelatorIndex(), 0);
    QCOMPARE(ppm->getStereoCorrelatorCount(), 1);
    configure();
    const std::vector<int> pairs = lastWrite(m_hardware->device, 11);
    // Word 1 counts the pairs, and the pairs follow from word 2 on, with unused ones left at 0.
    QCOMPARE((std::vector<int>(pairs.begin(), pairs.begin() + 6)), (std::vector<int>{1, 1, 6, 7, 0, 0}));

    for (int i = 1; i < 9; ++i)
        QCOMPARE(ppm->reserveStereoCorrelator(10 + i, 20 + i), i);
    TestSupport::StdoutCapture out;
    ppm->writeConfig();
    QVERIFY(out.text().contains("----setupPpmCorr: warning: too many stereo correlators: 9\n"));
    const std::vector<int> block = lastWrite(m_hardware->device, 11);
    QCOMPARE(block[1], 8);
    // The eighth pair is the one of i = 7, channels 17 and 27, at word 2 + 2 x 7 = 16. Word 18
    // still holds 256, so the ninth pair didn't run over it.
    QCOMPARE(block[16], 17);
    QCOMPARE(block[17], 27);
    QCOMPARE(block[18], 256);
}

// Outputs without an instrument keep the default record; a meter's outputs hand the
// meter their group channel and the record of their program channel.
void TestPpmDsp::ballistikFillsAndHandsOverTheRecords()
{
    PpmDsp* ppm = program();
    // This group has no meter and shows the default records. It also moves the metered group to
    // program channels 2 and 3.
    placedGroup("stereo");
    AudioGroup* metered = placedGroup("stereo");
    RecordingMeter* ppmMeter = meter(metered, "Dig60");
    ppm->setupProgramMeter(ppmMeter);
    QCOMPARE(ppmMeter->getPpmDsp(), ppm);
    QCOMPARE(int(metered->getPpmOutputDatas().size()), 2);
    QCOMPARE(metered->getPpmOutputDatas().at(1)->getInstrument(), static_cast<Instrument*>(ppmMeter));

    ppm->recalcSamplerateConfig();
    // The hook runs during recalculation, before a block is written, so what a meter changes gets
    // into the next write.
    QCOMPARE(ppmMeter->hooks.size(), size_t(2));
    QCOMPARE(ppmMeter->hooks[0].first, 0);
    QCOMPARE(ppmMeter->hooks[1].first, 1);
    ppm->writeConfig();
    const std::vector<int> main = lastWrite(m_hardware->device, 6);
    QCOMPARE((std::vector<int>(main.begin() + 34, main.begin() + 42)),
             (std::vector<int>{0x100000, 0x100000, 0x7fffff, 0, 0x100000, 0x100000, 0x7fffff, 0}));
    // Channel 2 starts at 34 + 4 x 2 = 42. The meter changed just the first word of each record.
    QCOMPARE((std::vector<int>(main.begin() + 42, main.begin() + 50)),
             (std::vector<int>{1000, 0x100000, 0x7fffff, 0, 1001, 0x100000, 0x7fffff, 0}));
    // Channel 4 has no output, so its record stays 0 instead of taking the defaults.
    QCOMPARE(main[50], 0);
    // A second pass starts from the defaults again.
    ppm->recalcSamplerateConfig();
    // The list now holds both passes. Entry 2 opens the second pass and must point to the same
    // record as entry 0.
    QCOMPARE(ppmMeter->hooks.size(), size_t(4));
    QCOMPARE(ppmMeter->hooks[2].second, ppmMeter->hooks[0].second);
}

// The ballistics table: (A, analogue correction, digital correction) per integration
// time and band; B is 0.99988 everywhere.
void TestPpmDsp::ballistData_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("band");
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("analog");
    QTest::addColumn<float>("digital");

    struct Row
    {
        const char* name;
        float bands[4][3];
    };
    // The rows follow the numeric order of IntegrationTime, because the row index is cast to it in
    // the test; a moved row would be checked against the wrong time.
    static const Row rows[] = {
        {"Sample", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"0.1 ms", {{0.28626847f, 0.4f, 0.02f}, {0.28626847f, 0.4f, 0.02f}, {0.48877618f, 0.1f, 0}, {0.48877618f, 0, 0}}},
        {"1 ms", {{0.85596675f, 0.3f, 0.09f}, {0.86906564f, 0.3f, 0.09f}, {0.9231616f, 0, 0.1f}, {0.93206286f, -0.1f, 0.1f}}},
        {"10 ms", {{0.98371905f, 0, 0.4f}, {0.98481995f, 0, 0.4f}, {0.99121517f, -0.5f, 0.5f}, {0.99184877f, -0.6f, 0.5f}}},
        {"20 ms", {{0.99121517f, -0.2f, 0.61f}, {0.99184877f, -0.2f, 0.61f}, {0.9949612f, -0.7f, 0.7f}, {0.99508154f, -0.8f, 0.7f}}},
        {"300 ms", {{0.999847f, -4.5f, -5.1f}, {0.999847f, -4.5f, -5.1f}, {0.99995f, -7.6f, -2.4f}, {0.99995f, -7.7f, -2.4f}}},
        {"150 ms", {{0.9995f, -2.5f, 2.8f}, {0.9995f, -2.5f, 2.8f}, {0.9998f, -4.4f, 4.3f}, {0.9998f, -4.4f, 4.3f}}},
    };
    for (int time = 0; time < 7; ++time) {
        for (int band = 0; band < 4; ++band) {
            const float* v = rows[time].bands[band];
            QTest::addRow("%s, band %d", rows[time].name, band) << time << band << v[0] << v[1] << v[2];
        }
    }
}

void TestPpmDsp::ballistData()
{
    QFETCH(int, time);
    QFETCH(int, band);
    QFETCH(float, a);
    QFETCH(float, analog);
    QFETCH(float, digital);

    static const int bandSamplerates[] = {44100, 48000, 88200, 96000};
    // getPpmBalData has no rate parameter and goes by the installed device, so the rate must be
    // set first.
    m_hardware->device.setSamplerate(bandSamplerates[band]);
    TestSupport::StdoutCapture out;
    const PpmBalData record = PpmDsp::getPpmBalData(IntegrationTime(time));
    // Reading the 150 ms record prints a line; the other times print nothing.
    QCOMPARE(out.text(), time == 6 ? QStringLiteral("IntegrationTime150\n") : QString());
    QCOMPARE(record.coefficientA, a);
    QCOMPARE(record.coefficientB, 0.99988f);
    QCOMPARE(record.analogCorrection, analog);
    QCOMPARE(record.digitalCorrection, digital);
}

// The band shows in the A of 1 ms; values without a record take that of "Sample".
void TestPpmDsp::samplerateBands_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<int>("time");
    QTest::addColumn<float>("a");
    QTest::addColumn<bool>("fpga");

    // Without the FPGA object the lowest band is used, even though the device is set to 48000.
    QTest::newRow("no FPGA object") << 48000 << 2 << 0.85596675f << false;
    QTest::newRow("0 Hz") << 0 << 2 << 0.85596675f << true;
    QTest::newRow("negative") << -48000 << 2 << 0.85596675f << true;
    // The bands end at 46000, 66000 and 92000 Hz, and each limit still belongs to the lower band,
    // so the rows test both sides of each.
    QTest::newRow("46000 Hz") << 46000 << 2 << 0.85596675f << true;
    QTest::newRow("46001 Hz") << 46001 << 2 << 0.86906564f << true;
    QTest::newRow("48000 Hz uses band 1") << 48000 << 2 << 0.86906564f << true;
    QTest::newRow("66000 Hz") << 66000 << 2 << 0.86906564f << true;
    QTest::newRow("66001 Hz") << 66001 << 2 << 0.9231616f << true;
    QTest::newRow("92000 Hz") << 92000 << 2 << 0.9231616f << true;
    QTest::newRow("92001 Hz") << 92001 << 2 << 0.93206286f << true;
    QTest::newRow("largest rate") << std::numeric_limits<int>::max() << 2 << 0.93206286f << true;
    QTest::newRow("value 7") << 48000 << 7 << 0.0f << true;
    QTest::newRow("value -1") << 48000 << -1 << 0.0f << true;
}

void TestPpmDsp::samplerateBands()
{
    QFETCH(int, samplerate);
    QFETCH(int, time);
    QFETCH(float, a);
    QFETCH(bool, fpga);
    m_hardware->device.setSamplerate(samplerate);
    if (!fpga)
        g_cyclone = nullptr;
    QCOMPARE(PpmDsp::getPpmBalData(IntegrationTime(time)).coefficientA, a);
}

void TestPpmDsp::timecodeReader_data()
{
    QTest::addColumn<bool>("real");
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<int>("reader");
    QTest::addColumn<int>("chip");
    QTest::addColumn<QString>("routes");
    QTest::addColumn<QList<int>>("timecodeWords");
    QTest::addColumn<QString>("printed");

    // A negative value is no reader type; the test then adds no reader to the preset.
    const int none = -1;
    QTest::newRow("no reader") << false << false << none << 0 << "" << QList<int>{} << "";
    for (bool real : {false, true}) {
        const char* kind = real ? "reader" : "fake";
        QTest::addRow("%s: LTC", kind) << real << false << int(TimecodeTypeLtc) << 0 << "routeOutput(8,%1)"
                                       << QList<int>{1, 8} << "LTC: 8 <=> %1\ninput channel for LTC: 8\n";
        // On SDI the routed output moves from 8 to 68, while the words sent to the program still
        // name input channel 8.
        QTest::addRow("%s: LTC on SDI", kind) << real << true << int(TimecodeTypeLtc) << 0 << "routeOutput(68,%1)"
                                              << QList<int>{1, 8} << "LTC: 68 <=> %1\ninput channel for LTC: 8\n";
        // A VITC reader gets no route: the first word is 0, and the channel printed and sent is
        // 239.
        QTest::addRow("%s: VITC", kind) << real << false << int(TimecodeTypeVitc) << 0 << "" << QList<int>{0, 239}
                                        << "input channel for LTC: 239\n";
        // A program on chip 1 still sends the LTC words but leaves the routing alone.
        QTest::addRow("%s: program on chip 1 routes nothing", kind)
            << real << false << int(TimecodeTypeLtc) << 1 << "" << QList<int>{1, 8} << "input channel for LTC: 8\n";
    }
}

// The preset manager finds the preset's timecode reader; its input is its domain's
// channel 3. No preset holds a monitoring instrument yet, so no monitoring output is routed.
void TestPpmDsp::timecodeReader()
{
    QFETCH(bool, real);
    QFETCH(bool, sdi);
    QFETCH(int, reader);
    QFETCH(int, chip);
    QFETCH(QString, routes);
    QFETCH(QList<int>, timecodeWords);
    QFETCH(QString, printed);

    g_globalConfig->setOv5Sdi(sdi);
    Domain* domain = g_boardController.getDomainByName("digital");
    QVERIFY(domain);
    // The source is computed through the domain instead of being written as a number, and it fills
    // the %1 in the expected texts.
    const int source = domain->calculateAudioInputRouting(3);
    // release hands the group to the preset manager, whose groups are deleted in cleanup, so
    // m_groups must not own it as well.
    g_configManager.addInstrumentGroup(makeGroup("stereo").release());
    if (reader >= 0) {
        auto* nonAudio = new NonAudioGroup;
        nonAudio->addInstrument(real ? realReader(nonAudio, TimecodeType(reader), domain, 3)
                                     : new FakeTimecodeReader(nonAudio, TimecodeType(reader), domain, 3));
        QCOMPARE(nonAudio->getInstrumentsCount(), 1);
        g_configManager.addInstrumentGroup(nonAudio);
    }
    QCOMPARE(g_configManager.getTimecodeReaderInstrument() != nullptr, reader >= 0);

    PpmDsp chip1(1, 0);
    PpmDsp* ppm = chip == 0 ? program() : &chip1;
    TestSupport::StdoutCapture out;
    ppm->setupRouting();
    ppm->writeConfig();
    // Qt warns when arg finds no place to fill, so texts without %1 are passed through.
    const auto withSource = [source](const QString& text) {
        return text.contains(QLatin1String("%1")) ? text.arg(source) : text;
    };
    // writeConfig prints its own line, which is removed to leave the timecode messages.
    QCOMPARE(out.text().remove("PpmDsp::writeConfig\n"), withSource(printed));
    QCOMPARE(m_hardware->device.calls().filter("routeOutput").join(' '), withSource(routes));
    const std::vector<int> words = lastWrite(m_hardware->device, 14);
    QCOMPARE(QList<int>(words.begin(), words.end()), timecodeWords);
}

void TestPpmDsp::aesEbuStatusGetsTheProgram()
{
    FakeAesEbuStatus status;
    program()->setupAesEbuStatus(&status);
    program()->setupAesEbuStatus(nullptr);
    QCOMPARE(status.program, program());
    AesEbuStatusInstrument real(group("stereo", true));
    program()->setupAesEbuStatus(&real);
    QCOMPARE(real.getPpmDsp(), program());
}

// Words from levels and rates without a finite value are 0; finite ones beyond int
// saturate. The sanitizer build checks every conversion.
void TestPpmDsp::extremeValuesGiveDefinedWords()
{
    PpmDsp* ppm = program();
    AudioGroup* analog = group("stereo", false);
    // At -1000 dB the word would be 2097152 x 10^(1024/20), far beyond int, so it has to saturate.
    analog->getDbFor0dbfsAttribute()->setValue(-1000.0f);
    ppm->setupAudioGroup(analog);
    AudioGroup* nanGroup = group("stereo", false);
    nanGroup->getDbFor0dbfsAttribute()->setValue(std::numeric_limits<float>::quiet_NaN());
    ppm->setupAudioGroup(nanGroup);
    const std::vector<DspOutputData*> first = outputsOf(analog);
    const std::vector<DspOutputData*> second = outputsOf(nanGroup);
    ppm->setGain(true, 1.0e30f, first);
    ppm->setGain(true, std::numeric_limits<float>::quiet_NaN(), second);
    // setGain sends its block itself, so no writeConfig is needed here. Word 0 is the first
    // group's first channel and word 2 the second group's.
    QCOMPARE((lastWrite(m_hardware->device, 12)[0]), std::numeric_limits<int>::max());
    QCOMPARE((lastWrite(m_hardware->device, 12)[2]), 0);
    // Minus infinity dB is a factor of 0, so this 0 is the true result.
    ppm->setGain(true, -std::numeric_limits<float>::infinity(), first);
    QCOMPARE((lastWrite(m_hardware->device, 12)[0]), 0);

    g_globalConfig->setOv5Sdi(true);
    AudioGroup* surround = group("5.1");
    surround->getMonitoringModeAttribute()->setValue(MonitoringModeDownmix);
    // The first three weights are the hard ones: not a number must give 0, 1e30 dB the largest
    // int, and minus infinity 0. The list is also longer than the group's six channels.
    loadDownmixWeightings(surround, "nan,1e30,-inf,0,0,0,0,0,0,0");
    QCOMPARE(surround->getDownmixWeightings().size(), 10);
    ppm->setupDownmix(surround, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity());

    for (int samplerate : {0, -48000, 1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        m_hardware->device.setSamplerate(samplerate);
        // Reserving the same pair in each round adds no correlator. It makes sure there is one
        // whose coefficients must be computed at each of these rates.
        ppm->reserveStereoCorrelator(0, 1);
        ppm->onSamplerateChange();
        const std::vector<int> main = lastWrite(m_hardware->device, 6);
        // The eight high-pass words must fit into 24 bits at each rate, whatever their value.
        for (int i = 0; i < 8; ++i)
            QVERIFY(main[size_t(i)] >= 0 && main[size_t(i)] <= 0xffffff);
    }
    g_globalConfig->setOv5Sdi(false);
    ppm->writeConfig();
    QCOMPARE((lastWrite(m_hardware->device, 24)[0]), std::numeric_limits<int>::max());
    QCOMPARE((lastWrite(m_hardware->device, 24)[2]), 0);
    const std::vector<int> downmix = lastWrite(m_hardware->device, 15);
    // Words 1 and 2 are the two gains, plus and minus infinity. Words 4 to 7 below show the left
    // weight as 0 and the right weight at the largest int.
    QCOMPARE(downmix[1], std::numeric_limits<int>::max());
    QCOMPARE(downmix[2], 0);
    QCOMPARE((std::vector<int>(downmix.begin() + 4, downmix.begin() + 8)),
             (std::vector<int>{0, 0, 0, std::numeric_limits<int>::max()}));
}

void TestPpmDsp::goldenTranscript_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<QString>("file");

    QTest::newRow("served model at 48 kHz") << false << 48000 << "ppmdsp_ov5_48000.txt";
    QTest::newRow("SDI variant at 48 kHz") << true << 48000 << "ppmdsp_ov5sdi_48000.txt";
    QTest::newRow("served model at 0 Hz") << false << 0 << "ppmdsp_ov5_0.txt";
}

// The reference preset: a digital stereo EBU group with a programme meter on "Dig60"
// (10 ms, spot correlator on, 20 Hz high-pass), then an analog 5.1 group at 18 dBu with
// a meter on "Vu20" (300 ms, 5 Hz high-pass) that the monitoring downmix follows.
void TestPpmDsp::goldenTranscript()
{
    QFETCH(bool, sdi);
    QFETCH(int, samplerate);
    QFETCH(QString, file);

    g_globalConfig->setOv5Sdi(sdi);
    m_hardware->device.setSamplerate(samplerate);
    PpmDsp* ppm = program();
    TestSupport::StdoutCapture out;
    AudioGroup* stereo = placedGroup("stereo");
    // The real meter class is used, so the marks that RecordingMeter leaves in the records stay
    // out of the transcript.
    auto* stereoMeter = meter<ProgramMeterInstrument>(stereo, "Dig60");
    stereoMeter->getPpmBarConfig()->getDcFilterAttribute()->setValue(DcFilter20);
    ppm->setupProgramMeter(stereoMeter);
    AudioGroup* surround = group("5.1", false);
    surround->getDbFor0dbfsAttribute()->setValue(18.0f);
    surround->getMonitoringModeAttribute()->setValue(MonitoringModeDownmix);
    ppm->setupAudioGroup(surround);
    auto* surroundMeter = meter<ProgramMeterInstrument>(surround, "Vu20");
    surroundMeter->getPpmBarConfig()->getDcFilterAttribute()->setValue(DcFilter5);
    ppm->setupProgramMeter(surroundMeter);
    ppm->setupDownmix(surround, -10.0f, -13.5f);
    // Device calls made during set-up are dropped, so the device part shows configure alone. The
    // captured text still includes what set-up printed.
    m_hardware->device.clearCalls();
    configure();

    compareWithGolden(transcript(m_hardware->device, out.text()), file);
}

QUILLON_TEST(TestPpmDsp)

} // namespace PpmDspTest

#include "tst_ppmdsp.moc"
