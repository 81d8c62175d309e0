/*
 * Turns the words of a line-up DSP program into a map from sequence positions to input channels,
 * plus delay, level and polarity per channel. updateBlits() drives it: at most one state handler
 * runs per call, then the channel results are refreshed. A burst passes through InitialWait,
 * TestSignal and WaitForSignalEnd before onTimeslotEnd() places it by its frequency and its
 * predecessor; a 2 kHz section leads to evaluateSequence() instead. Handlers share m_stateStart,
 * counted in samples of the program's clock.
 */
#include "instrument/blitsinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/blitsdsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/fpgasamplerate.h"
#include "hardware/hardware.h"
#include "instrumentview/blitsview.h"
#include "menu/blitsmenu.h"
#include "utility/saturatedint.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cstdio>

// The order matches BlitsPosition and the index of m_detectedChannels, so the three must change
// together.
const QString BlitsInstrument::channelNames[BlitsInstrument::Channels] = {
    QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("C"),
    QStringLiteral("LFE"), QStringLiteral("LS"), QStringLiteral("RS"),
};

namespace {

const EnumItemRow<BlitsMode> BlitsModeRows[] = {
    {BlitsRepeat, "BlitsRepeat", QT_TRANSLATE_NOOP("SettingsBlitsMode", "on")},
    {StereoEbuRepeat, "StereoEbuRepeat", QT_TRANSLATE_NOOP("SettingsBlitsMode", "3304")},
    {GlitsRepeat, "GlitsRepeat", QT_TRANSLATE_NOOP("SettingsBlitsMode", "GLITS")},
    {Off, "Off", QT_TRANSLATE_NOOP("SettingsBlitsMode", "off")},
};

constexpr int BlitsCellsPerSide = 2;
// Ident bins are 0 to 3; 1000 and 2000 Hz identify no position.
constexpr int BlitsIdentBins = 4;
constexpr int BlitsLrBin = 2;
// Used twice: as the time a burst must last before its frequency is read, and as the gap after
// which the next burst no longer counts as its neighbour.
constexpr int BlitsGapMs = 300;
constexpr int BlitsTwoKhzMs = 200;
constexpr int BlitsBurstLimitMs = 1000;

// Sequence positions.
enum BlitsPosition { PositionL, PositionR, PositionC, PositionLfe, PositionLs, PositionRs };

int blitsCellPixels(const int* cells)
{
    return cells ? cells[0] * BlitsCellsPerSide : 0;
}

// samples x scale / rate, truncated toward zero without an overflow on the way.
int blitsScaledSamples(int64_t samples, int scale, int rate)
{
    if (rate <= 0)
        return 0;
    // Splitting into whole seconds and a rest keeps the products small: 72000 samples at 48000 Hz
    // with scale 1000 give whole 1 and rest 24000, so 1000 + 500 = 1500.
    const int64_t whole = samples / rate;
    const int64_t rest = samples % rate;
    if (whole > INT_MAX / scale)
        return INT_MAX;
    if (whole < INT_MIN / scale)
        return INT_MIN;
    return saturatedToInt(whole * scale + rest * scale / rate);
}

} // namespace

