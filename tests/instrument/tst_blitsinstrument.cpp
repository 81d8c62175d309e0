/*
 * Tests the line-up tone analyser from its settings down to the values it reads out of DSP frames.
 * In the tests with a program, a scripted device is installed, an analyser is added and a
 * configuration pass gives it a program slot; then frames are fetched into that slot and
 * updateBlits takes them in. The order matters: a sample rate is set before the pass, and the slot
 * is looked up after it. Frames come from hand-written scripts, from an emulator fed with a
 * synthesised signal, or from arrays filled word by word.
 */
#include "blitsscript.h"
#include "blitstest.h"
#include "configurationpass.h"
#include "installeddevice.h"
#include "instrumenttest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "instrument/blitsinstrument.h"
#include "menu/blitsmenu.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace BlitsInstrumentTest {

using namespace BlitsTest;

// Entry n is the input on which the tone of position n was found, or -1. With L and R swapped the
// list therefore starts 1, 0.
QList<int> detectedChannels(const BlitsInstrument& analyser)
{
    QList<int> detected;
    for (int position = 0; position < BlitsInstrument::Channels; ++position)
        detected << analyser.getDetectedChannels(position);
    return detected;
}

// Entry n is the delay of input n in microseconds. A phase of -1 means that none was measured, so
// it must not be read as a delay.
QList<qint64> phases(const BlitsInstrument& analyser)
{
    QList<qint64> values;
    for (int ch = 0; ch < BlitsInstrument::Channels; ++ch)
        values << analyser.getPhase(ch);
    return values;
}

const QList<int> NoneFound{-1, -1, -1, -1, -1, -1};
const QList<qint64> NoPhases{-1, -1, -1, -1, -1, -1};

// The line-up tone analyser: its settings, its detection machine on scripted program
// frames and on sequences synthesised through the program's emulator.
class TestBlitsInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { prepare(); }
    void cleanupTestCase() { finish(); }
    // Qt Test calls this after each test function and each table row, when the local device of the
    // test is already gone. The groups are removed here so that the next row starts without the
    // analyser of the last one.
    void cleanup() { g_configManager.deleteInstrumentGroups(); }

    void settingsInOrder_data();
    void settingsInOrder();
    void modeItems_data();
    void modeItems();
    void identityAndSizes();
    void detector_data();
    void detector();
    void synthesisedSequences_data();
    void synthesisedSequences();
    void conversions_data();
    void conversions();
    void oddWordsKeepTheMachineSound();
    void withoutProgramNothingIsRead();
    void rateZeroStopsTheMachineOnly();
    void fullRebuildLeavesNoCoreForTheProgram();
};

void TestBlitsInstrument::settingsInOrder_data()
{
    // Positions count from the first of the analyser's own settings, not from the start of the
    // full list.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("display");
    // Several labels occur more than once, such as "Intro File" and "Mode", so only the key tells
    // such settings apart.
    QTest::newRow("selectBlitsIntro") << 0 << "selectBlitsIntro" << "Intro File" << "";
    QTest::newRow("selectStereoIntro") << 1 << "selectStereoIntro" << "Intro File" << "";
    QTest::newRow("enableBlitsIntro") << 2 << "enableBlitsIntro" << "Intro" << "off";
    QTest::newRow("enableStereoIntro") << 3 << "enableStereoIntro" << "Intro" << "off";
    QTest::newRow("selectBlitsMode") << 4 << "selectBlitsMode" << "Mode" << "off";
    QTest::newRow("selectStereoMode") << 5 << "selectStereoMode" << "Mode" << "off";
    QTest::newRow("enableBlitsStatusAnalyzer") << 6 << "enableBlitsStatusAnalyzer" << "Mode" << "off";
    QTest::newRow("selectBlitsOffset") << 7 << "selectBlitsOffset" << "Level Offset" << "0 dB";
    QTest::newRow("selectStereoOffset") << 8 << "selectStereoOffset" << "Level Offset" << "0 dB";
    QTest::newRow("enableOverviewAnalysis") << 9 << "enableOverviewAnalysis" << "Signal Quality" << "on";
    QTest::newRow("enableDetailedAnalysis") << 10 << "enableDetailedAnalysis" << "Report" << "on";
    QTest::newRow("selectLevelTolerance") << 11 << "selectLevelTolerance" << "Level Limit" << "+/- 0.5 dB";
    QTest::newRow("selectDelayTolerance") << 12 << "selectDelayTolerance" << "Delay Limit" << "0.000 ms";
}

