#include "audiotransferthread.h"

#include "application/debug.h"
#include "application/demodatathread.h"
#include "application/introdatathread.h"
#include "config/globalconfig.h"
#include "hardware/cyclone.h"
#include "hardware/hardwaresimulated.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

AudioTransferThread* g_audioTransferThread = nullptr;

namespace {

constexpr int DemoDivisorA = 20;
constexpr int DemoDivisorB = 1;
// A pass writes only when more words than this are free, so the ring fills in large blocks.
constexpr int MinimumPassWords = 20000;
constexpr int WordsPerBlockStep = 16;
constexpr int IdleSleepMs = 1;
constexpr int RingFullSleepMs = 1000;
constexpr int StereoSpaceWaitMs = 20;
constexpr int BlitsSpaceWaitMs = 33;
constexpr int SilenceSpaceWaitMs = 20;
constexpr int AesStatusBytes = 48;
constexpr int AesStatusFirstChannel = 0;
constexpr int AesStatusSecondChannel = 24;
constexpr int AesStatusByte0 = 4;
// 16-bit samples become ring words by a shift left of 6 bits (8 for the AES test file),
// done as a product: shifting a negative sample left is undefined.
constexpr int SampleWordScale = 1 << 6;
constexpr int AesTestSampleScale = 1 << 8;
constexpr int AesTestOutputs[][2] = {{16, 192}, {17, 193}};

void startLoading(DemoDataThread& demo)
{
    TRACE_FUNCTION();
    demo.start(QThread::InheritPriority);
    demo.setStarted(true);
}

void releaseIfLoaded(DemoDataThread*& demo)
{
    TRACE_FUNCTION();
    if (!demo || !demo->isWavesLoaded())
        return;
    delete demo;
    demo = nullptr;
}

} // namespace

int AudioTransferThread::writeStart(const WriteRing& ring)
{
    TRACE_FUNCTION();
    if (ring.size <= 0)
        return 0;
    const int position = sscGetWriteIndexStart() % ring.size;
    return position < 0 ? position + ring.size : position;
}

template <typename WordFunction>
void AudioTransferThread::writeBlock(const WriteRing& ring, int count, WordFunction word)
{
    TRACE_FUNCTION();
    if (count <= 0 || !ring.words)
        return;
    int position = writeStart(ring);
    for (int c = 0; c < count; ++c) {
        word(c, ring.words[position]);
        if (++position == ring.size)
            position = 0;
    }
    sscAdvanceWriteIndex(count);
}

AudioTransferThread::IntroSlot::IntroSlot(int wordParity, int spaceWaitMs)
    : wordParity(wordParity)
    , spaceWaitMs(spaceWaitMs)
{
    TRACE_FUNCTION();
}

AudioTransferThread::AudioTransferThread(Sleep sleep)
    : m_sleep(sleep ? std::move(sleep) : Sleep([](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }))
    , m_blitsIntro(0, BlitsSpaceWaitMs)
    , m_stereoIntro(1, StereoSpaceWaitMs)
{
    TRACE_FUNCTION();
    if (g_globalConfig->isDemo()) {
        m_demoDataA = new DemoDataThread(DemoDivisorA);
        m_demoDataB = new DemoDataThread(DemoDivisorB);
    }
}

AudioTransferThread::~AudioTransferThread()
{
    TRACE_FUNCTION();
    // A running QThread must not be destroyed.
    requestStop();
    join();
    delete m_demoDataA;
    delete m_demoDataB;
    delete m_blitsIntro.data.load();
    delete m_stereoIntro.data.load();
}

void AudioTransferThread::join()
{
    TRACE_FUNCTION();
    m_endMark.join(*this);
}

void AudioTransferThread::run()
{
    TRACE_FUNCTION();
    prepareFeed();
    while (!m_stopRequested)
        feedPass();
    m_endMark.markEnded();
}

