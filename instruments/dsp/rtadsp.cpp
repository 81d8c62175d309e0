/*
 * Configures the spectrum program of one DSP from the settings of an RtaInstrument. setupRta()
 * binds the instrument and claims input channels; writeConfig() then sends mode, filter,
 * averaging, downmix and scale blocks, reading the FPGA's sample rate afresh where it matters. The
 * blocks depend on each other through m_referenceValue, which is computed first and travels inside
 * the downmix block. Several steps of writeConfig() use the instrument without a test of their own
 * and rely on the one at its start.
 */
#include "dsp/rtadsp.h"

#include "application/debug.h"
#include "config/channelmode/channelcombination.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspinputchannel.h"
#include "dsp/dspoutputdata.h"
#include "dsp/fpgasamplerate.h"
#include "dsp/rtafiltertables.h"
#include "instrument/rtainstrument.h"
#include "utility/saturatedint.h"

#include <cmath>
#include <cstdio>
#include <iterator>

// The last entry only terminates the list. It lies outside the size given to the base class, and
// initTasklist() stops before it.
DspCommand g_rtaCommands[RTA_COMMAND_LIST_SIZE + 1] = {
    {0, "RtaKeepalive", 0, 4},
    {0, "RtaProfileDsp", 1, 6},
    {0, "RtaRxRtaData", 2, 62},
    {0, "RtaRxData0", 3, 1},
    {0, "RtaTest", 4, 4},
    {0, "RTA_COMMAND_LIST_SIZE", 0, 0},
};

namespace {

// Keeps the low 24 bits, so a negative word stays in two's complement: -1 becomes 0xFFFFFF.
const int RtaWord24Mask = 0xFFFFFF;
const float RtaFullScale = 8388607.0f;
const double RtaLowWordScale = 16777215.0;
const int RtaReferenceMax = 0x7FFFFF;
const int RtaDownMixUnity = 0x10000;
// Rates above this are halved before the averaging coefficients are computed, so 96000 Hz counts
// as 48000 Hz; the same bound sets the high-rate mode flag.
const int RtaAboveRateForHalving = 60000;
const int RtaSmoothingStages = 5;
const int RtaStageDecimation = 4;

// Sample-rate families: up to the first bound the 44.1 kHz tables, up to the second the
// 48 kHz ones, up to the third the 44.1 kHz ones again (88.2 kHz), above it 48 kHz.
const int RtaFamilyBounds[] = {45999, 54999, 91999};

struct RtaFilterFamily
{
    const int* third;
    const int* sixth;
    const int* twelfthEven;
    const int* twelfthOdd;
};
const RtaFilterFamily RtaFamily44k = {RtaFilter88k3, RtaFilter88k6, RtaFilter88k12a, RtaFilter88k12b};
const RtaFilterFamily RtaFamily48k = {RtaFilter96k3, RtaFilter96k6, RtaFilter96k12a, RtaFilter96k12b};

// Cut-off frequency in Hz and release factor of a ballistics item.
struct RtaAveraging
{
    float cutoffHz;
    float decay;
};
// Indexed directly by the instrument's ballistics value, so the rows must keep the order of that
// enumeration.
const RtaAveraging RtaBallisticsAveraging[] = {
    {3.5f, 0.995f},  // impulse
    {0.7f, 0.96f},   // fast
    {0.09f, 0.9935f}, // slow
    {20.0f, 0.995f}, // peak
};

// Half the coefficient as a 48-bit fraction, high word then low word.
void writeRtaHalvedPair(int* words, float coefficient)
{
    // A coefficient of 0.5 scales to 2097151.75: the high word is 2097151, and the remaining 0.75
    // becomes the low word 12582911.
    const double scaled = double(coefficient) / 2.0 * double(RtaFullScale);
    const int high = finiteTruncation(scaled);
    words[0] = high & RtaWord24Mask;
    words[1] = finiteTruncation((scaled - double(high)) * RtaLowWordScale) & RtaWord24Mask;
}

const RtaFilterFamily& rtaFamilyOf(int samplerate)
{
    if (samplerate <= RtaFamilyBounds[0])
        return RtaFamily44k;
    if (samplerate <= RtaFamilyBounds[1])
        return RtaFamily48k;
    if (samplerate <= RtaFamilyBounds[2])
        return RtaFamily44k;
    return RtaFamily48k;
}

} // namespace

RtaDsp::RtaDsp(int chip, int core, int dspIndex)
    : Dsp("RTA.PBL", chip, core, g_rtaCommands, RTA_COMMAND_LIST_SIZE)
    , m_dspIndex(dspIndex)
{
    TRACE_FUNCTION();
}

RtaDsp::~RtaDsp()
{
    TRACE_FUNCTION();
}