// The thirteen settings follow the base's, in this order, with their defaults.
void TestBlitsInstrument::settingsInOrder()
{
    QFETCH(int, position);
    QFETCH(QString, key);
    QFETCH(QString, label);
    QFETCH(QString, display);
    BlitsInstrument analyser(nullptr);
    const QList<Attribute*> all = analyser.getAttributes();
    // Counting from the end keeps the test independent of how many settings the base class has.
    // Position 12 is the last entry of the list.
    const int first = int(all.size()) - 13;
    QVERIFY(first >= 0);
    Attribute* attribute = all.at(first + position);
    QCOMPARE(attribute->getName(), key);
    QCOMPARE(attribute->getLabel(), label);
    QCOMPARE(attribute->getDisplayValue(), display);
}

// The stored name and the shown label have little in common: value 0 is saved as "BlitsRepeat" and
// displayed as "on".
void TestBlitsInstrument::modeItems_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0 << "BlitsRepeat" << "on";
    QTest::newRow("1") << 1 << "StereoEbuRepeat" << "3304";
    QTest::newRow("2") << 2 << "GlitsRepeat" << "GLITS";
    QTest::newRow("3") << 3 << "Off" << "off";
}

// Both mode settings choose from the instrument's own item list and load by name.
void TestBlitsInstrument::modeItems()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QString, label);
    BlitsInstrument analyser(nullptr);
    const EnumItemList<BlitsMode> items = analyser.getBlitsModes();
    QCOMPARE(int(items.size()), 4);
    // The item's place in the list must equal its value, as the list is indexed by value here.
    QCOMPARE(int(items[size_t(value)]->getValue()), value);
    for (EnumAttribute<BlitsMode>* mode :
         {analyser.getBlitsGeneratorModeAttribute(), analyser.getStereoGeneratorModeAttribute()}) {
        QCOMPARE(int(mode->getEnumItemList().size()), 4);
        // Loading goes by the name, not by the label; the checks below then read back value, name
        // and label separately.
        mode->initByString(name);
        QCOMPARE(int(mode->getValue()), value);
        QCOMPARE(mode->getAsString(), name);
        QCOMPARE(mode->getDisplayValue(), label);
    }
}

void TestBlitsInstrument::identityAndSizes()
{
    // Width and height of a cell differ, so the sizes below show which one was used: two widths
    // make 62, two heights 34.
    const InstrumentTest::RasterScope raster(31, 17);
    InstalledDevice installed;
    installed.device.setSamplerate(44100);
    // Opened before the analyser exists and read after the inner block, so it also holds what the
    // destructor prints.
    TestSupport::StdoutCapture out;
    {
        BlitsInstrument analyser(nullptr);
        QCOMPARE(analyser.className(), QStringLiteral("BlitsInstrument"));
        QCOMPARE(analyser.getLabel(), QStringLiteral("BLITS"));
        QCOMPARE(analyser.getMinPixelWidth(), 62);
        // Two cells, and 91 each for the overview and the report its view shows.
        QCOMPARE(analyser.getMinPixelHeight(), 34 + 2 * 91);
        // With both parts switched off, only the two cells remain of the 216 pixels.
        analyser.getOverviewEnabledAttribute()->setValue(false);
        analyser.getDetailedEnabledAttribute()->setValue(false);
        QCOMPARE(analyser.getMinPixelHeight(), 34);
        // A running stereo generator mode needs 20 pixels more, even with both analysis parts off.
        analyser.getStereoGeneratorModeAttribute()->setValue(BlitsRepeat);
        QCOMPARE(analyser.getMinPixelHeight(), 34 + 20);
        QCOMPARE(analyser.getSamplerate(), 44100);
        QVERIFY(BlitsInstrument::isAllowed(nullptr, nullptr));
        // The caller owns the page. Being declared after the analyser, it is deleted first.
        const std::unique_ptr<MenuScreen> page(analyser.createMenu());
        QVERIFY(dynamic_cast<BlitsMenu*>(page.get()));
        QCOMPARE(QStringList(std::begin(BlitsInstrument::channelNames), std::end(BlitsInstrument::channelNames)),
                 (QStringList{"L", "R", "C", "LFE", "LS", "RS"}));
        // Before the first update nothing is detected and no phase is known, which the lists show
        // as -1 throughout.
        QCOMPARE(detectedChannels(analyser), NoneFound);
        QCOMPARE(phases(analyser), NoPhases);
    }
    QVERIFY(out.text().contains(QLatin1String("~BlitsInstruments\n")));
    // Without a cell size the minimum width is 0, as it is a multiple of the cell width.
    const InstrumentTest::RasterScope none;
    QCOMPARE(BlitsInstrument(nullptr).getMinPixelWidth(), 0);
}

