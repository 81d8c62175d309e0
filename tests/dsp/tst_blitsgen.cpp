/*
 * Tests the line-up generators from four sides: the conversion of ident CSV files to step tables,
 * the writes that reach the program when it is configured, the intro state machine and the sound
 * of the sequence played. Each data row starts on a new scripted device and work folder;
 * analyser() stores the row's settings and sets the program up, which makes and configures the
 * generator. After that frame() closes the loop: the emulator plays from the tables found on the
 * device, and its status is fetched by the program, which moves the generator's state. Tests read
 * the result from the device's recorded writes and calls, from the state getters and from captured
 * messages. A feeder is installed only where a test needs one, and before analyser(), because the
 * start of an intro already looks for it.
 */
#include "audiotransferthreadaccess.h"
#include "blitsgeneratoremulator.h"
#include "blitstest.h"
#include "dsptest.h"
#include "generatorfeed.h"
#include "testregistry.h"
#include "testsupport.h"
#include "treecopy.h"

#include "application/audiotransferthread.h"
#include "dsp/blitsdsp.h"
#include "dsp/blitsgen.h"
#include "dsp/blitsgenstep.h"
#include "dsp/identconversion.h"
#include "instrument/blitsinstrument.h"

#include <QDataStream>
#include <QRandomGenerator>
#include <QTest>

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <vector>

namespace BlitsGenTest {

using namespace DspTest;

// Picks which of the two generators a row exercises. The tests turn it into a bool and use that to
// choose between paired settings, feeder getters, control commands and emulator streams.
enum class Side { Blits, Stereo };

// What analyser() writes to the attributes of the instrument. The defaults are both generators
// off, no intro and no level offset, so a test sets just the fields of the side it looks at.
struct GeneratorSettings
{
    BlitsMode blitsMode = Off;
    BlitsMode stereoMode = Off;
    bool blitsIntro = false;
    bool stereoIntro = false;
    // Intro names are given relative to the intro folder, not as full paths.
    QString blitsIntroName;
    QString stereoIntroName;
    // Added to the level in the ident file: a tone of -18 dB with an offset of 6 is played at -12
    // dBFS.
    int blitsOffsetDb = 0;
    int stereoOffsetDb = 0;
};

// The steps of a conversion, "channel/index: start type amplitude cos sin".
QStringList stepTexts(const int* counts, const BlitsGenStep (*steps)[BlitsGenMaxSteps], int channels)
{
    // Only the first counts[c] entries of a channel are printed; the rest of its table does not
    // show up in the comparison. A 600 ms tone at 48 kHz gives "0/0: 1 1 1056063 8316841 1094932"
    // and its end step "0/1: 28801 8 0 0 0".
    QStringList texts;
    for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < counts[c]; ++i) {
            const BlitsGenStep& s = steps[c][i];
            texts << QStringLiteral("%1/%2: %3 %4 %5 %6 %7").arg(c).arg(i).arg(s.start).arg(s.type).arg(s.amplitude)
                         .arg(s.phaseCos).arg(s.phaseSin);
        }
    }
    return texts;
}

// What one write to the program carried: the control word, "stop" for the stop
// template, or the number of steps of a table.
QString writeDigest(const ScriptedHardwareDevice::DspWrite& write)
{
    // Tested first, so the configuration gets its fixed text whatever words it carries and however
    // many they are.
    if (write.command == BlitsDsp::ConfigCommand)
        return QStringLiteral("0 config");
    // A single word is a control command, printed with its value: "7 1" starts the BLITS generator
    // and "7 2" stops it; "10 1" and "10 2" do the same for stereo.
    if (write.words.size() == 1)
        return QStringLiteral("%1 %2").arg(write.command).arg(write.words[0]);
    // Two steps of five words: type 1 at sample 0 with amplitude 0, then type 2 at sample 10. The
    // size is compared first, which keeps std::equal and the begin() + 10 below inside the words
    // of the write. A table counts as the stop template only if everything after these ten words
    // is zero.
    const std::vector<int> stop = {0, 1, 0, 0, 0, 10, 2, 0, 0, 0};
    if (write.words.size() == size_t(BlitsGenTableWords)
        && std::equal(stop.begin(), stop.end(), write.words.begin())
        && std::all_of(write.words.begin() + 10, write.words.end(), [](int w) { return w == 0; }))
        return QStringLiteral("%1 stop").arg(write.command);
    // The second word of each step is its type, and an entry with type 0 is unused. A channel with
    // a tone and its end step therefore counts 2, a channel with just the end step 1, and a table
    // of zeros 0.
    int steps = 0;
    for (size_t i = 1; i < write.words.size(); i += BlitsGenStepWords)
        steps += write.words[i] != 0 ? 1 : 0;
    return QStringLiteral("%1 steps %2 of %3 words").arg(write.command).arg(steps).arg(write.words.size());
}

// Digests the writes from index first on. Callers note dspWrites().size() before an action and
// pass it here, so writes made during set-up do not have to be listed in the expected texts.
QStringList writesSince(const ScriptedHardwareDevice& device, size_t first)
{
    QStringList texts;
    const std::vector<ScriptedHardwareDevice::DspWrite> writes = device.dspWrites();
    for (size_t i = first; i < writes.size(); ++i)
        texts << writeDigest(writes[i]);
    return texts;
}

QStringList stopTemplates()
{
    // The eight table commands, 1 to 6 for the surround channels and 8 and 9 for the stereo pair.
    // 7 and 10 are left out because they are the control words of the two generators, not tables.
    QStringList texts;
    for (int command : {1, 2, 3, 4, 5, 6, 8, 9})
        texts << QStringLiteral("%1 stop").arg(command);
    return texts;
}

