/*
 * Drives the audio feeder against a scripted ring and checks the words it writes: burst tone,
 * six-channel demo, the two intros and the AES test file. Each test sets the ring's size, start
 * index and free-space answer, then either calls the feeder's passes directly on the test thread
 * or starts it as a real thread. The device records each block before its write index moves, and
 * the feeder's pauses go to a counter instead of the clock. The hooks on blocks and pauses let a
 * test change the free space, wait for loads or request a stop at an exact point of the feeder's
 * run. Wave fixtures come from sox, with sample values that reveal their channel and position, and
 * the shared globals are set up and put back around each test.
 */
#include "application/audiotransferthread.h"
#include "application/bursttonegenerator.h"
#include "application/demodatathread.h"
#include "application/threads.h"
#include "audiotransferthreadaccess.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "hardware/cyclone.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A full path is needed because execv does not search PATH.
const char* const FeederSoxProgram = "/usr/bin/sox";
// What the test puts in the ring before a pass, so that words left alone show.
constexpr int UntouchedWord = 0x5a5a5a;
// Not a multiple of 512, so the played intro ends in padding: 1000 samples need two blocks of 512,
// and the last 24 of the 1024 are zero.
constexpr int IntroFrames = 1000;
// The wave reader keeps whole blocks of 512 frames, at least one frame more than the file.
constexpr int IntroPlayedSamples = 1024;
// Read in blocks of 512, the 2000 frames become 2048 samples, the figure that the loop length of
// demo data A is worked out from.
constexpr int DemoFrames = 2000;
// 336000 frames: 96000 with the tone, then 240000 of silence.
constexpr int FramesPerBurstCycle = 7 * 48000;
constexpr int FramesPerBurst = 2 * 48000;

// The ring as the feeder's tests drive it: every free-space query answers what the test
// set, any number, even beyond the ring; every block the feeder hands over is counted
// and, while blocks are kept, copied with the status-table commits made before it.
class FeederRingDevice : public ScriptedHardwareDevice
{
public:
    // One hand-over by the feeder: the words it covered in the ring, and how many status-table
    // commits the device had logged by then.
    struct Block
    {
        std::vector<int> words;
        int statusCommits = 0;
    };

    // Takes effect at the feeder's next query. It may be called from the hooks while the feeder is
    // in the middle of a pass.
    void setFreeSpaceAnswer(int words) { m_freeSpace = words; }
    // Long runs on a real thread turn this off, so that the copies do not pile up; blocks are
    // still counted.
    void setKeepBlocks(bool keep) { m_keepBlocks = keep; }
    // Runs on the feeder's thread after each block; set it before the feeder runs.
    std::function<void()> afterBlock;

    // Returns a copy taken under the lock, so the caller can walk through it while the feeder's
    // thread appends more.
    std::vector<Block> blocks() const
    {
        const std::lock_guard<std::mutex> locker(m_blocksMutex);
        return m_blocks;
    }
    int blockCount() const { return m_blockCount; }
    // The words of every kept block, in the order written.
    std::vector<int> writtenWords() const
    {
        std::vector<int> words;
        for (const Block& block : blocks())
            words.insert(words.end(), block.words.begin(), block.words.end());
        return words;
    }

    // Answers without looking at the ring's indices, which lets a test offer more space than the
    // ring has, or a negative amount.
    int sscUpdateWriteInfo() override { return m_freeSpace; }
    void sscAdvanceWriteIndex(int count) override
    {
        // The copy must come before the base class advances the index, since it starts reading at
        // the current write index.
        if (m_keepBlocks)
            keepBlock(count);
        // Counted after the block is stored: while blocks are kept, a thread that sees a count of
        // n finds at least n blocks.
        ++m_blockCount;
        ScriptedHardwareDevice::sscAdvanceWriteIndex(count);
        if (afterBlock)
            afterBlock();
    }

private:
    // Copies the words from the write index on, wrapping at the ring's end: with a start of 30000
    // in a ring of 32768, word 2768 is read from position 0. An empty ring gives a block without
    // words and avoids a modulo by zero.
    void keepBlock(int count)
    {
        Block block;
        const std::vector<int> ring = sscRing();
        const int start = sscGetWriteIndexStart();
        for (int c = 0; c < count && !ring.empty(); ++c)
            block.words.push_back(ring[size_t(start + c) % ring.size()]);
        block.statusCommits = callCount(QStringLiteral("writeAesStatusTable()"));
        // The lock covers just the append; the block is built before it is taken.
        const std::lock_guard<std::mutex> locker(m_blocksMutex);
        m_blocks.push_back(std::move(block));
    }

    // Atomic because the test thread sets these while the feeder's thread reads them, and the
    // count goes the other way.
    std::atomic<int> m_freeSpace{0};
    std::atomic<bool> m_keepBlocks{true};
    std::atomic<int> m_blockCount{0};
    mutable std::mutex m_blocksMutex;
    std::vector<Block> m_blocks;
};

// The feeder's pauses, counted instead of slept. onSleep, set before the feeder runs,
// runs on the pausing thread after the count.
class FeederSleeps
{
public:
    // The returned function holds a pointer to this object, which must therefore outlive the
    // feeder it is given to.
    AudioTransferThread::Sleep function()
    {
        return [this](int milliseconds) { record(milliseconds); };
    }
    std::function<void(int milliseconds)> onSleep;

    int count() const { return m_count; }
    // The first pauses, in milliseconds.
    QList<int> first() const
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        return m_first;
    }

private:
    // Pauses return at once, so a waiting feeder can make a great many of them. The list stops
    // growing here while the count goes on.
    static constexpr int KeptPauses = 1000;

    void record(int milliseconds)
    {
        {
            // The lock ends with its own scope, before onSleep runs: a callback that called
            // first() with the mutex still held would deadlock.
            const std::lock_guard<std::mutex> locker(m_mutex);
            if (m_first.size() < KeptPauses)
                m_first.append(milliseconds);
        }
        // Raised before the callback, so that count() inside onSleep includes the current pause; a
        // test that stops at the second pause relies on it.
        ++m_count;
        if (onSleep)
            onSleep(milliseconds);
        // Gives other threads a turn in place of the sleep, so that a waiting feeder does not
        // starve the test thread.
        std::this_thread::yield();
    }

    std::atomic<int> m_count{0};
    mutable std::mutex m_mutex;
    QList<int> m_first;
};

