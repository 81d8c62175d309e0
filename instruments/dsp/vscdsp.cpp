/*
 * Feeds a vectorscope program and collects its points. Scopes are attached first, which assigns
 * their program channels; writeConfig then builds the gain and control blocks and sends them, and
 * update fetches points. The first scope must be attached before the second, because the second
 * one's channels and gains start where the first one's slots end. Only the first scope's blocks
 * are sent here, but the block builders serve either scope.
 */
#include "dsp/vscdsp.h"

#include "application/debug.h"
#include "config/channelmode/channelcombination.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspinputchannel.h"
#include "dsp/fpgasamplerate.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/vectorscopeinstrument.h"
#include "utility/saturatedint.h"

#include <algorithm>
#include <cmath>

// The entries stand in the order of VscCommand, whose values are positions in this table; the
// extra element is the terminator.
DspCommand g_vscCommands[VSC_COMMAND_LIST_SIZE + 1] = {
    {0, "VscKeepalive", 0, 4},
    {0, "VscProfileDsp", 1, 6},
    {0, "VSC_COMMAND_LIST_SIZE", 0, 0},
};

namespace {

// Cuts a negative coefficient to 24-bit two's complement: -1 becomes 0xFFFFFF.
const int VscWord24Mask = 0xFFFFFF;
const double VscFullScale = 8388607.0;
const float VscScaleFullScale = 16777215.0f;
const int VscFilterConstant = 256;
// A quarter turn: the filter's tangent argument is this over the sample rate.
const double VscQuarterTurn = 1.5707963267948966;
// The radius as a fraction of 2048 pixels, scaled down by 5 %.
const double VscRadiusFraction = 0.00048828125;
const double VscRadiusMargin = 0.95;
// The channel mode whose fourth slot stays free on the program.
const int VscChannelModeType50 = 4;
const int VscSecondGainOffsetWords = 24;

bool isFiveZero(AudioGroup* group)
{
    ChannelMode* mode = group ? group->getChannelMode() : nullptr;
    return mode && mode->getChannelModeType() == VscChannelModeType50;
}

// Program slot of a channel: 5.0 groups skip slot 3.
int vscSlot(AudioGroup* group, int channel)
{
    // Channels 0 to 2 keep their number, 3 becomes 4 and 4 becomes 5.
    return isFiveZero(group) && channel > 2 ? channel + 1 : channel;
}

// Words outside the block are dropped, so such a channel gets no gain: in a block of 16 words,
// channel 8 would need word 16.
void setGainWord(int* block, int words, int word)
{
    if (word >= 0 && word < words)
        block[word] = VscDsp::UnityGain;
}

} // namespace

VscDsp::VscDsp(int chip, int core)
    : VscDsp("VECSCOPE.PBL", chip, core)
{
}

VscDsp::VscDsp(const char* filename, int chip, int core)
    : Dsp(filename, chip, core, g_vscCommands, VSC_COMMAND_LIST_SIZE)
    , m_points(new int[2 * HalfWords]())
{
    TRACE_FUNCTION();
    // Set in the body because m_writeHalf is declared before m_points and would be initialised
    // before the store exists. The store starts zeroed, so the read half holds zeros until the
    // first fetch.
    m_writeHalf = m_points.get();
    m_readHalf = m_points.get() + HalfWords;
}

VscDsp::~VscDsp()
{
    TRACE_FUNCTION();
}

void VscDsp::setupVsc(VectorscopeInstrument* instrument)
{
    TRACE_FUNCTION();
    if (!takeScopePlace(instrument))
        return;
    instrument->setVscDsp(this);
    takeInputChannels(instrument);
}

// A third scope would read the others' points and shift their channels: it stays
// without a program.
bool VscDsp::takeScopePlace(VectorscopeInstrument* instrument)
{
    if (!instrument)
        return false;
    if (!m_firstScope) {
        m_firstScope = instrument;
        return true;
    }
    if (!m_secondScope) {
        m_secondScope = instrument;
        // This flag later makes setupVscDownmix use the longer block and the channel offset.
        instrument->setIsSecondVectorscope(true);
        return true;
    }
    printf("----warning: VscDsp::setupVsc: no place for a third vectorscope\n");
    return false;
}

// A 5.0 group's skipped slot counts as taken, so that a second scope's channels start
// after the first scope's last one instead of sharing it.
void VscDsp::takeInputChannels(VectorscopeInstrument* instrument)
{
    AudioGroup* group = instrument->getAudioGroup();
    if (!group)
        return;
    int end = getChannelsInUse();
    for (int i = 0; i < group->getChannelCount(); ++i) {
        const int count = getChannelsInUse();
        // The slot follows the running count, not i. A first 5.0 group takes slots 0, 1, 2, 4 and
        // 5 and ends at 6. Were the count set to slot + 1 inside the loop, slot 5 would be skipped
        // too.
        const int slot = vscSlot(group, count);
        new DspInputChannel(this, group->calculateAudioInputRouting(i), slot, i);
        setChannelsInUse(count + 1);
        end = slot + 1;
    }
    setChannelsInUse(end);
    if (instrument == m_firstScope)
        m_firstScopeSlots = end;
}