// The routes made, as "SAM" (from the feeder's intro streams) or "DSP", with repeats
// of the same kind folded into one.
QStringList routeKinds(const ScriptedHardwareDevice& device)
{
    // Folding makes the result independent of how many outputs are routed: two routes from 192 and
    // 193 followed by two from the program give "SAM", "DSP". A change back to an earlier kind is
    // kept, so a repeated intro shows as a second "SAM".
    QStringList kinds;
    for (const QString& call : device.calls()) {
        if (!call.startsWith(QLatin1String("routeOutput(")))
            continue;
        // The call text has two arguments: for "routeOutput(3,192)" the part after the comma is
        // "192)", and chopping the bracket leaves the source number. With more arguments toInt()
        // would give 0 and the route would count as "DSP".
        const int source = call.section(QLatin1Char(','), 1).chopped(1).toInt();
        const QString kind = source == 192 || source == 193 ? QStringLiteral("SAM") : QStringLiteral("DSP");
        if (kinds.isEmpty() || kinds.last() != kind)
            kinds << kind;
    }
    return kinds;
}

// A 16-bit mono PCM wave of a short ramp.
QByteArray introWave(int samples)
{
    // The 44 byte header is written field by field. For 480 samples the data take 960 bytes, the
    // RIFF size is 36 + 960 = 996, and the wave lasts 10 ms at 48 kHz.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big endian unless told otherwise, while the RIFF fields and the samples
    // are little endian. The tags go through writeRawData, which adds no length in front of them.
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = quint32(samples * 2);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(48000) << quint32(96000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    // The ramp stays inside 16 bits up to 656 samples (655 * 50 = 32750); a longer wave would
    // wrap. The 480 samples used here end at 479 * 50 = 23950.
    for (int i = 0; i < samples; ++i)
        out << qint16(i * 50);
    return bytes;
}

// The level in dBFS and the frequency of the highest bin of the transform of the block.
void spectrumPeak(const std::vector<double>& block, int samplerate, double& levelDb, double& frequency)
{
    // FFTW takes a pointer to non-const data, hence the copy. FFTW_ESTIMATE plans without
    // overwriting the arrays, so the input may be filled before the plan is made; a measuring flag
    // would destroy it.
    std::vector<double> input = block;
    std::vector<std::complex<double>> output(block.size() / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(int(input.size()), input.data(),
                                          reinterpret_cast<fftw_complex*>(output.data()), FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    // Bin 0 is the constant part of the signal and is skipped, so the search starts at bin 1. The
    // block must hold at least two samples for that bin to exist.
    size_t peak = 1;
    for (size_t k = 1; k < output.size(); ++k) {
        if (std::abs(output[k]) > std::abs(output[peak]))
            peak = k;
    }
    // A sine of amplitude 1 that fits the block with whole periods has a bin of magnitude N/2, so
    // the factor 2/N brings it to 1, which is 0 dB. A silent block gives minus infinity. The bin
    // spacing is samplerate/N, which is 1 Hz for a block of one second.
    levelDb = 20.0 * std::log10(2.0 * std::abs(output[peak]) / double(block.size()));
    frequency = double(peak) * samplerate / double(block.size());
}

} // namespace BlitsGenTest

// Lets QTest keep a Side in a data column. The macro specialises a template of the global
// namespace, so it has to stand outside BlitsGenTest, which is closed before it and opened again
// after it.
Q_DECLARE_METATYPE(BlitsGenTest::Side)

namespace BlitsGenTest {

// The line-up generators: ident conversion, configuration of the program, the intro
// machine against a real feeder, and the program's output against FFTW.
class TestBlitsGen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BlitsTest::prepare(); }
    void cleanupTestCase() { BlitsTest::finish(); }
    void init();
    void cleanup();

    void parseFloatReadsDecimalText_data();
    void parseFloatReadsDecimalText();
    void stripCsvRemovesQuotes_data();
    void stripCsvRemovesQuotes();
    void conversion_data();
    void conversion();
    void badIdentFiles_data();
    void badIdentFiles();
    void programGetsAGeneratorForAMode_data();
    void programGetsAGeneratorForAMode();
    void configureTranscript_data();
    void configureTranscript();
    void unreadableIdentFileLeavesGeneratorStopped();
    void introMachine_data();
    void introMachine();
    void introOffStartsAtOnce_data();
    void introOffStartsAtOnce();
    void withoutFeeder();
    void introFileNames_data();
    void introFileNames();
    void stereoIntroPathResetWhenFileGoes();
    void spectrumOfThePlayedSequence_data();
    void spectrumOfThePlayedSequence();

private:
    ScriptedHardwareDevice& device() { return m_hardware->device; }
    // An analyser with the settings and its program; the generator is there when a
    // mode is on.
    BlitsInstrument* analyser(const GeneratorSettings& settings);
    // Null when both modes were off at set-up, and usable only after analyser() has set
    // m_analyser. state() goes through it without a check, so it needs a mode that is on.
    BlitsGen* generator() { return m_analyser->getBlitsDsp()->getGenerator(); }
    int state(Side side)
    {
        return side == Side::Blits ? generator()->getBlitsState() : generator()->getStereoIdentState();
    }
    // One display frame: the emulator plays it and the program fetches its status.
    void frame();
    QString introFolder() const { return m_dir->path() + QStringLiteral("/configfs"); }
    void installFeeder();

    std::unique_ptr<TestSupport::TemporaryWorkFolder> m_dir;
    std::unique_ptr<InstalledDevice> m_hardware;
    std::unique_ptr<AudioTransferThread> m_feeder;
    BlitsGeneratorEmulator m_emulator;
    // Not owned here. cleanup() clears it once the instrument groups are deleted.
    BlitsInstrument* m_analyser = nullptr;
};

// Runs before each data row. The ident files are copied into the work folder so a test can remove
// one without touching the test data, and a failed check here keeps the row's test from running.
void TestBlitsGen::init()
{
    m_dir = std::make_unique<TestSupport::TemporaryWorkFolder>();
    QVERIFY(m_dir->isValid());
    QVERIFY(copyTree(TestSupport::testData("dsp/ident/sequence"), m_dir->path() + QStringLiteral("/fs/ident")));
    QVERIFY(QDir().mkpath(introFolder()));
    QVERIFY(TestSupport::writeFile(introFolder() + QStringLiteral("/intro.wav"), introWave(480)));
    m_hardware = std::make_unique<InstalledDevice>();
    device().setSamplerate(48000);
    device().setSscRing(65536, 0, 32768);
    // QTest uses one object of this class for all rows, so the emulator is replaced to drop the
    // tables and the playing position of the row before.
    m_emulator = BlitsGeneratorEmulator();
}

void TestBlitsGen::cleanup()
{
    // The global pointer is cleared before the feeder it refers to is destroyed. The instruments
    // are deleted while the scripted device is still installed, and the work folder goes last.
    g_audioTransferThread = nullptr;
    m_feeder.reset();
    g_dspController.startConfig();
    g_configManager.deleteInstrumentGroups();
    m_analyser = nullptr;
    m_hardware.reset();
    m_dir.reset();
}

BlitsInstrument* TestBlitsGen::analyser(const GeneratorSettings& settings)
{
    // The attributes are set before setupDsp(), because set-up already configures and starts the
    // generator from them. A value stored later has no part in that first configuration.
    m_analyser = BlitsTest::addAnalyser();
    m_analyser->getBlitsGeneratorModeAttribute()->setValue(settings.blitsMode);
    m_analyser->getStereoGeneratorModeAttribute()->setValue(settings.stereoMode);
    m_analyser->getBlitsIntroEnabledAttribute()->setValue(settings.blitsIntro);
    m_analyser->getStereoIntroEnabledAttribute()->setValue(settings.stereoIntro);
    m_analyser->getActiveBlitsIntroAttribute()->setValue(settings.blitsIntroName);
    m_analyser->getActiveStereoIntroAttribute()->setValue(settings.stereoIntroName);
    m_analyser->getBlitsLevelOffsetAttribute()->setValue(settings.blitsOffsetDb);
    m_analyser->getStereoLevelOffsetAttribute()->setValue(settings.stereoOffsetDb);
    g_dspController.startConfig();
    m_analyser->setupDsp();
    return m_analyser;
}

void TestBlitsGen::frame()
{
    const BlitsDsp* program = m_analyser->getBlitsDsp();
    // Brings the emulator up to date with what the host has written to this program's DSP and
    // core; it has to come before play(), or a start or a new table would be heard one frame late.
    m_emulator.follow(device(), program->getDspNumber(), program->getCoreNumber());
    // One frame's worth of samples at the current rate. Both streams advance by the same number,
    // and only then is the status fetched, so an end of sequence reached within this frame is seen
    // by the generator in the same frame.
    const int samples = device().cycloneGetSamplerate() / BlitsProgramEmulator::FramesPerSecond;
    m_emulator.play(BlitsGeneratorEmulator::Surround, samples);
    m_emulator.play(BlitsGeneratorEmulator::Stereo, samples);
    BlitsTest::fetch(device(), BlitsTest::programSlot(m_analyser), m_emulator.frame());
}

// A real feeder whose thread does not run: the test runs its passes. While the feeder
// waits, the port sends the ring's words.
void TestBlitsGen::installFeeder()
{
    // The callback puts the ring back to the words init() gave it, so a pass that waits for the
    // port finds it drained and can go on without a second thread.
    m_feeder = std::make_unique<AudioTransferThread>([this](int) { device().setSscRing(65536, 0, 32768); });
    AudioTransferThreadAccess::prepare(*m_feeder);
    g_audioTransferThread = m_feeder.get();
}

void TestBlitsGen::parseFloatReadsDecimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("message");
    QTest::newRow("point") << "0.5" << 0.5f << false;
    QTest::newRow("comma") << "0,5" << 0.5f << false;
    QTest::newRow("negative") << "-18" << -18.0f << false;
    QTest::newRow("plus sign") << "+6" << 6.0f << false;
    QTest::newRow("exponent") << "1e3" << 1000.0f << false;
    // Text that begins with a number is read up to the first other character, and an empty text is
    // 0; neither gives a message. The rows from "loud" on hold no usable finite float and give 0
    // with a message.
    QTest::newRow("number then text") << "12abc" << 12.0f << false;
    QTest::newRow("empty") << "" << 0.0f << false;
    QTest::newRow("text") << "loud" << 0.0f << true;
    QTest::newRow("two signs") << "+-5" << 0.0f << true;
    QTest::newRow("not finite") << "inf" << 0.0f << true;
    // The largest float is about 3.4e38, so this text is a valid decimal number and still has no
    // float value.
    QTest::newRow("beyond float") << "1e60" << 0.0f << true;
    QTest::newRow("not a number") << "nan" << 0.0f << true;
}