void RtaDsp::setupRta(RtaInstrument* instrument)
{
    TRACE_FUNCTION();
    if (!instrument)
        return;
    // Set before the group is looked up, so an instrument without a group is still configured but
    // gets no channels. A later call replaces the instrument, while the channels already claimed
    // stay counted.
    m_instrument = instrument;
    instrument->setRtaDsp(this, m_dspIndex);
    AudioGroup* group = instrument->getAudioGroup();
    if (!group)
        return;
    for (int i = 0; i < group->getChannelCount(); ++i) {
        // The DSP channel goes on from those already in use, while i counts within the group: with
        // two in use, a stereo group takes 2 and 3.
        const int channel = getChannelsInUse();
        new DspInputChannel(this, group->calculateAudioInputRouting(i), channel, i);
        instrument->addDspOutputData(new DspOutputData(this, RtaRxRtaData, RtaRxRtaData, channel, i, instrument));
        setChannelsInUse(channel + 1);
    }
}

void RtaDsp::initTasklist()
{
    TRACE_FUNCTION();
    beginTaskList();
    for (int command = 0; command < RTA_COMMAND_LIST_SIZE; ++command)
        addTask(command, false);
    endTaskList();
}

void RtaDsp::onSamplerateChange()
{
    // The mode flags, the filter table and the averaging coefficients all depend on the rate, so
    // everything is sent again as one configuration.
    writeConfig();
}

// The completion flag of the second mode word tells the program that the blocks
// between the two are one configuration.
void RtaDsp::writeConfig()
{
    TRACE_FUNCTION();
    if (!m_instrument) {
        printf("----warning: RtaDsp::writeConfig: no instrument, nothing sent\n");
        return;
    }
    // Computed once, so that the opening and the closing mode word differ in the completion flag
    // alone.
    const int flags = modeFlags(fpgaSamplerate());
    sendMode(flags);
    // Must come before setupDownMix(), which sends the value stored here; in the other order the
    // downmix block would carry the previous reference.
    setupRtaReferenceValue();
    loadRtaFilterCoef();
    loadRtaAverageCoef();
    setupDownMix();
    setupScale();
    sendMode(flags | CompleteFlag);
}

void RtaDsp::sendMode(int flags)
{
    int words[2] = {flags, 0};
    writeData(ModeCommand, words, 2);
}

int RtaDsp::modeFlags(int samplerate) const
{
    int flags = samplerate > RtaAboveRateForHalving ? HighRateFlag : 0;
    const RtaWeightingFilter weighting = m_instrument->getWeightingFilter();
    // A weighting sets both this flag and the next one, C weighting only this one; any other value
    // sets neither.
    if (weighting == RtaWeightingFilterAwt || weighting == RtaWeightingFilterCwt)
        flags |= WeightingFlag;
    if (weighting == RtaWeightingFilterAwt)
        flags |= AWeightingFlag;
    if (m_instrument->isHighpassFilter())
        flags |= HighBarFlag;
    if (m_instrument->getRange() == RtaRangeLF)
        flags |= LowRangeFlag;
    const RtaFilter filter = m_instrument->getFilter();
    // Both narrow resolutions share one flag; what tells them apart is the filter table that is
    // loaded.
    if (filter == RtaFilter_1_6 || filter == RtaFilter_1_12)
        flags |= NarrowBandFlag;
    return flags;
}

int RtaDsp::referenceWord(float offsetDb)
{
    const float db = std::isfinite(offsetDb) ? offsetDb : 0.0f;
    // 2^20 stands for 0 dB, so the 24-bit limit is reached at about 18 dB: an offset of 20 dB
    // would give 10485760 and is cut to 8388607.
    const float gain = 1048576.0f * std::pow(10.0f, db / 20.0f);
    // Written as a negated comparison so that a gain that overflowed to infinity, or is not a
    // number, also ends at the limit before the conversion to int.
    if (!(gain < float(RtaReferenceMax)))
        return RtaReferenceMax;
    return gain > 0.0f ? int(gain) : 0;
}

void RtaDsp::setupRtaReferenceValue()
{
    m_referenceValue = referenceWord(m_instrument->getRefOffset());
}

// A filter value outside the list counts as 1/3 octave, as it does for the mode flags.
const int* RtaDsp::filterTable(int samplerate) const
{
    const RtaFilterFamily& family = rtaFamilyOf(samplerate);
    switch (m_instrument ? m_instrument->getFilter() : RtaFilter_1_3) {
    case RtaFilter_1_6:
        return family.sixth;
    case RtaFilter_1_12:
        // The 1/12 octave filters are split over two tables, so it takes two programs with
        // different indices to load both; any index but 0 gets the second table.
        return m_dspIndex == 0 ? family.twelfthEven : family.twelfthOdd;
    default:
        return family.third;
    }
}