// Runs sox in a child of its own. Qt starts a program in a child that shares the test's
// memory until it executes the program, which ThreadSanitizer takes for a fork of every
// thread of the test: it would then refuse to start the feeder's threads.
bool runSox(const QStringList& arguments)
{
    // Owns the bytes that argv points into, so it must stay unchanged until the child has started.
    // The first entry is both the program and its argv[0].
    QList<QByteArray> texts{QByteArray(FeederSoxProgram)};
    for (const QString& argument : arguments)
        texts << QFile::encodeName(argument);
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // All strings are ready before the fork. In a process with several threads the child may only
    // make calls that need no lock another thread could have held, and execv and _exit are such
    // calls.
    const pid_t child = fork();
    // execv returns only when it fails. _exit then leaves without running the test program's exit
    // handlers or flushing its copied output buffers, and 127 makes the parent report failure.
    if (child == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    // A child ended by a signal counts as failed too, as it has no exit status to look at.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A tone table entry by the burst formula: A x sin(2 pi j / length), with the amplitude
// A = 8388607 x 10^(dB / 20); both truncated.
int burstEntry(int amplitudeDb, int length, int j)
{
    // At -21 dB the factor is 10^-1.05, about 0.089125, which gives 747635 after truncation; at 0
    // dB the amplitude stays 8388607.
    const int amplitude = int(8388607.0 * std::pow(10.0, amplitudeDb / 20.0));
    return int(amplitude * std::sin(2.0 * M_PI * j / length));
}

// Word c of the burst at 48 kHz and 0 dBFS while the tone plays.
int burstWord(int c)
{
    // c / 2 is the frame; even words take the 48-entry table and odd ones the 24-entry table. Word
    // 24 is frame 12, a quarter of the 48 entries, so it is the peak 8388607. Valid for the first
    // 96000 frames, or 192000 words.
    return c % 2 ? burstEntry(0, 24, (c / 2) % 24) : burstEntry(0, 48, (c / 2) % 48);
}

// Sample i of a demo channel: every channel its own range, the odd ones negative, so
// that a word shows the channel it came from.
int demoSample(int channel, int i)
{
    // Channel 0 covers 4000 to 5999 and channel 5 covers 24000 to 25999, so the ranges do not
    // overlap and fit 16 bits. Sample 3 of channel 1 is -8003. Values repeat after 2000 samples,
    // which the longer programme of one test makes use of.
    const int magnitude = (channel + 1) * 4000 + i % DemoFrames;
    return channel % 2 ? -magnitude : magnitude;
}

int introSample(int i)
{
    // Starts -15000, -14963, -14926. Since 37 and 30000 share no factor, the 1000 intro samples
    // all differ, and none of them is 0, so a played sample cannot pass for silence.
    return (i * 37) % 30000 - 15000;
}

// Where a channel's word sits among the eight words of a frame.
int demoSlotOfChannel(int channel)
{
    // Inverse of the frame order 0, 2, 4, 0, 1, 3, 5, 1. Channels 0 and 1 occur twice in a frame,
    // and the table gives their first slot.
    static const int Slots[DemoDataThread::ChannelCount] = {0, 4, 1, 5, 2, 6};
    return Slots[channel];
}

// Waits, without sleeping, until every demo data the feeder has started has loaded.
void waitForStartedDemoLoads(const AudioTransferThread& feeder)
{
    // One limit of 30 seconds for both loads together. On expiry the function simply returns, and
    // the checks of the calling test decide.
    QDeadlineTimer deadline(30000);
    for (DemoDataThread* demo : {AudioTransferThreadAccess::demoDataA(feeder),
                                 AudioTransferThreadAccess::demoDataB(feeder)}) {
        // Demo data that is missing or not yet started is skipped; waiting for a load that nobody
        // has begun would use up the whole limit.
        while (demo && demo->isStarted() && !demo->isWavesLoaded() && !deadline.hasExpired())
            std::this_thread::yield();
    }
}

// The 49 device calls expected ahead of playback: 48 table entries in index order, with 4 at 0 and
// 24 and 0 elsewhere, then the commit. The tests use the length 49 to cut the call log.
QStringList channelStatusCalls()
{
    QStringList calls;
    for (int index = 0; index < 48; ++index)
        calls << QStringLiteral("setAesStatus(%1,%2)").arg(index).arg(index == 0 || index == 24 ? 4 : 0);
    calls << QStringLiteral("writeAesStatusTable()");
    return calls;
}

// The position in the list is the channel number used by demoSample and demoSlotOfChannel. The
// path is relative to the temporary folder.
QString demoWaveName(int channel)
{
    static const char* const Names[DemoDataThread::ChannelCount] = {"LP1_L.wav", "LP1_R.wav", "LP1_C.wav",
                                                                     "LP1_LF.wav", "LP1_Ls.wav", "LP1_Rs.wav"};
    return QStringLiteral("fs/demowave/") + QString::fromLatin1(Names[channel]);
}

// The four ways into playback that runScenario can take; each must set the channel status first.
enum class FeederScenario { Burst, StereoIntro, BlitsIntro, AesTestFile };
enum class DemoSpoil { Shorter, Missing, NotPcm, TruncatedHeader };

} // namespace

// Lets the enums travel through Qt Test's data tables, which store values as QVariant. The macro
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(FeederScenario)
Q_DECLARE_METATYPE(DemoSpoil)

class TestAudioTransferThread : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs once, init and cleanup run around each
    // test and each of its data rows, and a slot ending in _data fills the table for the test of
    // the same name.
    void initTestCase();
    void init();
    void cleanup();
    void toneTables_data();
    void toneTables();
    void burstRepeatsEverySevenSeconds();
    void passWritesOnlyLargeFreeSpace_data();
    void passWritesOnlyLargeFreeSpace();
    void channelStatusCommittedBeforePlayback_data();
    void channelStatusCommittedBeforePlayback();
    void demoSlotsCarryChannelsInFrameOrder_data();
    void demoSlotsCarryChannelsInFrameOrder();
    void demoDataAPlaysUntilBIsLoaded();
    void badDemoChannelGivesSilence_data();
    void badDemoChannelGivesSilence();
    void introPlaysOnItsWordsThenSilence_data();
    void introPlaysOnItsWordsThenSilence();
    void introWaitsForRingSpace_data();
    void introWaitsForRingSpace();
    void stoppedIntroPlaysToItsEnd();
    void stopBeforePassPreventsPlayback();
    void finishedIntroPlaysAgain();
    void samePathDoesNotReload();
    void badIntroFilePlaysNothing_data();
    void badIntroFilePlaysNothing();
    void aesTestFileSamples_data();
    void aesTestFileSamples();
    void unreadableAesTestFileEndsTest_data();
    void unreadableAesTestFileEndsTest();
    void stopEndsRunningFeeder_data();
    void stopEndsRunningFeeder();
    void threadContainerStopsFeeder();
    void pathsAndFlagsFromAnotherThread();
    void demoLoadsWhileFeederRuns();

private:
    // Returns the path of the wave, or an empty string when the raw file could not be written or
    // sox failed.
    QString writeWave(const QString& name, const QList<int>& samples, bool floatingPoint = false);
    QString writeIntro(const QString& name);
    void writeDemoWaves(int frames);
    void fillRing(int word);
    void runScenario(FeederScenario scenario);

    // Folder, device and pause counter are made anew for each data row, so no block, call or pause
    // carries over to the next one.
    std::unique_ptr<TestSupport::TemporaryWorkFolder> m_dir;
    std::unique_ptr<FeederRingDevice> m_device;
    std::unique_ptr<FeederSleeps> m_sleeps;
    // Lives as long as the test class; g_cyclone points to it only between init and cleanup.
    Cyclone m_cyclone;
};

void TestAudioTransferThread::initTestCase()
{
    // Sends Qt's standard paths to test locations, so it comes before the configuration is set up.
    QStandardPaths::setTestModeEnabled(true);
    // A failure here makes Qt Test skip the tests of this class instead of failing each of them
    // for want of fixtures.
    QVERIFY2(QFile::exists(QString::fromLatin1(FeederSoxProgram)), "sox is needed to make the wave fixtures");
    initDefines();
    // The configuration is global and may already be filled when this class gets its turn; then it
    // is left as it is.
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
}