// Whatever the process locale; a text without a number is 0 and says so.
void TestBlitsGen::parseFloatReadsDecimalText()
{
    QFETCH(QString, text);
    QFETCH(float, value);
    QFETCH(bool, message);
    // The capture has to exist before parseFloat() runs, as the message is part of the result
    // compared below.
    TestSupport::MessageCapture messages;
    QCOMPARE(parseFloat(text), value);
    QCOMPARE(messages.lines(), message ? QStringList{QStringLiteral("unreadable number: ") + text} : QStringList());
}

void TestBlitsGen::stripCsvRemovesQuotes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("double quotes") << "\"-18\"" << "-18";
    QTest::newRow("single quotes") << "'-18'" << "-18";
    // Spaces go both outside and inside the quotes. In the rows below, the two quotes need not be
    // the same character, one pair at most is removed, and a lone quote leaves an empty text.
    QTest::newRow("spaces inside and out") << " \" -18 \" " << "-18";
    QTest::newRow("one of each") << "\"-18'" << "-18";
    QTest::newRow("only the outer ones") << "''L''" << "'L'";
    QTest::newRow("a quote alone") << "\"" << "";
    QTest::newRow("plain") << "1000" << "1000";
}

void TestBlitsGen::stripCsvRemovesQuotes()
{
    QFETCH(QString, field);
    QFETCH(QString, stripped);
    QCOMPARE(stripCsv(field), stripped);
}

