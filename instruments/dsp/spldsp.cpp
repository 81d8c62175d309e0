/*
 * Configures the level and loudness program of one core and reads its results. setupAudioGroup
 * gives a group's channels their places and settings; the loudness set-ups then add one mono sum
 * per group with its list of derived values. These set-ups only fill the configuration blocks held
 * in the object, and writeConfig sends them all. A rate change recalculates the rate-dependent
 * parts before sending. On each update the output data run in list order, after the simulator in
 * demo mode.
 */
#include "dsp/spldsp.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspinputchannel.h"
#include "dsp/emptyoutputdata.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/loudnesssourceoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/mmaxoutputdata.h"
#include "dsp/radarintegratedoutputdata.h"
#include "dsp/radarlraoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "dsp/smaxoutputdata.h"
#include "dsp/sploutputdata.h"
#include "dsp/spldspsimulation.h"
#include "dsp/tplogoutputdata.h"
#include "dsp/tpmaxoutputdata.h"
#include "instrument/instrument.h"
#include "instrument/iradarinstrument.h"
#include "utility/saturatedint.h"
#include "utility/scalemanager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <iterator>

// Positions 1 and 2 both carry command number 1.
DspCommand g_splCommands[SPL_COMMAND_LIST_SIZE + 1] = {
    {0, "SplKeepalive", 0, 4},
    {0, "SplProfileDsp", 1, 6},
    {0, "SplRxData1", 1, 20},
    {0, "SplRxSpl", 8, 32},
    {0, "SplRxSplNum", 9, 32},
    {0, "SplRxSplOver", 10, 16},
    {0, "SplRxSplOverTruePeak", 11, 16},
    {0, "SplRxSsaScale", 13, 16},
    {0, "SplRxSsaNum", 14, 16},
    {0, "SplRxSsaLinBin", 15, 16},
    {0, "SplRxItuSplBinRadar", 18, 32},
    {0, "SplRxEbuSamples", 21, 33},
    {0, "SPL_COMMAND_LIST_SIZE", 0, 0},
};

// These checks pin the word positions of the blocks: a field added or resized ahead of a checked
// one would shift the words behind it and stops the build here.
static_assert(sizeof(SplDsp::ChannelBlock) == 198 * sizeof(int), "the channel block is 198 words");
static_assert(offsetof(SplDsp::ChannelBlock, scaleIndexes) == 18 * sizeof(int), "scale fields start at word 18");
static_assert(offsetof(SplDsp::ChannelBlock, firstBallistics) == 29 * sizeof(int), "channel gains start at word 29");
static_assert(offsetof(SplDsp::ChannelBlock, secondBallistics) == 149 * sizeof(int), "input gains start at word 149");
static_assert(sizeof(SplDsp::ItuBlock) == 41 * sizeof(int), "the ITU block is 41 words");
static_assert(sizeof(SplDsp::OverBlock) == 20 * sizeof(int), "the over block is 20 words");

namespace {

// One row of the table from momentary integration time to averaging index.
struct AveragingRow
{
    MomentaryIntegrationTime time;
    int averagingIndex;
};

const AveragingRow AveragingIndexes[] = {
    {MomentaryIntegrationTime125, 0},
    {MomentaryIntegrationTime250, 1},
    {MomentaryIntegrationTime400, 2},
    {MomentaryIntegrationTime750, 3},
    {MomentaryIntegrationTime1000, 4},
    {MomentaryIntegrationTime1500, 5},
    {MomentaryIntegrationTime2000, 6},
};

} // namespace

// Looks the time up in the table, so 400 ms gives 2. A time without a row gets MaxAveragingIndex.
int getAveragingIndex(MomentaryIntegrationTime time)
{
    for (const AveragingRow& row : AveragingIndexes) {
        if (row.time == time)
            return row.averagingIndex;
    }
    return SplDsp::MaxAveragingIndex;
}

