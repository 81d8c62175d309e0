/*
 * Collects the configuration of the level-meter program from audio groups and instruments, sends
 * it to the DSP and serves the readings, which come from a simulation in demo mode.
 * setupAudioGroup comes first: it takes the input channels and creates the outputs that
 * setupProgramMeter then links to a meter and describes by codes packed into m_main.
 * recalcSamplerateConfig follows, because it computes filters and ballistics for the integration
 * times and outputs gathered until then. writeConfig goes last and sends the blocks as they stand.
 */
#include "dsp/ppmdsp.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspinputchannel.h"
#include "dsp/dspoutputdata.h"
#include "dsp/fpgasamplerate.h"
#include "dsp/ppmdspsimulation.h"
#include "hardware/cyclone.h"
#include "hardware/domain/domain.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/barconfig.h"
#include "instrument/iaesebustatusinstrument.h"
#include "instrument/imulticorrelatorinstrument.h"
#include "instrument/itimecodereaderinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "utility/saturatedint.h"
#include "utility/scalemanager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <type_traits>

// The third column has gaps (7, 10, 12, 16), so it cannot be used as the row position or the other
// way round.
DspCommand g_ppmCommands[PPM_COMMAND_LIST_SIZE + 1] = {
    {0, "Keepalive", 0, 4},
    {0, "ProfileDsp", 1, 6},
    {0, "PpmRxSample", 3, 16},
    {0, "PpmRxBal", 4, 32},
    {0, "PpmRxBalNum", 5, 32},
    {0, "PpmRxSampleNum", 6, 16},
    {0, "PpmRxPpmCorr", 7, 8},
    {0, "PpmRxPpmOverNull", 10, 48},
    {0, "PpmRxMovingBits", 12, 32},
    {0, "PpmRxTruePeak", 16, 16},
    {0, "PpmRxTruePeakNum", 19, 16},
    {0, "PpmRxTimecodeReader", 22, 7},
    {0, "PPM_COMMAND_LIST_SIZE", 0, 0},
};

// These blocks are handed to writeBlock whole, so the order and size of their members are the
// message layout. The checks stop a build in which padding or a new member would change it.
static_assert(std::is_standard_layout<PpmDsp::MainBlock>::value && sizeof(PpmDsp::MainBlock) == 163 * sizeof(int),
              "the main block is 163 words");
static_assert(sizeof(PpmDsp::StereoCorrelatorBlock) == 21 * sizeof(int), "the correlator block is 21 words");
static_assert(sizeof(PpmDsp::SdMixBlock) == 25 * sizeof(int), "the sum/difference block is 25 words");
static_assert(sizeof(PpmDsp::DownmixBlock) == 20 * sizeof(int), "the downmix block is 20 words");

