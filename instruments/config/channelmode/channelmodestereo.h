/*
 * Declares the left/right mode, which beyond the basic answers overrides the vectorscope sets, the
 * DSP mode and the correlator's label.
 */
#pragma once

#include "config/channelmode/channelmode.h"

// Left and right.
class ChannelModeStereo : public ChannelMode
{
public:
    ChannelModeStereo();

    const char* getLabel() override;
    int getChannelModeType() override;
    int getChannelCount() const override;
    const char* getLogicalChannelLabel(int index) const override;
    bool isSurround() override;
    bool isStereo() override;
    QList<ChannelCombination> getVectorscopeChannelCombinations() const override;
    // The group is ignored and may be null.
    QList<ChannelCombination> getRtaChannelCombinations(AudioGroup* group) const override;
    int getMcDspMode() override;
    QString getMulticorrelatorLabel() override;
};
