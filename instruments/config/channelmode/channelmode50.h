/*
 * Declares a five-channel mode that adds the four-channel vectorscope permission to its own
 * labels, downmix and combinations; as a surround mode by default, it also gets isSsaAllowed from
 * the base class.
 */
#pragma once

#include "config/channelmode/channelmode.h"

// Five full-range channels without LFE.
class ChannelMode50 : public ChannelMode
{
public:
    ChannelMode50();

    const char* getLabel() override;
    int getChannelModeType() override;
    int getChannelCount() const override;
    const char* getLogicalChannelLabel(int index) const override;
    void setupDownmix(int centreGain, int surroundGain, DownmixMatrix& matrix) override;
    bool isVectorscope4ChannelAllowed() override;
    QList<ChannelCombination> getVectorscopeChannelCombinations() const override;
    QList<ChannelCombination> getRtaChannelCombinations(AudioGroup* group) const override;
    int getMcDspMode() override;
};