BlitsInstrument::BlitsInstrument(AudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
    appendEnumItems(m_blitsModes, BlitsModeRows, QStringLiteral("BlitsMode"));
    m_blitsIntro.init(this, QStringLiteral("selectBlitsIntro"), QT_TRANSLATE_NOOP("Settings", "Intro File"), QString());
    m_stereoIntro.init(this, QStringLiteral("selectStereoIntro"), QT_TRANSLATE_NOOP("Settings", "Intro File"),
                       QString());
    m_blitsIntroEnabled.init(this, QStringLiteral("enableBlitsIntro"), QT_TRANSLATE_NOOP("Settings", "Intro"), false);
    m_stereoIntroEnabled.init(this, QStringLiteral("enableStereoIntro"), QT_TRANSLATE_NOOP("Settings", "Intro"), false);
    m_blitsMode.init(this, QStringLiteral("selectBlitsMode"), QT_TRANSLATE_NOOP("Settings", "Mode"), m_blitsModes, Off);
    m_stereoMode.init(this, QStringLiteral("selectStereoMode"), QT_TRANSLATE_NOOP("Settings", "Mode"), m_blitsModes,
                      Off);
    m_analyzerEnabled.init(this, QStringLiteral("enableBlitsStatusAnalyzer"), QT_TRANSLATE_NOOP("Settings", "Mode"),
                           false);
    m_blitsOffset.init(this, QStringLiteral("selectBlitsOffset"), QT_TRANSLATE_NOOP("Settings", "Level Offset"), 0, -12,
                       12, 0, QStringLiteral("dB"));
    m_stereoOffset.init(this, QStringLiteral("selectStereoOffset"), QT_TRANSLATE_NOOP("Settings", "Level Offset"), 0,
                        -12, 12, 0, QStringLiteral("dB"));
    m_overviewEnabled.init(this, QStringLiteral("enableOverviewAnalysis"),
                           QT_TRANSLATE_NOOP("Settings", "Signal Quality"), true);
    m_detailedEnabled.init(this, QStringLiteral("enableDetailedAnalysis"), QT_TRANSLATE_NOOP("Settings", "Report"),
                           true);
    m_levelTolerance.init(this, QStringLiteral("selectLevelTolerance"), QT_TRANSLATE_NOOP("Settings", "Level Limit"),
                          0.5f, 0.0f, 2.0f, 0.5f, QStringLiteral("dB"));
    m_levelTolerance.setFormatString("+/- %1.1f");
    m_delayTolerance.init(this, QStringLiteral("selectDelayTolerance"), QT_TRANSLATE_NOOP("Settings", "Delay Limit"),
                          0.0f, 0.0f, 10.0f, 0.0f, QStringLiteral("ms"));
    m_delayTolerance.setFormatString("%1.3f");

    m_samplerate = fpgaSamplerate();
    m_lastIdleTime = 0;
    reset();
}

BlitsInstrument::~BlitsInstrument()
{
    TRACE_FUNCTION();
    printf("~BlitsInstruments\n");
}

bool BlitsInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    Q_UNUSED(group);
    Q_UNUSED(type);
    return true;
}

QString BlitsInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "BLITS");
}

QSize BlitsInstrument::cellMinimum()
{
    return QSize(blitsCellPixels(g_rasterPixelWidth), blitsCellPixels(g_rasterPixelHeight));
}

int BlitsInstrument::getMinPixelWidth()
{
    return std::max(cellMinimum().width(), BlitsView::leastSize(this).width());
}

int BlitsInstrument::getMinPixelHeight()
{
    return std::max(cellMinimum().height(), BlitsView::leastSize(this).height());
}

InstrumentView* BlitsInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new BlitsView(x, y, width, height, this);
}

MenuScreen* BlitsInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new BlitsMenu(this);
}

QString BlitsInstrument::className()
{
    return QStringLiteral("BlitsInstrument");
}

// The configuration that starts here deleted the program of the last one.
void BlitsInstrument::setupDsp()
{
    TRACE_FUNCTION();
    m_blitsDsp = nullptr;
    g_dspController.setupBlits(this);
}

// -1 stands for none because 0 is a valid channel and a valid delay. m_stateStart is left alone,
// as WaitForOff sets it anew on silence.
void BlitsInstrument::reset()
{
    m_state = WaitForOff;
    m_previousChannel = -1;
    m_previousIdentFrequencyIndex = -1;
    for (int i = 0; i < Channels; ++i) {
        m_ignoreFlags[i] = 0;
        m_levels[i] = 0;
        m_phases[i] = -1;
        m_detectedChannels[i] = -1;
    }
    m_status = 0;
    m_pendingChannel = -1;
    m_newSequence = false;
}

