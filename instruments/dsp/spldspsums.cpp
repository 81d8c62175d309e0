/*
 * Registers instruments with the loudness program during set-up. A sum set-up first checks group
 * and room through sumGroupOf, then takes an internal channel and a descriptor, fills in header
 * and gains, and hands the instrument its output object. The meter and analyser set-ups reserve no
 * sum; they set a scale or averaging on input channels the group already has. Descriptors lie
 * packed behind a count word, so the order of set-up fixes each sum's index and position.
 */
#include "dsp/spldsp.h"

#include "application/debug.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/intlistattribute.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspinputchannel.h"
#include "dsp/sploutputdata.h"
#include "instrument/barconfig.h"
#include "instrument/idialnorminstrument.h"
#include "instrument/isplsuminstrument.h"
#include "instrument/issainstrument.h"
#include "instrument/issamcinstrument.h"
#include "instrument/programmeterinstrument.h"

#include <cstdio>

// The sums of single instruments, the meter's and analyser's channel words and the
// room queries. A set-up that stops after its reservation keeps the descriptor and
// the sum channel.

AudioGroup* SplDsp::groupOf(const char* setup, Instrument* instrument)
{
    // A null instrument, which a failed dynamic_cast in the callers also gives, ends in the same
    // warning as an instrument without a group.
    AudioGroup* group = instrument ? instrument->getAudioGroup() : nullptr;
    if (!group)
        printf("----warning: SplDsp::%s: no group\n", setup);
    return group;
}

void SplDsp::setupSplSum(ISplSumInstrument* instrument)
{
    TRACE_FUNCTION();
    // The group hangs on the Instrument side of the object. If the cast gives null, sumGroupOf
    // refuses the set-up, so the interface pointer is used only after that check.
    auto* asInstrument = dynamic_cast<Instrument*>(instrument);
    AudioGroup* group = sumGroupOf(__func__, asInstrument);
    if (!group)
        return;
    LoudnessType* type = group->getLoudnessType();
    ChannelMode* mode = group->getChannelMode();
    int sumChannel = -1;
    int* descriptor = reserveMonoSum(group, sumChannel);
    if (!descriptor || !mode || !type)
        return;
    writeDownmixGains(descriptor, mode, type);
    instrument->addSplOutputData(addSumOutputData(sumChannel, type, asInstrument));
    setupScale(scaleIndexOf(type->getScaleName()), sumChannel);
}

// The sum channel is taken even when no sum follows.
void SplDsp::setupDialnorm(IDialnormInstrument* instrument)
{
    TRACE_FUNCTION();
    auto* asInstrument = dynamic_cast<Instrument*>(instrument);
    AudioGroup* group = sumGroupOf(__func__, asInstrument);
    if (!group)
        return;
    LoudnessType* type = group->getLoudnessType();
    ChannelMode* mode = group->getChannelMode();
    const int sumChannel = g_dspController.reserveInternalPpmSplChannelIndex();
    if (!mode)
        return;
    // Read before addLeqDianormGroup raises the count, so it is the zero-based index of the new
    // sum: with two sums present it is 2.
    const int sum = getLeqDialnormCount();
    const int channels = mode->getChannelCount();
    int* descriptor = addLeqDianormGroup(channels);
    if (!descriptor)
        return;
    // Replaces the LeqResetAndRun that addLeqDianormGroup has just stored, so it must come after
    // that call; the sum starts stopped.
    m_leqDialnormControl[sum] = LeqResetStopped;
    writeSumHeader(descriptor, group, sumChannel, channels);
    if (!type)
        return;
    writeDownmixGains(descriptor, mode, type);
    const IntListAttribute* selected = instrument->getSelectedChannelsAttribute();
    // writeDownmixGains comes first and this loop then mutes what is not selected. With six
    // channels and 0 and 2 selected, the gains of 1, 3, 4 and 5 become 0; a null list mutes them
    // all.
    for (int i = 0; i < channels; ++i) {
        if (!selected || !selected->contains(i))
            descriptor[SumHeaderWords + i] = 0;
    }
    instrument->setDialnormOutputData(addSumOutputData(sumChannel, type, asInstrument));
    instrument->setSplDsp(this);
    // The same index that updateLeqDialnormSettings takes as its sum argument.
    instrument->setDialnormGroupIndex(sum);
    printf("scale: %s\n", qPrintable(type->getScaleName()));
    setupScale(scaleIndexOf(type->getScaleName()), sumChannel);
}

