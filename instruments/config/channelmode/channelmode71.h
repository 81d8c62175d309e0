/*
 * Declares an eight-channel mode that is also the base of another eight-channel mode, so a cast to
 * this type matches both; a virtual method added here is inherited there unless it is overridden,
 * which matters for anything that names LC or RC.
 */
#pragma once

#include "config/channelmode/channelmode.h"

// The 7.1 cinema layout: 5.1 with left and right centre.
class ChannelMode71 : public ChannelMode
{
public:
    ChannelMode71();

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
