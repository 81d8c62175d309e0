/*
 * Describes a six-channel mode through one label table, with the downmix, the combinations and the
 * possible track layouts built on request. Channels are named by label and resolved by the base
 * class, so their indices appear nowhere else in the code. Track layouts are looked up by name,
 * and names without a layout drop out of the list. The mode permits both the four-channel
 * vectorscope and LFE in the multicorrelator.
 */
#include "config/channelmode/channelmode51.h"

#include "application/debug.h"

#include <iterator>

namespace {
// LFE takes index 3 and moves LS and RS to 4 and 5. The count follows the table, which must not
// grow beyond kMaxLogicalChannels, the size of the gain arrays.
const char* const s_mode51Labels[] = {"L", "R", "C", "LFE", "LS", "RS"};
constexpr int s_mode51Count = int(std::size(s_mode51Labels));
} // namespace

ChannelMode51::ChannelMode51()
{
    TRACE_FUNCTION();
    setObjectName(QStringLiteral("5.1"));
}

const char* ChannelMode51::getLabel()
{
    return "5.1";
}

int ChannelMode51::getChannelModeType()
{
    return 5;
}

int ChannelMode51::getChannelCount() const
{
    return s_mode51Count;
}

const char* ChannelMode51::getLogicalChannelLabel(int index) const
{
    return labelAt(s_mode51Labels, index);
}

QList<TrackLayout*> ChannelMode51::getPossibleTrackLayouts()
{
    TRACE_FUNCTION();
    // The strings are lookup keys and must match the names of the layouts exactly; the result
    // keeps this order.
    return findTrackLayouts({"5.1 SMPTE.TV", "5.1 SMPTE.FILM", "5.1 DTS", "5.1 WDR", "5.1 Film"});
}

// LFE never contributes to the downmix.
void ChannelMode51::setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix)
{
    TRACE_FUNCTION();
    // Slots 6 and 7, which belong to LFE, are not written, so they keep the caller's values; a
    // caller that wants LFE silent has to clear the matrix first. LS writes slot 8 and RS slot 11.
    setLeftGain(matrix, "L", kDownmixUnityGain);
    setLeftGain(matrix, "C", centreGain);
    setLeftGain(matrix, "LS", surroundGain);
    setRightGain(matrix, "R", kDownmixUnityGain);
    setRightGain(matrix, "C", centreGain);
    setRightGain(matrix, "RS", surroundGain);
}

bool ChannelMode51::isVectorscope4ChannelAllowed()
{
    return true;
}

bool ChannelMode51::isMulticorrelatorLfeAllowed()
{
    return true;
}

QList<ChannelCombination> ChannelMode51::getVectorscopeChannelCombinations() const
{
    TRACE_FUNCTION();
    return {
        makeCombination("", {"L", "R"}),
        makeCombination("", {"LS", "RS"}),
        makeCombination("", {"L", "C"}),
        makeCombination("", {"C", "R"}),
        makeCombination("", {"L", "LS"}),
        makeCombination("", {"R", "RS"}),
    };
}

QList<ChannelCombination> ChannelMode51::getRtaChannelCombinations(AudioGroup* group) const
{
    TRACE_FUNCTION();
    Q_UNUSED(group);
    // The first two lists differ by LFE, bit 3: their masks are 55 and 63. LFE comes last in the
    // second list, which changes the order of getChannels but not the mask.
    return {
        makeCombination("All w/o LF", {"L", "R", "C", "LS", "RS"}),
        makeCombination("All", {"L", "R", "C", "LS", "RS", "LFE"}),
        makeCombination("Front", {"L", "R", "C"}),
        makeCombination("Rear", {"LS", "RS"}),
        makeCombination("", {"L", "R"}),
        makeCombination("", {"L"}),
        makeCombination("", {"R"}),
        makeCombination("", {"C"}),
        makeCombination("", {"LFE"}),
        makeCombination("", {"LS"}),
        makeCombination("", {"RS"}),
    };
}

int ChannelMode51::getMcDspMode()
{
    return 4;
}
