#include "dsp/spldsp.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "dsp/fpgasamplerate.h"
#include "dsp/sploutputdata.h"
#include "dsp/splweightingtables.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/instrument.h"
#include "utility/saturatedint.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

// The rate-dependent words of the loudness program. Every coefficient is checked in
// floating point before it becomes a word: a rate of 0 gives no finite coefficient,
// and such a word is 0 instead of an undefined conversion.

namespace {

constexpr int SplUnityGain = 0x100000;
constexpr int SplFullScale = 0x7fffff;
constexpr double SplFullScaleD = 8388607.0;
constexpr int SplWord24Mask = 0xffffff;

// Rate bands of the fixed tables.
constexpr float Band44Limit = 46000.0f;
constexpr float Band96Limit = 70000.0f;

// One biquad as (b0, b1, b2, a1, a2) of H(z) = (b0 + b1/z + b2/z^2) / (1 + a1/z + a2/z^2).
struct Biquad
{
    double b0, b1, b2, a1, a2;
};

// The K-weighting's sections at 48 kHz: the RLB high-pass and the shelving pre-filter.
constexpr Biquad RlbHighpass48 = {0.9999999999, -1.9999999999, 0.9999999999999, -1.99004745483241, 0.9900722503662};
constexpr Biquad ShelvingPrefilter48 = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                                        0.73248077421585};
constexpr double HighpassB1Limit = 1.99999;
constexpr int ItuInputWord = 0x3ccccc;
constexpr int ItuHighpassOutputWord = 0x100000;
constexpr int ItuOutputWord = 0x1f0000;

// Cut-off frequencies of the averaging filters, at the rate / 512.
constexpr float AveragingCutoffs[SplDsp::MaxAveragingIndex] = {0.35f, 0.2f, 0.095f, 0.07f, 0.045f, 0.0325f, 0.025f};
constexpr float AveragingDecimation = 512.0f;
constexpr float AveragingGainScale = 8257536.0f;

constexpr float AnalogHeadroomDb = 6.0f;
constexpr int DefaultSlidingMs = 400;
constexpr int SlidingRateDivider = 128;
constexpr double AdcUnityWord = 4194304.0;

// A section's analogue prototype, normalised to its centre frequency:
// H(s) = (highGain s^2 + bandGain s / q + dcGain) / (s^2 + s / q + 1).
struct AnalogueSection
{
    double centreHz, q, dcGain, bandGain, highGain;
};

// The prototype whose bilinear transform at 48 kHz, warped at its centre, gives the section.
AnalogueSection prototypeOf48k(const Biquad& s)
{
    const double k = std::sqrt((1.0 + s.a1 + s.a2) / (1.0 - s.a1 + s.a2));
    return {48000.0 / M_PI * std::atan(k), k * (1.0 - s.a1 + s.a2) / (2.0 * (1.0 - s.a2)),
            (s.b0 + s.b1 + s.b2) / (1.0 + s.a1 + s.a2), (s.b0 - s.b2) / (1.0 - s.a2),
            (s.b0 - s.b1 + s.b2) / (1.0 - s.a1 + s.a2)};
}

// Warping each section at its own centre keeps both the high-pass's corner and the
// shelf where the standard puts them at any rate.
const AnalogueSection RlbHighpassPrototype = prototypeOf48k(RlbHighpass48);
const AnalogueSection ShelvingPrefilterPrototype = prototypeOf48k(ShelvingPrefilter48);

// The section at the rate; no rate (0 or not a number) gives no finite coefficient.
Biquad bilinear(const AnalogueSection& p, double samplerate)
{
    const double k = std::tan(M_PI * p.centreHz / samplerate);
    const double kq = k / p.q;
    const double kk = k * k;
    const double a0 = 1.0 + kq + kk;
    return {(p.highGain + p.bandGain * kq + p.dcGain * kk) / a0, 2.0 * (p.dcGain * kk - p.highGain) / a0,
            (p.highGain - p.bandGain * kq + p.dcGain * kk) / a0, 2.0 * (kk - 1.0) / a0, (1.0 - kq + kk) / a0};
}