// Runs the checks that must pass before a sum reserves anything; null means refused. Scale room is
// asked for only when both standard and channel mode exist, because without either the set-ups
// return before they reach setupScale.
AudioGroup* SplDsp::sumGroupOf(const char* setup, Instrument* instrument) const
{
    AudioGroup* group = groupOf(setup, instrument);
    if (!group || isGroupRefused(setup, group) || !hasInternalChannel(setup))
        return nullptr;
    LoudnessType* type = group->getLoudnessType();
    const bool scaleOk = !type || !group->getChannelMode() || hasScaleRoom(setup, type->getScaleName());
    return scaleOk ? group : nullptr;
}

// The control word is set only if the descriptor was reserved, at the index the sum had before the
// count rose. A caller that wants another start state overwrites it afterwards.
int* SplDsp::addLeqDianormGroup(int channels)
{
    TRACE_FUNCTION();
    const int sum = getLeqDialnormCount();
    int* descriptor =
        reserveDescriptor(m_leqDialnormGroups, m_leqDialnormUsed, MaxLeqDialnormSums, LeqDialnormAreaWords, channels);
    if (descriptor)
        m_leqDialnormControl[sum] = LeqResetAndRun;
    return descriptor;
}

int* SplDsp::addSurround2MonoGroup(int channels)
{
    TRACE_FUNCTION();
    return reserveDescriptor(m_surround2MonoConfig, m_surround2MonoUsed, MaxSurround2MonoSums,
                             Surround2MonoAreaWords, channels);
}

// Word 0 of the block counts the sums; their descriptors follow it, packed.
int* SplDsp::reserveDescriptor(int* block, int& used, int maxSums, int areaWords, int channels)
{
    // Computed as long long so that a huge channel count cannot overflow and slip past the area
    // check.
    const long long words = SumHeaderWords + (long long)channels;
    if (channels < 0 || block[0] >= maxSums || used + words > areaWords)
        return nullptr;
    // Count and fill level change only after all checks, so a refused request leaves the block as
    // it was.
    ++block[0];
    // The fill level leaves out the count word, hence the 1: the first descriptor starts at
    // block[1], and after a two-channel sum the next starts at block[1 + SumHeaderWords + 2]. The
    // block therefore needs areaWords + 1 words.
    int* descriptor = block + 1 + used;
    used += int(words);
    return descriptor;
}

void SplDsp::updateLeqDialnormSettings(int sum, int control)
{
    TRACE_FUNCTION();
    if (sum < 0 || sum >= MaxLeqDialnormSums) {
        printf("----warning: SplDsp::updateLeqDialnormSettings: wrong sum: %i\n", sum);
        return;
    }
    printf("leqDialnormGroupIndex = %i   control = %x\n", sum, unsigned(control));
    m_leqDialnormControl[sum] = control;
    for (int i = 0; i < 4; ++i)
        printf("m_leqDialnormControl [%i] =%x\n", i, unsigned(m_leqDialnormControl[i]));
    writeData(LeqDialnormControlCommand, m_leqDialnormControl, MaxLeqDialnormSums);
    // The control words are sent as a whole array at every change. A reset bit left set here would
    // go out again when another sum is changed.
    clearLeqDialnormResets();
}

// Changes the local words only and sends nothing; the other control bits stay, so a running sum is
// still marked as running.
void SplDsp::clearLeqDialnormResets()
{
    for (int& control : m_leqDialnormControl)
        control &= ~LeqControlReset;
}