void TestBlitsInstrument::detector_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QList<int>>("detected");
    QTest::addColumn<QList<qint64>>("phases");
    QTest::addColumn<int>("newSequences");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("printed");
    // Start of the tone per channel, in samples at 48 kHz: 48 samples are 1000 us and 480 are
    // 10000. The -52800 lies 1.1 seconds before the others, too far away to count as a delay, so
    // that channel's phase is expected to be -1.
    const QList<int> onsets{0, 48, 96, 0, -52800, 480};
    QTest::newRow("L and R within 300 ms")
        << Script{burst(0, Bin880, 500), silence(100), burst(1, Bin880, 500), silence(100)}
        << QList<int>{0, 1, -1, -1, -1, -1} << NoPhases << 0 << 1 << "";
    // With 400 ms between the two 880 Hz bursts, they are not yet taken as L and R. Even the first
    // one is not reported until more is known.
    QTest::newRow("R after a gap waits for C")
        << Script{burst(0, Bin880, 500), silence(400), burst(1, Bin880, 500), silence(100)} << NoneFound << NoPhases
        << 0 << 1 << "";
    // The same beginning as the row before. The 1320 Hz burst settles the matter, and L, R and C
    // appear together.
    QTest::newRow("pending channel after a gap, then C")
        << Script{burst(0, Bin880, 500), silence(400), burst(1, Bin880, 500), silence(100), burst(2, Bin1320, 500),
                  silence(100)}
        << QList<int>{0, 1, 2, -1, -1, -1} << NoPhases << 0 << 1 << "";
    QTest::newRow("LFE burst") << Script{burst(3, Bin82, 500), silence(100)} << QList<int>{-1, -1, -1, 3, -1, -1}
                               << NoPhases << 0 << 1 << "";
    // The long gap makes this burst the second of the two surround tones, so position 5 is filled
    // and position 4 stays empty.
    QTest::newRow("660 Hz after a gap with LFE found")
        << Script{burst(3, Bin82, 500), silence(400), burst(5, Bin660, 500), silence(100)}
        << QList<int>{-1, -1, -1, 3, -1, 5} << NoPhases << 0 << 1 << "";
    // The same frequency after a short gap is the first surround tone and fills position 4.
    QTest::newRow("660 Hz right after 82.5 Hz")
        << Script{burst(3, Bin82, 500), silence(100), burst(4, Bin660, 500), silence(100)}
        << QList<int>{-1, -1, -1, 3, 4, -1} << NoPhases << 0 << 1 << "";
    QTest::newRow("LS and RS after LFE")
        << Script{burst(3, Bin82, 500), silence(100), burst(4, Bin660, 500), silence(100), burst(5, Bin660, 500),
                  silence(100)}
        << QList<int>{-1, -1, -1, 3, 4, 5} << NoPhases << 0 << 1 << "";
    // 250 ms is too short for a tone of the sequence, so nothing is recorded.
    QTest::newRow("burst under 300 ms") << Script{burst(3, Bin82, 250), silence(100)} << NoneFound << NoPhases << 0
                                        << 1 << "";
    // Two frequencies at once on one channel do not make a valid tone, although the length is
    // right.
    QTest::newRow("burst with two bins") << Script{burst(3, Bin82 | Bin660, 500), silence(100)} << NoneFound
                                         << NoPhases << 0 << 1 << "";
    // The upper limit: a burst of 1200 ms is dropped just like one that is too short.
    QTest::newRow("burst of a second") << Script{burst(3, Bin82, 1200), silence(100)} << NoneFound << NoPhases << 0
                                       << 1 << "";
    // 0x18 has bits 3 and 4 set, so two channels sound at the same time and the position cannot be
    // assigned.
    QTest::newRow("bursts on two channels") << Script{bursts(0x18, Bin82, 500), silence(100)} << NoneFound
                                            << NoPhases << 0 << 1 << "";
    // The closing tone completes a sequence. This is reported once, the phases are filled, and the
    // machine is back in state 0; no line-up tone came before it, so no position is found.
    QTest::newRow("2 kHz on all six for more than 200 ms")
        << Script{twoKhz(300, onsets)} << NoneFound << QList<qint64>{0, 1000, 2000, 0, -1, 10000} << 1
        << 0 << "";
    // Channel 2 carries the louder broadband signal and gets no phase, while the other channels
    // are measured as in the row above.
    QTest::newRow("2 kHz under a louder broadband channel")
        << Script{twoKhz(300, onsets, 2)} << NoneFound << QList<qint64>{0, 1000, -1, 0, -1, 10000}
        << 1 << 0 << "";
    // 150 ms is under the limit, so neither a sequence nor a phase is reported.
    QTest::newRow("2 kHz gone within 200 ms") << Script{twoKhz(150, onsets), silence(100)}
                                              << NoneFound << NoPhases << 0 << 1 << "";
    QTest::newRow("no input") << Script{silence(1000)} << NoneFound << NoPhases << 0 << 1 << "";
    // The two pieces would add up to 300 ms, but the step back in time discards what was gathered.
    // As no silence follows, the machine is left in state 0.
    QTest::newRow("clock going backwards in a burst")
        << Script{burst(3, Bin82, 200), clockBack(), burst(3, Bin82, 100)} << NoneFound << NoPhases << 0 << 0 << "";
    // A state the machine does not know. It stays there and prints its message on each update; 100
    // ms of silence are ten frames of 10 ms, hence the ten lines counted in the test.
    QTest::newRow("state 9") << Script{forceState(9), silence(100)} << NoneFound << NoPhases << 0 << 9
                             << "THIS SHOULD NEVER HAPPEN! SOMETHING IS WRONG!\n";
}

