#pragma once

#include "config/channelmode/channelcombination.h"
#include "config/channelmode/channelmodemulti.h"
#include "config/instrumentgroup/audiogroup.h"

#include <vector>

// An audio group of three channels, the second and third labelled "Kick" and "Snare",
// with two channel combinations: "Front" of channel 1, and an unnamed one of channels 2
// and 3 that the group labels "Kick+Snare". For the channel choice fields.
struct DrumGroup
{
    DrumGroup();
    ~DrumGroup();
    DrumGroup(const DrumGroup&) = delete;
    DrumGroup& operator=(const DrumGroup&) = delete;

    ChannelModeMulti channelMode;
    AudioGroup group;
    std::vector<ChannelCombination> combinations;
};