void TestAudioTransferThread::init()
{
    m_dir = std::make_unique<TestSupport::TemporaryWorkFolder>();
    QVERIFY(m_dir->isValid());
    m_device = std::make_unique<FeederRingDevice>();
    m_sleeps = std::make_unique<FeederSleeps>();
    // A feeder made by a test reaches the ring through the installed device, so this precedes any
    // test body.
    HardwareDevice::install(m_device.get());
    g_cyclone = &m_cyclone;
    g_globalConfig->setDemo(false);
    g_globalConfig->getAudioLoopbackTestAttribute()->setValue(false);
    // 0 dB, because burstWord and the burst tests compute their expected words at that amplitude.
    g_globalConfig->getBurstAmplitudeAttribute()->setValue(0);
}

void TestAudioTransferThread::cleanup()
{
    // The global pointers are cleared before the objects behind them go.
    g_cyclone = nullptr;
    HardwareDevice::install(nullptr);
    m_sleeps.reset();
    m_device.reset();
    m_dir.reset();
    g_globalConfig->setDemo(false);
    g_globalConfig->getAudioLoopbackTestAttribute()->setValue(false);
    // The configuration outlives this class, so the 0 dB that init sets must not stay behind.
    g_globalConfig->getBurstAmplitudeAttribute()->setValue(-21);
}

QString TestAudioTransferThread::writeWave(const QString& name, const QList<int>& samples, bool floatingPoint)
{
    // Low byte first, matching the -L option below: 1000 becomes E8 03. Only the low 16 bits of a
    // sample are kept.
    QByteArray raw;
    for (int sample : samples) {
        raw.append(char(sample & 0xff));
        raw.append(char((sample >> 8) & 0xff));
    }
    // The name may contain folders, as the demo names do; they must exist already. The raw file
    // stays beside the wave.
    const QString rawPath = m_dir->path() + QStringLiteral("/") + name + QStringLiteral(".raw");
    const QString wavePath = m_dir->path() + QStringLiteral("/") + name;
    if (!TestSupport::writeFile(rawPath, raw))
        return QString();
    // sox applies format options to the file that follows them: these describe the raw input, and
    // those added for floating point describe the output wave.
    QStringList arguments{"-t", "raw", "-r", "48000", "-e", "signed", "-b", "16", "-L", "-c", "1", rawPath};
    if (floatingPoint)
        arguments << QStringList{"-e", "floating-point", "-b", "32"};
    arguments << wavePath;
    return runSox(arguments) ? wavePath : QString();
}

QString TestAudioTransferThread::writeIntro(const QString& name)
{
    QList<int> samples;
    for (int i = 0; i < IntroFrames; ++i)
        samples << introSample(i);
    return writeWave(name, samples);
}

// The feeder reads the demo from "../demowave", beside the working directory "fs/work".
void TestAudioTransferThread::writeDemoWaves(int frames)
{
    // A check that fails in here ends only this helper; the calling test goes on.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("fs/demowave")));
    for (int channel = 0; channel < DemoDataThread::ChannelCount; ++channel) {
        QList<int> samples;
        for (int i = 0; i < frames; ++i)
            samples << demoSample(channel, i);
        QVERIFY(!writeWave(demoWaveName(channel), samples).isEmpty());
    }
}

// Fills the whole buffer whatever the write index is, so that words the feeder skips can be told
// from words it wrote as 0. A ring of size 0 is left alone.
void TestAudioTransferThread::fillRing(int word)
{
    int* words = m_device->sscGetWriteBuffer();
    for (int i = 0; i < m_device->sscGetBufferSize(); ++i)
        words[i] = word;
}

// Plays one block or more of the scenario on the test thread.
void TestAudioTransferThread::runScenario(FeederScenario scenario)
{
    m_device->setSscRing(65536, 0, 0);
    m_device->setFreeSpaceAnswer(32768);
    // Ends with this function, so the caller judges the run by what the device has recorded.
    AudioTransferThread feeder(m_sleeps->function());
    switch (scenario) {
    case FeederScenario::Burst:
        // The loopback attribute selects the burst. It is set before prepare.
        g_globalConfig->getAudioLoopbackTestAttribute()->setValue(true);
        AudioTransferThreadAccess::prepare(feeder);
        AudioTransferThreadAccess::runPass(feeder);
        break;
    case FeederScenario::StereoIntro:
        feeder.setStereoIntroPath(writeIntro(QStringLiteral("intro.wav")));
        feeder.playStereoIntro();
        // The play call only leaves a request; the pass loads the file and plays it, here on the
        // calling thread.
        feeder.updateIntroThread();
        break;
    case FeederScenario::BlitsIntro:
        feeder.setBlitsIntroPath(writeIntro(QStringLiteral("intro.wav")));
        feeder.playBlitsIntro();
        feeder.updateIntroThread();
        break;
    case FeederScenario::AesTestFile:
        // One sample, 0x1234, in the working directory, where the feeder looks for test.aes.
        QVERIFY(TestSupport::writeFile(QStringLiteral("test.aes"), QByteArray("\x34\x12", 2)));
        // Must be set before dolbyTest, which loops until a stop is requested. The block after
        // that pause is still written, and it is the one the caller examines.
        m_sleeps->onSleep = [&feeder](int) { feeder.requestStop(); };
        feeder.dolbyTest();
        break;
    }
}

void TestAudioTransferThread::toneTables_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<int>("amplitudeDb");
    // The lengths are the rate divided by 1000 and by 2000, truncated: 44100 gives 44 and 22, and
    // 1999 gives 1 and 0.
    QTest::addColumn<int>("length1");
    QTest::addColumn<int>("length2");
    // Entries at a quarter and three quarters of the 1 kHz period, and at a quarter of the 2 kHz one.
    QTest::addColumn<QList<int>>("peaks");
    QTest::newRow("48 kHz, 0 dBFS") << 48000 << 0 << 48 << 24 << QList<int>{8388607, -8388607, 8388607};
    QTest::newRow("48 kHz, -21 dBFS") << 48000 << -21 << 48 << 24 << QList<int>{747635, -747635, 747635};
    // 22 entries have no quarter period: entry 5 is the nearest.
    QTest::newRow("44.1 kHz") << 44100 << 0 << 44 << 22 << QList<int>{8388607, -8388607, 8303223};
    // A single entry is sin(0), so this table plays 0 as well; no peaks are listed because there
    // is no quarter period to look at.
    QTest::newRow("below 2 kHz") << 1999 << 0 << 1 << 0 << QList<int>();
    QTest::newRow("below 1 kHz") << 999 << 0 << 0 << 0 << QList<int>();
    // Rates of zero and below must give two empty tables, not a division by zero or a negative
    // size.
    QTest::newRow("no rate") << 0 << 0 << 0 << 0 << QList<int>();
    QTest::newRow("negative rate") << -48000 << 0 << 0 << 0 << QList<int>();
}

void TestAudioTransferThread::toneTables()
{
    QFETCH(int, samplerate);
    QFETCH(int, amplitudeDb);
    QFETCH(int, length1);
    QFETCH(int, length2);
    QFETCH(QList<int>, peaks);
    BurstToneGenerator burst(samplerate, amplitudeDb);
    QCOMPARE(int(burst.getTable1().size()), length1);
    QCOMPARE(int(burst.getTable2().size()), length2);
    for (int j = 0; j < length1; ++j)
        QCOMPARE(burst.getTable1()[size_t(j)], burstEntry(amplitudeDb, length1, j));
    for (int j = 0; j < length2; ++j)
        QCOMPARE(burst.getTable2()[size_t(j)], burstEntry(amplitudeDb, length2, j));
    // Rows without peaks have tables too short for these positions. With 48 and 24 entries they
    // are 12, 36 and 6.
    if (!peaks.isEmpty()) {
        QCOMPARE(burst.getTable1()[size_t(length1 / 4)], peaks[0]);
        QCOMPARE(burst.getTable1()[size_t(length1 * 3 / 4)], peaks[1]);
        QCOMPARE(burst.getTable2()[size_t(length2 / 4)], peaks[2]);
    }
    // An empty table plays silence instead of wrapping its index at a length of 0.
    for (int c = 0; c < 64; ++c) {
        // Alternates the two tables as the feeder does. 64 words are 32 frames, enough to take the
        // 24-entry table past its end once.
        const int word = burst.nextWord(c % 2 == 1);
        if ((c % 2 ? length2 : length1) == 0)
            QCOMPARE(word, 0);
    }
}