void TestBlitsGen::conversion_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<float>("offsetDb");
    QTest::addColumn<QList<int>>("counts");
    // Each expected step starts the text of one converted step.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("messages");
    // The amplitude, cosine and sine of 1 kHz at -18 dB and 48 kHz, with 8388607 (2^23 - 1) as
    // full scale and the fraction dropped. 10^(-18/20) = 0.12589 gives 1056063; the phase moves
    // 360 * 1000 / 48000 = 7.5 degrees a sample, whose cosine gives 8316841 and sine 1094932.
    const QString tone = QStringLiteral("1056063 8316841 1094932");
    // Starts count from 1. A line of 600 ms is 28800 samples at 48 kHz, so the second starts at
    // 28801 and the end step, type 8, at 57601.
    QTest::newRow("600 ms lines at 48 kHz")
        << "tone.csv" << 48000 << 1 << 0.0f << QList<int>{3}
        << QStringList{"0/0: 1 1 " + tone, "0/1: 28801 1 " + tone, "0/2: 57601 8 0 0 0"} << QStringList();
    // Here 600 ms are 26460 samples. The amplitude does not depend on the rate but the phase step
    // does, so the texts stop before the cosine and sine.
    QTest::newRow("600 ms lines at 44.1 kHz")
        << "tone.csv" << 44100 << 1 << 0.0f << QList<int>{3}
        << QStringList{"0/0: 1 1 1056063 ", "0/1: 26461 1 ", "0/2: 52921 8 0 0 0"} << QStringList();
    QTest::newRow("quoted and comma texts")
        << "quoted.csv" << 48000 << 3 << 0.0f << QList<int>{2, 2, 2}
        << QStringList{"0/0: 1 1 " + tone, "1/0: 1 1 " + tone, "2/0: 1 1 " + tone, "2/1: 28801 8 0 0 0"}
        << QStringList();
    // These steps have type 16 and the usual amplitude, but carry 0, 0, 5 and 3 in the field where
    // a tone has its cosine, and 0 in place of the sine.
    QTest::newRow("named channels")
        << "named.csv" << 48000 << 4 << 0.0f << QList<int>{2, 2, 2, 2}
        << QStringList{"0/0: 1 16 1056063 0 0", "1/0: 1 16 1056063 0 0", "2/0: 1 16 1056063 5 0",
                       "3/0: 1 16 1056063 3 0", "3/1: 28801 8 0 0 0"}
        << QStringList();
    // Silence at the beginning makes no step: the first entry is the tone at 28801. Equal lines
    // share a step: the silence from 57601 to 144001 is 86400 samples, three times 600 ms, and the
    // last tone runs for 57600 samples, twice 600 ms.
    QTest::newRow("silence and repeats")
        << "silence.csv" << 48000 << 1 << 0.0f << QList<int>{4}
        << QStringList{"0/0: 28801 1 " + tone, "0/1: 57601 2 0 0 0", "0/2: 144001 1 " + tone,
                       "0/3: 201601 8 0 0 0"}
        << QStringList();
    // Amplitudes stop at 8388607. The cosine and sine pairs of channels 0 to 2 are phase steps of
    // no turn, half a turn and minus a quarter turn per sample. The unreadable level gives one
    // message and does not stop the conversion.
    QTest::newRow("levels and frequencies")
        << "levels.csv" << 48000 << 5 << 0.0f << QList<int>{2, 2, 2, 2, 2}
        << QStringList{"0/0: 1 1 8388607 8388607 0", "1/0: 1 1 8388607 -8388607 0", "2/0: 1 1 1056063 0 -8388607",
                       "3/0: 1 1 8388607 8388607 0", "4/0: 1 1 8388607 8316841 1094932"}
        << QStringList{"unreadable number: loud"};
    // -18 + 500 dB is far above full scale and is held at 8388607. In the next row the amplitude
    // falls below one unit and becomes 0, but the step stays a tone with its cosine and sine.
    QTest::newRow("offset +500 dB")
        << "tone.csv" << 48000 << 1 << 500.0f << QList<int>{3} << QStringList{"0/0: 1 1 8388607 8316841 1094932"}
        << QStringList();
    QTest::newRow("offset -500 dB")
        << "tone.csv" << 48000 << 1 << -500.0f << QList<int>{3} << QStringList{"0/0: 1 1 0 8316841 1094932"}
        << QStringList();
    // 49 steps on channel 0, one line of 10 ms (480 samples) each; the line after them
    // is not read.
    QTest::newRow("49th step ends the conversion")
        << "toomany.csv" << 48000 << 2 << 0.0f << QList<int>{50, 1}
        << QStringList{"0/47: 22561 2 0 0 0", "0/48: 23041 1 " + tone, "0/49: 23521 8 0 0 0", "1/0: 23521 8 0 0 0"}
        << QStringList{"too many channel steps"};
}

// The fixture's tables, step by step against values from the file format.
void TestBlitsGen::conversion()
{
    QFETCH(QString, file);
    QFETCH(int, samplerate);
    QFETCH(int, channels);
    QFETCH(float, offsetDb);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, messages);
    // Zeroed because entries beyond a channel's count are not checked to be written.
    BlitsGenStep table[BlitsGenChannels][BlitsGenMaxSteps] = {};
    int converted[BlitsGenChannels] = {};
    TestSupport::MessageCapture capture;
    QVERIFY(convertIdent(TestSupport::testData("dsp/ident/") + file, samplerate, converted, table, channels, offsetDb));
    QCOMPARE(capture.lines(), messages);
    QCOMPARE(QList<int>(converted, converted + channels), counts);
    const QStringList texts = stepTexts(converted, table, channels);
    // The step is looked up by its "channel/index:" text first and compared afterwards, so a
    // failure tells a step that is absent from one with other values. Because an expected text is
    // only a prefix, a row can leave out the fields it does not care about.
    for (const QString& step : steps) {
        const QString id = step.section(QLatin1Char(' '), 0, 0);
        const auto found =
            std::find_if(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(id + ' '); });
        QVERIFY2(found != texts.end(), qPrintable(step));
        QVERIFY2(found->startsWith(step), qPrintable(*found + QStringLiteral(", expected ") + step));
    }
}

void TestBlitsGen::badIdentFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opens");
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("empty") << "empty" << true;
    QTest::newRow("binary") << "binary" << true;
    QTest::newRow("10 MB") << "large" << true;
}

