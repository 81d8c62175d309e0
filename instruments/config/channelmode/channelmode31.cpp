#include "config/channelmode/channelmode31.h"

#include "application/debug.h"

#include <iterator>

namespace {
const char* const s_labels[] = {"L", "R", "C", "S"};
constexpr int s_count = int(std::size(s_labels));
} // namespace

ChannelMode31::ChannelMode31()
{
    FunctionTracer tracer("config/channelmode/channelmode31.cpp", "ChannelMode31");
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
    return s_count;
}

const char* ChannelMode31::getLogicalChannelLabel(int index) const
{
    return labelAt(s_labels, index);
}

void ChannelMode31::setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix)
{
    FunctionTracer tracer("config/channelmode/channelmode31.cpp", "setupDownmix");
    setLeftGain(matrix, "L", kDownmixUnityGain);
    setLeftGain(matrix, "C", centreGain);
    setLeftGain(matrix, "S", surroundGain);
    setRightGain(matrix, "R", kDownmixUnityGain);
    setRightGain(matrix, "C", centreGain);
    setRightGain(matrix, "S", surroundGain);
}

QList<ChannelCombination> ChannelMode31::getVectorscopeChannelCombinations() const
{
    FunctionTracer tracer("config/channelmode/channelmode31.cpp", "getVectorscopeChannelCombinations");
    return {
        makeCombination("", {"L", "R"}),
        makeCombination("", {"L", "C"}),
        makeCombination("", {"C", "R"}),
    };
}

QList<ChannelCombination> ChannelMode31::getRtaChannelCombinations(AudioGroup* group) const
{
    FunctionTracer tracer("config/channelmode/channelmode31.cpp", "getRtaChannelCombinations");
    Q_UNUSED(group);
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