// Words counted in frames, an even and an odd word each, over passes of the feeder.
void TestAudioTransferThread::burstRepeatsEverySevenSeconds()
{
    g_globalConfig->getAudioLoopbackTestAttribute()->setValue(true);
    m_device->setSscRing(65536, 0, 0);
    // As large as the ring, so each pass writes 65536 words, or 32768 frames.
    m_device->setFreeSpaceAnswer(65536);
    AudioTransferThread feeder(m_sleeps->function());
    AudioTransferThreadAccess::prepare(feeder);
    // Three cycles are 2016000 words, reached after 31 passes.
    const size_t wordsNeeded = size_t(3) * FramesPerBurstCycle * 2;
    while (size_t(m_device->blockCount()) * 65536 < wordsNeeded)
        AudioTransferThreadAccess::runPass(feeder);
    // The tone has to continue from one pass to the next. 32768 frames are not a multiple of 48,
    // so a table restarted at each pass would show in the comparison.
    QVERIFY(m_device->blockCount() > 1);

    // Computed once, since the loop below goes through about a million frames.
    std::vector<int> table1;
    std::vector<int> table2;
    for (int j = 0; j < 48; ++j)
        table1.push_back(burstEntry(0, 48, j));
    for (int j = 0; j < 24; ++j)
        table2.push_back(burstEntry(0, 24, j));
    const std::vector<int> words = m_device->writtenWords();
    QVERIFY(words.size() >= wordsNeeded);
    for (size_t frame = 0; frame < words.size() / 2; ++frame) {
        // Frame 95999 is the last with tone, 96000 the first silent one, and 336000 starts the
        // tone again at entry 0.
        const int inCycle = int(frame % FramesPerBurstCycle);
        const bool tone = inCycle < FramesPerBurst;
        const int even = tone ? table1[size_t(inCycle % 48)] : 0;
        const int odd = tone ? table2[size_t(inCycle % 24)] : 0;
        // Compared by hand so that a failure names its frame along with the words found and
        // expected.
        if (words[2 * frame] != even || words[2 * frame + 1] != odd)
            QFAIL(qPrintable(QStringLiteral("frame %1: %2, %3 instead of %4, %5")
                                 .arg(frame).arg(words[2 * frame]).arg(words[2 * frame + 1]).arg(even).arg(odd)));
    }
}

void TestAudioTransferThread::passWritesOnlyLargeFreeSpace_data()
{
    QTest::addColumn<int>("ringSize");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("freeAnswer");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("endIndex");
    QTest::newRow("20000 free") << 65536 << 0 << 20000 << 0 << 0;
    // Free space is rounded down to a multiple of 16 before it is compared: 20015 becomes 20000,
    // which is not above the limit of 20000.
    QTest::newRow("20015 free, cut to 20000") << 65536 << 0 << 20015 << 0 << 0;
    // The smallest multiple of 16 above 20000, and so the smallest block a pass writes.
    QTest::newRow("20016 free") << 65536 << 0 << 20016 << 20016 << 20016;
    QTest::newRow("20031 free, cut to 20016") << 65536 << 0 << 20031 << 20016 << 20016;
    // 30000 + 20016 = 50016, and less 32768 that leaves the end index 17248.
    QTest::newRow("wraps at the ring's end") << 32768 << 30000 << 20016 << 20016 << 17248;
    // The block is limited to the ring's size, so the index goes once round and comes back to 100.
    QTest::newRow("answer beyond the ring") << 32768 << 100 << (1 << 30) << 32768 << 100;
    QTest::newRow("negative answer") << 65536 << 0 << -32768 << 0 << 0;
    // Nothing can be written however much space is reported, and no index may be taken modulo 0.
    QTest::newRow("ring of size 0") << 0 << 0 << (1 << 30) << 0 << 0;
}

void TestAudioTransferThread::passWritesOnlyLargeFreeSpace()
{
    QFETCH(int, ringSize);
    QFETCH(int, startIndex);
    QFETCH(int, freeAnswer);
    QFETCH(int, written);
    QFETCH(int, endIndex);
    g_globalConfig->getAudioLoopbackTestAttribute()->setValue(true);
    m_device->setSscRing(ringSize, 0, 0);
    // Calls the base class by name to move the start index without counting or keeping a block.
    m_device->ScriptedHardwareDevice::sscAdvanceWriteIndex(startIndex);
    fillRing(UntouchedWord);
    m_device->setFreeSpaceAnswer(freeAnswer);
    AudioTransferThread feeder(m_sleeps->function());
    AudioTransferThreadAccess::prepare(feeder);
    AudioTransferThreadAccess::runPass(feeder);

    QCOMPARE(m_device->blockCount(), written ? 1 : 0);
    QCOMPARE(m_device->sscWriteIndex(), endIndex);
    // The 1000 ms pause belongs to a pass that found too little space; a pass that writes must not
    // make it.
    QCOMPARE(m_sleeps->first().contains(1000), written == 0);
    const std::vector<int> ring = m_device->sscRing();
    for (int position = 0; position < int(ring.size()); ++position) {
        // Distance from the start index, going round the ring. Adding ringSize keeps the sum from
        // going negative: position 0 with start 30000 in 32768 is word 2768. With a ring of size 0
        // the loop does not run, so there is no modulo by 0.
        const int c = (position - startIndex + ringSize) % ringSize;
        QCOMPARE(ring[size_t(position)], c < written ? burstWord(c) : UntouchedWord);
    }
}

void TestAudioTransferThread::channelStatusCommittedBeforePlayback_data()
{
    QTest::addColumn<FeederScenario>("scenario");
    QTest::newRow("burst") << FeederScenario::Burst;
    QTest::newRow("stereo intro") << FeederScenario::StereoIntro;
    QTest::newRow("BLITS intro") << FeederScenario::BlitsIntro;
    QTest::newRow("AES test file") << FeederScenario::AesTestFile;
}

void TestAudioTransferThread::channelStatusCommittedBeforePlayback()
{
    QFETCH(FeederScenario, scenario);
    runScenario(scenario);
    // From the very first logged call, so nothing else may reach the device ahead of the status
    // table.
    QCOMPARE(m_device->calls().mid(0, 49), channelStatusCalls());
    const std::vector<FeederRingDevice::Block> blocks = m_device->blocks();
    QVERIFY(!blocks.empty());
    // Commits are counted when the block is handed over: one by then means the table was committed
    // before the first audio and not repeated.
    QCOMPARE(blocks.front().statusCommits, 1);
}

