/*
 * Checks the host side of the line-up program against a scripted device, and the coefficients it
 * computes against an FFT. Device tests build an analyser, which puts a program on a core, then
 * call the program and compare what the device, the controller or the instrument recorded. The
 * last test needs no analyser: it feeds the configuration words to an emulator of the program and
 * holds its bin levels against transformLevel(). The tests share the global controller,
 * configuration and boards, so each run starts on a new device and cleanup() has to empty those
 * globals again.
 */
#include "blitstest.h"
#include "configurationpass.h"
#include "dspdevicelog.h"
#include "dsptest.h"
#include "generatorfeed.h"
#include "testregistry.h"
#include "testsupport.h"

#include "dsp/blitsdsp.h"
#include "dsp/dspinputchannel.h"
#include "instrument/blitsinstrument.h"

#include <QTest>

#include <fftw3.h>

#include <cmath>
#include <complex>
#include <memory>
#include <numeric>
#include <vector>

namespace BlitsDspTest {

using namespace DspTest;

// Analysis frequencies of the program in bin order.
const double BinFrequencies[] = {82.5, 660.0, 880.0, 1320.0, 1000.0, 2000.0};

// The amplitude word of the DFT of the block at the frequency: the block padded with
// zeros to a length that has the frequency on a bin, transformed by FFTW.
double transformLevel(const std::vector<double>& block, double frequency, int samplerate)
{
    // frequency / samplerate = halfHz / (2 samplerate), reduced.
    const long long halfHz = std::llround(2.0 * frequency);
    // Doubling keeps 82.5 Hz an integer, so the frequency must be a multiple of 0.5 Hz. At 48 kHz,
    // 165 / 96000 reduces by 15 to 11 / 6400: 11 whole cycles in 6400 samples. A block of 7000
    // samples would be padded to 12800 and the frequency read from bin 22.
    const long long whole = 2LL * samplerate;
    const long long divisor = std::gcd(halfHz, whole);
    const long long period = whole / divisor;
    const long long length = period * (((long long)block.size() + period - 1) / period);
    const long long bin = halfHz / divisor * (length / period);
    std::vector<double> input(size_t(length), 0.0);
    std::copy(block.begin(), block.end(), input.begin());
    // A real transform gives only the bins from 0 to half the length, so the frequency must not
    // lie above half the sample rate.
    std::vector<std::complex<double>> output(size_t(length / 2 + 1));
    // FFTW_ESTIMATE leaves the arrays alone while planning. A measuring plan would overwrite the
    // input that has just been filled in.
    fftw_plan plan = fftw_plan_dft_r2c_1d(int(length), input.data(), reinterpret_cast<fftw_complex*>(output.data()),
                                          FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    const double magnitude = std::abs(output[size_t(bin)]);
    // A sine of amplitude A sums to about A * N / 2 over N samples, hence the factor 2 / N. N is
    // the unpadded block size, because the added zeros contribute nothing to the sum.
    return 2.0 * magnitude / double(block.size()) * 8388607.0;
}

// The line-up program's host side: configuration words, inputs, task list, routing,
// and its place on the cores.
class TestBlitsDsp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BlitsTest::prepare(); }
    void cleanupTestCase() { BlitsTest::finish(); }
    // Qt Test runs init() and cleanup() around every data row, so calls and writes recorded in one
    // row don't show up in the next.
    void init() { m_hardware = std::make_unique<InstalledDevice>(); }
    void cleanup();

    void configurationWords_data();
    void configurationWords();
    void everyWriteConfigSendsTheWords();
    void inputsOfTheGroup_data();
    void inputsOfTheGroup();
    void taskListReadsTheWholeFrame();
    void routing();
    void selectionBitsOfTheCore_data();
    void selectionBitsOfTheCore();
    void demoModeRoutesNothing();
    void controllerPlacesTheProgram_data();
    void controllerPlacesTheProgram();
    void goertzelLevelsAgreeWithTransform_data();
    void goertzelLevelsAgreeWithTransform();

private:
    // Valid only between init() and cleanup(), while m_hardware holds a device.
    ScriptedHardwareDevice& device() { return m_hardware->device; }
    // An analyser of a new group and its program on the free core 0 or 1.
    BlitsInstrument* analyser(const QString& modeName = QStringLiteral("5.1"), int core = 0);

    std::unique_ptr<InstalledDevice> m_hardware;
};

// Runs after a failed test as well. The device is released last, so that it is still installed
// while the controller restarts and the groups are deleted. After a test with a GeneratorFeed, the
// feed's destructor has already made the first two calls.
void TestBlitsDsp::cleanup()
{
    g_dspController.startConfig();
    g_configManager.deleteInstrumentGroups();
    m_hardware.reset();
}

