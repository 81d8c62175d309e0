/*
 * Declares a six-channel mode that, beyond labels, downmix and combinations, offers its own track
 * layouts and permits LFE in the multicorrelator; isSsaAllowed is not overridden and is true
 * through the base class's surround default.
 */
#pragma once

#include "config/channelmode/channelmode.h"

// Five full-range channels and LFE.
class ChannelMode51 : public ChannelMode
{
public:
    ChannelMode51();

    const char* getLabel() override;
    int getChannelModeType() override;
    int getChannelCount() const override;
    const char* getLogicalChannelLabel(int index) const override;
    QList<TrackLayout*> getPossibleTrackLayouts() override;
    void setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix) override;
    bool isVectorscope4ChannelAllowed() override;
    bool isMulticorrelatorLfeAllowed() override;
    QList<ChannelCombination> getVectorscopeChannelCombinations() const override;
    QList<ChannelCombination> getRtaChannelCombinations(AudioGroup* group) const override;
    int getMcDspMode() override;
};