void TestAudioTransferThread::demoSlotsCarryChannelsInFrameOrder_data()
{
    QTest::addColumn<int>("startIndex");
    // Channel and sample frame of each of the first 32 words.
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QList<int>>("frames");
    const QList<int> frameOrder{0, 2, 4, 0, 1, 3, 5, 1};
    // A pass that begins on a frame's first word plays sample 1 in that frame, not sample 0. In
    // the row below, the half frame before the first full one plays sample 0.
    QTest::newRow("start of a frame") << 0 << (frameOrder + frameOrder + frameOrder + frameOrder)
                                      << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2,
                                                    3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4};
    // The channel counter starts at the write index: the pass begins half-way through a frame.
    QTest::newRow("middle of a frame") << 4 << (frameOrder.mid(4) + frameOrder + frameOrder + frameOrder + frameOrder.mid(0, 4))
                                       << QList<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2,
                                                     2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4};
}

void TestAudioTransferThread::demoSlotsCarryChannelsInFrameOrder()
{
    QFETCH(int, startIndex);
    QFETCH(QList<int>, channels);
    QFETCH(QList<int>, frames);
    writeDemoWaves(DemoFrames);
    g_globalConfig->setDemo(true);
    m_device->setSscRing(65536, 0, 0);
    // Moves the index through the base class, so the offset is not recorded as a block.
    m_device->ScriptedHardwareDevice::sscAdvanceWriteIndex(startIndex);
    m_device->setFreeSpaceAnswer(32768);
    AudioTransferThread feeder(m_sleeps->function());
    // The feeder pauses while its demo data loads. Waiting inside that pause makes the load finish
    // at a fixed point, so one pass is enough to play it.
    m_sleeps->onSleep = [&feeder](int) { waitForStartedDemoLoads(feeder); };
    AudioTransferThreadAccess::prepare(feeder);
    AudioTransferThreadAccess::runPass(feeder);

    const std::vector<int> words = m_device->writtenWords();
    QCOMPARE(int(words.size()), 32768);
    // A 16-bit wave sample is written times 64: sample 1 of channel 0 is 4001, so the word is
    // 256064.
    for (int c = 0; c < 32; ++c)
        QCOMPARE(words[size_t(c)], demoSample(channels[c], frames[c]) * 64);
}

// Demo data A keeps a twentieth of each wave (102 of 2048 samples) and loops there; B
// keeps all of it.
void TestAudioTransferThread::demoDataAPlaysUntilBIsLoaded()
{
    // Integer division: 2048 / 20 is 102.
    const int samplesOfA = 2048 / 20;
    writeDemoWaves(DemoFrames);
    g_globalConfig->setDemo(true);
    m_device->setSscRing(65536, 0, 0);
    m_device->setFreeSpaceAnswer(65536);
    AudioTransferThread feeder(m_sleeps->function());
    m_sleeps->onSleep = [&feeder](int) { waitForStartedDemoLoads(feeder); };
    AudioTransferThreadAccess::prepare(feeder);
    DemoDataThread* demoA = AudioTransferThreadAccess::demoDataA(feeder);
    DemoDataThread* demoB = AudioTransferThreadAccess::demoDataB(feeder);
    // With the demo on, prepare creates both objects but does not start them; the passes do that.
    QVERIFY(demoA && demoB);
    QVERIFY(!demoA->isStarted());

    // The first pass starts A and plays it, leaving B alone. The second starts B, and because the
    // pause hook waits for the load, it already plays B.
    AudioTransferThreadAccess::runPass(feeder);
    QVERIFY(demoA->isWavesLoaded());
    QVERIFY(!demoB->isStarted());
    AudioTransferThreadAccess::runPass(feeder);
    QVERIFY(demoB->isWavesLoaded());
    const std::vector<FeederRingDevice::Block> blocks = m_device->blocks();
    QCOMPARE(int(blocks.size()), 2);
    // 300 frames take A through its loop more than twice: at frame 102 block 0 is back at sample
    // 0, while block 1 plays sample 102. Both blocks begin at sample 1, so B starts from its own
    // beginning and does not take over A's position.
    for (int frame = 1; frame <= 300; ++frame) {
        const size_t channel0 = size_t(8 * (frame - 1));
        QCOMPARE(blocks[0].words[channel0], demoSample(0, frame % samplesOfA) * 64);
        QCOMPARE(blocks[1].words[channel0], demoSample(0, frame) * 64);
    }

    // Switching the demo off makes the next pass drop both objects and write nothing, hence still
    // two blocks.
    g_globalConfig->setDemo(false);
    AudioTransferThreadAccess::runPass(feeder);
    QCOMPARE(AudioTransferThreadAccess::demoDataA(feeder), nullptr);
    QCOMPARE(AudioTransferThreadAccess::demoDataB(feeder), nullptr);
    QCOMPARE(m_device->blockCount(), 2);

    // Switching it on again makes the pass create both anew and load A within the same pass.
    g_globalConfig->setDemo(true);
    AudioTransferThreadAccess::runPass(feeder);
    QVERIFY(AudioTransferThreadAccess::demoDataA(feeder) && AudioTransferThreadAccess::demoDataA(feeder)->isWavesLoaded());
    QVERIFY(AudioTransferThreadAccess::demoDataB(feeder));
}

// The programme runs to the end of channel 0 (12288 samples); a channel with fewer or no
// samples is silent beyond them instead of being read past its data.
void TestAudioTransferThread::badDemoChannelGivesSilence_data()
{
    // Channel 0 is not spoiled in any row, since its length sets that of the programme.
    QTest::addColumn<int>("channel");
    QTest::addColumn<DemoSpoil>("spoil");
    QTest::addColumn<int>("samples");
    QTest::newRow("shorter wave") << 3 << DemoSpoil::Shorter << 100;
    QTest::newRow("missing wave") << 5 << DemoSpoil::Missing << 0;
    QTest::newRow("not PCM") << 4 << DemoSpoil::NotPcm << 0;
    QTest::newRow("truncated header") << 2 << DemoSpoil::TruncatedHeader << 0;
}

void TestAudioTransferThread::badDemoChannelGivesSilence()
{
    QFETCH(int, channel);
    QFETCH(DemoSpoil, spoil);
    QFETCH(int, samples);
    const int programmeFrames = 12000;
    // 12000 frames and at least one more, rounded up to blocks of 512, make 24 blocks or 12288
    // samples.
    const int programmeSamples = 12288;
    writeDemoWaves(programmeFrames);
    const QString name = demoWaveName(channel);
    QList<int> fewer;
    for (int i = 0; i < samples; ++i)
        fewer << demoSample(channel, i);
    switch (spoil) {
    case DemoSpoil::Shorter:
        QVERIFY(!writeWave(name, fewer).isEmpty());
        break;
    case DemoSpoil::Missing:
        QVERIFY(QFile::remove(m_dir->path() + QStringLiteral("/") + name));
        break;
    case DemoSpoil::NotPcm:
        // Overwrites the good wave with one in floating point.
        QVERIFY(!writeWave(name, {1000, 2000, 3000}, true).isEmpty());
        break;
    case DemoSpoil::TruncatedHeader:
        // RIFF, a length and the start of the format chunk, cut off there. The size 16 is given
        // because the bytes contain zeros, at which a plain string would end.
        QVERIFY(TestSupport::writeFile(m_dir->path() + QStringLiteral("/") + name,
                                       QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16)));
        break;
    }

    g_globalConfig->setDemo(true);
    // 131072 words are 16384 frames, more than the 12288 of the programme, so a single block also
    // shows the return to the start.
    m_device->setSscRing(131072, 0, 0);
    m_device->setFreeSpaceAnswer(131072);
    AudioTransferThread feeder(m_sleeps->function());
    m_sleeps->onSleep = [&feeder](int) { waitForStartedDemoLoads(feeder); };
    AudioTransferThreadAccess::prepare(feeder);
    AudioTransferThreadAccess::runPass(feeder);
    // The second block is the one examined, because it comes from B; A keeps only a twentieth of
    // each wave.
    AudioTransferThreadAccess::runPass(feeder);
    QVERIFY(AudioTransferThreadAccess::demoDataB(feeder)->isWavesLoaded());

    const std::vector<FeederRingDevice::Block> blocks = m_device->blocks();
    QCOMPARE(int(blocks.size()), 2);
    const std::vector<int>& words = blocks[1].words;
    for (int frame = 1; frame <= int(words.size()) / 8; ++frame) {
        // Frame 12288 is sample 0 again. Samples 12000 to 12287 are the padding and expected
        // silent even in the good channel.
        const int index = frame % programmeSamples;
        const size_t first = size_t(8 * (frame - 1));
        const int good = index < programmeFrames ? demoSample(0, index) * 64 : 0;
        // For the shorter wave samples 0 to 99 are heard and the rest is 0; the other rows have no
        // samples, so the channel is silent throughout.
        const int bad = index < samples ? demoSample(channel, index) * 64 : 0;
        if (words[first] != good || words[first + size_t(demoSlotOfChannel(channel))] != bad)
            QFAIL(qPrintable(QStringLiteral("frame %1").arg(frame)));
    }
}