SplDsp::SplDsp(int chip, int core)
    : Dsp("BASISB.PBL", chip, core, g_splCommands, SPL_COMMAND_LIST_SIZE)
{
    TRACE_FUNCTION();
    // The over thresholds depend on the global configuration alone, so they are ready before a
    // group is set up; the true-peak thresholds follow per channel in setupAudioGroup.
    runOverNull();
}

SplDsp::~SplDsp() = default;

int SplDsp::getData(int command, int index)
{
    if (!g_DemoModus)
        return Dsp::getData(command, index);
    // Simulated reads get the range check here, and a position outside the command's range reads
    // as 0.
    if (!isReadInRange(command, index))
        return 0;
    return g_SplDspSimulation.getData(command, index);
}

void SplDsp::update()
{
    // The simulator steps once per update and before the outputs, so that they all see the same
    // new values.
    if (g_DemoModus)
        g_SplDspSimulation.update();
    // List order matters: SMaxOutputData reads the numeric of its ShortOutputData, which
    // buildLoudnessList therefore puts ahead of it.
    for (OutputData* data : m_outputDatas)
        data->update();
}

// Thresholds are full-scale words with the bits below the over resolution cleared.
void SplDsp::runOverNull()
{
    TRACE_FUNCTION();
    // Without a global configuration the threshold is full scale at 24 bits, and the over sample
    // count below is 0.
    const int resolution = g_globalConfig ? g_globalConfig->getOverResolution() : 24;
    const int shift = std::clamp(24 - resolution, 0, 8);
    // A resolution of 16 bits gives shift 8 and mask 0x7FFF00, 20 bits gives 0x7FFFF0. The clamp
    // treats fewer than 16 bits as 16 and more than 24 as 24.
    const int mask = int((0x7fffffu << shift) & 0x7fffffu);
    const OverSensitivity sensitivity = g_globalConfig ? g_globalConfig->getOverSensitivity() : OverSensitivityFullScale;
    // The exponent is the level in dB divided by 20: -0.005 is -0.1 dB and -0.15 is -3 dB, about
    // 0.708 of full scale.
    const auto levelWord = [mask](double exponent) { return int(8388607.0 * std::pow(10.0, exponent)) & mask; };
    int threshold = mask;
    switch (sensitivity) {
    case OverSensitivityFullScale:
        break;
    case OverSensitivityFullScale1Lsb:
        // One step of the chosen resolution, not of the 24-bit word: at 16 bits 0x7FFF00 becomes
        // 0x7FFE00.
        threshold = mask - (1 << shift);
        break;
    case OverSensitivityFullScale2Lsb:
        threshold = mask - (2 << shift);
        break;
    case OverSensitivityLevel01db:
        threshold = levelWord(-0.005);
        break;
    case OverSensitivityLevel05db:
        threshold = levelWord(-0.025);
        break;
    case OverSensitivityLevel10db:
        threshold = levelWord(-0.05);
        break;
    case OverSensitivityLevel20db:
        threshold = levelWord(-0.1);
        break;
    case OverSensitivityLevel30db:
        threshold = levelWord(-0.15);
        break;
    }
    m_overConfig.fixedWord = 3;
    m_overConfig.sampleOverThreshold = threshold;
    m_overConfig.overSamples = g_globalConfig ? g_globalConfig->getOverSamples() : 0;
    m_overConfig.fixedWord2 = 1;
}