BlitsInstrument* TestBlitsDsp::analyser(const QString& modeName, int core)
{
    BlitsInstrument* instrument = BlitsTest::addAnalyser(modeName);
    g_dspController.startConfig();
    // Static, so that the records outlive the filler program, which is still on its core when this
    // method returns.
    static SmallTable table;
    // Programs take the next free core, so a filler placed first pushes the analyser's program
    // from core 0 to core 1. This has to happen between startConfig() and setupDsp().
    if (core == 1)
        g_dspController.createOnNextFreeCore(
            [](int chip, int c) -> Dsp* { return new TestProgram(table.records, 3, chip, c); });
    instrument->setupDsp();
    return instrument;
}

void TestBlitsDsp::configurationWords_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<QList<int>>("words");
    // The first six words lie within two units of 8388607 * cos(2 pi f / rate) for BinFrequencies:
    // 2000 Hz at 48 kHz turns 15 degrees per sample, which gives about 8102772 against 8102771
    // here. The eighth word is a twentieth of the rate and the ninth the rate itself.
    QTest::newRow("48 kHz") << 48000
                            << QList<int>{8388117, 8357319, 8333012, 8263694, 8316840, 8102771, 65536, 2400, 48000};
    // Without a rate the words derived from it are 0, while the seventh keeps its value.
    QTest::newRow("rate 0") << 0 << QList<int>{0, 0, 0, 0, 0, 0, 65536, 0, 0};
}

void TestBlitsDsp::configurationWords()
{
    QFETCH(int, samplerate);
    QFETCH(QList<int>, words);
    int sent[BlitsDsp::ConfigWords] = {};
    BlitsDsp::configurationWords(samplerate, sent);
    // Comparing whole lists also fails when ConfigWords differs from the number of words in the
    // row.
    QCOMPARE(QList<int>(std::begin(sent), std::end(sent)), words);
}

// Both generator modes off: no generator, and the words go out at each writeConfig
// with the rate reaching the instrument.
void TestBlitsDsp::everyWriteConfigSendsTheWords()
{
    device().setSamplerate(48000);
    BlitsInstrument* instrument = analyser();
    BlitsDsp* program = instrument->getBlitsDsp();
    QVERIFY(program);
    QCOMPARE(program->getBlitsInstrument(), instrument);
    QVERIFY(!program->getGenerator());
    program->writeConfig();
    program->onSamplerateChange();
    // The count covers everything since init(), so a block sent while analyser() sets up the
    // program would count too.
    QCOMPARE(countWrites(device(), BlitsDsp::ConfigCommand), 2);
    QCOMPARE(lastWrite(device(), BlitsDsp::ConfigCommand),
             (std::vector<int>{8388117, 8357319, 8333012, 8263694, 8316840, 8102771, 65536, 2400, 48000}));
    QCOMPARE(instrument->getSamplerate(), 48000);

    // The new rate has to be picked up by writeConfig() itself, as no rate change is signalled
    // here. The eighth word follows it, 192000 / 20 = 9600, and the seventh stays.
    device().setSamplerate(192000);
    program->writeConfig();
    const std::vector<int> words = lastWrite(device(), BlitsDsp::ConfigCommand);
    QCOMPARE(words[6], 65536);
    QCOMPARE(words[7], 9600);
    QCOMPARE(words[8], 192000);
    QCOMPARE(instrument->getSamplerate(), 192000);
}

void TestBlitsDsp::inputsOfTheGroup_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("inputs");
    QTest::newRow("5.1") << "5.1" << 6;
    QTest::newRow("stereo") << "stereo" << 2;
    QTest::newRow("no group") << "" << 0;
}

// One program input per channel of the group, in channel order.
void TestBlitsDsp::inputsOfTheGroup()
{
    QFETCH(QString, mode);
    QFETCH(int, inputs);
    std::unique_ptr<BlitsInstrument> loose;
    BlitsInstrument* instrument = nullptr;
    // An instrument without a group is not deleted along with the groups in cleanup(), so the test
    // owns it. This branch also bypasses analyser() and has to start the configuration before
    // setupDsp() itself.
    if (mode.isEmpty()) {
        g_dspController.startConfig();
        loose = std::make_unique<BlitsInstrument>(nullptr);
        instrument = loose.get();
        instrument->setupDsp();
    } else {
        instrument = analyser(mode);
    }
    QVERIFY(instrument->getBlitsDsp());
    QStringList actual;
    QStringList expected;
    // Each input becomes "source:program channel/group channel", so that one list comparison
    // covers number, order and values.
    for (const DspInputChannel* input : g_dspController.getDspInputChannels()) {
        QCOMPARE(input->getDsp(), instrument->getBlitsDsp());
        actual << QStringLiteral("%1:%2/%3").arg(input->getInputSource()).arg(input->getDspChannelIndex())
                      .arg(input->getChannelIndex());
    }
    // With no inputs expected the body never runs, which keeps the null group of the last row from
    // being used.
    for (int i = 0; i < inputs; ++i) {
        expected << QStringLiteral("%1:%2/%3").arg(instrument->getAudioGroup()->calculateAudioInputRouting(i)).arg(i)
                        .arg(i);
    }
    QCOMPARE(actual, expected);
    QCOMPARE(instrument->getBlitsDsp()->getChannelsInUse(), inputs);
}

