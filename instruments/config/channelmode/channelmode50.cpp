/*
 * Describes a five-channel mode through one label table and lists that refer to it by label. The
 * base class resolves the labels to indices when a downmix or a combination list is built, so a
 * label used below has to be spelled exactly as in the table. Track layouts and the
 * multicorrelator's LFE permission are left at the base defaults, an empty list and false.
 */
#include "config/channelmode/channelmode50.h"

#include "application/debug.h"

#include <iterator>

namespace {
// LS and RS directly follow C at indices 3 and 4, one lower than in a table that has LFE at index
// 3.
const char* const s_mode50Labels[] = {"L", "R", "C", "LS", "RS"};
constexpr int s_mode50Count = int(std::size(s_mode50Labels));
} // namespace

ChannelMode50::ChannelMode50()
{
    TRACE_FUNCTION();
    // Groups store this name, so changing it would break the link from saved groups to the mode.
    setObjectName(QStringLiteral("5.0"));
}

const char* ChannelMode50::getLabel()
{
    return "5.0";
}

int ChannelMode50::getChannelModeType()
{
    return 4;
}

int ChannelMode50::getChannelCount() const
{
    return s_mode50Count;
}

const char* ChannelMode50::getLogicalChannelLabel(int index) const
{
    return labelAt(s_mode50Labels, index);
}

void ChannelMode50::setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix)
{
    TRACE_FUNCTION();
    setLeftGain(matrix, "L", kDownmixUnityGain);
    setLeftGain(matrix, "C", centreGain);
    // Unlike a single surround channel, each side feeds just its own output: LS writes slot 6 and
    // RS slot 9. Slots 7 and 8 are not written and keep what the caller put there.
    setLeftGain(matrix, "LS", surroundGain);
    setRightGain(matrix, "R", kDownmixUnityGain);
    setRightGain(matrix, "C", centreGain);
    setRightGain(matrix, "RS", surroundGain);
}

bool ChannelMode50::isVectorscope4ChannelAllowed()
{
    return true;
}

QList<ChannelCombination> ChannelMode50::getVectorscopeChannelCombinations() const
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

QList<ChannelCombination> ChannelMode50::getRtaChannelCombinations(AudioGroup* group) const
{
    TRACE_FUNCTION();
    Q_UNUSED(group);
    // As bit masks, All is 31, Front is 7 and Rear is 8 + 16 = 24.
    return {
        makeCombination("All", {"L", "R", "C", "LS", "RS"}),
        makeCombination("Front", {"L", "R", "C"}),
        makeCombination("Rear", {"LS", "RS"}),
        makeCombination("", {"L", "R"}),
        makeCombination("", {"L"}),
        makeCombination("", {"R"}),
        makeCombination("", {"C"}),
        makeCombination("", {"LS"}),
        makeCombination("", {"RS"}),
    };
}

int ChannelMode50::getMcDspMode()
{
    return 20;
}