// Places every channel of the group on this program, starting at the first free one: with 2 in
// use, a group of 6 takes 2 to 7. All checks come before the first change, so a refused group
// leaves the program and the group as they were.
void SplDsp::setupAudioGroup(AudioGroup* group)
{
    TRACE_FUNCTION();
    if (!group) {
        printf("----warning: SplDsp::setupAudioGroup: no group\n");
        return;
    }
    LoudnessType* type = group->getLoudnessType();
    if (!type)
        return;
    const int channels = group->getChannelCount();
    const int needed = getChannelsInUse() + channels;
    if (needed > MaxInputChannels) {
        printf("----warning: SplDsp::setupAudioGroup: not enough channels: %i\n", needed);
        return;
    }
    const WeightingFilter filter = type->getWeightingFilter();
    int filterIndex = getWeightingFilterIndex(filter);
    // A full filter list refuses only a filter that is not in it yet; groups with the same filter
    // share one entry.
    if (filterIndex < 0 && m_weightingFilters.size() >= MaxWeightingFilters) {
        printf("----warning: SplDsp::setupAudioGroup: no room for weighting filter %i\n", int(filter));
        return;
    }
    if (!hasScaleRoom(__func__, type->getScaleName()))
        return;

    // May add the scale name, which is why hasScaleRoom had to agree first.
    const int scaleIndex = scaleIndexOf(type->getScaleName());
    group->setSplDsp(this);
    if (filterIndex < 0) {
        filterIndex = int(m_weightingFilters.size());
        m_weightingFilters.append(filter);
    }
    const int averagingIndex = getAveragingIndex(type->getMomentaryIntegrationTime());
    const int truePeakOver = truePeakOverWord(group);
    for (int i = 0; i < channels; ++i) {
        // c is the channel on the program, i the channel within the group. Raising the count at
        // the end of each pass gives the next pass the next free c.
        const int c = getChannelsInUse();
        group->addSplInputChannel(new DspInputChannel(this, group->calculateAudioInputRouting(i), c, i));
        m_overConfig.truePeakOverThresholds[c] = truePeakOver;
        setupScale(scaleIndex, c);
        setupAveraging(averagingIndex, c);
        setupWeightingFilter(filterIndex, c);
        auto* value = new SplOutputData(this, SplRxSpl, SplRxSplNum, c, i, type, nullptr);
        addSplOutputData(value);
        group->addSplOutputData(value);
        setChannelsInUse(c + 1);
    }
}

// 0x3FFFFF is the over level of the true-peak detector at 0 dBTP.
int SplDsp::truePeakOverWord(AudioGroup* group) const
{
    const double dbtp = double(group->getTruepeakOverSensitivitydB());
    // 0 dB gives 4194303, -6 dB about 2102131.
    return saturatedTruncation(4194303.0 * std::pow(10.0, dbtp / 20.0));
}

void SplDsp::setupLoudnessSum(Instrument* loudnessSum)
{
    // A missing instrument goes on as a missing group, so the one warning below covers both cases.
    setupLoudnessSum(loudnessSum, loudnessSum ? loudnessSum->getAudioGroup() : nullptr);
}

void SplDsp::setupLoudnessNumeric(Instrument* loudnessNumeric)
{
    // Like the set-ups that follow, this shares the group's single sum: whichever instrument comes
    // first builds it, and later ones find the loudness list filled and change nothing.
    setupLoudnessSum(loudnessNumeric);
}

void SplDsp::setupLra(Instrument* lra)
{
    setupLoudnessSum(lra);
}

void SplDsp::setupMovingCoil(Instrument* movingCoil)
{
    setupLoudnessSum(movingCoil);
}

void SplDsp::setupChart(Instrument* chart)
{
    setupLoudnessSum(chart);
}

void SplDsp::setupRadar(Instrument* radar)
{
    setupLoudnessSum(radar);
}

void SplDsp::setupLogging(Instrument* logging)
{
    setupLoudnessSum(logging);
}

