#pragma once

#include "config/channelmode/channelmode.h"

// The timecode input of a timecode group: one channel that carries no audio.
class ChannelModeTimecode : public ChannelMode
{
public:
    // The number getChannelModeType answers.
    static constexpr int Type = 8;

    ChannelModeTimecode();

    const char* getLabel() override;
    int getChannelModeType() override;
    int getChannelCount() const override;
    // "Timecode" for every index.
    const char* getLogicalChannelLabel(int index) const override;
    bool isSingle() override;
    bool isSurround() override;
};