void TestAudioTransferThread::introPlaysOnItsWordsThenSilence_data()
{
    QTest::addColumn<bool>("blits");
    QTest::newRow("stereo, odd words") << false;
    QTest::newRow("BLITS, even words") << true;
}

void TestAudioTransferThread::introPlaysOnItsWordsThenSilence()
{
    QFETCH(bool, blits);
    // The two intros share the ring: BLITS uses the even words and stereo the odd ones, and each
    // must leave the other's words alone.
    const int parity = blits ? 0 : 1;
    const QString path = writeIntro(QStringLiteral("intro.wav"));
    // 4096 words hold 2048 samples of one intro, so its 1024 fit in one block; the second block is
    // the silence that follows.
    m_device->setSscRing(4096, 0, 0);
    fillRing(UntouchedWord);
    m_device->setFreeSpaceAnswer(4096);
    AudioTransferThread feeder(m_sleeps->function());
    blits ? feeder.setBlitsIntroPath(path) : feeder.setStereoIntroPath(path);
    {
        TestSupport::StdoutCapture output;
        // No intro is loaded yet, so the call prints the line and the request is kept for the next
        // pass.
        blits ? feeder.playBlitsIntro() : feeder.playStereoIntro();
        QCOMPARE(output.text(), QStringLiteral("m_introData = NULL!\n"));
    }
    QVERIFY(!feeder.isStereoIntroStarted() && !feeder.isBlitsIntroStarted());
    feeder.updateIntroThread();

    QCOMPARE(blits ? feeder.isBlitsIntroStarted() : feeder.isStereoIntroStarted(), true);
    QCOMPARE(blits ? feeder.isBlitsIntroFinished() : feeder.isStereoIntroFinished(), true);
    QCOMPARE(blits ? feeder.isStereoIntroStarted() : feeder.isBlitsIntroStarted(), false);
    const std::vector<FeederRingDevice::Block> blocks = m_device->blocks();
    QCOMPARE(int(blocks.size()), 2);
    for (int c = 0; c < 4096; ++c) {
        const int i = c / 2;
        // Beyond the end of the file the rest of the first block is 0, including the part after
        // the 1024 samples that were read.
        const int played = i < IntroFrames ? introSample(i) * 64 : 0;
        QCOMPARE(blocks[0].words[size_t(c)], c % 2 == parity ? played : UntouchedWord);
        // The second block covers the same ring positions again. It replaces the intro's words by
        // 0 and still leaves the other half untouched.
        QCOMPARE(blocks[1].words[size_t(c)], c % 2 == parity ? 0 : UntouchedWord);
    }
    // The playback cleared its playing flag: the next pass plays nothing.
    feeder.updateIntroThread();
    QCOMPARE(m_device->blockCount(), 2);
}

void TestAudioTransferThread::introWaitsForRingSpace_data()
{
    QTest::addColumn<bool>("blits");
    QTest::addColumn<int>("playbackWaitMs");
    // The two intros wait different times for space while they play; the silence pass waits 20 ms
    // for both.
    QTest::newRow("stereo") << false << 20;
    QTest::newRow("BLITS") << true << 33;
}

// The ring has no space before the playback and none before the silence pass.
void TestAudioTransferThread::introWaitsForRingSpace()
{
    QFETCH(bool, blits);
    QFETCH(int, playbackWaitMs);
    const QString path = writeIntro(QStringLiteral("intro.wav"));
    m_device->setSscRing(4096, 0, 0);
    m_device->setFreeSpaceAnswer(0);
    // A pause opens the ring and a block closes it again, so each of the two blocks costs exactly
    // one pause and the list shows both waiting times in order.
    m_sleeps->onSleep = [this](int) { m_device->setFreeSpaceAnswer(4096); };
    m_device->afterBlock = [this]() { m_device->setFreeSpaceAnswer(0); };
    AudioTransferThread feeder(m_sleeps->function());
    blits ? feeder.setBlitsIntroPath(path) : feeder.setStereoIntroPath(path);
    blits ? feeder.playBlitsIntro() : feeder.playStereoIntro();
    feeder.updateIntroThread();
    QCOMPARE(m_sleeps->first(), (QList<int>{playbackWaitMs, 20}));
    QCOMPARE(m_device->blockCount(), 2);
}

// Blocks of 512 words carry 256 samples: the intro's 1024 take four blocks, then the
// silence pass eight more.
void TestAudioTransferThread::stoppedIntroPlaysToItsEnd()
{
    const QString path = writeIntro(QStringLiteral("intro.wav"));
    m_device->setSscRing(4096, 0, 0);
    // A small answer cuts the playback into several blocks, so that the stop arrives in the middle
    // of it.
    m_device->setFreeSpaceAnswer(512);
    AudioTransferThread feeder(m_sleeps->function());
    // Asks for the stop after each block, the first included; a playback under way must not be cut
    // short by it.
    m_device->afterBlock = [&feeder]() { feeder.stopStereoIntro(); };
    feeder.setStereoIntroPath(path);
    feeder.playStereoIntro();
    feeder.updateIntroThread();
    QVERIFY(feeder.isStereoIntroFinished());
    QCOMPARE(m_device->blockCount(), 4 + 8);
    const std::vector<int> words = m_device->writtenWords();
    // Stereo sits on the odd words, so sample i is word 2i + 1; the 2048 words looked at are the
    // four blocks of the intro.
    for (int i = 0; i < IntroPlayedSamples; ++i)
        QCOMPARE(words[size_t(2 * i + 1)], i < IntroFrames ? introSample(i) * 64 : 0);
}

void TestAudioTransferThread::stopBeforePassPreventsPlayback()
{
    const QString path = writeIntro(QStringLiteral("intro.wav"));
    m_device->setSscRing(4096, 0, 0);
    m_device->setFreeSpaceAnswer(4096);
    AudioTransferThread feeder(m_sleeps->function());
    feeder.setStereoIntroPath(path);
    // Before the intro exists.
    feeder.playStereoIntro();
    // Takes back the request that was kept while no intro was loaded, so the pass plays nothing.
    feeder.stopStereoIntro();
    feeder.updateIntroThread();
    QVERIFY(!feeder.isStereoIntroStarted());
    QCOMPARE(m_device->blockCount(), 0);
    // Once it has played.
    feeder.playStereoIntro();
    feeder.updateIntroThread();
    QCOMPARE(m_device->blockCount(), 2);
    feeder.playStereoIntro();
    // The same for an intro that is already loaded: the request is withdrawn before a pass has
    // seen it, and the count stays at two.
    feeder.stopStereoIntro();
    feeder.updateIntroThread();
    QCOMPARE(m_device->blockCount(), 2);
}

