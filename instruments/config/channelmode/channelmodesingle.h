/*
 * Declares the one-channel mode, which ConfigManager creates as a prototype in both its full and
 * its reduced set.
 */
#pragma once

#include "config/channelmode/channelmode.h"

// One channel, measured alone.
class ChannelModeSingle : public ChannelMode
{
public:
    ChannelModeSingle();

    const char* getLabel() override;
    int getChannelModeType() override;
    // Follows the size of the label table, so 1.
    int getChannelCount() const override;
    const char* getLogicalChannelLabel(int index) const override;
    bool isSingle() override;
    bool isSurround() override;
    bool isMultichannel() override;
    QList<ChannelCombination> getRtaChannelCombinations(AudioGroup* group) const override;
    bool isLoudnessChannelWeightingsButtonAllowed() override;
};