// The detection machine on program frames of 10 ms at 48 kHz, after 100 ms of silence.
void TestBlitsInstrument::detector()
{
    QFETCH(Script, script);
    QFETCH(QList<int>, detected);
    QFETCH(QList<qint64>, phases);
    QFETCH(int, newSequences);
    QFETCH(int, state);
    QFETCH(QString, printed);
    InstalledDevice installed;
    // The pass hands the device's rate on to the analyser, so it has to be set before the pass
    // runs.
    installed.device.setSamplerate(Samplerate);
    // This variant lets a script put the machine into a given state, which the last row needs.
    auto* analyser = addAnalyser<ForcedBlits>();
    runConfigurationPassWithFreeCores();
    // The first program of the pass has to land in slot 0.
    QCOMPARE(programSlot(analyser), 0);
    QCOMPARE(analyser->getSamplerate(), Samplerate);

    ScriptedFrames frames(installed.device, analyser);
    // Started before the frames are played, so that messages printed during the updates are
    // caught.
    TestSupport::StdoutCapture out;
    // The machine waits for silence first.
    frames.play(Script{silence(100)} + script);

    QCOMPARE(detectedChannels(*analyser), detected);
    // The namespace is spelled out because the fetched column named phases hides the function of
    // the same name.
    QCOMPARE(BlitsInstrumentTest::phases(*analyser), phases);
    QCOMPARE(frames.newSequences, newSequences);
    QCOMPARE(analyser->getState(), state);
    // Once per update.
    if (!printed.isEmpty())
        QCOMPARE(int(out.text().count(printed)), 10);
}

