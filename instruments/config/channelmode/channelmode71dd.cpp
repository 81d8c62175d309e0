/*
 * Describes a second eight-channel mode, with its own label table in place of the one from its
 * base class ChannelMode71. Each virtual method that ChannelMode71 overrides is overridden again
 * here, so channel data does not come from that class. Labels are resolved against this table
 * through the virtual getLogicalChannelLabel, and the same label can therefore have another index
 * than in the base mode.
 */
#include "config/channelmode/channelmode71dd.h"

#include "application/debug.h"

#include <iterator>

namespace {
// The rear pair takes indices 4 and 5 and the side pair 6 and 7. LS is thus channel 6 here but
// channel 4 in ChannelMode71, so indices and masks must not be carried over between the two modes.
const char* const s_mode71ddLabels[] = {"L", "R", "C", "LFE", "LSR", "RSR", "LS", "RS"};
constexpr int s_mode71ddCount = int(std::size(s_mode71ddLabels));
} // namespace

ChannelMode71dd::ChannelMode71dd()
{
    TRACE_FUNCTION();
    // The ChannelMode71 constructor has already set "7.1"; this call replaces it, and without it
    // both modes would have the same name.
    setObjectName(QStringLiteral("7.1dd"));
}

const char* ChannelMode71dd::getLabel()
{
    return "7.1 DD+";
}

int ChannelMode71dd::getChannelModeType()
{
    return 7;
}

int ChannelMode71dd::getChannelCount() const
{
    return s_mode71ddCount;
}

const char* ChannelMode71dd::getLogicalChannelLabel(int index) const
{
    return labelAt(s_mode71ddLabels, index);
}

QList<TrackLayout*> ChannelMode71dd::getPossibleTrackLayouts()
{
    TRACE_FUNCTION();
    return findTrackLayouts({"7.1 DD TL1"});
}

void ChannelMode71dd::setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix)
{
    TRACE_FUNCTION();
    setLeftGain(matrix, "L", kDownmixUnityGain);
    setLeftGain(matrix, "C", centreGain);
    // Both surround pairs are mixed at the same gain, each channel into the output of its own
    // side: LSR writes slot 8, LS slot 12, RSR slot 11 and RS slot 15. LFE is not written.
    setLeftGain(matrix, "LSR", surroundGain);
    setLeftGain(matrix, "LS", surroundGain);
    setRightGain(matrix, "R", kDownmixUnityGain);
    setRightGain(matrix, "C", centreGain);
    setRightGain(matrix, "RSR", surroundGain);
    setRightGain(matrix, "RS", surroundGain);
}

bool ChannelMode71dd::isVectorscope4ChannelAllowed()
{
    return true;
}

bool ChannelMode71dd::isSsaAllowed()
{
    return true;
}

bool ChannelMode71dd::isMulticorrelatorLfeAllowed()
{
    return true;
}

QList<ChannelCombination> ChannelMode71dd::getVectorscopeChannelCombinations() const
{
    TRACE_FUNCTION();
    // Each pair is a left and right partner from front, side or rear; the centre and LFE are in
    // none of them.
    return {
        makeCombination("", {"L", "R"}),
        makeCombination("", {"LS", "RS"}),
        makeCombination("", {"LSR", "RSR"}),
    };
}

QList<ChannelCombination> ChannelMode71dd::getRtaChannelCombinations(AudioGroup* group) const
{
    TRACE_FUNCTION();
    Q_UNUSED(group);
    // Rear means LSR and RSR here, mask 16 + 32 = 48, while LS and RS form Side, mask 64 + 128 =
    // 192. The two full lists give 247 without LFE and 255 with it.
    return {
        makeCombination("All w/o LF", {"L", "R", "LS", "C", "RS", "LSR", "RSR"}),
        makeCombination("All", {"L", "R", "LS", "C", "RS", "LFE", "LSR", "RSR"}),
        makeCombination("Front", {"L", "R", "C"}),
        makeCombination("Rear", {"LSR", "RSR"}),
        makeCombination("Side", {"LS", "RS"}),
        makeCombination("", {"L", "R"}),
        makeCombination("", {"L"}),
        makeCombination("", {"R"}),
        makeCombination("", {"LS"}),
        makeCombination("", {"C"}),
        makeCombination("", {"RS"}),
        makeCombination("", {"LFE"}),
        makeCombination("", {"LSR"}),
        makeCombination("", {"RSR"}),
    };
}

int ChannelMode71dd::getMcDspMode()
{
    return 32;
}