void BlitsInstrument::updateBlits()
{
    if (!m_blitsDsp)
        return;
    // Raised only by evaluateSequence(), so a reader has to look at the flag before the next
    // update.
    m_newSequence = false;
    if (m_samplerate > 0)
        advance();
    readChannels();
    m_status = rxWord(RxStatus);
}

void BlitsInstrument::advance()
{
    const int64_t now = clock();
    // A clock that has run backwards makes the stored times useless, so the machine starts over.
    // The check works in truncated milliseconds: at 48000 Hz a step back of 47 samples still gives
    // 0 and passes. m_lastIdleTime is renewed only in silence, so a busy channel can hold the
    // machine in WaitForOff.
    if (elapsedMs(m_stateStart) < 0 || elapsedMs(m_lastIdleTime) < 0)
        m_state = WaitForOff;
    if (getActiveChannelIndex() == -1)
        m_lastIdleTime = now;
    switch (m_state) {
    case WaitForOff:
        processWaitForOff();
        break;
    case InitialWait:
        processInitialWait();
        break;
    case TestSignal:
        processTestSignal();
        break;
    case WaitForSignalEnd:
        processWaitForSignalEnd();
        break;
    case TwoKhzDetected:
        process2khzDetected();
        break;
    default:
        printf("THIS SHOULD NEVER HAPPEN! SOMETHING IS WRONG!\n");
        break;
    }
}

void BlitsInstrument::readChannels()
{
    for (int ch = 0; ch < Channels; ++ch) {
        m_inputChannelLabels[ch] = getUserChannelLabel(ch);
        m_levels[ch] = rxWord(RxLevel + ch);
        m_polarities[ch] = rxWord(RxPolarity + ch) != 0;
    }
}

int BlitsInstrument::rxWord(int index)
{
    return m_blitsDsp ? m_blitsDsp->getData(BlitsRxData, index) : 0;
}

int64_t BlitsInstrument::clock()
{
    return getLongLongInt(m_blitsDsp, BlitsRxData, RxClock);
}

int64_t BlitsInstrument::elapsedMs(int64_t since)
{
    return samples2ms(saturatedSubtraction(clock(), since));
}

int BlitsInstrument::getGoertzelLevel(int channel, int bin)
{
    // The six bins of a channel lie together: channel 2, bin 5 is word 0 + 2 * 6 + 5 = 17.
    return rxWord(RxGoertzel + channel * Bins + bin);
}

int64_t BlitsInstrument::getLongLongInt(BlitsDsp* dsp, int command, int index)
{
    if (!dsp)
        return 0;
    // The cast keeps bit 31 of the low word from acting as a sign; only the high word carries one.
    // High -1 with low 0xFFFFFFFF gives -4294967296 + 4294967295 = -1.
    const uint32_t low = uint32_t(dsp->getData(command, index));
    const int64_t high = dsp->getData(command, index + 1);
    return high * (int64_t(1) << 32) + int64_t(low);
}

int BlitsInstrument::samples2ms(int64_t samples) const
{
    return blitsScaledSamples(samples, 1000, m_samplerate);
}

int BlitsInstrument::samples2us(int64_t samples) const
{
    return blitsScaledSamples(samples, 1000000, m_samplerate);
}

// Channels with an ignore flag are passed over, so a lasting foreign signal hides neither silence
// nor a single burst. The separate -2 matters because several active channels are not silence.
int BlitsInstrument::getActiveChannelIndex()
{
    int active = -1;
    for (int ch = 0; ch < Channels; ++ch) {
        if (m_ignoreFlags[ch] != 0 || rxWord(RxLevel + ch) <= SignalThreshold)
            continue;
        if (active >= 0)
            return -2;
        active = ch;
    }
    return active;
}