void TestBlitsInstrument::synthesisedSequences_data()
{
    // For delayedInput and invertedInput, -1 means that no input is changed.
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<QList<int>>("wiring");
    QTest::addColumn<int>("delayedInput");
    QTest::addColumn<int>("invertedInput");
    QTest::addColumn<QList<int>>("detected");
    const QList<int> straight{0, 1, 2, 3, 4, 5};
    QTest::newRow("48 kHz, correct wiring") << 48000 << straight << -1 << -1 << straight;
    QTest::newRow("44.1 kHz, correct wiring") << 44100 << straight << -1 << -1 << straight;
    // The expected list equals the wiring in each of these rows: exchanging two channels is its
    // own inverse, so both directions of the mapping read the same.
    QTest::newRow("L and R swapped") << 48000 << QList<int>{1, 0, 2, 3, 4, 5} << -1 << -1
                                     << QList<int>{1, 0, 2, 3, 4, 5};
    QTest::newRow("C and LS swapped") << 48000 << QList<int>{0, 1, 4, 3, 2, 5} << -1 << -1
                                      << QList<int>{0, 1, 4, 3, 2, 5};
    QTest::newRow("C delayed by 1 ms") << 48000 << straight << 2 << -1 << straight;
    QTest::newRow("LS delayed by 1 ms at 44.1 kHz") << 44100 << straight << 4 << -1 << straight;
    QTest::newRow("LFE inverted") << 48000 << straight << -1 << 3 << straight;
}

// Sequences synthesised and analysed by the program's emulator, read by the analyser
// after the rebuild with free cores: each position on its input, the delay of each
// input within one sample and its polarity.
void TestBlitsInstrument::synthesisedSequences()
{
    QFETCH(int, samplerate);
    QFETCH(QList<int>, wiring);
    QFETCH(int, delayedInput);
    QFETCH(int, invertedInput);
    QFETCH(QList<int>, detected);
    InstalledDevice installed;
    ScriptedHardwareDevice& device = installed.device;
    device.setSamplerate(samplerate);
    auto* analyser = addAnalyser();
    runConfigurationPassWithFreeCores();
    const int slot = programSlot(analyser);
    // A negative slot means the pass found no place for the program; dividing it further down
    // would make no sense.
    QVERIFY(slot >= 0);

    BlitsProgramEmulator program;
    // Slots count cores in pairs, so slot 3 becomes 1 and 1.
    QVERIFY(program.configure(device, slot / 2, slot % 2));
    QCOMPARE(program.samplerate(), samplerate);
    BlitsSignal signal(samplerate);
    const double endMs = signal.addLineUpSequence(300.0);
    for (int input = 0; input < BlitsSignal::Channels; ++input)
        signal.setWiring(input, wiring[input]);
    // One millisecond rounded to whole samples: 48 at 48 kHz, 44 at 44.1 kHz.
    const int delaySamples = int(std::lround(samplerate / 1000.0));
    if (delayedInput >= 0)
        signal.setDelaySamples(delayedInput, delaySamples);
    if (invertedInput >= 0)
        signal.setInverted(invertedInput, true);
    // The signal is captured by reference, so it has to exist for as long as frames are drawn from
    // the emulator.
    program.setInput([&signal](int input, long long n) { return signal.sample(input, n); });

    QList<int> found;
    QList<qint64> foundPhases;
    QList<bool> polarities;
    int sequences = 0;
    // Runs until 500 ms after the end of the signal, so the last tone can still be evaluated.
    // Times are converted to samples: at 48 kHz the extra 500 ms are 24000.
    while (program.clock() < (long long)((endMs + 500.0) * samplerate / 1000.0)) {
        // nextFrame moves the emulator's clock forward, which is what finally ends the loop.
        fetch(device, slot, program.nextFrame());
        analyser->updateBlits();
        if (!analyser->getNewSequence())
            continue;
        ++sequences;
        // The results are copied before the reset below, which makes the analyser ready to report
        // another sequence.
        found = detectedChannels(*analyser);
        foundPhases = phases(*analyser);
        for (int ch = 0; ch < BlitsInstrument::Channels; ++ch)
            polarities << analyser->getPolarity(ch);
        analyser->reset();
    }

    // Checked before the lists are indexed. With no sequence they would be empty, and with two the
    // polarities would hold twelve entries.
    QCOMPARE(sequences, 1);
    QCOMPARE(found, detected);
    // Length of one sample in microseconds, about 20.8 at 48 kHz and 22.7 at 44.1 kHz. The 44
    // samples of delay at 44.1 kHz are about 997.7 us and so within this distance of the expected
    // 1000.
    const double sampleUs = 1e6 / samplerate;
    for (int ch = 0; ch < BlitsInstrument::Channels; ++ch) {
        const double expected = ch == delayedInput ? 1000.0 : 0.0;
        QVERIFY2(std::fabs(double(foundPhases[ch]) - expected) <= sampleUs,
                 qPrintable(QStringLiteral("input %1: %2 us").arg(ch).arg(foundPhases[ch])));
        // True stands for an inverted input. With invertedInput at -1, no channel may report it.
        QCOMPARE(polarities[ch], ch == invertedInput);
    }
}