void AudioTransferThread::prepareFeed()
{
    TRACE_FUNCTION();
    const int samplerate = g_cyclone ? g_cyclone->getReferenceSamplerate() : 0;
    m_burst = BurstToneGenerator(samplerate, g_globalConfig->getBurstAmplitude());
    writeAesStatus();
    m_ring = takeWriteRing();
}

void AudioTransferThread::feedPass()
{
    TRACE_FUNCTION();
    const bool demoMode = g_globalConfig->isDemo();
    if (!demoMode) {
        updateIntroThread();
        m_sleep(IdleSleepMs);
        releaseLoadedDemoData();
        if (!g_globalConfig->isAudioLoopbackTest()) {
            m_sleep(IdleSleepMs);
            return;
        }
    }
    if (demoMode)
        startDemoData();
    m_sleep(IdleSleepMs);
    const int count = freeWords(m_ring);
    if (count <= MinimumPassWords) {
        m_sleep(RingFullSleepMs);
        return;
    }
    if (DemoDataThread* demo = demoSource(demoMode))
        writeDemoWords(*demo, count);
    else
        writeToneWords(count);
}

// Demo data A loads a short excerpt quickly and plays until B, the whole programme, is there.
void AudioTransferThread::startDemoData()
{
    TRACE_FUNCTION();
    if (!m_demoDataA)
        m_demoDataA = new DemoDataThread(DemoDivisorA);
    if (!m_demoDataB)
        m_demoDataB = new DemoDataThread(DemoDivisorB);
    // A's state is read once, so B starts on the pass after the one that found A loaded,
    // never in the pass that started A, however fast A's loader ends.
    const bool aLoaded = m_demoDataA->isWavesLoaded();
    if (!aLoaded && !m_demoDataA->isStarted())
        startLoading(*m_demoDataA);
    if (aLoaded && !m_demoDataB->isWavesLoaded() && !m_demoDataB->isStarted())
        startLoading(*m_demoDataB);
}

// Demo data still loading stays until a later pass finds it loaded.
void AudioTransferThread::releaseLoadedDemoData()
{
    TRACE_FUNCTION();
    releaseIfLoaded(m_demoDataA);
    releaseIfLoaded(m_demoDataB);
}

DemoDataThread* AudioTransferThread::demoSource(bool demoMode) const
{
    TRACE_FUNCTION();
    if (demoMode && m_demoDataB && m_demoDataB->isWavesLoaded())
        return m_demoDataB;
    if (m_demoDataA && m_demoDataA->isWavesLoaded())
        return m_demoDataA;
    return nullptr;
}

// The eight time slots of a frame carry the channels 0, 2, 4, 6, 1, 3, 5, 7; the demo has
// six, so slots 6 and 7 repeat channels 0 and 1.
void AudioTransferThread::writeDemoWords(DemoDataThread& demo, int count)
{
    TRACE_FUNCTION();
    long long channelCounter = writeStart(m_ring);
    writeBlock(m_ring, count, [&](int, int& word) {
        const int slot = int((channelCounter % 4) * 2 + (channelCounter % 8) / 4);
        ++channelCounter;
        if (slot == 0)
            demo.nextSample();
        word = demo.getData(slot % DemoDataThread::ChannelCount) * SampleWordScale;
    });
}

void AudioTransferThread::writeToneWords(int count)
{
    TRACE_FUNCTION();
    writeBlock(m_ring, count, [this](int c, int& word) { word = m_burst.nextWord(c % 2 == 1); });
}

void AudioTransferThread::updateIntroThread()
{
    TRACE_FUNCTION();
    updateBlitsIntroThread();
    updateStereoIntroThread();
}

void AudioTransferThread::updateBlitsIntroThread()
{
    TRACE_FUNCTION();
    updateIntro(m_blitsIntro);
}

void AudioTransferThread::updateStereoIntroThread()
{
    TRACE_FUNCTION();
    updateIntro(m_stereoIntro);
}