void SplDsp::setupProgramMeter(ProgramMeterInstrument* meter)
{
    TRACE_FUNCTION();
    AudioGroup* group = groupOf(__func__, meter);
    if (!group || isGroupRefused(__func__, group))
        return;
    LoudnessType* type = group->getLoudnessType();
    if (!type)
        return;
    const BarConfig* ppmConfig = meter->getPpmBarConfig();
    // The PPM scale needs both the bar style and a configuration; otherwise the scale of the
    // loudness standard applies.
    const bool ppmScale = meter->getBarStyle() == BarStylePpmBar && ppmConfig;
    const QString scaleName = ppmScale ? ppmConfig->getScaleName() : type->getScaleName();
    if (!hasScaleRoom(__func__, scaleName))
        return;
    const int scaleIndex = scaleIndexOf(scaleName);
    const QList<DspInputChannel*> inputs = group->getSplInputChannels();
    const QList<SplOutputData*> values = group->getSplOutputDatas();
    // The values lead the loop and may outnumber the inputs: with seven values and six inputs the
    // seventh is attached to the meter without a scale set-up.
    for (int i = 0; i < int(values.size()); ++i) {
        if (i < int(inputs.size()) && inputs.at(i))
            setupScale(scaleIndex, inputs.at(i)->getDspChannelIndex());
        values.at(i)->setInstrument(meter);
        meter->addSplOutputData(values.at(i));
    }
}

// Acts only while the instrument shows the loudness scale. The scale room is checked last, so
// other scales cause no warning about it.
void SplDsp::setupSsa(ISsaInstrument* instrument)
{
    TRACE_FUNCTION();
    AudioGroup* group = groupOf(__func__, dynamic_cast<Instrument*>(instrument));
    if (!group || isGroupRefused(__func__, group))
        return;
    LoudnessType* type = group->getLoudnessType();
    if (!type || instrument->getScale() != SsaScaleLoudness || !hasScaleRoom(__func__, type->getScaleName()))
        return;
    const int scaleIndex = scaleIndexOf(type->getScaleName());
    for (DspInputChannel* input : group->getSplInputChannels()) {
        if (input)
            setupScale(scaleIndex, input->getDspChannelIndex());
    }
}

void SplDsp::setupSsaMc(ISsaMcInstrument* instrument)
{
    TRACE_FUNCTION();
    AudioGroup* group = groupOf(__func__, dynamic_cast<Instrument*>(instrument));
    if (!group)
        return;
    const int averagingIndex = getAveragingIndex(instrument->getDetector());
    const QList<DspInputChannel*> inputs = group->getSplInputChannels();
    for (DspInputChannel* input : inputs) {
        if (input)
            setupSsaAveraging(averagingIndex, input->getDspChannelIndex());
    }
    // The instrument learns only the first channel's index, and nothing at all if the group has no
    // inputs or the first one is null.
    if (!inputs.isEmpty() && inputs.first())
        instrument->setSplInfo(this, inputs.first()->getDspChannelIndex());
}

// Looks at the next free index without reserving it; MaxChannels - 1 is the last one accepted.
bool SplDsp::hasInternalChannel(const char* setup) const
{
    const int next = g_dspController.getInternalPpmSplChannelIndex();
    if (next < MaxChannels)
        return true;
    printf("----warning: SplDsp::%s: no internal channel left: %i\n", setup, next);
    return false;
}

// The room for a one-channel sum.
bool SplDsp::isDialnormPossible() const
{
    return getLeqDialnormCount() < MaxLeqDialnormSums && m_leqDialnormUsed + SumHeaderWords + 1 <= LeqDialnormAreaWords;
}

// Asks for room in both descriptor blocks and for two free internal channels, so it is stricter
// than hasInternalChannel: a next index of MaxChannels - 2 passes, MaxChannels - 1 does not.
bool SplDsp::isSplSumPossible() const
{
    return isDialnormPossible() && getSurround2MonoCount() < MaxSurround2MonoSums
           && m_surround2MonoUsed + SumHeaderWords + 1 <= Surround2MonoAreaWords
           && g_dspController.getInternalPpmSplChannelIndex() <= MaxChannels - 2;
}

// Needs one free ITU group and one internal channel; the descriptor blocks play no part.
bool SplDsp::isLoudnessSumPossible() const
{
    return m_ituGroupCount <= MaxItuGroups - 1 && g_dspController.getInternalPpmSplChannelIndex() < MaxChannels;
}
