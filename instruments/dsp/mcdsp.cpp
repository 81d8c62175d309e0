/*
 * Places audio groups in the correlator's two slots, then derives and sends one parameter block
 * per slot. setupSsaMc takes input channels for a group and fills the slot's flags, mode and
 * channel words; recalcSamplerateConfig fills the filter words for the current rate; writeConfig
 * sends what the blocks hold at that moment. The filter words must therefore be computed before
 * the write, as onSamplerateChange does. The slot number is stored on the audio group, which lets
 * several instruments of one group share a slot.
 */
#include "dsp/mcdsp.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspinputchannel.h"
#include "dsp/fpgasamplerate.h"
#include "instrument/imulticorrelatorinstrument.h"
#include "instrument/instrument.h"
#include "utility/saturatedint.h"

#include <cmath>
#include <cstdio>

// Rows stand in the order of McCommand: McRxLfeFlag2 is 9 and has the tenth row. A new command
// needs the same place in both.
DspCommand g_mcCommands[MC_COMMAND_LIST_SIZE + 1] = {
    {0, "McKeepalive", 0, 4},
    {0, "McProfileDsp", 1, 6},
    {0, "McRxSsaCorr", 3, 18},
    {0, "McRxSsaPosition", 4, 11},
    {0, "McRxLfeCorr", 5, 8},
    {0, "McRxLfeFlag", 6, 8},
    {0, "McRxSsaCorrGrp2", 7, 18},
    {0, "McRxSsaPositionGrp2", 8, 11},
    {0, "McRxLfeCorr2", 9, 8},
    {0, "McRxLfeFlag2", 10, 8},
    {0, "MC_COMMAND_LIST_SIZE", 0, 0},
};

static_assert(sizeof(McDsp::GroupBlock) == McDsp::GroupBlockWords * sizeof(int), "a group block is 10 words");

namespace {

constexpr int McBaseFlags = 0x1f11;
constexpr int McStereoFlag = 0x40;
constexpr int McSurroundFlag = 0x20;
constexpr int McChannelMask = 8191;
constexpr float McFullScale = 8388607.0f;
constexpr int McWord24Mask = 0xffffff;
constexpr double McLowpassFrequency = 200.0;

// The first-order low-pass (alpha, beta) words for the frequency at the rate; a
// coefficient without a finite value gives the word 0.
void writeLowpass(int* words, double frequency, float samplerate)
{
    // At 200 Hz and 48000 Hz k is about 76.4, alpha about 0.0129 and beta about -0.974; the 24-bit
    // mask leaves the negative beta in two's complement. At rate 0 the angle is infinite, its
    // tangent is NaN and both words become 0.
    const float k = float(1.0 / std::tan(frequency * M_PI / double(samplerate)));
    const float alpha = float(1.0 / (double(k) + 1.0));
    const float beta = float((1.0 - double(k)) / (1.0 + double(k)));
    words[0] = finiteTruncation(double(alpha * McFullScale)) & McWord24Mask;
    words[1] = finiteTruncation(double(beta * McFullScale)) & McWord24Mask;
}

} // namespace

McDsp::McDsp(int chip, int core)
    : Dsp("MULTICOR.PBL", chip, core, g_mcCommands, MC_COMMAND_LIST_SIZE)
{
    TRACE_FUNCTION();
}

McDsp::~McDsp() = default;

int McDsp::setupSsaMc(IMulticorrelatorInstrument* instrument)
{
    TRACE_FUNCTION();
    auto* asInstrument = dynamic_cast<Instrument*>(instrument);
    AudioGroup* group = asInstrument ? asInstrument->getAudioGroup() : nullptr;
    if (!group)
        return 0;
    const int flags = McBaseFlags | (asInstrument->isStereo() ? McStereoFlag : McSurroundFlag);
    // A group that already has a slot keeps it with its channels; the instrument is just pointed
    // at it and no new inputs are made.
    if (group->getCurrentMcGroup() >= 0) {
        instrument->setMcInfo(this, group->getCurrentMcGroup());
        return group->getCurrentMcGroup();
    }
    if (m_groupCount >= MaxGroups) {
        printf("McDsp::setup: only 2 groups available\n");
        return 0;
    }
    // The group's channels follow the ones in use without a gap: with 2 in use, a group of 6 gets
    // DSP channels 2 to 7.
    const int first = getChannelsInUse();
    for (int i = 0; i < group->getChannelCount(); ++i)
        new DspInputChannel(this, group->calculateAudioInputRouting(i), first + i, i);
    ChannelMode* mode = group->getChannelMode();
    if (!mode)
        return 0;
    const int g = m_groupCount;
    m_groups[g].flags = flags;
    m_groups[g].mode = mode->getMcDspMode();
    m_groups[g].firstChannel = first;
    m_groups[g].mask = McChannelMask;
    setChannelsInUse(first + group->getChannelCount());
    m_audioGroups[g] = group;
    group->setCurrentMcGroup(g);
    instrument->setMcInfo(this, g);
    m_groupCount = g + 1;
    return g;
}

bool McDsp::servesGroup(const AudioGroup* group) const
{
    // Free slots hold null, so without the test of group a null argument would match one of them.
    return group && (m_audioGroups[0] == group || m_audioGroups[1] == group);
}

void McDsp::recalcSamplerateConfig()
{
    TRACE_FUNCTION();
    const float samplerate = float(fpgaSamplerate());
    for (int g = 0; g < MaxGroups; ++g)
        writeLowpass(m_groups[g].correlationLowpass, double(m_correlationFrequencies[g]), samplerate);
    for (GroupBlock& block : m_groups) {
        writeLowpass(block.lowpass200, McLowpassFrequency, samplerate);
        printf("Alpha   = %06x\n", unsigned(block.lowpass200[0]));
        printf("Beta    = %06x\n", unsigned(block.lowpass200[1]));
    }
}

void McDsp::writeConfig()
{
    TRACE_FUNCTION();
    // Free slots are sent too; their flags, mode and mask are 0, but their filter words are set.
    for (int g = 0; g < MaxGroups; ++g)
        writeBlock(g, m_groups[g]);
}

void McDsp::onSamplerateChange()
{
    TRACE_FUNCTION();
    recalcSamplerateConfig();
    writeConfig();
}

void McDsp::initTasklist()
{
    TRACE_FUNCTION();
    beginTaskList();
    for (McCommand command : {McKeepalive, McProfileDsp, McRxSsaCorr, McRxSsaPosition, McRxSsaCorrGrp2,
                              McRxSsaPositionGrp2, McRxLfeCorr, McRxLfeCorr2, McRxLfeFlag, McRxLfeFlag2})
        addTask(command, false);
    endTaskList();
}