int BlitsInstrument::getChannelIdentificationFrequencyIndex(int channel)
{
    if (getActiveChannelIndex() == -1 || channel < 0 || channel >= Channels)
        return -1;
    int found = -1;
    for (int bin = 0; bin < BlitsIdentBins; ++bin) {
        if (getGoertzelLevel(channel, bin) <= SignalThreshold)
            continue;
        if (found >= 0)
            return -1;
        found = bin;
    }
    return found;
}

int BlitsInstrument::getChannelIdentificationIndex()
{
    const int active = getActiveChannelIndex();
    if (active == -1)
        return -1;
    // Stored for onTimeslotEnd(), which needs them after the burst has ended, when the words no
    // longer show it.
    m_currentChannel = active;
    m_currentIdentFrequencyIndex = getChannelIdentificationFrequencyIndex(active);
    return m_currentIdentFrequencyIndex != -1 ? 1 : 0;
}

bool BlitsInstrument::isAny2khz()
{
    for (int ch = 0; ch < Channels; ++ch) {
        if (getGoertzelLevel(ch, TwoKhzBin) > SignalThreshold)
            return true;
    }
    return false;
}

void BlitsInstrument::updateIgnoreFlag(int channel)
{
    m_ignoreFlags[channel] = 0;
    const int level = m_levels[channel];
    // The first test keeps the difference positive. A level of 500000 leaves 368928: a 2 kHz word
    // of 100000 sets the flag, one of 400000 leaves it clear.
    if (level > SignalThreshold && level - SignalThreshold > getGoertzelLevel(channel, TwoKhzBin)) {
        m_ignoreFlags[channel] = 1;
        m_phases[channel] = -1;
    }
}

void BlitsInstrument::updateIgnoreFlags()
{
    for (int ch = 0; ch < Channels; ++ch)
        updateIgnoreFlag(ch);
}

void BlitsInstrument::processWaitForOff()
{
    const int64_t now = clock();
    uint8_t next = WaitForOff;
    if (getActiveChannelIndex() == -1) {
        m_stateStart = now;
        next = InitialWait;
    }
    // Flags change after the silence test, so they take effect from the next update on. They let
    // the machine leave this state although a channel never falls silent.
    if (isAny2khz())
        updateIgnoreFlags();
    m_state = next;
}

void BlitsInstrument::processInitialWait()
{
    const int64_t now = clock();
    const int64_t t = elapsedMs(m_stateStart);
    uint8_t next = InitialWait;
    if (isAny2khz()) {
        m_stateStart = now;
        next = TwoKhzDetected;
    }
    m_currentChannel = getActiveChannelIndex();
    // Comes after the 2 kHz test and overrides it: a tone on exactly one channel is first handled
    // as a burst.
    if (m_currentChannel >= 0) {
        m_stateStart = now;
        next = TestSignal;
    } else if (t >= BlitsGapMs) {
        // After a long gap the last burst has no neighbour. If it was 880 Hz its channel becomes
        // pending, to be taken as L when C follows. On the next update m_previousChannel is
        // already -1, so clearing the bin first keeps the pending channel from being overwritten
        // with -1.
        if (m_previousChannel == -1)
            m_previousIdentFrequencyIndex = -1;
        if (m_previousIdentFrequencyIndex == BlitsLrBin)
            m_pendingChannel = m_previousChannel;
        m_previousChannel = -1;
    }
    m_state = next;
}

void BlitsInstrument::processTestSignal()
{
    const int64_t t = elapsedMs(m_stateStart);
    uint8_t next = TestSignal;
    // Silence or a second active channel also counts as a change and drops the burst.
    if (getActiveChannelIndex() != m_currentChannel)
        next = WaitForOff;
    else if (t >= BlitsGapMs)
        next = getChannelIdentificationIndex() == 1 ? WaitForSignalEnd : WaitForOff;
    m_state = next;
}

