/*
 * Describes a left/right pair through constant answers. One label table supplies both the channel
 * count and the channel names, while the channel sets for vectorscope and RTA are built anew on
 * each call.
 */
#include "config/channelmode/channelmodestereo.h"

#include "application/debug.h"

#include <QCoreApplication>
#include <iterator>

namespace {
const char* const s_labels[] = {"L", "R"};
// Taken from the table, whose two entries give 2, so count and labels cannot drift apart.
constexpr int s_count = int(std::size(s_labels));
} // namespace

ChannelModeStereo::ChannelModeStereo()
{
    TRACE_FUNCTION();
    setObjectName(QStringLiteral("stereo"));
}

const char* ChannelModeStereo::getLabel()
{
    return "Stereo";
}

int ChannelModeStereo::getChannelModeType()
{
    // ConfigManager appends its prototypes in ascending order of this number.
    return 2;
}

int ChannelModeStereo::getChannelCount() const
{
    return s_count;
}

const char* ChannelModeStereo::getLogicalChannelLabel(int index) const
{
    return labelAt(s_labels, index);
}

bool ChannelModeStereo::isSurround()
{
    return false;
}

bool ChannelModeStereo::isStereo()
{
    return true;
}

QList<ChannelCombination> ChannelModeStereo::getVectorscopeChannelCombinations() const
{
    TRACE_FUNCTION();
    return {makeCombination("", {"L", "R"})};
}

QList<ChannelCombination> ChannelModeStereo::getRtaChannelCombinations(AudioGroup* group) const
{
    TRACE_FUNCTION();
    Q_UNUSED(group);
    // The pair comes first, then each side alone, whatever the group measures.
    return {
        makeCombination("", {"L", "R"}),
        makeCombination("", {"L"}),
        makeCombination("", {"R"}),
    };
}

int ChannelModeStereo::getMcDspMode()
{
    return 1;
}

QString ChannelModeStereo::getMulticorrelatorLabel()
{
    return QCoreApplication::translate("Instrument", "Correlator");
}