// The section's five words b0 b1 -a1 b2 -a2, the numerator scaled down by its divider.
void writeSection(int* words, const Biquad& s, double numeratorDivider)
{
    words[0] = finiteTruncation(s.b0 / numeratorDivider * SplFullScaleD);
    words[1] = finiteTruncation(s.b1 / numeratorDivider * SplFullScaleD);
    words[2] = finiteTruncation(s.a1 / -2.0 * SplFullScaleD);
    words[3] = finiteTruncation(s.b2 / numeratorDivider * SplFullScaleD);
    words[4] = finiteTruncation(s.a2 / -2.0 * SplFullScaleD);
}

// The high-pass's double zero at DC survives the words: the outer numerator words are
// rounded and the middle one is what makes the three sum to exactly 0.
void writeHighpassSection(int* words, const Biquad& s)
{
    writeSection(words, s, 2.0);
    words[0] = finiteRounding(s.b0 / 2.0 * SplFullScaleD);
    words[3] = finiteRounding(s.b2 / 2.0 * SplFullScaleD);
    words[1] = saturatedToInt(-static_cast<long long>(words[0]) - words[3]);
}

int slidingWindowMs(LoudnessType* groupType)
{
    if (!groupType)
        return DefaultSlidingMs;
    const int time = groupType->getMomentaryIntegrationTime();
    if (time < MomentaryIntegrationTimeSlidingWindow200 || time > MomentaryIntegrationTimeSlidingWindow1000)
        return DefaultSlidingMs;
    return 200 + 100 * (time - MomentaryIntegrationTimeSlidingWindow200);
}

} // namespace

const int* SplDsp::weightingDescriptor(int filter, float samplerate)
{
    const bool band44 = samplerate < Band44Limit;
    const bool band96 = samplerate > Band96Limit;
    auto byBand = [&](const int* table44, const int* table48, const int* table96) {
        return band44 ? table44 : band96 ? table96 : table48;
    };
    switch (filter) {
    case WeightingFilterLinear:
        return PpmSplLinearCoef;
    case WeightingFilterAwt:
        return byBand(PpmSplFilterAWT44Coef, PpmSplFilterAWT48Coef, PpmSplFilterAWT96Coef);
    case WeightingFilterCwt:
        return byBand(PpmSplFilterCWT44Coef, PpmSplFilterCWT48Coef, PpmSplFilterCWT96Coef);
    case WeightingFilterCCIR:
        return byBand(PpmSplFilterCCIR44Coef, PpmSplFilterCCIR48Coef, PpmSplFilterCCIR96Coef);
    case WeightingFilterITU:
        calcItuFilter(samplerate, 1);
        return m_ituFilter;
    default:
        return nullptr;
    }
}

// The list holds at most four filters; the sends stay on commands 8 to 11.
void SplDsp::writeWeightingFilters()
{
    TRACE_FUNCTION();
    const float samplerate = float(fpgaSamplerate());
    for (int p = 0; p < m_weightingFilters.size() && p < MaxWeightingFilters; ++p) {
        const int* descriptor = weightingDescriptor(m_weightingFilters.at(p), samplerate);
        if (!descriptor)
            continue;
        std::vector<int> words(descriptor, descriptor + descriptor[0] + 1);
        writeData(WeightingFilterCommand + p, words.data(), int(words.size()));
    }
}

void SplDsp::calcItuFilter(float samplerate, int mode)
{
    TRACE_FUNCTION();
    std::fill(std::begin(m_ituFilter), std::end(m_ituFilter), 0);
    const bool highpassOnly = mode == 2;
    m_ituFilter[0] = highpassOnly ? 8 : 13;
    m_ituFilter[1] = highpassOnly ? 1 : 2;
    m_ituFilter[2] = ItuInputWord;
    Biquad highpass = bilinear(RlbHighpassPrototype, samplerate);
    if (highpass.b1 <= -HighpassB1Limit) {
        // The factor is negative: the numerator changes sign.
        const double h = HighpassB1Limit / highpass.b1;
        highpass.b0 *= h;
        highpass.b1 *= h;
        highpass.b2 *= h;
    }
    writeHighpassSection(m_ituFilter + 3, highpass);
    m_ituFilter[8] = ItuHighpassOutputWord;
    if (mode != 1)
        return;
    writeSection(m_ituFilter + 8, bilinear(ShelvingPrefilterPrototype, samplerate), 4.0);
    m_ituFilter[13] = ItuOutputWord;
}

