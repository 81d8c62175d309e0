#pragma once

#include "config/channelmode/channelmode.h"

// Up to eight independent channels; the group chooses how many it measures.
class ChannelModeMulti : public ChannelMode
{
public:
    ChannelModeMulti();

    bool isUserDefinedChannelCountPossible() override;
    const char* getLabel() override;
    int getChannelModeType() override;
    int getChannelCount() const override;
    const char* getLogicalChannelLabel(int index) const override;
    bool isSurround() override;
    bool isMultichannel() override;
    // One set per channel the group measures; none without a group.
    QList<ChannelCombination> getRtaChannelCombinations(AudioGroup* group) const override;
    // One bar per channel the group measures; none without a group.
    int getGainReductionBarCount(AudioGroup* group) override;
    bool isLoudnessChannelWeightingsButtonAllowed() override;
};
