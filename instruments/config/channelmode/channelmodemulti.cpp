/*
 * Describes a mode of numbered channels without fixed speaker roles. The mode itself has eight
 * logical channels, while the analyser list and the number of gain reduction bars follow the
 * channel count of the group passed in. Downmix, vectorscope combinations and track layouts stay
 * at the base defaults, so setupDownmix leaves the matrix alone.
 */
#include "config/channelmode/channelmodemulti.h"

#include "application/debug.h"

#include <iterator>
#include "config/instrumentgroup/audiogroup.h"

#include <QtGlobal>

namespace {
// Labels count from 1 and indices from 0, so label "3" is channel 2.
const char* const s_multiLabels[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
constexpr int s_multiCount = int(std::size(s_multiLabels));
} // namespace

ChannelModeMulti::ChannelModeMulti()
{
    TRACE_FUNCTION();
    setObjectName(QStringLiteral("multi"));
}

bool ChannelModeMulti::isUserDefinedChannelCountPossible()
{
    return true;
}

const char* ChannelModeMulti::getLabel()
{
    return "Multichannel";
}

int ChannelModeMulti::getChannelModeType()
{
    return 1;
}

int ChannelModeMulti::getChannelCount() const
{
    return s_multiCount;
}

const char* ChannelModeMulti::getLogicalChannelLabel(int index) const
{
    return labelAt(s_multiLabels, index);
}

bool ChannelModeMulti::isSurround()
{
    // With isStereo left false, this also makes the base isSsaAllowed return false.
    return false;
}

bool ChannelModeMulti::isMultichannel()
{
    return true;
}

QList<ChannelCombination> ChannelModeMulti::getRtaChannelCombinations(AudioGroup* group) const
{
    TRACE_FUNCTION();
    QList<ChannelCombination> combinations;
    // The limit keeps the index below inside the label table: a group of 12 channels gets 8
    // entries, one of 2 gets 2, and a null group gets none.
    const int count = group ? qMin(group->getChannelCount(), s_multiCount) : 0;
    for (int channel = 0; channel < count; ++channel)
        combinations.append(makeCombination("", {s_multiLabels[channel]}));
    return combinations;
}

int ChannelModeMulti::getGainReductionBarCount(AudioGroup* group)
{
    TRACE_FUNCTION();
    // The group's count is returned without the limit of eight; a null group gives 0, unlike the
    // base class, which returns 1.
    return group ? group->getChannelCount() : 0;
}

bool ChannelModeMulti::isLoudnessChannelWeightingsButtonAllowed()
{
    return false;
}