// A set-up that stops after the reservation keeps its descriptor and sum channel.
void SplDsp::setupLoudnessSum(Instrument* instrument, AudioGroup* group)
{
    TRACE_FUNCTION();
    if (!group) {
        printf("----warning: SplDsp::setupLoudnessSum: no group\n");
        return;
    }
    // A list that is already filled is the normal case for a second instrument and ends silently;
    // a group whose channels belong to another program is refused with a warning.
    if (!group->getLoudnessOutputDatas().isEmpty() || isGroupRefused(__func__, group))
        return;
    if (!isLoudnessSumPossible()) {
        printf("----warning: SplDsp::setupLoudnessSum: no room for a loudness sum\n");
        return;
    }
    // The cast gives null for a group with no standard or with one that is not a loudness
    // standard. Such a group still gets its descriptor reserved below, but no loudness list.
    auto* type = dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType());
    Scale* scale = type ? g_scaleManager.getScale(type->getScaleName()) : nullptr;
    const QString scaleName = scale ? scale->getName() : type ? type->getScaleName() : QString();
    // Tested ahead of the reservation, so that a lack of scale room uses up neither a descriptor
    // nor a sum channel.
    if (type && !hasScaleRoom(__func__, scaleName))
        return;

    int sumChannel = -1;
    int* descriptor = reserveMonoSum(group, sumChannel);
    if (!descriptor)
        return;
    if (!type) {
        printf("invalid loudness type\n");
        return;
    }
    ChannelMode* mode = group->getChannelMode();
    if (!mode)
        return;
    // Needs the channel count that reserveMonoSum has put into the descriptor header.
    writeDownmixGains(descriptor, mode, type);
    buildLoudnessList(instrument, group, type, sumChannel, scaleName);
}

int* SplDsp::reserveMonoSum(AudioGroup* group, int& sumChannel)
{
    const int channels = group->getChannelCount();
    int* descriptor = addSurround2MonoGroup(channels);
    // Without a free descriptor no channel index is drawn, sumChannel keeps the caller's value and
    // the caller gets null.
    if (descriptor) {
        sumChannel = g_dspController.reserveInternalPpmSplChannelIndex();
        writeSumHeader(descriptor, group, sumChannel, channels);
    }
    return descriptor;
}

// Members that no instrument of the group needs are placeholders.
void SplDsp::buildLoudnessList(Instrument* instrument, AudioGroup* group, LoudnessLoudnessType* type,
                               int sumChannel, const QString& scaleName)
{
    SplOutputData* momentary = addSumOutputData(sumChannel, type, instrument);
    Scale* scale = g_scaleManager.getScale(scaleName);
    const int secondChannel = g_dspController.reserveInternalPpmSplChannelIndex();
    // Null when no radar is visible or it lacks the radar interface; the integrated and range
    // values then come from the momentary and short-term data instead.
    auto* radar = dynamic_cast<IRadarInstrument*>(group->getRadarInstrumentIfVisible());
    QList<OutputData*> list;
    // A value that is not required still takes up its place, so each kind keeps a fixed position:
    // short-term is 1 and its maximum 6, whatever else is switched off. make runs only for
    // required values.
    const auto add = [&list](bool required, const std::function<OutputData*()>& make) {
        list.append(required ? make() : new EmptyOutputData);
    };
    list.append(momentary);
    auto* shortTerm = new ShortOutputData(group->getSplOutputDatas(), scale, type);
    list.append(shortTerm);
    add(group->isLoudnessIntegratedRequired(), [&]() -> OutputData* {
        if (radar)
            return new RadarIntegratedOutputData(radar, scale, type);
        return new IntegratedOutputData(momentary, scale, type);
    });
    add(group->isLraRequired(), [&]() -> OutputData* {
        if (radar)
            return new RadarLraOutputData(radar, type);
        return new LraOutputData(shortTerm, type);
    });
    add(group->isMaxRequired(), [&]() { return new TpMaxOutputData(type); });
    add(group->isMaxRequired(), [&]() { return new MMaxOutputData(momentary); });
    add(group->isMaxRequired(), [&]() { return new SMaxOutputData(shortTerm); });
    add(group->isLoggingEnabled(true),
        [&]() { return new LoudnessSourceOutputData(this, group->getSplOutputDatas(), type); });
    add(group->isTPRequired(), [&]() { return new TpLogOutputData(group); });
    // The copy starts at the short-term value: the momentary one ahead of it has already been
    // registered by addSumOutputData.
    m_outputDatas.insert(m_outputDatas.end(), std::next(list.begin(), LoudnessShortTerm), list.end());

    // The fourth word is the short-term time times 20, so 3 s gives 60.
    m_ituConfig.groups[m_ituGroupCount] = {17, sumChannel, secondChannel, type->getShortTermSeconds() * 20, 0};
    const int scaleIndex = scaleIndexOf(scaleName);
    setupScale(scaleIndex, sumChannel);
    setupScale(scaleIndex, secondChannel);
    // The group gets the index of the row just filled, so the count may go up only after this.
    group->setItuGroupIndex(m_ituGroupCount);
    group->setSplDsp(this);
    group->setLoudnessOutputDatas(list);
    ++m_ituGroupCount;
}

