/*
 * Answers the fixed questions about a one-channel measurement: names, type number, channel count
 * and the channel set offered for the RTA. The class keeps no data of its own beyond the object
 * name, so every answer is constant.
 */
#include "config/channelmode/channelmodesingle.h"

#include "application/debug.h"

#include <iterator>

namespace {
const char* const s_singleLabels[] = {"1"};
constexpr int s_singleCount = int(std::size(s_singleLabels));
} // namespace

ChannelModeSingle::ChannelModeSingle()
{
    TRACE_FUNCTION();
    // ConfigManager::getChannelModeByName compares this text exactly, case included, so "Single"
    // would not find this mode.
    setObjectName(QStringLiteral("single"));
}

const char* ChannelModeSingle::getLabel()
{
    return "Single";
}

int ChannelModeSingle::getChannelModeType()
{
    return 0;
}

int ChannelModeSingle::getChannelCount() const
{
    return s_singleCount;
}

const char* ChannelModeSingle::getLogicalChannelLabel(int index) const
{
    return labelAt(s_singleLabels, index);
}

bool ChannelModeSingle::isSingle()
{
    return true;
}

bool ChannelModeSingle::isSurround()
{
    return false;
}

bool ChannelModeSingle::isMultichannel()
{
    return true;
}

QList<ChannelCombination> ChannelModeSingle::getRtaChannelCombinations(AudioGroup* group) const
{
    TRACE_FUNCTION();
    Q_UNUSED(group);
    return {makeCombination("", {"1"})};
}

bool ChannelModeSingle::isLoudnessChannelWeightingsButtonAllowed()
{
    return false;
}