// Six tasks, one per read command in table order, over a frame of 83 words.
void TestBlitsDsp::taskListReadsTheWholeFrame()
{
    BlitsInstrument* instrument = analyser();
    instrument->getBlitsDsp()->initTasklist();
    const std::vector<ScriptedHardwareDevice::StartedTasklist> lists = device().startedTasklists();
    QCOMPARE(int(lists.size()), 1);
    QCOMPARE(lists[0].dspIndex, 0);
    QCOMPARE(lists[0].frameWords, 83);
    QStringList tasks;
    for (const DspTask& task : lists[0].tasks)
        tasks << QStringLiteral("%1 %2 %3 %4").arg(task.command).arg(task.offset).arg(task.size).arg(task.flag);
    // Each entry is command, offset, size and flag. The tasks lie without gaps: every offset is
    // the sum of the sizes before it, and 4 + 6 + 70 + 1 + 1 + 1 gives the 83 words of the frame.
    QCOMPARE(tasks, (QStringList{"0 0 4 0", "1 4 6 0", "2 10 70 0", "3 80 1 0", "4 81 1 0", "5 82 1 0"}));
}

// The generator's outputs from the program, then from the audio feeder's intro streams,
// as the device records them with the messages.
void TestBlitsDsp::routing()
{
    // Comes before the analyser, because the feed initialises the boards anew. It is destroyed at
    // the end of the test, ahead of cleanup(), and deletes the groups along with the instrument.
    const GeneratorFeed feed;
    QVERIFY(feed.outputs && feed.outputs->getOutputChannelCount() > 8);
    BlitsInstrument* instrument = analyser();
    BlitsDsp* program = instrument->getBlitsDsp();
    // Starts with all bits set so that bits the routing clears become visible. The calls are
    // cleared only afterwards, which keeps this preparation out of the transcript.
    g_cyclone->setDspOutputSelection(0, 0xffff);
    device().clearCalls();
    TestSupport::StdoutCapture out;
    program->setupRouting();
    program->routeSamOut(true);
    program->routeSamOut(false);
    compareWithGolden(transcript(device(), out.text()), QStringLiteral("blitsdsp_routing.txt"));
}

void TestBlitsDsp::selectionBitsOfTheCore_data()
{
    QTest::addColumn<int>("core");
    QTest::addColumn<int>("selection");
    // Each core clears four bits of the first selection: 0x00f0 for core 0, and the same mask
    // eight bits higher, 0xf000, for core 1.
    QTest::newRow("core 0") << 0 << 0xff0f;
    QTest::newRow("core 1") << 1 << 0x0fff;
}

void TestBlitsDsp::selectionBitsOfTheCore()
{
    QFETCH(int, core);
    QFETCH(int, selection);
    BlitsInstrument* instrument = analyser(QStringLiteral("5.1"), core);
    // Makes sure the filler program had its effect before the expected bits are tied to the core.
    QCOMPARE(instrument->getBlitsDsp()->getCoreNumber(), core);
    g_cyclone->setDspOutputSelection(0, 0xffff);
    g_cyclone->setDspOutputSelection(1, 0xffff);
    instrument->getBlitsDsp()->setupRouting();
    QCOMPARE(int(g_cyclone->getDspOutputSelection(0)), selection);
    // The second selection must keep all its bits, whichever core the program is on.
    QCOMPARE(int(g_cyclone->getDspOutputSelection(1)), 0xffff);
}

void TestBlitsDsp::demoModeRoutesNothing()
{
    const GeneratorFeed feed;
    BlitsInstrument* instrument = analyser();
    // Switched on after the analyser is set up, so only setupRouting() is tested in demo mode. The
    // feed's destructor switches it off again, even when the comparison fails.
    g_globalConfig->setDemo(true);
    device().clearCalls();
    instrument->getBlitsDsp()->setupRouting();
    QCOMPARE(device().calls(), QStringList());
}

void TestBlitsDsp::controllerPlacesTheProgram_data()
{
    QTest::addColumn<int>("freeCores");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("warnings");
    QTest::newRow("both cores free") << 2 << 0 << 0;
    QTest::newRow("core 1 free") << 1 << 1 << 0;
    QTest::newRow("no core free") << 0 << -1 << 1;
}