SplOutputData* SplDsp::addSumOutputData(int sumChannel, LoudnessType* type, Instrument* instrument)
{
    // The group channel -1 marks the sum, which belongs to no single channel of the group.
    auto* value = new SplOutputData(this, SplRxSpl, SplRxSplNum, sumChannel, -1, type, instrument);
    addSplOutputData(value);
    return value;
}

void SplDsp::writeSumHeader(int* descriptor, AudioGroup* group, int sumChannel, int channels)
{
    // These words come ahead of the gains, which writeDownmixGains puts at SumHeaderWords.
    descriptor[0] = group->getLastSplStartOffset();
    descriptor[1] = sumChannel;
    descriptor[2] = channels;
}

// A mode with more channels than the descriptor leaves the gains of the others out.
void SplDsp::writeDownmixGains(int* descriptor, ChannelMode* mode, LoudnessType* type)
{
    // Starts at zero, so a channel the mode does not set gets a gain word of 0.
    MonoDownmixGains gains = {};
    mode->setupMonoDownmix(gains, type);
    const int channels = descriptor[2];
    std::copy_n(gains.begin(), std::min(channels, int(gains.size())), descriptor + SumHeaderWords);
}

bool SplDsp::isGroupRefused(const char* setup, AudioGroup* group) const
{
    // A group without a standard passes here, although setupAudioGroup never attaches one;
    // setupLoudnessSum stops it later.
    if (!group->getLoudnessType() || group->getSplDsp() == this)
        return false;
    printf("----warning: SplDsp::%s: group not set up on this program\n", setup);
    return true;
}

bool SplDsp::hasScaleRoom(const char* setup, const QString& name) const
{
    // A name already listed needs no new entry and is accepted even when the list is full.
    if (getScaleIndex(name) >= 0 || getScaleNames().size() < MaxScales)
        return true;
    printf("----warning: SplDsp::%s: no room for scale %s\n", setup, qPrintable(name));
    return false;
}

int SplDsp::scaleIndexOf(const QString& name)
{
    // Adds the name when it is new. Call it after hasScaleRoom, as it does not test the limit
    // itself.
    const int index = getScaleIndex(name);
    return index >= 0 ? index : addScaleName(name);
}

int SplDsp::getWeightingFilterIndex(WeightingFilter filter) const
{
    // -1 when no group has brought this filter yet.
    return int(m_weightingFilters.indexOf(filter));
}

void SplDsp::orChannelField(int* words, int bits, int channel, int code)
{
    // Eight channels share a word, the lowest in the lowest bits. With 3 bits, channel 10 and code
    // 5 go to word 1, shifted by 6: 0x140. The OR clears nothing, so a field must still be 0 when
    // it is set: code 2 over code 1 would leave 3.
    words[channel / 8] |= int(unsigned(code) << (bits * (channel % 8)));
}

bool SplDsp::isFieldAccepted(const char* setup, int code, int bits, int channel, int channels)
{
    if (channel < 0 || channel >= channels) {
        printf("warning: SplDsp::%s: wrong channel: %i\n", setup, channel);
        return false;
    }
    // Two bits allow 0 to 3, three bits 0 to 7. A larger code would spill into the field of the
    // next channel.
    if (code < 0 || code >= (1 << bits)) {
        printf("----warning: SplDsp::%s: wrong index: %i\n", setup, code);
        return false;
    }
    return true;
}