int RtaDsp::filterTableWords(const int* table)
{
    int count = 0;
    // The terminator is neither counted nor sent. Every table must end with it, or the loop runs
    // past the array.
    while (table[count] != RtaFilterTerminator)
        ++count;
    return count;
}

void RtaDsp::loadRtaFilterCoef()
{
    const int* table = filterTable(fpgaSamplerate());
    writeData(FilterCommand, const_cast<int*>(table), filterTableWords(table));
}

// A ballistics value outside the list averages as fast.
void RtaDsp::loadRtaAverageCoef()
{
    const int ballistics = m_instrument ? int(m_instrument->getBallistics()) : int(RtaBallisticsFast);
    const bool listed = ballistics >= 0 && ballistics < int(std::size(RtaBallisticsAveraging));
    const RtaAveraging& averaging = RtaBallisticsAveraging[listed ? ballistics : int(RtaBallisticsFast)];
    BerechneAvgCoef(averaging.cutoffHz, averaging.decay);
}

// Without a sample rate (no lock) the tangent has no value: the last block is sent.
void RtaDsp::BerechneAvgCoef(float fc, float decay)
{
    const int samplerate = fpgaSamplerate();
    if (samplerate > 0) {
        float fs = float(samplerate);
        if (samplerate > RtaAboveRateForHalving)
            fs /= 2.0f;
        float stageRate = fs;
        // Each stage runs at a quarter of the rate before it and fills four words. At 48000 Hz the
        // rates are 48000, 12000, 3000, 750 and 187.5 Hz, in words 0 to 19.
        for (int stage = 0; stage < RtaSmoothingStages; ++stage) {
            calcAvgCoef(stageRate, fc, 4 * stage);
            stageRate /= float(RtaStageDecimation);
        }
        // The release factor follows the stages as a 24-bit fraction; 0.96 becomes about 8053062.
        m_averaging[20] = finiteTruncation(double(RtaFullScale * decay));
        m_averaging[21] = 1;
        m_averaging[22] = 1;
    }
    writeData(AveragingCommand, m_averaging, AveragingWords);
}

void RtaDsp::calcAvgCoef(float fs, float fc, int position)
{
    // First-order low-pass by the bilinear transform, with fc below half of fs. At fc = fs / 4, k
    // is 1, which gives b = 0.5 and a = 0. For any k, 2b + a = 1, which keeps the gain at DC at
    // one.
    const float k = float(1.0 / std::tan(M_PI * double(fc) / double(fs)));
    const float b = float(1.0 / (double(k) + 1.0));
    const float a = float(-(1.0 - double(k)) / (1.0 + double(k)));
    writeRtaHalvedPair(m_averaging + position, b);
    writeRtaHalvedPair(m_averaging + position + 2, a);
}

void RtaDsp::calcAvgCoef2(float fs, float fc, int position)
{
    const float k = 1.0f / std::tan(float(M_PI) * fc / fs);
    const float b = 1.0f / (k + 1.0f);
    m_averaging[position] = finiteTruncation(double(b * RtaFullScale)) & RtaWord24Mask;
    m_averaging[position + 1] = 0;
    m_averaging[position + 2] = finiteTruncation(double((1.0f - k) / (1.0f + k) * RtaFullScale)) & RtaWord24Mask;
    m_averaging[position + 3] = 0;
}

int RtaDsp::downMixWord(int channels)
{
    // Also keeps the logarithm below away from zero.
    if (channels <= 0)
        return 0;
    // Equals 1 / sqrt(channels), so uncorrelated channels of equal level keep their power in the
    // sum: two channels get 0.707 each, four get 0.5.
    const float gain = std::pow(10.0f, (-10.0f * std::log10(float(channels))) / 20.0f);
    return int(float(UnityDownMix) * gain);
}

void RtaDsp::setupDownMix()
{
    // Bit n selects channel n. Mask 0x3 gives channels 0 and 1 the word for two channels and the
    // rest 0.
    const int mask = m_instrument->getChannelCombination().getBitmask();
    int channels = 0;
    for (int channel = 0; channel < DownMixChannels; ++channel)
        channels += (mask >> channel) & 1;
    const int word = downMixWord(channels);
    for (int channel = 0; channel < DownMixChannels; ++channel)
        m_downMix[channel] = (mask >> channel) & 1 ? word : 0;
    m_downMix[16] = RtaDownMixUnity;
    m_downMix[17] = m_referenceValue;
    writeData(DownMixCommand, m_downMix, DownMixWords);
}

void RtaDsp::setupScale()
{
    const QString name = m_instrument->getResolutionName();
    // A missing table is only reported; writeConfig() still goes on to send the completing mode
    // word.
    if (!writeScaleTable(ScaleCommand, name))
        printf("----warning: RtaDsp: no table for scale %s\n", qPrintable(name));
}