void BlitsInstrument::processWaitForSignalEnd()
{
    const int64_t t = elapsedMs(m_stateStart);
    uint8_t next = WaitForSignalEnd;
    // Silence is tested before the limit, so a burst that has ended is recorded even if this
    // update comes late. The limit counts from the start of the burst, as TestSignal does not move
    // m_stateStart.
    if (getActiveChannelIndex() == -1) {
        next = WaitForOff;
        onTimeslotEnd();
    } else if (t >= BlitsBurstLimitMs) {
        next = WaitForOff;
    }
    m_state = next;
}

void BlitsInstrument::process2khzDetected()
{
    const int64_t t = elapsedMs(m_stateStart);
    uint8_t next = TwoKhzDetected;
    // Whether or not the tone is still there, the machine moves on to WaitForOff, which needs an
    // update without an active channel before it goes further.
    if (t > BlitsTwoKhzMs) {
        next = WaitForOff;
        if (isAny2khz())
            evaluateSequence();
    }
    m_state = next;
}

// L and R share one frequency, LS and RS another, so the previous burst decides. Channel 3 at bin
// 0, then 4 and 5 at bin 1 give LFE = 3, LS = 4 and RS = 5. A position that no burst matches keeps
// its channel until reset().
void BlitsInstrument::onTimeslotEnd()
{
    const int c = m_currentChannel;
    const int f = m_currentIdentFrequencyIndex;
    const int p = m_previousChannel;
    int& pf = m_previousIdentFrequencyIndex;
    int* d = m_detectedChannels;
    // Ensures that p is a real channel wherever pf is not -1.
    if (p == -1)
        pf = -1;
    switch (f) {
    case 0:
        d[PositionLfe] = c;
        break;
    case 1:
        if (pf == 0) {
            d[PositionLs] = c;
        } else if (pf == 1) {
            d[PositionLs] = p;
            d[PositionRs] = c;
        } else if (pf == -1 && d[PositionLfe] >= 0) {
            // With LFE known and no neighbour before this burst, LS is taken as missing.
            d[PositionRs] = c;
        }
        break;
    case 2:
        if (pf == 2) {
            d[PositionL] = p;
            d[PositionR] = c;
        }
        break;
    case 3:
        // An 880 Hz burst directly before C is R; one followed by a long gap is pending and
        // becomes L below.
        if (pf == 2)
            d[PositionR] = p;
        d[PositionC] = c;
        if (m_pendingChannel >= 0) {
            d[PositionL] = m_pendingChannel;
            m_pendingChannel = -1;
        }
        break;
    default:
        break;
    }
    m_previousChannel = c;
    pf = f;
}

// Onsets within the last second count; the earliest of them is the reference.
void BlitsInstrument::evaluateSequence()
{
    // The sequence ends here, so its last burst must not pair with the first one of the next.
    m_previousChannel = -1;
    m_pendingChannel = -1;
    // One second is m_samplerate samples. At 48000 Hz, recent onsets at 960000 and 960048 give
    // delays of 0 and 1000 microseconds.
    const int64_t windowStart = saturatedSubtraction(clock(), m_samplerate);
    int64_t onsets[Channels];
    int64_t earliest = INT64_MAX;
    for (int ch = 0; ch < Channels; ++ch) {
        onsets[ch] = getLongLongInt(m_blitsDsp, BlitsRxData, RxOnset + 2 * ch);
        if (onsets[ch] >= windowStart && onsets[ch] < earliest)
            earliest = onsets[ch];
    }
    m_newSequence = true;
    for (int ch = 0; ch < Channels; ++ch) {
        if (onsets[ch] >= windowStart) {
            m_phases[ch] = samples2us(saturatedSubtraction(onsets[ch], earliest));
            m_polarities[ch] = rxWord(RxPolarity + ch) != 0;
        } else {
            m_phases[ch] = -1;
        }
        // Read here because readChannels() runs only after the handler. updateIgnoreFlag()
        // compares this level and may take back the phase just stored, so it comes last.
        m_levels[ch] = rxWord(RxLevel + ch);
        updateIgnoreFlag(ch);
    }
}
