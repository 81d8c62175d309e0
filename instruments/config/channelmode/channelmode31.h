/*
 * Declares a four-channel mode that replaces the base defaults for downmix, channel combinations
 * and DSP mode, while the track layout list stays empty and the four-channel vectorscope stays
 * off.
 */
#pragma once

#include "config/channelmode/channelmode.h"

// Left, right, centre and one surround channel.
class ChannelMode31 : public ChannelMode
{
public:
    ChannelMode31();

    const char* getLabel() override;
    int getChannelModeType() override;
    int getChannelCount() const override;
    const char* getLogicalChannelLabel(int index) const override;
    void setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix) override;
    QList<ChannelCombination> getVectorscopeChannelCombinations() const override;
    QList<ChannelCombination> getRtaChannelCombinations(AudioGroup* group) const override;
    int getMcDspMode() override;
};