namespace {

constexpr int FullScaleLevel = 0x7fffff;
constexpr float FullScaleLevelF = float(FullScaleLevel);
constexpr int Word24Mask = 0xffffff;
// The value 1.0 with 16, 20 or 21 fraction bits. Output gains, downmix and correction words, and
// input reference gains each have their own format, so the constants are not interchangeable.
constexpr int UnityGain16 = 0x10000;
constexpr int UnityGain20 = 0x100000;
constexpr int UnityGain21 = 0x200000;
// Analog inputs are referenced to 24 dBu at digital full scale.
constexpr float ReferenceDbu = 24.0f;
// Every high-pass code 1 (no filter), every integration code 7 (not set up).
constexpr int AllHighpassOff = 0x249249;
constexpr int AllIntegrationUnset = 0xffffff;
// Eight channels share a word: 3-bit fields fill 24 bits of it, 2-bit fields 16. Channel 10 is the
// third field of word 1, at bit 6 for a 3-bit code and at bit 4 for a scale code.
constexpr int HighpassFieldBits = 3;
constexpr int ScaleFieldBits = 2;
constexpr int IntegrationFieldBits = 3;
constexpr int ChannelsPerFieldWord = 8;
constexpr int CorrelatorFixedWord = 256;
// The timecode input's program channel, and the sources of the monitoring outputs.
constexpr int LtcChannel = 8;
constexpr int MonitoringLeftSource = 75;
constexpr int MonitoringRightSource = 91;

// Sample-rate bands of the ballistics table: up to 46000, 66000, 92000 Hz, then above.
constexpr int SamplerateBandLimits[] = {46000, 66000, 92000};
constexpr int SamplerateBands = 4;

// The high-pass corner frequencies of the coefficient pairs, in word order.
constexpr int HighpassFrequencies[] = {5, 10, 20, 100};

// The high-pass code of each DcFilter value, in value order; any other value has no filter.
constexpr int HighpassCodes[] = {1, 0, 2, 4};
constexpr int HighpassCodeOff = 1;

// Coefficient B of every record of the ballistics table.
constexpr float CoefficientB = 0.99988f;

// (A, analogue correction, digital correction) of one integration time in one band.
struct BallistEntry
{
    float a;
    float analogCorrection;
    float digitalCorrection;
};

// One row per integration time, one entry per sample-rate band.
struct BallistRow
{
    const char* time;
    BallistEntry bands[SamplerateBands];
};

// getPpmBalData uses the IntegrationTime value as the row index, so the rows must keep the order
// of that enum and not the order of duration: 300 ms stands before 150 ms.
const BallistRow BallistData[] = {
    {"Sample", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {"0.1 ms", {{0.28626847f, 0.4f, 0.02f}, {0.28626847f, 0.4f, 0.02f}, {0.48877618f, 0.1f, 0}, {0.48877618f, 0, 0}}},
    {"1 ms", {{0.85596675f, 0.3f, 0.09f}, {0.86906564f, 0.3f, 0.09f}, {0.9231616f, 0, 0.1f}, {0.93206286f, -0.1f, 0.1f}}},
    {"10 ms", {{0.98371905f, 0, 0.4f}, {0.98481995f, 0, 0.4f}, {0.99121517f, -0.5f, 0.5f}, {0.99184877f, -0.6f, 0.5f}}},
    {"20 ms", {{0.99121517f, -0.2f, 0.61f}, {0.99184877f, -0.2f, 0.61f}, {0.9949612f, -0.7f, 0.7f}, {0.99508154f, -0.8f, 0.7f}}},
    {"300 ms", {{0.999847f, -4.5f, -5.1f}, {0.999847f, -4.5f, -5.1f}, {0.99995f, -7.6f, -2.4f}, {0.99995f, -7.7f, -2.4f}}},
    {"150 ms", {{0.9995f, -2.5f, 2.8f}, {0.9995f, -2.5f, 2.8f}, {0.9998f, -4.4f, 4.3f}, {0.9998f, -4.4f, 4.3f}}},
};

constexpr int BallistRows = int(sizeof(BallistData) / sizeof(BallistData[0]));

int samplerateBand(int samplerate)
{
    // The limits belong to the lower band. 44100 Hz gives band 0, 48000 Hz band 1, 88200 Hz band 2
    // and 96000 Hz band 3; the rate 0 falls into band 0.
    int band = 0;
    while (band < SamplerateBands - 1 && samplerate > SamplerateBandLimits[band])
        ++band;
    return band;
}

// A fraction of full scale as a 24-bit word; a fraction without a finite value gives 0.
int fractionWord(float fraction)
{
    // The mask leaves a negative fraction in 24-bit two's complement: -0.5 truncates to -4194303
    // and becomes 0xC00001.
    return finiteTruncation(double(fraction * FullScaleLevelF)) & Word24Mask;
}

// The fixed-point word of unity gain raised by dB, in single precision.
int gainWord(float unity, float db)
{
    // 0 dB returns unity itself. With 0x10000 as unity, +20 dB gives 655360 and -20 dB gives 6553,
    // the fraction being cut off.
    return saturatedTruncation(double(unity * std::pow(10.0f, db / 20.0f)));
}

// 1 / tan(angle / samplerate) computed in double, in single precision; NaN where it has
// no finite value, as at the sample rate 0 of the desktop.
float cotangent(double angle, int samplerate)
{
    // NaN runs through the callers' formulas and ends as the word 0. Returning 0 instead would not
    // do: with k = 0, (1 - k) / (1 + k) is 1 and the coefficient would become full scale.
    if (samplerate == 0)
        return NAN;
    const double t = std::tan(angle / samplerate);
    if (!std::isfinite(t) || t == 0.0 || std::fabs(1.0 / t) > double(FLT_MAX))
        return NAN;
    return float(1.0 / t);
}

// The channels whose downmix weight feeds the left and the right side: centre,
// surround and LFE feed both.
const char* const DownmixLeftLabels[] = {"L", "C", "S", "LFE", "LS", "LC"};
const char* const DownmixRightLabels[] = {"R", "C", "S", "LFE", "RS", "RC"};

template <size_t N>
bool isLabelIn(const char* const (&labels)[N], const char* label)
{
    return std::any_of(std::begin(labels), std::end(labels),
                       [label](const char* entry) { return std::strcmp(entry, label) == 0; });
}

// Clears a field of bits bits at bit position bit and writes code into it.
void writeField(int& word, int bit, int bits, int code)
{
    // Code 2 written at bit 6 with 3 bits into 0xFFFFFF clears 0x1C0, then sets 0x80, which gives
    // 0xFFFEBF. The mask on the shifted code keeps excess bits out of the next channel's field.
    const unsigned mask = ((1u << bits) - 1u) << bit;
    word = int((unsigned(word) & ~mask) | ((unsigned(code) << bit) & mask));
}

// Whether the channel has a field and the code fits its bits; a refusal prints a
// warning that names the set-up.
bool isFieldAccepted(const char* setup, const char* codeName, int code, int bits, int channel, int channels)
{
    if (channel < 0 || channel >= channels) {
        printf("----warning: PpmDsp::%s: wrong channel: %i\n", setup, channel);
        return false;
    }
    // The limit follows from the width: a 3-bit code may be 0 to 7, a 2-bit scale code 0 to 3. On
    // a refusal the callers return before they touch the block.
    if (code < 0 || code >= (1 << bits)) {
        printf("----warning: PpmDsp::%s: wrong %s code: %i\n", setup, codeName, code);
        return false;
    }
    return true;
}

} // namespace

PpmDsp::PpmDsp(int chip, int core)
    : Dsp("BASISA.PBL", chip, core, g_ppmCommands, PPM_COMMAND_LIST_SIZE)
    , m_main()
{
    TRACE_FUNCTION();
    // The zeros from m_main() suit the scale fields but not these: 0 is the high-pass code of a
    // real DcFilter value and the integration code of the first listed time. Channels that no
    // set-up reaches must therefore be given the neutral codes explicitly.
    m_main.highpassCodes[0] = AllHighpassOff;
    m_main.highpassCodes[1] = AllHighpassOff;
    for (int& word : m_main.integrationCodes)
        word = AllIntegrationUnset;
    for (int& gain : m_gains)
        gain = UnityGain16;
    for (int& gain : m_inputReferenceGains)
        gain = UnityGain21;
}

PpmDsp::~PpmDsp() = default;

int PpmDsp::getData(int command, int index)
{
    if (!g_DemoModus)
        return Dsp::getData(command, index);
    // The demo path does its own range check, so the simulation is asked only for a command and
    // index that passed it.
    if (!isReadInRange(command, index))
        return 0;
    return g_PpmDspSimulation.getData(command, index);
}

void PpmDsp::update()
{
    if (g_DemoModus)
        g_PpmDspSimulation.update();
}

bool PpmDsp::isProgramMeterPossible(int channels) const
{
    // Besides the channels, one free scale and one free integration time are demanded. A meter
    // that could share existing ones is judged as if it needed new ones, so a yes holds whatever
    // its configuration is.
    return channels >= 0 && getChannelsInUse() + channels <= MaxInputChannels
           && getScaleNames().size() <= MaxScales - 1 && m_integrationTimes.size() <= MaxIntegrationTimes - 1;
}

void PpmDsp::setupAudioGroup(AudioGroup* group)
{
    TRACE_FUNCTION();
    if (!group) {
        printf("----warning: PpmDsp::setupAudioGroup: no group\n");
        return;
    }
    const int channels = group->getChannelCount();
    const int needed = getChannelsInUse() + channels;
    // All or nothing: the check comes before the first channel object is made, so a refused group
    // leaves the channel count and the group unchanged.
    if (needed > MaxInputChannels) {
        printf("----warning: PpmDsp::setupAudioGroup: not enough channels: %i\n", needed);
        return;
    }
    group->setPpmDsp(this);
    QList<DspInputChannel*> inputs;
    for (int i = 0; i < channels; ++i) {
        // The number of channels in use doubles as the next free DSP channel, so it has to be
        // raised on each pass. With 4 in use, a stereo group gets DSP channels 4 and 5, while its
        // own indexes are 0 and 1.
        auto* input = new DspInputChannel(this, group->calculateAudioInputRouting(i), getChannelsInUse(), i);
        group->addPpmInputChannel(input);
        inputs.append(input);
        setChannelsInUse(getChannelsInUse() + 1);
    }
    for (int j = 0; j < int(inputs.size()); ++j) {
        const int d = inputs.at(j)->getDspChannelIndex();
        setInputReferenceGain(group, d);
        // No instrument is attached yet; setupProgramMeter does that. An output that stays without
        // one keeps the neutral correction values in setupBallistik.
        auto* output = new DspOutputData(this, PpmRxBal, PpmRxBalNum, d, j, nullptr);
        group->addPpmOutputData(output);
        m_outputDatas.push_back(output);
    }
}

// Digital inputs stand at unity; analog ones by their level at digital full scale.
void PpmDsp::setInputReferenceGain(AudioGroup* group, int channel)
{
    if (channel < 0 || channel >= MaxInputChannels)
        return;
    // An analog group whose full scale is 24 dBu also comes out at unity. One at 4 dBu gets +20
    // dB, ten times unity.
    m_inputReferenceGains[channel] =
        group->isDigital() ? UnityGain21 : gainWord(float(UnityGain21), ReferenceDbu - group->getDbFor0dbfs());
}

void PpmDsp::setupProgramMeter(ProgramMeterInstrument* meter)
{
    TRACE_FUNCTION();
    AudioGroup* group = meter ? meter->getAudioGroup() : nullptr;
    BarConfig* config = meter ? meter->getPpmBarConfig() : nullptr;
    if (!group || !config) {
        printf("----warning: PpmDsp::setupProgramMeter: no group\n");
        return;
    }
    const QString scaleName = config->getScaleName();
    Scale* scale = g_scaleManager.getScale(scaleName);
    // Meters with the same scale name share one code. A name is added only when it is not listed
    // yet, which matters because a scale code has just 2 bits.
    int scaleCode = getScaleIndex(scaleName);
    if (scaleCode < 0)
        scaleCode = addScaleName(scaleName);
    const int integrationCode = programMeterIntegrationCode(meter, scale);
    meter->setPpmDsp(this);

    const QList<DspInputChannel*> inputs = group->getPpmInputChannels();
    const QList<DspOutputData*> outputs = group->getPpmOutputDatas();
    // Inputs and outputs are matched by their position in the group, as setupAudioGroup added
    // them. Without inputs the loop does nothing, so that method must have run before.
    for (int i = 0; i < group->getChannelCount() && i < int(inputs.size()); ++i) {
        if (!inputs.at(i))
            continue;
        const int d = inputs.at(i)->getDspChannelIndex();
        DspOutputData* output = i < int(outputs.size()) ? outputs.at(i) : nullptr;
        if (output) {
            output->setInstrument(meter);
            meter->addPpmBalOutputData(output);
        }
        setupInputHighpassFilter(config->getDcFilter(), d);
        setupScale(scaleCode, d);
        setupIntegrationTime(integrationCode, d);
        setInputReferenceGain(group, d);
        if (g_DemoModus)
            setScaleForSimulator(scale);
    }

    // The pair is the last two inputs, the same choice as in setupStereoCorrelator. A correlator
    // instrument and a meter on one group thus end up with the same correlator index.
    if (group->isStereo() && inputs.size() >= 2 && meter->isSpotCorrelatorEnabled()) {
        const DspInputChannel* first = inputs.at(inputs.size() - 2);
        const DspInputChannel* second = inputs.at(inputs.size() - 1);
        if (first && second)
            meter->setStereoCorrelatorIndex(
                reserveStereoCorrelator(first->getDspChannelIndex(), second->getDspChannelIndex()));
    }
    if (group->isStereo() && meter->isSumDiffRequired())
        setupSumDiff(meter, group, scaleCode, integrationCode);
    setupPeakhold();
    m_main.programMeterFlag = 1;
}

// True-peak scales have their own code; a VU meter integrates over 300 ms whatever
// its configuration says.
int PpmDsp::programMeterIntegrationCode(ProgramMeterInstrument* meter, const Scale* scale)
{
    // This test comes before the VU rule, so a true-peak scale wins even on a VU meter, and no
    // place in m_integrationTimes is used up.
    if (scale && scale->isTruepeak())
        return TruepeakIntegrationCode;
    IntegrationTime time = meter->getPpmBarConfig()->getIntegrationTime();
    if (meter->isVu())
        time = IntegrationTime300;
    int code = getIntegrationTimeIndex(time);
    // The code is the time's position in the list, and setupBallistik writes the coefficient pairs
    // by the same position. Entries must therefore not be moved or removed once a code has been
    // handed out.
    if (code < 0) {
        code = int(m_integrationTimes.size());
        m_integrationTimes.append(time);
    }
    return code;
}

void PpmDsp::setupSumDiff(ProgramMeterInstrument* meter, AudioGroup* group, int scaleCode, int integrationCode)
{
    // The mix group is claimed before any internal channel, so when none is left no channel is
    // reserved in vain.
    _DspSdMixGroup* mix = addSdMixGroup();
    if (!mix) {
        printf("no available SD mix group\n");
        return;
    }
    // Two internal channels are reserved, and the code below addresses them as k and k + 1. It
    // depends on the controller giving out consecutive indexes; the second return value is not
    // looked at.
    const int k = g_dspController.reserveInternalPpmSplChannelIndex();
    g_dspController.reserveInternalPpmSplChannelIndex();
    mix->firstInputChannel = group->getLastPpmStartOffset();
    mix->firstInternalChannel = k;
    meter->setSumDiffInfo(k, mix);
    meter->updateSumDiffGroup();
    // These two outputs enter m_outputDatas but not the group's list. They carry the meter from
    // the start, with 0 and 1 as their group indexes, so setupBallistik lets the meter correct
    // them too.
    m_outputDatas.push_back(new DspOutputData(this, PpmRxBal, PpmRxBalNum, k, 0, meter));
    m_outputDatas.push_back(new DspOutputData(this, PpmRxBal, PpmRxBalNum, k + 1, 1, meter));
    setupIntegrationTime(integrationCode, k);
    setupScale(scaleCode, k);
    setupIntegrationTime(integrationCode, k + 1);
    setupScale(scaleCode, k + 1);
}

void PpmDsp::setupStereoCorrelator(IMulticorrelatorInstrument* instrument)
{
    TRACE_FUNCTION();
    auto* asInstrument = dynamic_cast<Instrument*>(instrument);
    AudioGroup* group = asInstrument ? asInstrument->getAudioGroup() : nullptr;
    if (!group || !group->isStereo())
        return;
    const QList<DspInputChannel*> inputs = group->getPpmInputChannels();
    // The size test has to come first, since at and last need existing entries. An early return
    // leaves the instrument without program and index.
    if (inputs.size() < 2 || !inputs.at(inputs.size() - 2) || !inputs.last())
        return;
    const int first = inputs.at(inputs.size() - 2)->getDspChannelIndex();
    const int index = reserveStereoCorrelator(first, inputs.last()->getDspChannelIndex());
    instrument->setPpmDsp(this);
    instrument->setStereoCorrelatorIndex(index);
}

int PpmDsp::reserveStereoCorrelator(int first, int second)
{
    TRACE_FUNCTION();
    // The order within a pair counts: 2, 3 and 3, 2 are different pairs. setupPpmCorr copies the
    // pairs in list order, so the index returned here is also the pair's row in the block.
    for (size_t i = 0; i < m_correlatorFirst.size(); ++i) {
        if (m_correlatorFirst[i] == first && m_correlatorSecond[i] == second)
            return int(i);
    }
    m_correlatorFirst.push_back(first);
    m_correlatorSecond.push_back(second);
    return int(m_correlatorFirst.size()) - 1;
}

_DspSdMixGroup* PpmDsp::addSdMixGroup()
{
    TRACE_FUNCTION();
    if (m_sdMix.groupCount >= MaxSdMixGroups)
        return nullptr;
    // The pointer leads into the block that writeConfig sends, so what the caller stores there
    // goes out without being copied back.
    return &m_sdMix.groups[m_sdMix.groupCount++];
}

void PpmDsp::setupAesEbuStatus(IAesEbuStatusInstrument* instrument)
{
    TRACE_FUNCTION();
    if (instrument)
        instrument->setPpmDsp(this);
}

void PpmDsp::setupIntegrationTime(int code, int channel)
{
    TRACE_FUNCTION();
    if (!isFieldAccepted(__func__, "integration", code, IntegrationFieldBits, channel, MaxChannels))
        return;
    // The field is replaced, not ORed, because it starts as 7: code 2 ORed into 7 would remain 7.
    writeField(m_main.integrationCodes[channel / ChannelsPerFieldWord],
               IntegrationFieldBits * (channel % ChannelsPerFieldWord), IntegrationFieldBits, code);
}

// Fields start at 0 in a new program, so the code is ORed in.
void PpmDsp::setupScale(int code, int channel)
{
    TRACE_FUNCTION();
    if (!isFieldAccepted(__func__, "scale", code, ScaleFieldBits, channel, MaxChannels))
        return;
    m_main.scaleCodes[channel / ChannelsPerFieldWord] |= code << (ScaleFieldBits * (channel % ChannelsPerFieldWord));
}

// Unknown filters are no filter, so only the channel can be refused.
void PpmDsp::setupInputHighpassFilter(DcFilter filter, int channel)
{
    TRACE_FUNCTION();
    // The filter's value is the table index, so the range test must precede the lookup.
    const int code = filter >= DcFilterOff && filter <= DcFilter20 ? HighpassCodes[filter] : HighpassCodeOff;
    if (!isFieldAccepted(__func__, "high-pass", code, HighpassFieldBits, channel, MaxInputChannels))
        return;
    writeField(m_main.highpassCodes[channel / ChannelsPerFieldWord],
               HighpassFieldBits * (channel % ChannelsPerFieldWord), HighpassFieldBits, code);
}

int PpmDsp::getIntegrationTimeIndex(IntegrationTime time) const
{
    return int(m_integrationTimes.indexOf(time));
}

void PpmDsp::setGain(bool on, float db, const std::vector<DspOutputData*>& outputs)
{
    TRACE_FUNCTION();
    // Switching off means unity gain, not silence.
    const int gain = on ? gainWord(float(UnityGain16), db) : UnityGain16;
    for (DspOutputData* output : outputs) {
        const int d = output ? output->getDspDataIndex() : -1;
        if (d >= 0 && d < MaxInputChannels)
            m_gains[d] = gain;
    }
    // The command carries the whole array. Channels that are not among the outputs are sent again
    // with the gain they had.
    writeData(GainCommand, m_gains, MaxInputChannels);
}

void PpmDsp::setupDownmix(AudioGroup* group, float gain1Db, float gain2Db)
{
    TRACE_FUNCTION();
    if (!isOv5Sdi() || !group)
        return;
    // A fresh block drops the weights of an earlier call, which would otherwise stay on channels
    // that the new mode does not weight.
    m_downmix = DownmixBlock();
    m_downmix.enable = 1;
    m_downmix.gain1 = gainWord(float(UnityGain20), gain1Db);
    m_downmix.gain2 = gainWord(float(UnityGain20), gain2Db);
    m_downmix.firstInputChannel = group->getLastPpmStartOffset();

    ChannelMode* mode = group->getChannelMode();
    if (!mode || !mode->isSurround() || group->getMonitoringMode() == MonitoringModeLR) {
        // Outside surround, and with left/right monitoring, channel 0 goes to the left side and
        // channel 1 to the right at unity. The group's weightings are not read.
        m_downmix.weights[0][0] = UnityGain20;
        m_downmix.weights[1][1] = UnityGain20;
        return;
    }
    const QList<float> weightings = group->getDownmixWeightings();
    // The weightings are in logical channel order but the block's rows follow the mode's channel
    // index, hence the way through the label. A centre at -3 dB puts about 0.708 of unity into
    // both columns of its row, an L weight only into the left one. A label in neither list is
    // skipped.
    for (int i = 0; i < int(weightings.size()); ++i) {
        const char* label = mode->getLogicalChannelLabel(i);
        const bool left = label && isLabelIn(DownmixLeftLabels, label);
        const bool right = label && isLabelIn(DownmixRightLabels, label);
        if (!left && !right)
            continue;
        const int channel = mode->getChannelIndex(QString::fromLatin1(label));
        if (channel < 0 || channel >= MaxDownmixChannels)
            continue;
        const int weight = gainWord(float(UnityGain20), weightings.at(i));
        if (left)
            m_downmix.weights[channel][0] = weight;
        if (right)
            m_downmix.weights[channel][1] = weight;
    }
}

void PpmDsp::writeDownmix()
{
    TRACE_FUNCTION();
    if (isOv5Sdi())
        writeBlock(DownmixCommand, m_downmix);
}

void PpmDsp::calcInputHighpassFilter()
{
    TRACE_FUNCTION();
    const int samplerate = fpgaSamplerate();
    for (int i = 0; i < int(std::size(HighpassFrequencies)); ++i) {
        // 20 Hz at 48000 Hz gives k of about 763.9, so words 4 and 5 hold about 0.9987 and -0.9974
        // of full scale.
        const float k = cotangent(HighpassFrequencies[i] * M_PI, samplerate);
        m_main.highpassCoefficients[2 * i] = fractionWord(k / (k + 1.0f));
        m_main.highpassCoefficients[2 * i + 1] = fractionWord((1.0f - k) / (1.0f + k));
    }
}

void PpmDsp::setupBallistik()
{
    TRACE_FUNCTION();
    if (m_integrationTimes.size() > MaxIntegrationTimes)
        printf("----warning: m_integrationTimes.size() > 8\n");
    for (int i = 0; i < MaxIntegrationTimes && i < int(m_integrationTimes.size()); ++i) {
        const PpmBalData record = getPpmBalData(m_integrationTimes.at(i));
        // Each pair holds B first, then A, at the place its integration code names: code 2 owns
        // words 4 and 5.
        m_main.ballistics[2 * i] = finiteTruncation(double(FullScaleLevelF * record.coefficientB));
        m_main.ballistics[2 * i + 1] = finiteTruncation(double(FullScaleLevelF * record.coefficientA));
    }
    for (DspOutputData* output : m_outputDatas) {
        const int d = output ? output->getDspDataIndex() : -1;
        if (d < 0 || d >= MaxChannels)
            continue;
        DspPpmChaKorrektur& correction = m_main.corrections[d];
        // Neutral values go in before the instrument adjusts them. A repeated run after a rate
        // change thus starts from the same base and not from the previous correction.
        correction = {UnityGain20, UnityGain20, FullScaleLevel, 0};
        if (output->getInstrument())
            output->getInstrument()->setupBallistik(output->getAudioGroupIndex(), &correction);
    }
}

void PpmDsp::setupPpmCorr()
{
    TRACE_FUNCTION();
    int count = getStereoCorrelatorCount();
    if (count > MaxStereoCorrelators) {
        printf("----setupPpmCorr: warning: too many stereo correlators: %i\n", count);
        count = MaxStereoCorrelators;
    }
    // Without a pair just the enable word is cleared; the rest of the block keeps its contents.
    if (count == 0) {
        m_stereoCorrelators.enable = 0;
        return;
    }
    m_stereoCorrelators.enable = 1;
    m_stereoCorrelators.count = count;
    for (int i = 0; i < count; ++i) {
        m_stereoCorrelators.channels[i][0] = m_correlatorFirst[size_t(i)];
        m_stereoCorrelators.channels[i][1] = m_correlatorSecond[size_t(i)];
    }
    m_stereoCorrelators.fixedWord = CorrelatorFixedWord;
    // The angle is pi times 0.5 Hz. At 48000 Hz k is about 30558, which gives 274 for A and about
    // -0.99993 of full scale for B, masked to 24-bit two's complement.
    const double k = cotangent(M_PI / 2.0, fpgaSamplerate());
    m_stereoCorrelators.coefficientA = finiteTruncation(double(FullScaleLevelF) * 1.0 / (1.0 + k)) & Word24Mask;
    m_stereoCorrelators.coefficientB = finiteTruncation(double(FullScaleLevelF) * (1.0 - k) / (1.0 + k)) & Word24Mask;
}

PpmBalData PpmDsp::getPpmBalData(IntegrationTime time)
{
    if (time == IntegrationTime150)
        printf("IntegrationTime150\n");
    // A value outside the table falls back to row 0, whose A and corrections are 0. The band is
    // looked up at the current rate, so a record must be fetched again after a rate change.
    const int row = time >= 0 && time < BallistRows ? int(time) : 0;
    const BallistEntry& entry = BallistData[row].bands[samplerateBand(fpgaSamplerate())];
    return {entry.a, CoefficientB, entry.analogCorrection, entry.digitalCorrection};
}

void PpmDsp::recalcSamplerateConfig()
{
    TRACE_FUNCTION();
    calcInputHighpassFilter();
    setupBallistik();
}

void PpmDsp::onSamplerateChange()
{
    TRACE_FUNCTION();
    recalcSamplerateConfig();
    writeConfig();
}

void PpmDsp::writeConfig()
{
    TRACE_FUNCTION();
    printf("PpmDsp::writeConfig\n");
    int programSetup[2] = {205, 239};
    writeData(ProgramSetupCommand, programSetup, 2);
    writeScales();
    writeBlock(MainBlockCommand, m_main);
    int mode[2] = {2, 0};
    writeData(ModeCommand, mode, 2);
    writeSurround2Stereo(Surround2StereoCommand);
    writeBlock(SdMixCommand, m_sdMix);
    // The correlator block is filled right before it is sent, so it takes in each pair reserved so
    // far and the current sample rate; recalcSamplerateConfig does not compute it.
    setupPpmCorr();
    writeBlock(StereoCorrelatorCommand, m_stereoCorrelators);

    if (ITimecodeReaderInstrument* reader = g_configManager.getTimecodeReaderInstrument()) {
        int timecode[2] = {1, LtcChannel};
        // An LTC reader sends 1 and channel 8, another type 0 and 239. Without a reader the
        // command is not sent at all.
        if (reader->getType() != TimecodeTypeLtc) {
            timecode[0] = 0;
            timecode[1] = 239;
        }
        printf("input channel for LTC: %d\n", timecode[1]);
        writeData(TimecodeCommand, timecode, 2);
    }
    writeDownmix();
    if (isOv5())
        writeData(InputReferenceGainCommand, m_inputReferenceGains, MaxInputChannels);
    if (isOv68())
        writeData(InputReferenceGainCommand, m_inputReferenceGains, MaxInputChannels);
}

void PpmDsp::initTasklist()
{
    TRACE_FUNCTION();
    beginTaskList();
    // Tasks are added in their own order, not in that of g_ppmCommands; PpmRxPpmOverNull has a row
    // there but gets no task here.
    addTask(ProfileDsp, false);
    addTask(Keepalive, false);
    addTask(PpmRxSample, true);
    addTask(PpmRxBal, true);
    addTask(PpmRxBalNum, false);
    addTask(PpmRxSampleNum, false);
    addTask(PpmRxPpmCorr, false);
    addTask(PpmRxTruePeak, true);
    addTask(PpmRxTruePeakNum, false);
    addTask(PpmRxMovingBits, false);
    addTask(PpmRxTimecodeReader, false);
    endTaskList();
}

void PpmDsp::setupRouting()
{
    TRACE_FUNCTION();
    // The routes below are set by the program on DSP 0 alone, and only when there is a g_cyclone
    // to route with.
    if (getDspNumber() != 0 || !g_cyclone)
        return;
    ITimecodeReaderInstrument* reader = g_configManager.getTimecodeReaderInstrument();
    Domain* domain = reader && reader->getType() == TimecodeTypeLtc ? reader->getDomain() : nullptr;
    if (domain) {
        const int source = domain->calculateAudioInputRouting(reader->getDomainIndex());
        // The default target is the first channel of this program's own core. The SDI case is
        // tested before isOv5 and takes channel 8 on chip 0, core 0; a plain isOv5 unit uses the
        // number 8 directly, without the RAM offset or RoutingTargetBase.
        int target = getDspRoutingRamOffset(getDspNumber(), getCoreNumber(), 0) + DspInputChannel::RoutingTargetBase;
        if (isOv5Sdi())
            target = getDspRoutingRamOffset(0, 0, LtcChannel) + DspInputChannel::RoutingTargetBase;
        else if (isOv5())
            target = LtcChannel;
        g_cyclone->routeOutput(target, source);
        printf("LTC: %d <=> %d\n", target, source);
    }
    // Monitoring is routed whether or not a timecode route was set; outputs 0 and 1 take the left
    // and right sources.
    if (g_configManager.getMonitoringInstrument()) {
        g_cyclone->routeOutput(0, MonitoringLeftSource);
        g_cyclone->routeOutput(1, MonitoringRightSource);
    }
}