// On the first free core, booted and configured in the pass; counted either way.
void TestBlitsDsp::controllerPlacesTheProgram()
{
    QFETCH(int, freeCores);
    QFETCH(int, slot);
    QFETCH(int, warnings);
    device().setSamplerate(48000);
    // Added without analyser(), since the configuration pass has to place the program itself. The
    // device's rate is set beforehand because the pass is expected to hand it to the instrument.
    BlitsInstrument* instrument = BlitsTest::addAnalyser();
    AudioGroup* group = instrument->getAudioGroup();
    TestSupport::StdoutCapture out;
    runConfigurationPassWithFreeCores(freeCores);
    QCOMPARE(BlitsTest::programSlot(instrument), slot);
    QCOMPARE(int(out.text().count(QLatin1String("no free DSP core"))), warnings);
    QVERIFY(!g_dspController.isBlitsInstrumentPossible(group));
    // The remaining checks need a program on a core.
    if (slot < 0)
        return;
    BlitsDsp* program = instrument->getBlitsDsp();
    QCOMPARE(g_dspController.getDsp(slot), static_cast<Dsp*>(program));
    QCOMPARE(QString::fromLatin1(program->className()), QStringLiteral("BlitsDsp"));
    QCOMPARE(QString::fromLatin1(program->getDspFilename()), QStringLiteral("BLITS.pbl"));
    QVERIFY(device().calls().contains(QStringLiteral("dspBoot(0,%1,BLITS.pbl)").arg(slot)));
    // The pass may write the configuration more than once, so only a lower limit is checked.
    QCOMPARE(countWrites(device(), BlitsDsp::ConfigCommand) >= 1, true);
    QCOMPARE(instrument->getSamplerate(), 48000);
}

void TestBlitsDsp::goertzelLevelsAgreeWithTransform_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<double>("frequency");
    for (int samplerate : {44100, 48000}) {
        // The first six tones sit on the analysis frequencies, the other five between them.
        for (double frequency : {82.5, 660.0, 880.0, 1320.0, 1000.0, 2000.0, 87.5, 371.25, 770.0, 1150.0, 1830.0})
            QTest::addRow("%d Hz, tone %g Hz", samplerate, frequency) << samplerate << frequency;
    }
}

// A tone on or between the analysis frequencies, through the emulator with the host's
// coefficients: each bin's level within 0.1 dB of the transform at the bin's frequency,
// wherever the transform sees more than -40 dB of the tone (further down, a
// coefficient's last bit moves a side lobe by more than that).
void TestBlitsDsp::goertzelLevelsAgreeWithTransform()
{
    QFETCH(int, samplerate);
    QFETCH(double, frequency);
    int words[BlitsDsp::ConfigWords] = {};
    BlitsDsp::configurationWords(samplerate, words);
    BlitsProgramEmulator program;
    program.configure(std::vector<int>(std::begin(words), std::end(words)));
    const double amplitude = 0.5;
    auto tone = [&](long long n) { return amplitude * std::sin(2.0 * M_PI * frequency * double(n) / samplerate); };
    // Only input 0 carries the tone. It depends on the absolute sample number alone, so the block
    // rebuilt below for the transform holds the same samples as the emulator's first block.
    program.setInput([&](int input, long long n) { return input == 0 ? tone(n) : 0.0; });
    std::vector<int> frame;
    // Keeps the frame with which the clock reaches the end of the first block; earlier frames are
    // dropped.
    while (program.clock() < program.blockSamples())
        frame = program.nextFrame();
    std::vector<double> block(size_t(program.blockSamples()));
    for (size_t n = 0; n < block.size(); ++n)
        block[n] = tone((long long)n);

    const double toneWord = amplitude * 8388607.0;
    int compared = 0;
    for (int bin = 0; bin < BlitsInstrument::Bins; ++bin) {
        const double expected = transformLevel(block, BinFrequencies[bin], samplerate);
        // With amplitude 0.5 the tone's word is about 4194304, so bins expected below about 41943
        // are skipped.
        if (expected < toneWord * 1e-2)
            continue;
        const double level = frame[size_t(BlitsProgramEmulator::RxOffset + bin)];
        // A level of 0 becomes minus infinity here and fails the check below.
        const double differenceDb = 20.0 * std::log10(level / expected);
        QVERIFY2(std::fabs(differenceDb) < 0.1,
                 qPrintable(QStringLiteral("bin %1: %2 against %3").arg(bin).arg(level).arg(expected)));
        ++compared;
    }
    // Keeps the test from passing without a comparison when every bin was skipped.
    QVERIFY(compared >= 1);
}

QUILLON_TEST(TestBlitsDsp)

} // namespace BlitsDspTest

#include "tst_blitsdsp.moc"