void TestAudioTransferThread::finishedIntroPlaysAgain()
{
    const QString path = writeIntro(QStringLiteral("intro.wav"));
    m_device->setSscRing(4096, 0, 0);
    m_device->setFreeSpaceAnswer(4096);
    AudioTransferThread feeder(m_sleeps->function());
    feeder.setBlitsIntroPath(path);
    feeder.playBlitsIntro();
    feeder.updateIntroThread();
    QVERIFY(feeder.isBlitsIntroFinished());

    feeder.playBlitsIntro();
    // With the intro loaded, the play call itself marks it started and clears the finished flag,
    // without waiting for a pass.
    QVERIFY(feeder.isBlitsIntroStarted());
    QVERIFY(!feeder.isBlitsIntroFinished());
    feeder.updateIntroThread();
    QVERIFY(feeder.isBlitsIntroFinished());
    const std::vector<FeederRingDevice::Block> blocks = m_device->blocks();
    QCOMPARE(int(blocks.size()), 4);
    // Each playback gives two blocks, the intro and its silence, so block 2 opens the second one.
    // Equal words show that it starts from the first sample again.
    QCOMPARE(blocks[2].words, blocks[0].words);
    // Sample 1 sits at word 2 and is not 0, which rules out two equal blocks of silence.
    QCOMPARE(blocks[2].words[2], introSample(1) * 64);
}

// The file under a path is read when the path is set anew, not when it is set again.
void TestAudioTransferThread::samePathDoesNotReload()
{
    const QString path = writeIntro(QStringLiteral("intro.wav"));
    m_device->setSscRing(4096, 0, 0);
    m_device->setFreeSpaceAnswer(4096);
    AudioTransferThread feeder(m_sleeps->function());
    feeder.setStereoIntroPath(path);
    feeder.playStereoIntro();
    feeder.updateIntroThread();

    // Replaces the contents under the same path, so that a reload would be heard.
    QVERIFY(!writeWave(QStringLiteral("intro.wav"), {111, 222, 333}).isEmpty());
    feeder.setStereoIntroPath(path);
    QCOMPARE(feeder.getStereoIntroPath(), path);
    feeder.playStereoIntro();
    feeder.updateIntroThread();
    // Blocks 0 and 1 belong to the first playback, 2 and 3 to the second; the old samples are
    // expected here.
    QCOMPARE(m_device->blocks()[2].words[1], introSample(0) * 64);

    const QString other = writeWave(QStringLiteral("other.wav"), {444, 555});
    feeder.setStereoIntroPath(other);
    feeder.playStereoIntro();
    feeder.updateIntroThread();
    // The third playback starts at block 4. Samples 0 and 1 of the new file are at the odd words 1
    // and 3.
    QCOMPARE(m_device->blocks()[4].words[1], 444 * 64);
    QCOMPARE(m_device->blocks()[4].words[3], 555 * 64);
}

void TestAudioTransferThread::badIntroFilePlaysNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("floatingPoint");
    // A null array means that no file is written, while the empty but non-null one in the next row
    // makes a file of 0 bytes.
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("truncated header") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << false;
    QTest::newRow("not PCM") << QByteArray() << true;
}

// The feeder tries the file again on every pass.
void TestAudioTransferThread::badIntroFilePlaysNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, floatingPoint);
    QString path = m_dir->path() + QStringLiteral("/bad.wav");
    if (!bytes.isNull())
        QVERIFY(TestSupport::writeFile(path, bytes));
    if (floatingPoint)
        path = writeWave(QStringLiteral("bad.wav"), {1000, 2000}, true);
    m_device->setSscRing(4096, 0, 0);
    m_device->setFreeSpaceAnswer(4096);
    AudioTransferThread feeder(m_sleeps->function());
    feeder.setStereoIntroPath(path);
    feeder.setBlitsIntroPath(path);
    feeder.playStereoIntro();
    feeder.playBlitsIntro();
    for (int pass = 0; pass < 2; ++pass)
        feeder.updateIntroThread();
    QCOMPARE(m_device->blockCount(), 0);
    QVERIFY(!feeder.isStereoIntroStarted());
    QVERIFY(!feeder.isBlitsIntroStarted());
    // Without wave data the feeder does not even prepare the channel status.
    QCOMPARE(m_device->callCount(QStringLiteral("writeAesStatusTable()")), 0);
}

void TestAudioTransferThread::aesTestFileSamples_data()
{
    QTest::addColumn<QByteArray>("file");
    // The words of one pass through the file, which then repeat.
    QTest::addColumn<QList<int>>("words");
    // Low byte first: 34 12 is 0x1234 and 00 80 is -32768. A sample from this file is written
    // times 256, not times 64 as for the waves.
    QTest::newRow("little-endian samples") << QByteArray("\x34\x12\x00\x80", 4) << QList<int>{0x1234 << 8, -32768 * 256};
    // The stream wraps to the file's start within a sample.
    QTest::newRow("odd length") << QByteArray("\x34\x12\x00", 3) << QList<int>{0x1234 << 8, 0x3400 << 8, 0x0012 << 8};
    // The byte serves as both halves of the sample: 0xffff is -1, and times 256 that is -256.
    QTest::newRow("one byte") << QByteArray("\xff", 1) << QList<int>{-256};
}

// Two blocks of 16 words: the second is written after the stop request, which ends the
// test before a third.
void TestAudioTransferThread::aesTestFileSamples()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, words);
    QVERIFY(TestSupport::writeFile(QStringLiteral("test.aes"), file));
    m_device->setSscRing(64, 0, 0);
    // Small blocks make the three-word pattern cross a block boundary: word 16 is expected to be
    // words[1], so the file position must carry over.
    m_device->setFreeSpaceAnswer(16);
    AudioTransferThread feeder(m_sleeps->function());
    m_sleeps->onSleep = [&feeder, this](int) {
        if (m_sleeps->count() == 2)
            feeder.requestStop();
    };
    feeder.dolbyTest();

    QCOMPARE(m_device->blockCount(), 2);
    const std::vector<int> written = m_device->writtenWords();
    QCOMPARE(int(written.size()), 32);
    for (int c = 0; c < 32; ++c)
        QCOMPARE(written[size_t(c)], words[c % words.size()]);
    const QStringList calls = m_device->calls();
    // The outputs are routed once for each of the two blocks.
    QCOMPARE(calls.count(QStringLiteral("routeOutput(16,192)")), 2);
    QCOMPARE(calls.count(QStringLiteral("routeOutput(17,193)")), 2);
    // The first routing comes directly after the 49 status calls.
    QCOMPARE(calls.mid(49, 2), (QStringList{"routeOutput(16,192)", "routeOutput(17,193)"}));
}

void TestAudioTransferThread::unreadableAesTestFileEndsTest_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
}