void SplDsp::setupWeightingFilter(int filterIndex, int channel)
{
    if (isFieldAccepted(__func__, filterIndex, 2, channel, MaxInputChannels))
        orChannelField(m_channelConfig.weightingFilterIndexes, 2, channel, filterIndex);
}

void SplDsp::setupScale(int scaleIndex, int channel)
{
    // The limit differs from the other fields because sum channels and their second channels get a
    // scale too.
    if (isFieldAccepted(__func__, scaleIndex, 2, channel, MaxScaleChannels))
        orChannelField(m_channelConfig.scaleIndexes, 2, channel, scaleIndex);
}

void SplDsp::setupAveraging(int averagingIndex, int channel)
{
    if (isFieldAccepted(__func__, averagingIndex, 3, channel, MaxInputChannels))
        orChannelField(m_channelConfig.averagingIndexes, 3, channel, averagingIndex);
}

void SplDsp::setupSsaAveraging(int averagingIndex, int channel)
{
    if (isFieldAccepted(__func__, averagingIndex, 3, channel, MaxInputChannels))
        orChannelField(m_channelConfig.ssaAveragingIndexes, 3, channel, averagingIndex);
}

void SplDsp::recalcSamplerateConfig()
{
    // Only recalculates the stored values; sending them is left to the caller.
    TRACE_FUNCTION();
    calcRmsAvgFilter();
    setupBallistik();
}

void SplDsp::onSamplerateChange()
{
    TRACE_FUNCTION();
    // Has to come before writeConfig, which would otherwise send the values of the previous rate.
    recalcSamplerateConfig();
    writeConfig();
}

// Sends the complete configuration from the stored blocks, so it can be repeated at any time after
// the set-ups.
void SplDsp::writeConfig()
{
    TRACE_FUNCTION();
    writeScales();
    writeWeightingFilters();
    m_channelConfig.cleared[0] = 0;
    m_channelConfig.cleared[1] = 0;
    m_channelConfig.fixedWord = 1;
    writeBlock(ChannelCommand, m_channelConfig);
    writeSurround2Stereo(Surround2StereoCommand);
    // The extra word is the one that leads the area; the next write is built the same way.
    writeData(Surround2MonoCommand, m_surround2MonoConfig, 1 + Surround2MonoAreaWords);
    writeData(LeqDialnormGroupsCommand, m_leqDialnormGroups, 1 + LeqDialnormAreaWords);
    writeData(LeqDialnormControlCommand, m_leqDialnormControl, MaxLeqDialnormSums);
    for (int k = 0; k < getLeqDialnormCount(); ++k)
        printf("Nr %i  0x%08x\n", k, unsigned(m_leqDialnormControl[k]));
    // Follows both the write and the printout, so the control words go out and are shown before
    // the resets are cleared.
    clearLeqDialnormResets();
    runItu();
    writeBlock(OverCommand, m_overConfig);
    // The word right behind two words per input channel; it is set again before each write.
    m_slidingConfig[2 * MaxInputChannels] = 1;
    writeData(SlidingCommand, m_slidingConfig, SlidingWords);
    SplOv5AdcKorrektur();
}

void SplDsp::runItu()
{
    TRACE_FUNCTION();
    writeBlock(ItuCommand, m_ituConfig);
}

// Queues each read command of g_splCommands once, between the begin and end calls. The order here
// is its own: the radar words are read ahead of the over words, although they come later in the
// table.
void SplDsp::initTasklist()
{
    TRACE_FUNCTION();
    beginTaskList();
    for (SplCommand command : {SplKeepalive, SplProfileDsp, SplRxData1, SplRxSpl, SplRxSplNum, SplRxItuSplBinRadar,
                               SplRxSplOver, SplRxSplOverTruePeak, SplRxSsaScale, SplRxSsaNum, SplRxSsaLinBin,
                               SplRxEbuSamples})
        addTask(command, false);
    endTaskList();
}
