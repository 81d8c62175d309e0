/*
 * Describes a mode whose four channels are fixed by one label table, from which the count and the
 * index lookups follow. The downmix and the combination lists name channels by these labels, and
 * the base class turns them into indices. A group finds the mode by the object name set in the
 * constructor, not by the text from getLabel.
 */
#include "config/channelmode/channelmode31.h"

#include "application/debug.h"

#include <iterator>

namespace {
// The position in the table is the channel index, so reordering it moves gain words and mask bits;
// S has index 3 and thus downmix slots 6 and 7.
const char* const s_mode31Labels[] = {"L", "R", "C", "S"};
constexpr int s_mode31Count = int(std::size(s_mode31Labels));
} // namespace

ChannelMode31::ChannelMode31()
{
    TRACE_FUNCTION();
    setObjectName(QStringLiteral("3.1"));
}

const char* ChannelMode31::getLabel()
{
    return "3.1";
}

int ChannelMode31::getChannelModeType()
{
    return 3;
}

int ChannelMode31::getChannelCount() const
{
    return s_mode31Count;
}

const char* ChannelMode31::getLogicalChannelLabel(int index) const
{
    return labelAt(s_mode31Labels, index);
}

void ChannelMode31::setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix)
{
    TRACE_FUNCTION();
    setLeftGain(matrix, "L", kDownmixUnityGain);
    setLeftGain(matrix, "C", centreGain);
    // The one surround channel feeds both outputs at the same gain, as the centre does.
    setLeftGain(matrix, "S", surroundGain);
    setRightGain(matrix, "R", kDownmixUnityGain);
    setRightGain(matrix, "C", centreGain);
    setRightGain(matrix, "S", surroundGain);
}

QList<ChannelCombination> ChannelMode31::getVectorscopeChannelCombinations() const
{
    TRACE_FUNCTION();
    return {
        makeCombination("", {"L", "R"}),
        makeCombination("", {"L", "C"}),
        makeCombination("", {"C", "R"}),
    };
}

QList<ChannelCombination> ChannelMode31::getRtaChannelCombinations(AudioGroup* group) const
{
    TRACE_FUNCTION();
    Q_UNUSED(group);
    // As bit masks, All is 15, Front is 7 and Rear is 8.
    return {
        makeCombination("All", {"L", "R", "C", "S"}),
        makeCombination("Front", {"L", "R", "C"}),
        makeCombination("Rear", {"S"}),
        makeCombination("", {"L", "R"}),
        makeCombination("", {"L"}),
        makeCombination("", {"R"}),
        makeCombination("", {"C"}),
        makeCombination("", {"S"}),
    };
}

int ChannelMode31::getMcDspMode()
{
    return 2;
}