void TestBlitsInstrument::conversions_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<qint64>("samples");
    QTest::addColumn<int>("ms");
    QTest::addColumn<int>("us");
    QTest::newRow("one second") << 48000 << qint64(48000) << 1000 << 1000000;
    // 47 samples are 0.979 ms, which is cut to 0, and 979.17 us, which is cut to 979. The next row
    // shows that negative counts are cut toward zero too, not down to the next lower number.
    QTest::newRow("truncated toward zero") << 48000 << qint64(47) << 0 << 979;
    QTest::newRow("negative truncated toward zero") << 48000 << qint64(-47) << 0 << -979;
    QTest::newRow("44 samples at 44.1 kHz") << 44100 << qint64(44) << 0 << 997;
    QTest::newRow("192 kHz") << 192000 << qint64(192) << 1 << 1000;
    // Rates of 0 and below give 0 instead of a division.
    QTest::newRow("rate 0") << 0 << qint64(48000) << 0 << 0;
    QTest::newRow("negative rate") << -48000 << qint64(48000) << 0 << 0;
    // 2^32 / 48 is 89478485.3 ms and fits an int; the same time in microseconds does not and is
    // held at the largest int.
    QTest::newRow("2^32 samples") << 48000 << (qint64(1) << 32) << 89478485 << INT_MAX;
    QTest::newRow("2^40 samples") << 48000 << (qint64(1) << 40) << INT_MAX << INT_MAX;
    // Multiplying this count by 1000 would already exceed 64 bits, so the limit has to hold for
    // the intermediate step as well.
    QTest::newRow("largest count") << 48000 << qint64(INT64_MAX) << INT_MAX << INT_MAX;
    QTest::newRow("smallest count") << 48000 << qint64(INT64_MIN) << INT_MIN << INT_MIN;
}

void TestBlitsInstrument::conversions()
{
    QFETCH(int, samplerate);
    QFETCH(qint64, samples);
    QFETCH(int, ms);
    QFETCH(int, us);
    BlitsInstrument analyser(nullptr);
    analyser.setSamplerate(samplerate);
    QCOMPARE(analyser.samples2ms(samples), ms);
    QCOMPARE(analyser.samples2us(samples), us);
}

// Words with bit 31 set, a clock that jumps by 2^40 or to the ends of its range: the
// machine stays in its states and the 64-bit values read as unsigned low words.
void TestBlitsInstrument::oddWordsKeepTheMachineSound()
{
    InstalledDevice installed;
    ScriptedHardwareDevice& device = installed.device;
    device.setSamplerate(192000);
    auto* analyser = addAnalyser(QStringLiteral("stereo"));
    runConfigurationPassWithFreeCores();
    const int slot = programSlot(analyser);
    QVERIFY(slot >= 0);
    // INT_MIN is a word with only bit 31 set, the case where a low word read as signed would go
    // wrong.
    std::vector<int> frame(BlitsProgramEmulator::FrameWords, INT_MIN);
    // Points into the vector, so the vector may be refilled later but must not be resized.
    int* rx = frame.data() + BlitsProgramEmulator::RxOffset;
    fetch(device, slot, frame);
    // The high word contributes INT64_MIN. The low word must add 2^31; read as a signed number it
    // would subtract it.
    QCOMPARE(BlitsInstrument::getLongLongInt(analyser->getBlitsDsp(), BlitsRxData, BlitsInstrument::RxClock),
             qint64(INT64_MIN) + qint64(0x80000000LL));
    // Pairs of low and high word. {0, 256} is 2^40, {-1, -1} is -1, {0, INT_MIN} and {-1, INT_MAX}
    // are the two ends of the 64-bit range. The last three step from 0 to 2^40 and 2^41.
    const std::vector<std::pair<int, int>> clocks{{0, 0},         {0, 256},      {-1, -1},     {0, INT_MIN},
                                                  {-1, INT_MAX}, {0, 0},        {0, 1 << 8},  {0, 2 << 8}};
    for (int word : {INT_MIN, -1, INT_MAX, 0x20001}) {
        // Filling overwrites the clock words too, so they are set afterwards, inside the inner
        // loop.
        std::fill(frame.begin(), frame.end(), word);
        for (const auto& [low, high] : clocks) {
            rx[BlitsInstrument::RxClock] = low;
            rx[BlitsInstrument::RxClock + 1] = high;
            fetch(device, slot, frame);
            analyser->updateBlits();
            QVERIFY(analyser->getState() <= 4);
        }
    }
    // The status is passed on as the raw word. 0x20001 is the last value of the outer loop, which
    // is why it stands at the end of that list.
    QCOMPARE(analyser->getStatus(), 0x20001);
}