// Plays the intro to its end, then silences its words over a whole ring. A stop request
// ends the waits for ring space, which on a ring that never frees space would not end.
void AudioTransferThread::updateIntro(IntroSlot& slot)
{
    TRACE_FUNCTION();
    QString path;
    bool pathChanged = false;
    {
        const std::lock_guard<std::mutex> locker(m_pathMutex);
        path = slot.path;
        pathChanged = slot.pathChanged;
    }
    if (path.isEmpty() || !slot.playing)
        return;
    IntroDataThread* intro = introData(slot, path, pathChanged);
    if (!intro->isIntroLoaded())
        return;
    if (!intro->isStarted())
        intro->startIntro();
    writeAesStatus();
    const WriteRing ring = takeWriteRing();
    if (!playIntroData(*intro, slot, ring))
        return;
    slot.playing = false;
    writeIntroSilence(slot, ring);
}

// The slot's intro, created when missing and loaded when its path changed or an earlier
// load failed.
IntroDataThread* AudioTransferThread::introData(IntroSlot& slot, const QString& path, bool pathChanged)
{
    TRACE_FUNCTION();
    IntroDataThread* intro = slot.data;
    if (!intro) {
        intro = new IntroDataThread;
        slot.data = intro;
    }
    if (!pathChanged && intro->isIntroLoaded())
        return intro;
    intro->loadIntro(path);
    // A path set meanwhile keeps its mark for the next pass.
    const std::lock_guard<std::mutex> locker(m_pathMutex);
    if (slot.path == path)
        slot.pathChanged = false;
    return intro;
}

// False when a stop request ended the playback.
bool AudioTransferThread::playIntroData(IntroDataThread& intro, const IntroSlot& slot, const WriteRing& ring)
{
    TRACE_FUNCTION();
    while (!intro.isFinished()) {
        if (m_stopRequested)
            return false;
        const int count = freeWords(ring);
        if (count == 0) {
            m_sleep(slot.spaceWaitMs);
            continue;
        }
        writeBlock(ring, count, [&](int c, int& word) {
            if (c % 2 != slot.wordParity)
                return;
            word = intro.getData() * SampleWordScale;
            intro.nextSample();
        });
    }
    return true;
}

void AudioTransferThread::writeIntroSilence(const IntroSlot& slot, const WriteRing& ring)
{
    TRACE_FUNCTION();
    int passed = 0;
    while (passed < ring.size && !m_stopRequested) {
        const int count = freeWords(ring);
        if (count == 0) {
            m_sleep(SilenceSpaceWaitMs);
            continue;
        }
        writeBlock(ring, count, [&](int c, int& word) {
            if (c % 2 == slot.wordParity)
                word = 0;
        });
        passed += count;
    }
}

void AudioTransferThread::playStereoIntro()
{
    TRACE_FUNCTION();
    playIntro(m_stereoIntro);
}

void AudioTransferThread::playBlitsIntro()
{
    TRACE_FUNCTION();
    playIntro(m_blitsIntro);
}

// Without an intro object the feeder creates and starts one on its next pass.
void AudioTransferThread::playIntro(IntroSlot& slot)
{
    TRACE_FUNCTION();
    slot.playing = true;
    if (IntroDataThread* intro = slot.data)
        intro->startIntro();
    else
        printf("m_introData = NULL!\n");
}

void AudioTransferThread::stopStereoIntro()
{
    TRACE_FUNCTION();
    m_stereoIntro.playing = false;
}

void AudioTransferThread::stopBlitsIntro()
{
    TRACE_FUNCTION();
    m_blitsIntro.playing = false;
}

bool AudioTransferThread::isStereoIntroStarted() const
{
    TRACE_FUNCTION();
    const IntroDataThread* intro = m_stereoIntro.data;
    return intro && intro->isStarted();
}

bool AudioTransferThread::isBlitsIntroStarted() const
{
    TRACE_FUNCTION();
    const IntroDataThread* intro = m_blitsIntro.data;
    return intro && intro->isStarted();
}

