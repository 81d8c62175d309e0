/*
 * Declares an eight-channel mode derived from ChannelMode71 that overrides all of that class's
 * virtual methods again; an override added to ChannelMode71 later would take effect here too,
 * although this mode has no LC or RC channel.
 */
#pragma once

#include "config/channelmode/channelmode71.h"

// The 7.1 DD+ layout: side and rear surround pairs instead of
// left and right centre.
class ChannelMode71dd : public ChannelMode71
{
public:
    ChannelMode71dd();

    const char* getLabel() override;
    int getChannelModeType() override;
    int getChannelCount() const override;
    const char* getLogicalChannelLabel(int index) const override;
    QList<TrackLayout*> getPossibleTrackLayouts() override;
    void setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix) override;
    bool isVectorscope4ChannelAllowed() override;
    bool isSsaAllowed() override;
    bool isMulticorrelatorLfeAllowed() override;
    QList<ChannelCombination> getVectorscopeChannelCombinations() const override;
    QList<ChannelCombination> getRtaChannelCombinations(AudioGroup* group) const override;
    int getMcDspMode() override;
};