// Without a program the analyser reads nothing and keeps what it had.
void TestBlitsInstrument::withoutProgramNothingIsRead()
{
    const InstalledDevice installed;
    // Built directly and never part of a configuration pass, so it has no program to read from.
    BlitsInstrument analyser(nullptr);
    analyser.setSamplerate(48000);
    analyser.updateBlits();
    QCOMPARE(analyser.getState(), 0);
    QCOMPARE(analyser.getStatus(), 0);
    QCOMPARE(detectedChannels(analyser), NoneFound);
    QCOMPARE(analyser.getInputChannel(0), QString());
}

// At rate 0, the desktop's, labels, levels, polarities and the status are read while
// the machine stands still; the program sends coefficients of 0.
void TestBlitsInstrument::rateZeroStopsTheMachineOnly()
{
    InstalledDevice installed;
    ScriptedHardwareDevice& device = installed.device;
    auto* analyser = addAnalyser();
    // The label is given to the group before the pass and is expected back at the end, after an
    // update.
    analyser->getAudioGroup()->setUserChannelLabel(1, QStringLiteral("Right"));
    runConfigurationPassWithFreeCores();
    const int slot = programSlot(analyser);
    // No rate was set on the device, so the analyser has 0.
    QCOMPARE(analyser->getSamplerate(), 0);
    std::vector<int> frame(BlitsProgramEmulator::FrameWords, 0);
    int* rx = frame.data() + BlitsProgramEmulator::RxOffset;
    // Each value goes to another channel and differs from the zeros around it, so an offset error
    // in the frame would show.
    rx[BlitsInstrument::RxLevel + 1] = 777;
    rx[BlitsInstrument::RxPolarity + 2] = 1;
    rx[BlitsInstrument::RxStatus] = 5;
    // The clock moves on as well, yet the state must stay 0.
    rx[BlitsInstrument::RxClock] = 1000;
    fetch(device, slot, frame);
    analyser->updateBlits();
    QCOMPARE(analyser->getState(), 0);
    QCOMPARE(analyser->getLevel(1), 777);
    QVERIFY(analyser->getPolarity(2));
    QVERIFY(!analyser->getPolarity(1));
    QCOMPARE(analyser->getStatus(), 5);
    QCOMPARE(analyser->getInputChannel(1), QStringLiteral("Right"));
}

// The level and loudness pair of a real rebuild holds both cores: no program, one
// warning, and the program of the rebuild before is forgotten.
void TestBlitsInstrument::fullRebuildLeavesNoCoreForTheProgram()
{
    const InstalledDevice installed;
    auto* analyser = addAnalyser();
    runConfigurationPassWithFreeCores();
    // Shows that the first pass did assign a program; without this, the null pointer after the
    // second pass would prove nothing.
    QVERIFY(analyser->getBlitsDsp());
    // Opened after the first pass, so only the warnings of the second are counted.
    TestSupport::StdoutCapture out;
    runConfigurationPass();
    QVERIFY(!analyser->getBlitsDsp());
    const QString warning = QStringLiteral("----warning: DspController::createOnNextFreeCore: no free DSP core\n");
    QCOMPARE(int(out.text().count(warning)), 1);
    // An update without a program has to be harmless and leave the machine in state 0.
    analyser->updateBlits();
    QCOMPARE(analyser->getState(), 0);
}

QUILLON_TEST(TestBlitsInstrument)

} // namespace BlitsInstrumentTest

#include "tst_blitsinstrument.moc"