// Whatever the file holds, each channel ends with its end step inside its table.
void TestBlitsGen::badIdentFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, opens);
    const QString path = m_dir->path() + QStringLiteral("/ident.csv");
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(133);
    // "missing" has no branch: nothing is created at the path.
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(TestSupport::writeFile(path, QByteArray()));
    } else if (kind == QLatin1String("binary")) {
        QByteArray bytes(200000, '\0');
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        QVERIFY(TestSupport::writeFile(path, bytes));
    } else if (kind == QLatin1String("large")) {
        // A line of 5 MB of tabs, then lines of tabs and numbers with silences among them.
        QByteArray bytes = "\n\n\n" + QByteArray(5 * 1024 * 1024, '\t') + "\n";
        const char* const fragments[] = {"\t", "-18", "1000", "\n", "*", "L", ",5", "9e9", "\t\t", "-1e30"};
        while (bytes.size() < 10 * 1024 * 1024)
            bytes += fragments[random.bounded(10)];
        QVERIFY(TestSupport::writeFile(path, bytes));
    }
    BlitsGenStep table[BlitsGenChannels][BlitsGenMaxSteps] = {};
    int counts[BlitsGenChannels] = {};
    TestSupport::MessageCapture capture;
    QCOMPARE(convertIdent(path, 48000, counts, table, BlitsGenChannels, 0.0f), opens);
    if (!opens) {
        // A file that does not open leaves the counts at 0, without even an end step, so a caller
        // must look at the result before using the tables.
        QCOMPARE(capture.lines(), QStringList{QStringLiteral("failed to open CSV file: ") + path});
        QCOMPARE(QList<int>(counts, counts + BlitsGenChannels), QList<int>(BlitsGenChannels, 0));
        return;
    }
    for (int c = 0; c < BlitsGenChannels; ++c) {
        // The count is checked before it is used as an index on the next line: a count of 0 would
        // read in front of the table.
        QVERIFY(counts[c] >= 1 && counts[c] <= BlitsGenMaxSteps);
        QCOMPARE(table[c][counts[c] - 1].type, int(BlitsGenStep::End));
        for (int i = 1; i < counts[c]; ++i)
            QVERIFY(table[c][i].start >= 1);
    }
    // With no lines at all the sequence ends on its first sample: a single end step at 1.
    if (kind == QLatin1String("empty"))
        QCOMPARE(stepTexts(counts, table, 1), QStringList{"0/0: 1 8 0 0 0"});
}

void TestBlitsGen::programGetsAGeneratorForAMode_data()
{
    QTest::addColumn<int>("blitsMode");
    QTest::addColumn<int>("stereoMode");
    QTest::addColumn<bool>("generator");
    QTest::newRow("both off") << int(Off) << int(Off) << false;
    QTest::newRow("BLITS on") << int(BlitsRepeat) << int(Off) << true;
    QTest::newRow("stereo on") << int(Off) << int(GlitsRepeat) << true;
}

// Made at set-up and configured with each configuration of the program.
void TestBlitsGen::programGetsAGeneratorForAMode()
{
    QFETCH(int, blitsMode);
    QFETCH(int, stereoMode);
    QFETCH(bool, generator);
    GeneratorSettings settings;
    settings.blitsMode = BlitsMode(blitsMode);
    settings.stereoMode = BlitsMode(stereoMode);
    const size_t before = device().dspWrites().size();
    analyser(settings);
    QCOMPARE(m_analyser->getBlitsDsp()->getGenerator() != nullptr, generator);
    // Made while the rate is known: the generator stops, configures and starts at once.
    QCOMPARE(writesSince(device(), before).contains(QStringLiteral("7 2")), generator);
    if (!generator)
        return;
    const size_t boot = device().dspWrites().size();
    // Configuring the program again must send its own configuration first and the two stop words
    // of the generator directly after it.
    m_analyser->getBlitsDsp()->writeConfig();
    const QStringList writes = writesSince(device(), boot);
    QCOMPARE(writes.mid(0, 3), (QStringList{"0 config", "7 2", "10 2"}));
}

void TestBlitsGen::configureTranscript_data()
{
    QTest::addColumn<int>("blitsMode");
    QTest::addColumn<int>("stereoMode");
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<int>("stereoState");
    // Both stopped and every table given the stop template, whatever follows.
    const QStringList stopped = QStringList{"7 2", "10 2"} + stopTemplates();
    const QString tone = QStringLiteral("steps 2 of 250 words");
    const QString silent = QStringLiteral("steps 1 of 250 words");
    const QString none = QStringLiteral("steps 0 of 250 words");
    // The fixture has a tone on channel 0 only. Its table holds the tone and the end step, the
    // other five hold the end step alone, and the start word follows once the tables are there.
    const QStringList blits{"1 " + tone, "2 " + silent, "3 " + silent, "4 " + silent, "5 " + silent, "6 " + silent,
                            "7 1"};
    const QStringList ebu{"8 " + tone, "9 " + tone, "10 1"};
    const QStringList glits{"8 " + tone, "9 " + silent, "10 1"};
    const int running = BlitsGen::Running;
    const int idle = BlitsGen::Idle;
    // A side that is off is stopped once more after the common part: "10 2" at the end for BLITS
    // alone, "7 2" before the stereo tables for stereo alone. With both on, neither extra stop
    // appears.
    QTest::newRow("BLITS") << int(BlitsRepeat) << int(Off) << 48000 << stopped + blits + QStringList{"10 2"} << idle;
    QTest::newRow("stereo EBU") << int(Off) << int(StereoEbuRepeat) << 48000 << stopped + QStringList{"7 2"} + ebu
                                << running;
    QTest::newRow("stereo GLITS") << int(Off) << int(GlitsRepeat) << 48000 << stopped + QStringList{"7 2"} + glits
                                  << running;
    QTest::newRow("both") << int(BlitsRepeat) << int(GlitsRepeat) << 48000 << stopped + blits + glits << running;
    // The stereo generator has no sequence in the BLITS mode: ".." does not open.
    QTest::newRow("stereo in BLITS mode") << int(Off) << int(BlitsRepeat) << 48000
                                          << stopped + QStringList{"7 2", "8 " + none, "9 " + none} << idle;
    // Without a rate no table is converted or sent, although both modes are on; each side just
    // gets its second stop and stays idle.
    QTest::newRow("no sample rate") << int(BlitsRepeat) << int(GlitsRepeat) << 0
                                    << stopped + QStringList{"7 2", "10 2"} << idle;
    QTest::newRow("neither") << int(Off) << int(Off) << 48000 << stopped + QStringList{"7 2", "10 2"} << idle;
}