void SplDsp::calcRmsAvgFilter()
{
    TRACE_FUNCTION();
    const float fd = float(fpgaSamplerate()) / AveragingDecimation;
    for (int k = 0; k < MaxAveragingIndex; ++k) {
        const double t = std::tan(double(AveragingCutoffs[k]) * M_PI / double(fd));
        const float c = float(1.0 / t);
        const float onePlusC = 1.0f + c;
        m_channelConfig.averagingFilters[2 * k] = finiteTruncation(double(AveragingGainScale / onePlusC)) & SplWord24Mask;
        m_channelConfig.averagingFilters[2 * k + 1] =
            finiteTruncation(SplFullScaleD * (1.0 - double(c)) / (1.0 + double(c))) & SplWord24Mask;
    }
}

void SplDsp::setupBallistik()
{
    TRACE_FUNCTION();
    std::fill(std::begin(m_slidingConfig), std::end(m_slidingConfig), 0);
    const int samplerate = fpgaSamplerate();
    for (SplOutputData* value : m_splOutputDatas) {
        if (value)
            setupChannelBallistik(value, samplerate);
    }
}

void SplDsp::setupChannelBallistik(SplOutputData* value, int samplerate)
{
    int firstGain = SplUnityGain;
    int firstReference = SplFullScale;
    int secondGain = SplUnityGain;
    int secondReference = SplFullScale;
    LoudnessType* type = value->getLoudnessType();
    Instrument* instrument = value->getInstrument();
    if (type) {
        type->calculateBallistik(instrument, firstGain, firstReference, secondGain, secondReference);
        if (instrument)
            instrument->calculateBalNumRef(firstReference);
    }
    const int c = value->getDspDataIndex();
    if (c < 0 || c >= MaxChannels)
        return;
    AudioGroup* group = type ? type->getAudioGroup() : nullptr;
    if (group) {
        const int j = value->getAudioGroupIndex();
        if (!group->isDigital() && dynamic_cast<SplLoudnessType*>(type) && j >= 0) {
            const float d = AnalogHeadroomDb + float(group->getAnalogCalibration10(j)) / -10.0f;
            const float k = float(std::pow(10.0, double(d) / 20.0));
            firstGain = finiteTruncation(double(float(firstGain) * k));
            firstReference = finiteTruncation(double(float(firstReference) / k));
        }
        if (c < MaxInputChannels) {
            const int n = samplerate / SlidingRateDivider * slidingWindowMs(group->getLoudnessType()) / 1000;
            m_slidingConfig[2 * c] = n - 1;
            m_slidingConfig[2 * c + 1] = n != 0 ? SplFullScale / n : SplFullScale;
        }
    }
    m_channelConfig.firstBallistics[c].gain = firstGain;
    m_channelConfig.firstBallistics[c].reference = firstReference;
    if (c < MaxInputChannels) {
        m_channelConfig.secondBallistics[c].gain = secondGain;
        m_channelConfig.secondBallistics[c].reference = secondReference;
    }
}

void SplDsp::SplOv5AdcKorrektur()
{
    TRACE_FUNCTION();
    for (int i = 0; i < AdcCount; ++i) {
        const float a = getAdcCalibration10(i) / -10.0f;
        const float factor = float(std::pow(10.0, double(a) / 20.0));
        m_adcCorrection[i] = finiteTruncation(double(float(AdcUnityWord) * factor));
    }
    if (isOv5())
        writeData(AdcCorrectionCommand, m_adcCorrection, AdcCount);
}
