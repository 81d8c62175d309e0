/*
 * Sets up a three-channel group and two channel combinations that share the struct's own channel
 * mode.
 */
#include "drumgroup.h"

DrumGroup::DrumGroup()
{
    group.setChannelMode(&channelMode);
    group.setChannelCount(3);
    // Labels count from 0, so index 1 is the channel the combinations call "2".
    group.setUserChannelLabel(1, QStringLiteral("Kick"));
    group.setUserChannelLabel(2, QStringLiteral("Snare"));
    ChannelCombination front(&channelMode, QStringLiteral("Front"));
    front.addChannel("1");
    ChannelCombination drums(&channelMode, QString());
    drums.addChannel("2");
    drums.addChannel("3");
    combinations = {front, drums};
}

DrumGroup::~DrumGroup() = default;