// From both generators running: the writes of a new configuration in order.
void TestBlitsGen::configureTranscript()
{
    QFETCH(int, blitsMode);
    QFETCH(int, stereoMode);
    QFETCH(int, samplerate);
    QFETCH(QStringList, writes);
    QFETCH(int, stereoState);
    GeneratorSettings settings;
    // Starting with both running makes the leading stops and stop templates matter in each row,
    // even where the new modes are the same as the old.
    settings.blitsMode = BlitsRepeat;
    settings.stereoMode = StereoEbuRepeat;
    analyser(settings);
    QCOMPARE(generator()->getBlitsState(), int(BlitsGen::Running));
    QCOMPARE(generator()->getStereoIdentState(), int(BlitsGen::Running));
    m_analyser->getBlitsGeneratorModeAttribute()->setValue(BlitsMode(blitsMode));
    m_analyser->getStereoGeneratorModeAttribute()->setValue(BlitsMode(stereoMode));
    device().setSamplerate(samplerate);
    // Noted after the attributes and the rate have changed, so the comparison covers the writes of
    // configure() alone.
    const size_t before = device().dspWrites().size();
    TestSupport::MessageCapture messages;
    generator()->configure();
    QCOMPARE(writesSince(device(), before), writes);
    const bool stereoFails = stereoMode == BlitsRepeat;
    QCOMPARE(messages.lines(), stereoFails ? QStringList{"failed to open CSV file: .."} : QStringList());
    const bool blitsRuns = blitsMode != Off && samplerate > 0;
    QCOMPARE(generator()->getBlitsState(), int(blitsRuns ? BlitsGen::Running : BlitsGen::Idle));
    QCOMPARE(generator()->getStereoIdentState(), stereoState);
}

// The message stays; the generator neither starts nor restarts at the end of a pass.
void TestBlitsGen::unreadableIdentFileLeavesGeneratorStopped()
{
    // Removed before analyser(), since set-up reads the file. The message names it by a relative
    // path, which leads to this copy in the work folder.
    QVERIFY(QFile::remove(m_dir->path() + QStringLiteral("/fs/ident/surround/blits51.csv")));
    GeneratorSettings settings;
    settings.blitsMode = BlitsRepeat;
    TestSupport::MessageCapture messages;
    analyser(settings);
    QCOMPARE(messages.lines(), QStringList{"failed to open CSV file: ../ident/surround/blits51.csv"});
    QCOMPARE(generator()->getBlitsState(), int(BlitsGen::Idle));
    const size_t before = device().dspWrites().size();
    std::vector<int> words(BlitsGeneratorEmulator::FrameWords, 0);
    // The status of a finished pass, sent by hand because nothing is playing. A running generator
    // in repeat mode would answer it with a new start; two such fetches must cause neither a state
    // change nor a write.
    words[BlitsGeneratorEmulator::SurroundStatusOffset] = BlitsGen::EndOfSequenceBit;
    BlitsTest::fetch(device(), BlitsTest::programSlot(m_analyser), words);
    BlitsTest::fetch(device(), BlitsTest::programSlot(m_analyser), words);
    QCOMPARE(generator()->getBlitsState(), int(BlitsGen::Idle));
    QCOMPARE(writesSince(device(), before), QStringList());
}

void TestBlitsGen::introMachine_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("restarts");
    // The length of the fixture's sequence.
    QTest::addColumn<int>("passMs");
    // The BLITS side repeats only in the BLITS mode; in the EBU and GLITS modes it plays one pass
    // and goes idle. The stereo side repeats in both of its modes.
    QTest::newRow("BLITS, repeat") << Side::Blits << int(BlitsRepeat) << true << 1000;
    QTest::newRow("BLITS, EBU mode") << Side::Blits << int(StereoEbuRepeat) << false << 1000;
    QTest::newRow("BLITS, GLITS mode") << Side::Blits << int(GlitsRepeat) << false << 1000;
    QTest::newRow("stereo, EBU") << Side::Stereo << int(StereoEbuRepeat) << true << 500;
    QTest::newRow("stereo, GLITS") << Side::Stereo << int(GlitsRepeat) << true << 250;
}