int VscDsp::getNumChannels()
{
    return firstScopeChannels();
}

// Counts the group's channels, not its slots: 5 for a 5.0 group although m_firstScopeSlots is 6.
int VscDsp::firstScopeChannels() const
{
    AudioGroup* group = m_firstScope ? m_firstScope->getAudioGroup() : nullptr;
    return group ? group->getChannelCount() : 0;
}

void VscDsp::initTasklist()
{
    TRACE_FUNCTION();
    beginTaskList();
    addTask(VscKeepalive, false);
    addTask(VscProfileDsp, false);
    endTaskList();
}

// The filter words depend on the sample rate, so the configuration is built and sent again.
void VscDsp::onSamplerateChange()
{
    writeConfig();
}

void VscDsp::update()
{
    readBuffer();
}

// Both blocks are rebuilt before they are sent. While the sample rate is unknown, the control
// block goes out with its previous content, at first zeros.
void VscDsp::writeConfig()
{
    TRACE_FUNCTION();
    setupVscDownmix();
    updateVscControl1();
    writeData(Control1Command, m_control1, ControlWords);
    writeData(Gain1Command, m_gain1, Gain1Words);
}

void VscDsp::setupVscDownmix()
{
    setupVscDownmix(m_firstScope, m_gain1);
}

// Word 2k is DSP channel k's gain for the scope's first input, word 2k + 1 for its
// second input.
void VscDsp::setupVscDownmix(VectorscopeInstrument* instrument, int* block)
{
    const bool second = instrument && instrument->isSecondVectorscope();
    const int words = second ? VscSecondGainOffsetWords : Gain1Words;
    const int offset = second ? m_firstScopeSlots : 0;
    // Cleared before the checks, so a missing scope or a combination of other than two channels
    // leaves all gains at 0. For a second scope the block must hold 24 words.
    std::fill_n(block, words, 0);
    if (!instrument)
        return;
    const QList<int> channels = instrument->getInputChannelCombination().getChannels();
    if (channels.size() != 2)
        return;
    AudioGroup* group = instrument->getAudioGroup();
    // A first scope on channels 0 and 1 sets words 0 and 3. A second scope on its channels 0 and 1
    // after a stereo first one has offset 2 and sets words 4 and 7.
    const int a = vscSlot(group, channels.at(0) + offset);
    const int b = vscSlot(group, channels.at(1) + offset);
    setGainWord(block, words, 2 * a);
    setGainWord(block, words, 2 * b + 1);
}

void VscDsp::updateVscControl1()
{
    updateVscControl(m_firstScope, m_control1, m_radius1);
}

void VscDsp::updateVscControl(VectorscopeInstrument* instrument, int* block, int radius)
{
    const float fs = float(fpgaSamplerate());
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // rates.
    if (!(fs > 0.0f))
        return;
    // At 48 kHz k is about 30557.7, which gives 274 for word 3 and -8388057, before the mask, for
    // word 4.
    const float k = float(1.0 / std::tan(VscQuarterTurn / double(fs)));
    block[2] = VscFilterConstant;
    block[3] = finiteTruncation(VscFullScale * (1.0 / double(1.0f + k))) & VscWord24Mask;
    block[4] = finiteTruncation(VscFullScale * (1.0 - double(k)) / (1.0 + double(k))) & VscWord24Mask;
    int flags = ControlBaseFlags;
    bool reduced = false;
    if (instrument) {
        // A second scope reduces the scale of whichever scope is being set up, so both must be
        // attached before the control words are built.
        reduced = m_secondScope || instrument->getChannelMode() == VectorscopeChannelMode4;
        if (reduced)
            flags |= ReducedScaleFlag;
        if (instrument->getAgc() == VectorscopeAgcSlow)
            flags |= SlowAgcFlag;
    }
    block[0] = flags;
    // Radius 200 gives a fraction of about 0.0928 and a scale of 1556479. Its sixteenth is 97279,
    // so the reduced scale is 1459200.
    float g = float(double(radius) * VscRadiusFraction);
    g = float(double(g) * VscRadiusMargin);
    int scale = finiteTruncation(double(VscScaleFullScale * g));
    const int reduction = scale >> 4;
    if (reduced)
        scale -= reduction;
    block[5] = scale;
    // Written whether or not the scale was reduced by it.
    block[6] = reduction;
}

// The stream's count is cut to the fetch size; a negative count fetches nothing.
int* VscDsp::readBuffer()
{
    const int waiting = std::clamp(sscUpdateReadInfo(), 0, MaxFetchWords);
    // Fills the half that the view is not reading; the swap below hands it over.
    sscGetData(sscGetReadIndexStart(), waiting, m_writeHalf);
    // Moves on by the fetched words only: of 12000 waiting words, 10000 are taken and 2000 are
    // left for the next call.
    sscAdvanceReadIndex(waiting);
    m_pointCount = waiting;
    // The halves swap even when nothing was waiting; the count of 0 then marks the old points in
    // the new read half as not valid.
    std::swap(m_writeHalf, m_readHalf);
    return m_readHalf;
}