bool AudioTransferThread::isStereoIntroFinished() const
{
    TRACE_FUNCTION();
    const IntroDataThread* intro = m_stereoIntro.data;
    return intro && intro->isFinished();
}

bool AudioTransferThread::isBlitsIntroFinished() const
{
    TRACE_FUNCTION();
    const IntroDataThread* intro = m_blitsIntro.data;
    return intro && intro->isFinished();
}

void AudioTransferThread::setStereoIntroPath(const QString& path)
{
    TRACE_FUNCTION();
    setIntroPath(m_stereoIntro, path);
}

void AudioTransferThread::setBlitsIntroPath(const QString& path)
{
    TRACE_FUNCTION();
    setIntroPath(m_blitsIntro, path);
}

QString AudioTransferThread::getStereoIntroPath() const
{
    TRACE_FUNCTION();
    return introPath(m_stereoIntro);
}

QString AudioTransferThread::getBlitsIntroPath() const
{
    TRACE_FUNCTION();
    return introPath(m_blitsIntro);
}

void AudioTransferThread::setIntroPath(IntroSlot& slot, const QString& path)
{
    TRACE_FUNCTION();
    const std::lock_guard<std::mutex> locker(m_pathMutex);
    if (slot.path == path)
        return;
    slot.path = path;
    slot.pathChanged = true;
}

QString AudioTransferThread::introPath(const IntroSlot& slot) const
{
    TRACE_FUNCTION();
    const std::lock_guard<std::mutex> locker(m_pathMutex);
    return slot.path;
}

// An empty file has nothing to play and is treated like a missing one. The test has no
// end of its own: it runs until a stop request.
void AudioTransferThread::dolbyTest()
{
    TRACE_FUNCTION();
    QFile file(QStringLiteral("test.aes"));
    const QByteArray stream = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (stream.isEmpty()) {
        printf("can't open test.aes\n");
        return;
    }
    writeAesStatus();
    const WriteRing ring = takeWriteRing();
    qsizetype position = 0;
    const auto nextByte = [&]() {
        const unsigned value = static_cast<unsigned char>(stream[position]);
        position = (position + 1) % stream.size();
        return value;
    };
    while (!m_stopRequested) {
        if (g_cyclone) {
            for (const auto& route : AesTestOutputs)
                g_cyclone->routeOutput(route[0], route[1]);
            g_cyclone->writeRoutingTable();
        }
        m_sleep(IdleSleepMs);
        const int count = freeWords(ring);
        if (count == 0)
            continue;
        writeBlock(ring, count, [&](int, int& word) {
            const unsigned low = nextByte();
            const unsigned high = nextByte();
            word = static_cast<short>(low | (high << 8)) * AesTestSampleScale;
        });
    }
}

// First channel: byte 0 is 4, bytes 1-23 are 0; second channel: byte 24 is 4, bytes 25-47 are 0.
void AudioTransferThread::writeAesStatus()
{
    TRACE_FUNCTION();
    if (!g_cyclone)
        return;
    for (int index = 0; index < AesStatusBytes; ++index) {
        const bool firstByte = index == AesStatusFirstChannel || index == AesStatusSecondChannel;
        g_cyclone->setAesStatus(index, firstByte ? AesStatusByte0 : 0);
    }
    g_cyclone->writeAesStatusTable();
}

AudioTransferThread::WriteRing AudioTransferThread::takeWriteRing()
{
    TRACE_FUNCTION();
    WriteRing ring;
    ring.words = sscGetWriteBuffer();
    ring.size = ring.words ? std::max(sscGetBufferSize(), 0) : 0;
    return ring;
}

int AudioTransferThread::freeWords(const WriteRing& ring)
{
    TRACE_FUNCTION();
    const int reported = sscUpdateWriteInfo();
    const int count = std::clamp(reported, 0, ring.size);
    return count - count % WordsPerBlockStep;
}