// Intro, 50 updates after its end, the program's generator until the end of its pass,
// then the next pass with the intro again where the generator repeats; the outputs
// routed from the feeder for the intro and from the program for the sequence.
void TestBlitsGen::introMachine()
{
    QFETCH(Side, side);
    QFETCH(int, mode);
    QFETCH(bool, restarts);
    QFETCH(int, passMs);
    const GeneratorFeed feed;
    // Installed before analyser(), because the generator goes to the intro state during set-up.
    installFeeder();
    const bool blits = side == Side::Blits;
    // The conditional expressions below yield the member itself, so each assignment fills the
    // field of the side under test and leaves the other side off.
    GeneratorSettings settings;
    (blits ? settings.blitsMode : settings.stereoMode) = BlitsMode(mode);
    (blits ? settings.blitsIntro : settings.stereoIntro) = true;
    (blits ? settings.blitsIntroName : settings.stereoIntroName) = QStringLiteral("intro.wav");
    analyser(settings);
    // Drops the routes made during set-up, so that routeKinds() starts with the route to the
    // intro.
    device().clearCalls();
    QCOMPARE(state(side), int(BlitsGen::IntroPlaying));

    // The first update hands the file to the feeder and plays it.
    frame();
    QCOMPARE(state(side), int(BlitsGen::IntroPlaying));
    const QString path = introFolder() + QStringLiteral("/intro.wav");
    QCOMPARE(blits ? m_feeder->getBlitsIntroPath() : m_feeder->getStereoIntroPath(), path);
    QVERIFY(!(blits ? m_feeder->isBlitsIntroFinished() : m_feeder->isStereoIntroFinished()));
    // The feeder's thread does not run, so the intro cannot finish before this call. One pass is
    // enough for the 480 samples, and the next frame takes the state to IntroOver.
    AudioTransferThreadAccess::runPass(*m_feeder);
    QVERIFY(blits ? m_feeder->isBlitsIntroFinished() : m_feeder->isStereoIntroFinished());

    frame();
    QCOMPARE(state(side), int(BlitsGen::IntroOver));
    const int control = blits ? BlitsGen::BlitsControlCommand : BlitsGen::StereoControlCommand;
    const QString start = QStringLiteral("%1 1").arg(control);
    const size_t beforeStart = device().dspWrites().size();
    // Starts at 1 and so runs one update fewer than the wait: with 50 updates, 49 pass here
    // without a write or a state change, and the frame after the checks is the 50th, which sends
    // the start word.
    for (int i = 1; i < BlitsGen::IntroOverUpdates; ++i)
        frame();
    QCOMPARE(state(side), int(BlitsGen::IntroOver));
    QCOMPARE(writesSince(device(), beforeStart), QStringList());
    frame();
    QCOMPARE(state(side), int(BlitsGen::Running));
    QCOMPARE(writesSince(device(), beforeStart), QStringList{start});
    QCOMPARE(routeKinds(device()), (QStringList{"SAM", "DSP"}));

    int frames = 0;
    // A pass that ends after n frames leaves frames at n. If the state never changes, 60 frames
    // are played and the counter ends at 61, so the loop cannot hang.
    while (state(side) == BlitsGen::Running && frames++ < 60)
        frame();
    const int passFrames = passMs * BlitsProgramEmulator::FramesPerSecond / 1000;
    // One frame either way is allowed, as the end of the pass need not fall on a frame boundary
    // and the division above drops the fraction.
    QVERIFY2(std::abs(frames - passFrames) <= 1, qPrintable(QString::number(frames)));
    QCOMPARE(state(side), int(restarts ? BlitsGen::IntroPlaying : BlitsGen::Idle));
    const QStringList routes = restarts ? QStringList{"SAM", "DSP", "SAM"} : QStringList{"SAM", "DSP"};
    QCOMPARE(routeKinds(device()), routes);
    // Going back to IntroPlaying also has to clear the finished mark of the feeder; with the mark
    // still set the second intro would count as over at once.
    if (restarts)
        QVERIFY(!(blits ? m_feeder->isBlitsIntroFinished() : m_feeder->isStereoIntroFinished()));
}

void TestBlitsGen::introOffStartsAtOnce_data()
{
    QTest::addColumn<Side>("side");
    QTest::newRow("BLITS") << Side::Blits;
    QTest::newRow("stereo") << Side::Stereo;
}

// 0 -> 3 without the intro, and at the end of the pass 0 -> 3 again in the same update.
void TestBlitsGen::introOffStartsAtOnce()
{
    QFETCH(Side, side);
    installFeeder();
    const bool blits = side == Side::Blits;
    GeneratorSettings settings;
    (blits ? settings.blitsMode : settings.stereoMode) = blits ? BlitsRepeat : StereoEbuRepeat;
    TestSupport::StdoutCapture out;
    analyser(settings);
    QVERIFY(out.text().contains(QLatin1String("Intro is disabled -> starting generator\n")));
    QCOMPARE(state(side), int(BlitsGen::Running));
    const int control = blits ? BlitsGen::BlitsControlCommand : BlitsGen::StereoControlCommand;
    const QString start = QStringLiteral("%1 1").arg(control);
    const size_t before = device().dspWrites().size();
    int frames = 0;
    // Plays until the first write after the start, which is the restart. The state must be Running
    // after each frame, so the step through the idle state at the end of a pass is never visible
    // between updates.
    while (writesSince(device(), before).isEmpty() && frames++ < 60) {
        frame();
        QCOMPARE(state(side), int(BlitsGen::Running));
    }
    // A restart sends the start word alone; the tables are not sent again.
    QCOMPARE(writesSince(device(), before), QStringList{start});
    // The length of the pass in samples at 48 kHz: one second for BLITS and half a second for the
    // EBU sequence.
    QCOMPARE(m_emulator.passSamples(blits ? BlitsGeneratorEmulator::Surround : BlitsGeneratorEmulator::Stereo),
             blits ? 48000LL : 24000LL);
}

// Without a feeder the start says why no intro plays, and every update with an intro on
// ends with false before the stereo generator.
void TestBlitsGen::withoutFeeder()
{
    GeneratorSettings settings;
    settings.blitsMode = BlitsRepeat;
    settings.stereoMode = GlitsRepeat;
    settings.blitsIntro = true;
    settings.stereoIntro = true;
    TestSupport::StdoutCapture start;
    analyser(settings);
    // One line from each side, as both try to start an intro during set-up.
    QCOMPARE(int(start.text().count(QLatin1String("AudioTransferThread is not running.. Can't play intro. \n"))), 2);
    QCOMPARE(generator()->getBlitsState(), int(BlitsGen::IntroPlaying));
    TestSupport::StdoutCapture out;
    QVERIFY(!generator()->update());
    // The text appears once, which shows that the update returned at the BLITS side; the stereo
    // side keeps its state without having been looked at.
    QCOMPARE(out.text(), QStringLiteral("AudioTransferThread is not running!\n"));
    QCOMPARE(generator()->getBlitsState(), int(BlitsGen::IntroPlaying));
    QCOMPARE(generator()->getStereoIdentState(), int(BlitsGen::IntroPlaying));
}

void TestBlitsGen::introFileNames_data()
{
    QTest::addColumn<Side>("side");
    QTest::addColumn<QString>("name");
    // The feeder's path after the update, relative to the intro folder.
    QTest::addColumn<QString>("path");
    for (Side side : {Side::Blits, Side::Stereo}) {
        const char* prefix = side == Side::Blits ? "BLITS" : "stereo";
        QTest::addRow("%s, a file", prefix) << side << "intro.wav" << "intro.wav";
        QTest::addRow("%s, empty", prefix) << side << "" << "";
        QTest::addRow("%s, a folder", prefix) << side << "sub" << "";
        QTest::addRow("%s, parent", prefix) << side << ".." << "";
        // Seen from the intro folder this path leads to a file that init() did copy, so it is
        // turned down for its form and not because it is absent.
        QTest::addRow("%s, up and over", prefix) << side << "../fs/ident/surround/blits51.csv" << "";
        QTest::addRow("%s, absolute", prefix) << side << "/etc/passwd" << "";
        QTest::addRow("%s, in a folder", prefix) << side << "sub/intro.wav" << "";
        QTest::addRow("%s, backslash", prefix) << side << "..\\intro.wav" << "";
    }
    // The two sides differ for a plain name without a file: the BLITS side still passes the path
    // to the feeder, while the stereo side passes an empty one.
    QTest::newRow("BLITS, missing file") << Side::Blits << "gone.wav" << "gone.wav";
    QTest::newRow("stereo, missing file") << Side::Stereo << "gone.wav" << "";
}