void TestAudioTransferThread::unreadableAesTestFileEndsTest()
{
    QFETCH(bool, exists);
    if (exists)
        QVERIFY(TestSupport::writeFile(QStringLiteral("test.aes"), QByteArray()));
    m_device->setSscRing(64, 0, 0);
    m_device->setFreeSpaceAnswer(16);
    AudioTransferThread feeder(m_sleeps->function());
    TestSupport::StdoutCapture output;
    feeder.dolbyTest();
    QCOMPARE(output.text(), QStringLiteral("can't open test.aes\n"));
    QCOMPARE(m_device->blockCount(), 0);
    // The file is opened before anything is sent to the device, so a failure leaves no call
    // behind.
    QVERIFY(m_device->calls().isEmpty());
}

void TestAudioTransferThread::stopEndsRunningFeeder_data()
{
    QTest::addColumn<bool>("intro");
    QTest::addColumn<int>("ringSize");
    QTest::addColumn<int>("freeAnswer");
    // Given as the answer after each block, which lets a row have space for the intro but none for
    // the silence after it.
    QTest::addColumn<int>("freeAfterFirstBlock");
    QTest::newRow("ring full") << false << 65536 << 0 << 0;
    QTest::newRow("intro waits for space") << true << 4096 << 0 << 0;
    QTest::newRow("silence waits for space") << true << 4096 << 4096 << 0;
    // Free space is reported, but a ring without words can take none of it, so the feeder keeps
    // waiting and has to stay stoppable.
    QTest::newRow("intro on a ring of size 0") << true << 0 << 4096 << 0;
}

// At most the pauses of the pass under way follow the stop request.
void TestAudioTransferThread::stopEndsRunningFeeder()
{
    QFETCH(bool, intro);
    QFETCH(int, ringSize);
    QFETCH(int, freeAnswer);
    QFETCH(int, freeAfterFirstBlock);
    // Rows without an intro play the burst, whose passes pause for 1000 ms when the ring is full.
    g_globalConfig->getAudioLoopbackTestAttribute()->setValue(!intro);
    m_device->setSscRing(ringSize, 0, 0);
    m_device->setFreeSpaceAnswer(freeAnswer);
    m_device->setKeepBlocks(false);
    m_device->afterBlock = [this, freeAfterFirstBlock]() { m_device->setFreeSpaceAnswer(freeAfterFirstBlock); };
    AudioTransferThread feeder(m_sleeps->function());
    if (intro) {
        feeder.setStereoIntroPath(writeIntro(QStringLiteral("intro.wav")));
        feeder.playStereoIntro();
    }
    feeder.start();
    // Twenty pauses show that the feeder has settled in the wait the row is about before the stop
    // is requested.
    QTRY_VERIFY_WITH_TIMEOUT(m_sleeps->count() >= 20, 10000);
    feeder.requestStop();
    // Read after the request, so that pauses made before it do not count against the limit below.
    const int pausesAtStop = m_sleeps->count();
    QTRY_VERIFY_WITH_TIMEOUT(feeder.isFinished(), 10000);
    feeder.join();
    QVERIFY(m_sleeps->count() - pausesAtStop <= 3);
    const int waitMs = intro ? 20 : 1000;
    // Confirms that the feeder was in the expected wait: 20 ms for the intro rows and 1000 ms for
    // the burst.
    QVERIFY(m_sleeps->first().count(waitMs) >= 5);
}

void TestAudioTransferThread::threadContainerStopsFeeder()
{
    g_globalConfig->getAudioLoopbackTestAttribute()->setValue(true);
    m_device->setSscRing(65536, 0, 0);
    m_device->setFreeSpaceAnswer(0);
    // On the heap, because deleting the container is expected to delete the feeder too.
    auto* feeder = new AudioTransferThread(m_sleeps->function());
    bool destroyed = false;
    connect(feeder, &QObject::destroyed, this, [&destroyed]() { destroyed = true; });
    feeder->start();
    g_audioTransferThread = feeder;
    auto* container = new tagThreadContainer;
    // The container has to stop a feeder that is really running, so the first pause is awaited.
    QTRY_VERIFY_WITH_TIMEOUT(m_sleeps->count() > 0, 10000);
    delete container;
    QVERIFY(destroyed);
    // The global pointer must be cleared as well, or it would point to the deleted feeder.
    QCOMPARE(g_audioTransferThread, nullptr);
}

// The line-up code's calls from the test thread while the feeder plays the intros.
void TestAudioTransferThread::pathsAndFlagsFromAnotherThread()
{
    const QString first = writeIntro(QStringLiteral("first.wav"));
    const QString second = writeWave(QStringLiteral("second.wav"), {1, 2, 3});
    m_device->setSscRing(4096, 0, 0);
    m_device->setFreeSpaceAnswer(4096);
    m_device->setKeepBlocks(false);
    AudioTransferThread feeder(m_sleeps->function());
    // Keeps the line that a play call prints while no intro is loaded out of the test's output.
    TestSupport::StdoutCapture output;
    feeder.start();
    for (int round = 0; round < 300; ++round) {
        // Alternates the files, so each round sets a path that differs from the last one and the
        // feeder has to load again.
        const QString path = round % 2 ? first : second;
        feeder.setStereoIntroPath(path);
        feeder.setBlitsIntroPath(path);
        feeder.playStereoIntro();
        feeder.playBlitsIntro();
        (void)feeder.isStereoIntroStarted();
        (void)feeder.isBlitsIntroStarted();
        (void)feeder.isStereoIntroFinished();
        (void)feeder.isBlitsIntroFinished();
        // The getter answers with the path just set, whether or not the feeder has loaded it yet.
        // The flags above are read just for the access, as their values depend on timing.
        QCOMPARE(feeder.getStereoIntroPath(), path);
        QCOMPARE(feeder.getBlitsIntroPath(), path);
        if (round % 3 == 0) {
            feeder.stopStereoIntro();
            feeder.stopBlitsIntro();
        }
        std::this_thread::yield();
    }
    // A last request with no stop after it, so at least one playback is sure to come before the
    // feeder is ended.
    feeder.playStereoIntro();
    QTRY_VERIFY_WITH_TIMEOUT(m_device->blockCount() > 0, 10000);
    feeder.requestStop();
    feeder.join();
}

// The demo data load in threads of their own while the feeder plays and chooses them.
void TestAudioTransferThread::demoLoadsWhileFeederRuns()
{
    writeDemoWaves(DemoFrames);
    g_globalConfig->setDemo(true);
    m_device->setSscRing(65536, 0, 0);
    m_device->setFreeSpaceAnswer(32768);
    m_device->setKeepBlocks(false);
    AudioTransferThread feeder(m_sleeps->function());
    // Written on the feeder's thread in the pause hook and read on the test thread.
    std::atomic<bool> playingB{false};
    m_sleeps->onSleep = [&feeder, &playingB](int) {
        // Looked up during a pause, on the same thread that creates and drops the demo data in its
        // passes, so the pointer cannot go stale meanwhile.
        const DemoDataThread* demoB = AudioTransferThreadAccess::demoDataB(feeder);
        if (demoB && demoB->isWavesLoaded())
            playingB = true;
    };
    feeder.start();
    QTRY_VERIFY_WITH_TIMEOUT(playingB, 30000);
    // Another block after B has loaded shows that the feeder keeps playing once the choice has
    // moved on to it.
    const int blocks = m_device->blockCount();
    QTRY_VERIFY_WITH_TIMEOUT(m_device->blockCount() > blocks, 10000);
    feeder.requestStop();
    feeder.join();
}

QUILLON_TEST(TestAudioTransferThread)
#include "tst_audiotransferthread.moc"
