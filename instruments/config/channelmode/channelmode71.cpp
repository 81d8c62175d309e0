/*
 * Describes an eight-channel mode through one label table, which the base class searches whenever
 * a gain or a combination names a channel. It fills the whole range of kMaxLogicalChannels, so its
 * gains reach up to the last slot of the downmix matrix. Analyser and vectorscope lists are built
 * anew on each call and hold pointers to this mode. The object name used by groups and the label
 * returned as text differ here.
 */
#include "config/channelmode/channelmode71.h"

#include "application/debug.h"

#include <iterator>

namespace {
// The first six entries have the same order as in the 5.1 mode, and LC and RC are appended at 6
// and 7. A ninth entry would have no slot in the gain arrays.
const char* const s_mode71Labels[] = {"L", "R", "C", "LFE", "LS", "RS", "LC", "RC"};
constexpr int s_mode71Count = int(std::size(s_mode71Labels));
} // namespace

ChannelMode71::ChannelMode71()
{
    TRACE_FUNCTION();
    // This is the key by which groups refer to the mode; getLabel returns "7.1 Cinema", which must
    // not be used for that lookup.
    setObjectName(QStringLiteral("7.1"));
}

const char* ChannelMode71::getLabel()
{
    return "7.1 Cinema";
}

int ChannelMode71::getChannelModeType()
{
    return 6;
}

int ChannelMode71::getChannelCount() const
{
    return s_mode71Count;
}

const char* ChannelMode71::getLogicalChannelLabel(int index) const
{
    return labelAt(s_mode71Labels, index);
}

QList<TrackLayout*> ChannelMode71::getPossibleTrackLayouts()
{
    TRACE_FUNCTION();
    return findTrackLayouts({"7.1 SMPTE"});
}

void ChannelMode71::setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix)
{
    TRACE_FUNCTION();
    // Left-hand channels write even slots and right-hand ones odd slots, with the centre in both.
    // The LFE slots 6 and 7 stay as the caller left them.
    setLeftGain(matrix, "L", kDownmixUnityGain);
    setLeftGain(matrix, "C", centreGain);
    setLeftGain(matrix, "LS", surroundGain);
    setLeftGain(matrix, "LC", surroundGain);
    setRightGain(matrix, "R", kDownmixUnityGain);
    setRightGain(matrix, "C", centreGain);
    setRightGain(matrix, "RS", surroundGain);
    setRightGain(matrix, "RC", surroundGain);
}

bool ChannelMode71::isVectorscope4ChannelAllowed()
{
    return true;
}

bool ChannelMode71::isSsaAllowed()
{
    // Holds without asking isSurround, unlike the base version, so a subclass that turns
    // isSurround off has to override this as well.
    return true;
}

bool ChannelMode71::isMulticorrelatorLfeAllowed()
{
    return true;
}

QList<ChannelCombination> ChannelMode71::getVectorscopeChannelCombinations() const
{
    TRACE_FUNCTION();
    // The pairs compare left with right or neighbouring channels; LFE is in none of them.
    return {
        makeCombination("", {"L", "R"}),
        makeCombination("", {"LS", "RS"}),
        makeCombination("", {"L", "C"}),
        makeCombination("", {"C", "R"}),
        makeCombination("", {"L", "LS"}),
        makeCombination("", {"R", "RS"}),
        makeCombination("", {"LC", "C"}),
        makeCombination("", {"C", "RC"}),
        makeCombination("", {"LC", "RC"}),
    };
}

QList<ChannelCombination> ChannelMode71::getRtaChannelCombinations(AudioGroup* group) const
{
    TRACE_FUNCTION();
    Q_UNUSED(group);
    // The order within a list does not affect the mask: the first list gives 255 - 8 = 247
    // although LC stands before C. Front is 199 and Center is 4 + 64 + 128 = 196, so both contain
    // the centre channels.
    return {
        makeCombination("All w/o LF", {"L", "R", "LC", "C", "RC", "LS", "RS"}),
        makeCombination("All", {"L", "R", "LC", "C", "RC", "LFE", "LS", "RS"}),
        makeCombination("Front", {"L", "R", "C", "LC", "RC"}),
        makeCombination("Rear", {"LS", "RS"}),
        makeCombination("Center", {"C", "LC", "RC"}),
        makeCombination("", {"L", "R"}),
        makeCombination("", {"L"}),
        makeCombination("", {"R"}),
        makeCombination("", {"LC"}),
        makeCombination("", {"C"}),
        makeCombination("", {"RC"}),
        makeCombination("", {"LFE"}),
        makeCombination("", {"LS"}),
        makeCombination("", {"RS"}),
    };
}

int ChannelMode71::getMcDspMode()
{
    return 8;
}