// Only a plain file name inside the intro folder reaches the feeder.
void TestBlitsGen::introFileNames()
{
    QFETCH(Side, side);
    QFETCH(QString, name);
    QFETCH(QString, path);
    // The folder and the wave in it really exist, so the rows "a folder" and "in a folder" cannot
    // pass merely because nothing is there.
    QVERIFY(QDir().mkpath(introFolder() + QStringLiteral("/sub")));
    QVERIFY(TestSupport::writeFile(introFolder() + QStringLiteral("/sub/intro.wav"), introWave(480)));
    installFeeder();
    const bool blits = side == Side::Blits;
    GeneratorSettings settings;
    (blits ? settings.blitsMode : settings.stereoMode) = blits ? BlitsRepeat : StereoEbuRepeat;
    (blits ? settings.blitsIntro : settings.stereoIntro) = true;
    (blits ? settings.blitsIntroName : settings.stereoIntroName) = name;
    analyser(settings);
    // A single update is enough to hand over the path; no feeder pass is needed because only the
    // path is compared.
    QVERIFY(generator()->update());
    const QString expected = path.isEmpty() ? QString() : introFolder() + QLatin1Char('/') + path;
    QCOMPARE(blits ? m_feeder->getBlitsIntroPath() : m_feeder->getStereoIntroPath(), expected);
}

// A stereo intro file that goes empties the feeder's path, and plays that.
void TestBlitsGen::stereoIntroPathResetWhenFileGoes()
{
    const GeneratorFeed feed;
    installFeeder();
    GeneratorSettings settings;
    settings.stereoMode = GlitsRepeat;
    settings.stereoIntro = true;
    settings.stereoIntroName = QStringLiteral("intro.wav");
    analyser(settings);
    QVERIFY(generator()->update());
    QCOMPARE(m_feeder->getStereoIntroPath(), introFolder() + QStringLiteral("/intro.wav"));
    QVERIFY(QFile::remove(introFolder() + QStringLiteral("/intro.wav")));
    // Cleared between the two updates, so the "SAM" route compared below belongs to the update
    // with the empty path.
    device().clearCalls();
    // The intro has not finished, as no feeder pass has run, so this update looks at the file
    // again and finds it gone.
    QVERIFY(generator()->update());
    QCOMPARE(m_feeder->getStereoIntroPath(), QString());
    QCOMPARE(routeKinds(device()), QStringList{"SAM"});
}

void TestBlitsGen::spectrumOfThePlayedSequence_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<int>("offsetDb");
    QTest::addColumn<double>("levelDb");
    // The expected level is the -18 dBFS of the file plus the offset, and it does not depend on
    // the sample rate.
    QTest::newRow("48 kHz") << 48000 << 0 << -18.0;
    QTest::newRow("48 kHz, +6 dB") << 48000 << 6 << -12.0;
    QTest::newRow("48 kHz, -6 dB") << 48000 << -6 << -24.0;
    QTest::newRow("44.1 kHz") << 44100 << 0 << -18.0;
}

// The sequence of one second of 1 kHz at -18 dBFS on channel 0, as the program plays
// the tables the host sent: the transform of its pass peaks at 1000 Hz at the level.
void TestBlitsGen::spectrumOfThePlayedSequence()
{
    QFETCH(int, samplerate);
    QFETCH(int, offsetDb);
    QFETCH(double, levelDb);
    // Set before analyser(), as the starts and phase steps in the tables are worked out for the
    // rate known at set-up.
    device().setSamplerate(samplerate);
    GeneratorSettings settings;
    settings.blitsMode = BlitsRepeat;
    settings.blitsOffsetDb = offsetDb;
    analyser(settings);
    const BlitsDsp* program = m_analyser->getBlitsDsp();
    m_emulator.follow(device(), program->getDspNumber(), program->getCoreNumber());
    QVERIFY(m_emulator.isRunning(BlitsGeneratorEmulator::Surround));
    // Two seconds are played in one go without fetching the status. The host therefore never
    // learns of the end of the sequence and sends no new start, which is why the second half must
    // be silent.
    const std::vector<std::vector<double>> channels = m_emulator.play(BlitsGeneratorEmulator::Surround, 2 * samplerate);
    QCOMPARE(m_emulator.passSamples(BlitsGeneratorEmulator::Surround), (long long)samplerate);
    QVERIFY(m_emulator.status(BlitsGeneratorEmulator::Surround) & BlitsGeneratorEmulator::EndOfSequenceBit);
    // Exactly one second, so the bins are 1 Hz apart and 1000 Hz falls on bin 1000 with whole
    // periods at both rates. No energy leaks to other bins, which permits the exact frequency and
    // the 0.05 dB limit below.
    const std::vector<double> pass(channels[0].begin(), channels[0].begin() + samplerate);
    QVERIFY(std::all_of(channels[0].begin() + samplerate, channels[0].end(), [](double v) { return v == 0.0; }));
    double measuredDb = 0.0;
    double frequency = 0.0;
    spectrumPeak(pass, samplerate, measuredDb, frequency);
    QCOMPARE(frequency, 1000.0);
    QVERIFY2(std::fabs(measuredDb - levelDb) < 0.05, qPrintable(QString::number(measuredDb, 'f', 4)));
    // The channels without a tone must be exactly zero for both seconds, not just quiet.
    for (size_t c = 1; c < channels.size(); ++c)
        QVERIFY(std::all_of(channels[c].begin(), channels[c].end(), [](double v) { return v == 0.0; }));
}

QUILLON_TEST(TestBlitsGen)

} // namespace BlitsGenTest

#include "tst_blitsgen.moc"
